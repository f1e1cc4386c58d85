/*
 * Adds up frame time until the bar is full, then calls the handler.
 */
#include "platform/ui/loading_bar.h"

#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/time/clock.h"

namespace tb {

void LoadingBar::update() {
    if (done_) return;
    elapsed_ += engine().clock().deltaTime();
    if (elapsed_ >= duration) {
        // Set before the call, so an update from within the handler cannot fire it again.
        done_ = true;
        onComplete.call();
    }
}

}  // namespace tb
