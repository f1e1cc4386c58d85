#include "autopilot/menu_road.h"

#include "platform/engine/engine.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

#include <fmt/format.h>

namespace tb::autopilot {

namespace {

constexpr float kSceneWait = 10.0f;  // every transition of the game takes less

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

// What the level panel cannot reach (past its last button, or after the win
// card of its last level, which offers only the menu): the level stored and
// the play scene loaded, as the result screen does.
Status loadLevel(Screen& screen, int level) {
    if (Status st = screen.command(fmt::format("prefs set LevelCondition {}", level)); !st) return st;
    if (Status st = screen.command("load Level1"); !st) return st;
    return arrive(screen, "Level1");
}

}  // namespace

Status reachLevelPanel(Screen& screen, int character) {
    if (Status st = arrive(screen, "MainMenu"); !st) return st;
    if (screen.visible("@MainMenu.gdpr")) {
        if (Status st = press(screen, "@MainMenu.OnGdprPopupClicked"); !st) return st;
    }
    if (screen.visible("@MainMenu.rateUs")) {
        if (Status st = press(screen, "@MainMenu.RateNo"); !st) return st;
    }
    if (Status st = press(screen, "@MainMenu.Play"); !st) return st;
    if (Status st = arrive(screen, "LevelSelection"); !st) return st;
    return press(screen, fmt::format("@CharacterSelection.SelectCharacter({})", character));
}

Status enterLevel(Screen& screen, int level) {
    const std::string button = fmt::format("@LevelSec.Level{}", level);
    if (level <= 10 && screen.press(button)) return arrive(screen, "Level1");
    return loadLevel(screen, level);
}

Status moveOn(Screen& screen, const LevelResult& played, int level) {
    if (played.won && screen.visible("@GameOver.Next")) {
        if (Status st = press(screen, "@GameOver.Next"); !st) return st;
    } else if (played.won) {
        return loadLevel(screen, level);
    } else {
        if (Status st = screen.command(fmt::format("prefs set LevelCondition {}", level)); !st) return st;
        if (Status st = press(screen, "@GameOver.Restart"); !st) return st;
    }
    return arrive(screen, "Level1");
}

}  // namespace tb::autopilot
