/*
 * Plays a range of levels by way of the game's own menus and prints a result for each.
 * `runAutoplay` parses the range and sets up the driver and screen; `playRange` enters the first
 * level, then alternates `playLevel` and `moveOn`. The first step that fails ends the run.
 */
#include "autopilot/autopilot.h"

#include "autopilot/autoplay_levels.h"
#include "autopilot/level_run.h"
#include "autopilot/menu_road.h"
#include "autopilot/screen.h"
#include "platform/app/options.h"
#include "platform/engine/engine.h"
#include "platform/driver/driver.h"
#include "platform/prefs/prefs_store.h"

#include <fmt/format.h>

#include <cstdint>
#include <iostream>
#include <sstream>

namespace tb::autopilot {

namespace {

std::string resultLine(const LevelResult& r, int character) {
    return fmt::format("autoplay level={} character={} outcome={} seconds={:.1f} eaten={} target={} limit={}", r.level,
                       character, r.won ? "won" : "lost", r.seconds, r.eaten, r.target, r.limit);
}

Status playRange(Screen& screen, const LevelRange& range, int character, std::uint64_t seed, std::ostream& out) {
    if (Status st = reachLevelPanel(screen, character, range.first); !st) return st;
    if (Status st = enterLevel(screen, range.first); !st) return st;
    for (int level = range.first;; ++level) {
        // The level is read back from the preferences, so the printed number and time limit follow
        // what the game stored, not the loop's count.
        const int played = screen.engine().prefs().getInt("LevelCondition");
        // Gives each level its own repeatable seed: seed 2 at level 3 gives 2000009.
        Result<LevelResult> r = playLevel(screen, played, seed * 1000003u + static_cast<std::uint64_t>(level));
        if (!r) return Status::failure(r.error());
        out << resultLine(r.value(), character) << std::endl;
        // Tested after playing, so a range of one level plays once and never calls `moveOn`.
        if (level == range.last) return success();
        if (Status st = moveOn(screen, r.value(), level + 1); !st) return st;
    }
}

}  // namespace

int runAutoplay(Engine& engine, float frameTime, const AppOptions& options, std::ostream& out) {
    Result<LevelRange> range = parseAutoplaySpec(options.autoplay);
    if (!range) {
        std::cerr << "tidebite: " << range.error() << "\n";
        return 2;
    }
    std::ostringstream driverPrints;  // the driver's own prints are not the autopilot's output
    Driver driver(engine, driverPrints, frameTime, [&] { engine.frame(frameTime); });
    // Recorded, its clicks and sticks replay as a driver script.
    driver.setRecorder(options.recorder);
    Screen screen(engine, driver);
    // Without a seed option 0 is used, so level 5 then gets seed 5 on every run.
    if (Status st = playRange(screen, range.value(), options.character, options.seed.value_or(0), out); !st) {
        std::cerr << "tidebite: " << st.error() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tb::autopilot
