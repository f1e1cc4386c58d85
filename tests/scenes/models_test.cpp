// Every model file the game's scenes name loads, and the clip table maps each
// name that drives it (its animator's states, its clip player's clips, or
// nothing) onto one of the file's animations.
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/controller.h"
#include "platform/model/model_library.h"
#include "platform/ui/mesh_renderer.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace tb {
namespace {

namespace fs = std::filesystem;
const fs::path kData = TIDEBITE_SOURCE_DATA_DIR;

// The names that can drive the model on `o`.
std::vector<std::string> drivingNames(const GameObject& o, const ClipRules& rules) {
    std::vector<std::string> names;
    if (const Animator* a = o.getComponentInParents<Animator>(MeshRenderer::kDriverLevels)) {
        std::ifstream in(kData / "scenes" / a->controller);
        std::stringstream text;
        text << in.rdbuf();
        Result<AnimatorController> ctl = parseAnimatorController(text.str(), a->controller);
        EXPECT_TRUE(ctl) << ctl.error();
        if (ctl)
            for (const AnimState& s : ctl->states) names.push_back(s.name);
    } else if (const ClipPlayer* p = o.getComponentInParents<ClipPlayer>(MeshRenderer::kDriverLevels)) {
        names = p->clips;
    }
    return names;
}

TEST(SceneModels, EveryNamedModelLoadsAndPlaysItsFilesClips) {
    std::set<std::string> all;
    for (const auto& entry : fs::directory_iterator(kData / "scenes")) {
        if (entry.path().extension() != ".toml") continue;
        test::TestEngine e;
        e.loadScene(entry.path().stem().string());
        for (const std::string& line : e.logLines()) EXPECT_EQ(line.find("does not load"), std::string::npos) << line;
        e.world().forEachObject([&](GameObject& o) {
            const MeshRenderer* mr = o.getComponent<MeshRenderer>();
            if (!mr || !ModelLibrary::namesFile(mr->mesh)) return;
            all.insert(mr->mesh);
            std::string why;
            const ModelData* m = e->models().find(mr->mesh, &why);
            ASSERT_NE(m, nullptr) << mr->mesh << ": " << why;
            if (m->joints.empty()) return;  // a prop stands still: it plays nothing
            const ClipRules& rules = e->models().rulesFor(mr->mesh);
            for (const std::string& name : drivingNames(o, rules)) {
                const ClipChoice* choice = rules.find(name);
                ASSERT_NE(choice, nullptr) << mr->mesh << ": nothing plays for \"" << name << "\"";
                EXPECT_GE(m->clip(choice->clip), 0) << mr->mesh << " has no \"" << choice->clip << "\" for " << name;
            }
            EXPECT_GE(m->clip(rules.stopped), 0) << mr->mesh << " has no \"" << rules.stopped << "\"";
        });
    }
    // The four predators, both swimmers, the three fish and the places'
    // eight layers of props.
    EXPECT_EQ(all.size(), 17u) << ::testing::PrintToString(all);
}

}  // namespace
}  // namespace tb
