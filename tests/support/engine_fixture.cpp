/*
 * Drives a real engine for tests: scenes are loaded at once, time advances only by explicit frame
 * calls, and checks read the world by path or the captured log.
 */
#include "support/engine_fixture.h"

#include <algorithm>
#include <cmath>

namespace tb::test {

// A failed assertion returns from this function only; the calling test runs on unless it checks
// for the failure.
void TestEngine::loadText(const std::string& toml, const std::string& sceneName) {
    Status st = engine_->scenes().loadFromText(toml, sceneName + ".toml", sceneName);
    ASSERT_TRUE(st.ok()) << st.error();
}

void TestEngine::loadScene(const std::string& name) {
    Status st = engine_->scenes().loadNow(name);
    ASSERT_TRUE(st.ok()) << st.error();
}

void TestEngine::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine_->frame(dt);
}

// Rounding keeps a quotient such as 29.9999 from losing a frame: 0.5 s at 1/60 gives 30.
void TestEngine::seconds(float s, float dt) { frames(static_cast<int>(std::lround(s / dt)), dt); }

// Throws after recording the failure, since a reference cannot be null.
GameObject& TestEngine::at(const std::string& path) {
    GameObject* o = engine_->world().findByPath(path);
    if (!o) {
        ADD_FAILURE() << "no object at " << path;
        throw std::runtime_error("no object at " + path);
    }
    return *o;
}

bool TestEngine::logged(const std::string& line) const {
    auto lines = log_.captured();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool TestEngine::loggedContaining(const std::string& part) const { return linesContaining(part) > 0; }

// Counts lines, so a line holding the text twice counts once.
int TestEngine::linesContaining(const std::string& part) const {
    const auto lines = log_.captured();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

}  // namespace tb::test
