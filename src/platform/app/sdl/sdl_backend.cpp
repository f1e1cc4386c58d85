/*
 * Opens an SDL2 window with an OpenGL context and turns SDL's event queue into the game's own
 * window events. open() builds everything in a fixed order and returns an object whose destructor
 * takes it apart again. The caller then drains pollEvent(), draws and calls present(). Pointer
 * positions leave here in window units, which can differ from the pixels drawableSize() reports.
 * Keyboard keys and pad buttons share one set of key codes, and those without a code are dropped.
 */
#include "platform/app/sdl/sdl_backend.h"

#include "platform/app/sdl/sound_library_quiet.h"
#include "platform/app/sdl/wayland_quiet.h"
#include "platform/input/input.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tb {

namespace {

// A game pad's buttons as the game's keys: B is the back key, A, Start and
// the d-pad have keys of their own (input.h).
int padKey(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_B: return tb::Input::kBackKey;
        case SDL_CONTROLLER_BUTTON_A: return tb::Input::kPadA;
        case SDL_CONTROLLER_BUTTON_START: return tb::Input::kPadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return tb::Input::kPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return tb::Input::kPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return tb::Input::kPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return tb::Input::kPadRight;
        default: return -1;
    }
}

// Stick values nearer the centre than this read as 0. The rest is not rescaled, so the output
// jumps: raw 6553 gives 0, raw 6554 gives about 0.2.
constexpr float kStickDeadZone = 0.2f;

void* loadGl(const char* name) { return SDL_GL_GetProcAddress(name); }

// Whether SDL found a real display rather than falling back to its invisible
// offscreen driver (which tests may ask for by name).
bool realDisplay() {
    // The driver name is null until video is initialised, so this has to run after SDL_Init. An
    // invisible driver passes when SDL_VIDEODRIVER is exactly its name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return !invisible || (asked && std::strcmp(asked, driver) == 0);
}

SDL_GLContext makeContext(SDL_Window* window, bool desktop) {
    // SDL reads these attributes when it creates the context, so they are set anew for each try.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, desktop ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, desktop ? 3 : 0);
    return SDL_GL_CreateContext(window);
}

// Sint16 reaches one step further down than up: -32768 / 32767 is just below -1 and gets clamped,
// while 32767 gives exactly 1.
float stickValue(Sint16 raw) {
    const float v = static_cast<float>(raw) / 32767.0f;
    return std::abs(v) < kStickDeadZone ? 0.0f : (v < -1.0f ? -1.0f : v);
}

}  // namespace

int engineKeyCode(SDL_Keycode key) {
    // SDL's codes for letters and digits are their ASCII values, so they pass unchanged: SDLK_a is
    // 97.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<int>(key);
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return 27;
        case SDLK_SPACE: return 32;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 13;
        case SDLK_TAB: return 9;
        case SDLK_BACKSPACE: return 8;
        case SDLK_UP: return 273;
        case SDLK_DOWN: return 274;
        case SDLK_RIGHT: return 275;
        case SDLK_LEFT: return 276;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return 304;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return 306;
        case SDLK_LALT:
        case SDLK_RALT: return 308;
        case SDLK_F11: return 292;
        default: return -1;
    }
}

std::unique_ptr<SdlBackend> SdlBackend::open(const SdlWindowConfig& config, std::string& why) {
    // Fingers arrive as finger events only; the joystick and buttons need them apart from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    quietSoundLibraryMessages();
    quietWaylandProbe();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if (!realDisplay()) {
        why = "only an invisible video driver";
        // No backend object exists yet to clean up, so SDL is shut down by hand.
        SDL_Quit();
        return nullptr;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional: no pads is fine
    // From here on an early return destroys `b`, and its destructor frees whatever was made so far
    // and quits SDL.
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Depth and double buffering are part of the window's pixel format, so they are set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    b->window_ = SDL_CreateWindow("Tidebite", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
    if (!b->window_) {
        why = SDL_GetError();
        return nullptr;
    }
    b->context_ = makeContext(b->window_, false);
    if (!b->context_) {
        b->context_ = makeContext(b->window_, true);
        b->desktop_ = true;
    }
    if (!b->context_) {
        why = std::string("no GLES 3.0 or GL 3.3 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(b->window_, b->context_);
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    b->start_ = SDL_GetPerformanceCounter();
    return b;
}

SdlBackend::~SdlBackend() {
    // The context goes before its window, and SDL_Quit comes last because both depend on the video
    // system. The null checks cover an open() that failed halfway.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// Skips events the game has no use for, so false means SDL's queue is empty, not that one event
// was ignored.
bool SdlBackend::pollEvent(WindowEvent& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (translate(e, out)) return true;
    return false;
}

bool SdlBackend::translate(const SDL_Event& e, WindowEvent& out) {
    using K = WindowEvent::Kind;
    // Clears what the last event left. After a false return `out` may be half filled, with key -1
    // for instance, so use it only after true.
    out = WindowEvent{};
    const glm::vec2 win(windowSize());
    switch (e.type) {
        case SDL_QUIT: out.kind = K::Quit; return true;
        case SDL_APP_WILLENTERBACKGROUND: out.kind = K::Suspend; return true;
        case SDL_APP_DIDENTERFOREGROUND: out.kind = K::Resume; return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // One change can raise both events, focus lost and minimised, so the receiver must
                // cope with the same kind twice in a row.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: out.kind = K::Suspend; return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: out.kind = K::Resume; return true;
                default: return false;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return false;
            out.kind = K::Key;
            out.key = engineKeyCode(e.key.keysym.sym);
            out.down = e.type == SDL_KEYDOWN;
            return out.key >= 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            out.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp;
            out.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.kind = K::PointerMove;
            out.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            out.kind = e.type == SDL_FINGERDOWN ? K::PointerDown
                       : e.type == SDL_FINGERUP ? K::PointerUp
                                                : K::PointerMove;
            // SDL gives finger positions as fractions of the window: 0.5, 0.5 in a 1280x720 window
            // becomes 640, 360, the same units as the mouse.
            out.position = glm::vec2(e.tfinger.x, e.tfinger.y) * win;
            // The shift keeps finger 0 apart from the mouse: id 0 becomes 1. A negative id is made
            // positive: -5 becomes -4, then 5.
            out.pointer = static_cast<long long>(e.tfinger.fingerId) + 1;
            if (out.pointer <= 0) out.pointer = -out.pointer + 1;  // never the mouse's 0
            return true;
        // SDL sends controller events only for pads that have been opened. Pads already plugged in
        // at start-up are announced this way too, so no separate scan is needed.
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); return false;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                out.kind = K::StickX;
                out.value = stickValue(e.caxis.value);
                return true;
            }
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                out.kind = K::StickY;
                // SDL's vertical axis grows downwards; negating it makes up positive.
                out.value = -stickValue(e.caxis.value);
                return true;
            }
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out.key = padKey(e.cbutton.button);
            if (out.key < 0) return false;
            out.kind = K::Key;
            out.down = e.type == SDL_CONTROLLERBUTTONDOWN;
            return true;
        default: return false;
    }
}

glm::ivec2 SdlBackend::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SdlBackend::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void SdlBackend::present() { SDL_GL_SwapWindow(window_); }

double SdlBackend::seconds() const {
    // The counters are subtracted as integers first, which keeps precision that a large counter
    // could lose as a double.
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Cut to whole milliseconds: 0.0167 asks for 16 ms, 0.0005 for 0. The argument must not be
// negative, since Uint32 cannot hold it.
void SdlBackend::sleep(double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); }

GlApi::Loader SdlBackend::glLoader() const { return &loadGl; }

}  // namespace tb
