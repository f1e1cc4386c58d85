#include "autopilot/menu_road.h"

#include "menus/unlock_counts.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

#include <fmt/format.h>

#include <algorithm>

namespace tb::autopilot {

namespace {

constexpr float kSceneWait = 10.0f;  // every transition of the game takes less
constexpr int kPanelLevels = 20;     // the level panels' buttons, on pages of ten
constexpr int kPerPage = 10;

Status fail(std::string what) { return Status::failure(std::move(what)); }

Status arrive(Screen& screen, const char* scene) {
    if (!screen.waitForScene(scene, kSceneWait))
        return fail(fmt::format("autopilot: \"{}\" did not come (still in \"{}\")", scene, screen.scene()));
    screen.frames(1);  // its scripts start
    return success();
}

Status press(Screen& screen, const std::string& target) {
    if (!screen.press(target)) return fail(fmt::format("autopilot: cannot press {}", target));
    return success();
}

// What the level panel cannot reach (past its last button): the level stored
// and the play scene loaded, as the result screen does.
Status loadLevel(Screen& screen, int level) {
    if (Status st = screen.command(fmt::format("prefs set LevelCondition {}", level)); !st) return st;
    if (Status st = screen.command("load Level1"); !st) return st;
    return arrive(screen, "Level1");
}

// The crocodile's panel opens the first character's levels.
std::string_view countKeyOf(int character) { return game::unlockKeyOf(character == 3 ? 0 : character); }

}  // namespace

Status reachLevelPanel(Screen& screen, int character, int firstLevel) {
    if (Status st = arrive(screen, "MainMenu"); !st) return st;
    if (screen.visible("@MainMenu.gdpr")) {
        if (Status st = press(screen, "@MainMenu.OnGdprPopupClicked"); !st) return st;
    }
    if (screen.visible("@MainMenu.rateUs")) {
        if (Status st = press(screen, "@MainMenu.RateNo"); !st) return st;
    }
    if (Status st = press(screen, "@MainMenu.Play"); !st) return st;
    if (Status st = arrive(screen, "LevelSelection"); !st) return st;
    const std::string_view key = countKeyOf(character);
    PrefsStore& prefs = screen.engine().prefs();
    const int opened = std::min(firstLevel, kPanelLevels);
    // An absent count opens level 1 (the panel stores it so).
    if (!key.empty() && std::max(1, prefs.getInt(key)) < opened) {
        if (Status st = screen.command(fmt::format("prefs set {} {}", key, opened)); !st) return st;
        // One frame here keeps the level's start on the same step of the
        // physics clock as when levels past the count were loaded directly,
        // so the seeded runs of docs/balance.md play as they were measured.
        screen.frames(1);
    }
    return press(screen, fmt::format("@CharacterSelection.SelectCharacter({})", character));
}

Status enterLevel(Screen& screen, int level) {
    if (level > kPanelLevels) return loadLevel(screen, level);
    // Levels 1 to 10 have handlers of their own; the second page's buttons
    // start theirs through LevelSelected.
    const std::string button =
        level <= kPerPage ? fmt::format("@LevelSec.Level{}", level) : fmt::format("@LevelSec.LevelSelected({})", level);
    if (!screen.visible(button)) {
        const int page = (level - 1) / kPerPage + 1;
        if (Status st = press(screen, fmt::format("@LevelPages.ShowPage({})", page)); !st) return st;
    }
    if (Status st = press(screen, button); !st) return st;
    return arrive(screen, "Level1");
}

Status moveOn(Screen& screen, const LevelResult& played, int level) {
    if (played.won) {
        if (Status st = press(screen, "@GameOver.Next"); !st) return st;
    } else {
        if (Status st = screen.command(fmt::format("prefs set LevelCondition {}", level)); !st) return st;
        if (Status st = press(screen, "@GameOver.Restart"); !st) return st;
    }
    return arrive(screen, "Level1");
}

}  // namespace tb::autopilot
