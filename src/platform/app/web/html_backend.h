#pragma once
// The browser's window system through emscripten's html5 API: a WebGL2
// context on the page's canvas, fingers, mouse, keys, the tab's visibility
// and the canvas following the page's size (orientation changes included),
// turned into WindowEvents.
#include "platform/app/window/window_backend.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace tb {

class HtmlBackend final : public WindowBackend {
public:
    static constexpr double kMaxPixelRatio = 2.0;  // sharper costs a phone more than it shows

    // `lifecycle` runs right after a tab switch is queued: a hidden tab gets
    // no animation frames, so waiting for the next one would be too late to
    // save. Nothing when WebGL2 cannot be had (the reason in `why`).
    static std::unique_ptr<HtmlBackend> open(std::function<void()> lifecycle, std::string& why);
    ~HtmlBackend() override;
    HtmlBackend(const HtmlBackend&) = delete;
    HtmlBackend& operator=(const HtmlBackend&) = delete;

    bool pollEvent(WindowEvent& event) override;
    glm::ivec2 drawableSize() const override { return pixels_; }
    glm::ivec2 windowSize() const override { return css_; }
    void present() override {}  // the browser shows the frame when the callback returns
    double seconds() const override;
    void sleep(double) override {}  // the animation frame paces us
    GlApi::Loader glLoader() const override;
    bool desktopGl() const override { return false; }

    void push(const WindowEvent& event) { queue_.push_back(event); }
    void lifecycleChanged() const {
        if (lifecycle_) lifecycle_();
    }
    // Back-button presses from the page's history arrive as the back key.
    void pushBackKey();
    // A hidden tab and an upright phone (the page then covers the game)
    // both suspend the game; it resumes when neither holds.
    void setTabHidden(bool hidden) { setAway(hidden, upright_); }

private:
    void setAway(bool hidden, bool upright);
    HtmlBackend() = default;
    void followPageSize();
    void listen();

    std::deque<WindowEvent> queue_;
    std::function<void()> lifecycle_;
    int context_ = 0;
    glm::ivec2 css_{1, 1}, pixels_{1, 1};
    double start_ = 0;
    bool hidden_ = false, upright_ = false;
};

}  // namespace tb
