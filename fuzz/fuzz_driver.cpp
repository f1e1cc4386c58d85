// The driver's script parser: each line of the input goes to Driver::runLine
// on a small engine holding a fixture scene. A run may ask for any number of
// frames ("frames 99999999", "wait 1e9"); the frame callback counts them and,
// past a budget, asks the engine to quit, which every frame loop of the
// driver honours, so no input can hang the fuzzer. The budget stops the
// run; it does not excuse a wrong frame count (see framesAskedBy).
#include "harness/headless_engine.h"
#include "harness/require.h"
#include "support/core/fixture_scripts.h"
#include "platform/engine/script.h"
#include "platform/driver/driver.h"
#include "platform/driver/engine_commands.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace tb::fuzz {
namespace {

constexpr int kFrameBudget = 60;  // a second of game time: the loading bar fills at 0.5

// For a plain `prefs settext KEY TEXT` line (single spaces, no tabs), the
// text the store must now hold: the README's "the rest of the line".
std::optional<std::pair<std::string, std::string>> plainSetText(std::string_view line) {
    constexpr std::string_view kStart = "prefs settext ";
    if (line.substr(0, kStart.size()) != kStart || line.find_first_of("\t\r") != std::string_view::npos)
        return std::nullopt;
    line.remove_prefix(kStart.size());
    const std::size_t space = line.find(' ');
    if (space == 0 || space == std::string_view::npos) return std::nullopt;
    const std::string_view text = line.substr(space + 1);
    if (text.empty() || text.front() == ' ' || text.back() == ' ') return std::nullopt;
    return std::make_pair(std::string(line.substr(0, space)), std::string(text));
}

// For an accepted plain `wait S` or `frames N`, the frames it must ask for.
// The budget below stops a run early, but never hides a count that came
// out wrong: the first frames asked for are checked against it.
std::optional<double> framesAskedBy(std::string_view line) {
    for (std::string_view command : {"wait ", "frames "}) {
        if (line.substr(0, command.size()) != command) continue;
        const std::string number(line.substr(command.size()));
        char* end = nullptr;
        const double value = std::strtod(number.c_str(), &end);
        if (number.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
        return command == "wait " ? std::round(value / HeadlessEngine::kFrame) : value;
    }
    return std::nullopt;
}

}  // namespace
}  // namespace tb::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tb;
    fuzz::HeadlessEngine engine(fuzz::engineOptions(), [](ScriptRegistry& r) { r.add<test::Panel>(); });
    const Status loaded = engine->scenes().loadFromText(test::kPanelScene, "fixture.toml", "Fixture");
    fuzz::require(loaded.ok(), "the fixture scene loads");
    std::ostringstream out;
    int framesRun = 0;
    Driver driver(engine.engine(), out, fuzz::HeadlessEngine::kFrame, [&] {
        if (++framesRun > fuzz::kFrameBudget) {
            engine->requestQuit();
            return;
        }
        engine->frame(fuzz::HeadlessEngine::kFrame);
    });
    addSubsystemCommands(driver);
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    // Unlike Driver::run, go on past a failing line: later lines still teach
    // the fuzzer something.
    for (std::size_t start = 0; start < script.size() && !engine->quitRequested();) {
        std::size_t end = script.find('\n', start);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view line = script.substr(start, end - start);
        const int framesBefore = framesRun;
        const Status st = driver.runLine(line);
        fuzz::require(st.ok() || !st.error().empty(), "a failing line says why");
        if (auto asked = fuzz::framesAskedBy(line); asked && st.ok()) {
            const double allowed = fuzz::kFrameBudget - framesBefore + 1;  // the one that ends the run counts
            fuzz::require(framesRun - framesBefore == static_cast<int>(std::min(*asked, std::max(allowed, 0.0))),
                          "an accepted wait or frames runs the frames it names, up to the budget");
        }
        if (auto set = fuzz::plainSetText(line))
            fuzz::require(engine->prefs().getString(set->first) == set->second,
                          "prefs settext stores the rest of the line");
        start = end + 1;
    }
    return 0;
}
