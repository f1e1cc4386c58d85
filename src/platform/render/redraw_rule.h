#pragma once
// When the window loop draws. While the scene's clock runs (play, the menus:
// the water moves), every frame. While it stands still (a pause, the skip
// dialog, a card of the ad networks) a frame is drawn only when what it
// shows differs from the frame last drawn (frame_look.h): a hover, a popup's
// scale, a text. The engine steps every frame either way; only the drawing
// is skipped. A refresh now and then stands in for what the fingerprint
// cannot see (a window uncovered on a desktop without a compositor).
#include <cstdint>
#include <optional>

namespace tb {

class RedrawRule {
public:
    static constexpr double kRefreshSeconds = 1.0;

    // `look` is asked for only while the scene's clock stands still.
    template <class LookFn>
    bool wanted(bool sceneMoved, double now, const LookFn& look) {
        if (sceneMoved) {
            drawnLook_.reset();
            pendingLook_.reset();
            return true;
        }
        pendingLook_ = look();
        return pendingLook_ != drawnLook_ || now - drawnAt_ >= kRefreshSeconds;
    }
    // The frame was drawn at `now`.
    void drawn(double now) {
        drawnLook_ = pendingLook_;
        drawnAt_ = now;
    }
    // The next frame is drawn whatever it shows (the window's buffer was lost).
    void invalidate() { drawnLook_.reset(); }

private:
    std::optional<std::uint64_t> drawnLook_, pendingLook_;
    double drawnAt_ = 0.0;
};

}  // namespace tb
