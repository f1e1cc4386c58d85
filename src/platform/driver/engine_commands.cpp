#include "platform/driver/engine_commands.h"

#include "platform/driver/driver.h"

#include "platform/ads/ad_networks.h"
#include "platform/engine/engine.h"
#include "platform/driver/ui_commands.h"

namespace tb {

void addSubsystemCommands(Driver& driver) {
    addUiCommands(driver);
    // Closes the ad card that is up, at the next frame start as a tap on its
    // close button would; nothing happens when no card is up.
    driver.addCommand("ad", [&driver](const Driver::Args& a) {
        if (a.words.size() != 1 || a.words[0] != "close") return Status::failure("usage: ad close");
        Engine& engine = driver.engine();
        engine.mainQueue().post([&engine] { engine.ads().closeShownAd(); });
        driver.frames(1);
        return success();
    });
}

}  // namespace tb
