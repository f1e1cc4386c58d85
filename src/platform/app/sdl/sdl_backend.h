#pragma once
// The SDL2 window backend (desktop, later Android): a window with a GLES 3.0
// context (desktop GL 3.3 core when GLES cannot be had), keyboard, mouse,
// touch, game controllers and focus, turned into WindowEvents.
#include "platform/app/window/window_backend.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace tb {

struct SdlWindowConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class SdlBackend final : public WindowBackend {
public:
    // Nothing when no display can be had (the reason in `why`).
    static std::unique_ptr<SdlBackend> open(const SdlWindowConfig& config, std::string& why);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool pollEvent(WindowEvent& event) override;
    glm::ivec2 drawableSize() const override;
    glm::ivec2 windowSize() const override;
    void present() override;
    double seconds() const override;
    void sleep(double seconds) override;
    GlApi::Loader glLoader() const override;
    bool desktopGl() const override { return desktop_; }

private:
    SdlBackend() = default;
    bool translate(const SDL_Event& in, WindowEvent& out);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool desktop_ = false;
    Uint64 start_ = 0;
};

// The engine's key code for an SDL key, or -1.
int engineKeyCode(SDL_Keycode key);

}  // namespace tb
