/*
 * Registers the driver's `window` command and turns its words into SDL events on the queue that
 * SdlBackend::pollEvent() reads. Injector does the work: run() picks the subcommand, the shared
 * gesture functions call back into its press, move, release and key methods, and those build the
 * events. Positions come in as reference pixels, pass through toWindow() and go out in window
 * units, or as fractions of the window for a finger. The finger, pad and focus forms step the
 * driver themselves after pushing, so the game gets a frame to take the event in.
 */
#include "platform/app/sdl/sdl_driver_commands.h"

#include "platform/ads/ad_networks.h"
#include "platform/app/sdl/sdl_backend.h"
#include "platform/engine/engine.h"
#include "platform/driver/driver.h"
#include "platform/driver/gestures.h"
#include "platform/input/input.h"
#include "platform/ui/letterbox.h"
#include "platform/ui/rect_transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tb {

namespace {

Status fail(std::string what) { return Status::failure(std::move(what)); }

// Reads the words after the first `from` as finite numbers, and fails unless exactly `count` are
// left. `pad stick 0.5 1` has from = 2 and count = 2, so four words. "1x", "nan" and an empty word
// are refused; on failure `out` may be partly written.
bool numbers(const std::vector<std::string>& words, std::size_t from, std::size_t count, double* out) {
    if (words.size() != from + count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        char* end = nullptr;
        out[i] = std::strtod(words[from + i].c_str(), &end);
        if (words[from + i].empty() || *end != '\0' || !std::isfinite(out[i])) return false;
    }
    return true;
}

// Goes the other way from engineKeyCode(). Where two SDL keys share a code, one stands for both:
// 304 becomes left shift, which translates back to 304.
SDL_Keycode sdlKeyFor(int code) {
    switch (code) {
        case 27: return SDLK_ESCAPE;
        case 273: return SDLK_UP;
        case 274: return SDLK_DOWN;
        case 275: return SDLK_RIGHT;
        case 276: return SDLK_LEFT;
        case 304: return SDLK_LSHIFT;
        case 306: return SDLK_LCTRL;
        case 308: return SDLK_LALT;
        default: return static_cast<SDL_Keycode>(code);  // letters, digits, space, return, tab, backspace
    }
}

class Injector final : public GestureSink {
public:
    Injector(Driver& driver, SdlBackend& backend) : driver_(driver), backend_(backend) {}

    // The shared gestures' steps: a click with the mouse, a drag with finger 1.
    void press(Pointer pointer, glm::vec2 at) override {
        const glm::vec2 window = toWindow(at.x, at.y);
        if (pointer == Pointer::Finger) return finger(SDL_FINGERDOWN, window, 1);
        // The pointer is moved first, so it is already at the spot when the button goes down.
        mouse(SDL_MOUSEMOTION, window);
        mouse(SDL_MOUSEBUTTONDOWN, window);
    }
    void move(Pointer pointer, glm::vec2 at) override {
        const glm::vec2 window = toWindow(at.x, at.y);
        if (pointer == Pointer::Finger) return finger(SDL_FINGERMOTION, window, 1);
        mouse(SDL_MOUSEMOTION, window);
    }
    void release(Pointer pointer, glm::vec2 at) override {
        const glm::vec2 window = toWindow(at.x, at.y);
        if (pointer == Pointer::Finger) return finger(SDL_FINGERUP, window, 1);
        mouse(SDL_MOUSEBUTTONUP, window);
    }

    glm::vec2 toWindow(double x, double y) const {
        // The letterbox is worked out from the current window size on each call, so a resize
        // between two steps is taken into account.
        return letterboxFor(glm::vec2(backend_.windowSize())).toWindow({static_cast<float>(x), static_cast<float>(y)});
    }

    void mouse(Uint32 type, glm::vec2 at) {
        // The zeroed fields matter: `which` stays 0, not SDL_TOUCH_MOUSEID, so the backend does
        // not drop the event. Fractions of a position are cut off: 640.7 becomes 640.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        SDL_PushEvent(&e);
    }

    void finger(Uint32 type, glm::vec2 at, SDL_FingerID id) {
        const glm::vec2 size(backend_.windowSize());
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // The backend multiplies by the window size again: 320 in a 1280 wide window travels as
        // 0.25 and arrives as 320.
        e.tfinger.x = at.x / size.x;
        e.tfinger.y = at.y / size.y;
        e.tfinger.pressure = 1.0f;
        SDL_PushEvent(&e);
    }

    void key(int code, bool down) override {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sdlKeyFor(code);
        SDL_PushEvent(&e);
    }

    // `what` is an axis or a button depending on `type`, and `value` counts for an axis alone. The
    // backend does not check which controller sent an event, so no real pad has to be connected.
    void pad(Uint32 type, Uint8 what, Sint16 value) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_CONTROLLERAXISMOTION) {
            e.caxis.axis = what;
            e.caxis.value = value;
        } else {
            e.cbutton.button = what;
            e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    }

    void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    }

    Status run(const Driver::Args& a) {
        const std::vector<std::string>& w = a.words;
        const std::string what = w.empty() ? "" : w[0];
        double v[5];
        const std::vector<std::string> after(w.begin() + (w.empty() ? 0 : 1), w.end());
        if (what == "tap") return tapGesture(driver_, *this, after, "window ");
        if (what == "drag") return dragGesture(driver_, *this, after, "window ");
        if (what == "key") return keyGesture(driver_, *this, after, "window ");
        if (what == "ad" && w.size() == 2 && w[1] == "close") {
            if (!driver_.engine().ads().screen().cardUp()) return success();
            const auto close = driver_.engine().ads().screen().closeButton();
            // Goes back through the tap branch, which takes coordinates as words. `rest` can be
            // empty because, of the branches here, only click reads it.
            return run(Driver::Args{{"tap", fmt::format("{}", (close.x0 + close.x1) / 2),
                                     fmt::format("{}", (close.y0 + close.y1) / 2)},
                                    ""});
        }
        if (what == "click" && w.size() >= 2) {
            // The target is cut from the raw text, so it may contain spaces. The 5 skips the word
            // "click", and the size check above ensures that something follows it.
            const std::string target = a.rest.substr(a.rest.find_first_not_of(" \t", 5));
            auto object = driver_.resolve(target);
            if (!object) return fail(object.error());
            const glm::vec2 c = screenRectOf(*object.value()).center();
            return run(Driver::Args{{"tap", fmt::format("{}", c.x), fmt::format("{}", c.y)}, ""});
        }
        if (what == "finger" && w.size() == 4 && numbers(w, 2, 2, v) &&
            (w[1] == "down" || w[1] == "move" || w[1] == "up")) {
            const Uint32 type = w[1] == "down" ? SDL_FINGERDOWN : w[1] == "up" ? SDL_FINGERUP : SDL_FINGERMOTION;
            finger(type, toWindow(v[0], v[1]), 1);
            driver_.frames(1);
            return success();
        }
        if (what == "pad" && w.size() == 2 && w[1] == "back") {
            // Press and release get a frame each, so the game sees the key held for one frame.
            pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B, 0);
            driver_.frames(1);
            pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B, 0);
            driver_.frames(1);
            return success();
        }
        if (what == "pad" && w.size() == 4 && w[1] == "stick" && numbers(w, 2, 2, v)) {
            // Clamped before the cast because Sint16 cannot hold more: 2 becomes 1, then 32767. A
            // small 0.1 becomes 3276 and falls in the backend's dead zone.
            const auto raw = [](double x) { return static_cast<Sint16>(std::clamp(x, -1.0, 1.0) * 32767.0); };
            pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, raw(v[0]));
            // Negated because SDL's axis points down; the backend negates it again, so a script's
            // 1 means up. No centring event follows: `pad stick 0 0` lets the stick go.
            pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, raw(-v[1]));
            driver_.frames(1);
            return success();
        }
        if (what == "focus" && w.size() == 2 && (w[1] == "lost" || w[1] == "gained")) {
            focus(w[1] == "gained");
            driver_.frames(1);
            return success();
        }
        // Besides unknown subcommands, a wrong word count or a bad number in the finger and pad
        // stick forms falls through to here.
        return fail(
            "usage: window tap X Y | click TARGET | ad close | finger down|move|up X Y | drag X1 Y1 X2 Y2 SECONDS | key down|up|tap NAME | pad back | "
            "pad stick X Y | focus lost|gained");
    }

private:
    Driver& driver_;
    SdlBackend& backend_;
};

}  // namespace

void addSdlCommands(Driver& driver, SdlBackend& backend) {
    // The command keeps its own copy of the injector, but that copy holds references: the driver
    // and the backend must outlive the command.
    driver.addCommand("window", [injector = Injector(driver, backend)](const Driver::Args& a) mutable {
        return injector.run(a);
    });
}

}  // namespace tb
