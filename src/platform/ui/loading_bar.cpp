#include "platform/ui/loading_bar.h"

#include "platform/core/engine.h"

namespace tb {

void LoadingBar::update() {
    if (done_) return;
    elapsed_ += engine().clock().deltaTime();
    if (elapsed_ >= duration) {
        done_ = true;
        onComplete.call();
    }
}

}  // namespace tb
