/*
 * Turns browser callbacks into WindowEvents on a queue that pollEvent drains. The callbacks carry
 * the HtmlBackend as their user pointer and push to it. Page state without a callback here (back
 * presses, an upright page, the canvas size) is read when the queue runs empty. A hidden tab and
 * an upright page meet in setAway, which queues an event when their combined state changes. open()
 * gets the context and sizes the canvas before it listens, so callbacks meet a backend that is set
 * up.
 */
#include "platform/app/web/html_backend.h"

#include "platform/app/web/dom_keys.h"
#include "platform/app/web/gl_table.h"
#include "platform/app/web/web_page.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kBackKey = 27;

HtmlBackend& backendOf(void* user) { return *static_cast<HtmlBackend*>(user); }

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    using K = WindowEvent::Kind;
    const K kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? K::PointerDown
                   : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? K::PointerMove
                                                        : K::PointerUp;  // end and cancel
    // The list also holds fingers that are down but did not cause this event; without the
    // isChanged test they would be moved or lifted along with the one that did.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        WindowEvent out;
        out.kind = kind;
        out.position = {static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
        // Identifier 0 becomes pointer 1 and identifier 4 becomes 5.
        out.pointer = static_cast<long long>(t.identifier) + 1;  // 0 is the mouse
        // InputRouter reads a negative id as no pointer, so negative identifiers are folded
        // upwards: -5 gives -4 here, then 5.
        if (out.pointer <= 0) out.pointer = -out.pointer + 1;
        backendOf(user).push(out);
    }
    return EM_TRUE;  // no scrolling, zooming or imitated mouse events
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    using K = WindowEvent::Kind;
    WindowEvent out;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        out.kind = K::PointerMove;
    } else {
        // Just the main button plays; the others are left to the browser.
        if (e->button != 0) return EM_FALSE;
        out.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? K::PointerDown : K::PointerUp;
    }
    out.position = {static_cast<float>(e->targetX), static_cast<float>(e->targetY)};
    backendOf(user).push(out);
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    const int code = engineKeyCodeForDomCode(e->code);
    if (code < 0) return EM_FALSE;  // the browser's own keys keep working
    // A held key is already down for the game, so repeats are dropped, yet still claimed to keep
    // the browser from acting on them, as in scrolling by arrow keys.
    if (e->repeat) return EM_TRUE;
    WindowEvent out;
    out.kind = WindowEvent::Kind::Key;
    out.key = code;
    out.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    backendOf(user).push(out);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    // The change must be queued first, because the lifecycle callback runs a frame at once.
    backendOf(user).setTabHidden(e->hidden);
    backendOf(user).lifecycleChanged();
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void* user) {
    WindowEvent out;
    out.kind = WindowEvent::Kind::Suspend;
    backendOf(user).push(out);
    backendOf(user).lifecycleChanged();
    return EM_TRUE;
}

}  // namespace

std::unique_ptr<HtmlBackend> HtmlBackend::open(std::function<void()> lifecycle, std::string& why) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
    // Failure comes back as zero or a negative code, so both are caught here.
    if (context <= 0) {
        why = "this browser gives no WebGL2 context";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<HtmlBackend> b(new HtmlBackend());
    b->context_ = static_cast<int>(context);
    b->lifecycle_ = std::move(lifecycle);
    b->start_ = emscripten_get_now();
    // Gives drawableSize() and windowSize() real values before the first poll.
    b->followPageSize();
    b->listen();
    return b;
}

HtmlBackend::~HtmlBackend() {
    // The callbacks hold a raw pointer to this object, so they go first.
    emscripten_html5_remove_all_event_listeners();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void HtmlBackend::listen() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, onMouse);
    // Keys are taken from the window because a canvas without focus receives none.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, onContextLost);
}

void HtmlBackend::pushBackKey() {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Key;
    e.key = kBackKey;
    e.down = true;
    push(e);
    e.down = false;
    push(e);
}

// Hiding the tab queues Suspend; turning the phone upright as well queues nothing. Showing the tab
// again while still upright is silent too, and Resume comes once the phone is turned back.
void HtmlBackend::setAway(bool hidden, bool upright) {
    const bool wasAway = hidden_ || upright_;
    hidden_ = hidden;
    upright_ = upright;
    if (wasAway == (hidden || upright)) return;
    WindowEvent out;
    out.kind = wasAway ? WindowEvent::Kind::Resume : WindowEvent::Kind::Suspend;
    push(out);
}

bool HtmlBackend::pollEvent(WindowEvent& event) {
    // The page is asked only after the waiting events are handed out. Whatever that adds is
    // returned by this same call, so false means that nothing is left, and the canvas is resized
    // at that point rather than between events.
    if (queue_.empty()) {
        for (int n = tb_page_take_back_presses(); n > 0; --n) pushBackKey();
        setAway(hidden_, tb_page_upright() != 0);
        if (queue_.empty()) {
            followPageSize();
            return false;
        }
    }
    event = queue_.front();
    queue_.pop_front();
    return true;
}

// The canvas fills the page by its style; its drawing buffer is matched to
// that size in device pixels here, so a turned phone is redrawn sharp.
void HtmlBackend::followPageSize() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    // A phone with ratio 3 is held to 2, so a 400 by 800 canvas gets an 800 by 1600 buffer; a page
    // zoomed out to 0.5 still counts as 1.
    const double ratio = std::min(std::max(emscripten_get_device_pixel_ratio(), 1.0), kMaxPixelRatio);
    // A canvas without layout measures 0; the floor of 1 keeps both sizes usable as divisors.
    css_ = {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
    const glm::ivec2 pixels(std::max(1, static_cast<int>(std::lround(w * ratio))),
                            std::max(1, static_cast<int>(std::lround(h * ratio))));
    // Setting a canvas's size clears its drawing buffer even when the numbers are the same, so it
    // is done on a change only.
    if (pixels != pixels_) {
        pixels_ = pixels;
        emscripten_set_canvas_element_size(kCanvas, pixels.x, pixels.y);
    }
}

double HtmlBackend::seconds() const { return (emscripten_get_now() - start_) / 1000.0; }

GlApi::Loader HtmlBackend::glLoader() const { return &webGlFunction; }

}  // namespace tb
