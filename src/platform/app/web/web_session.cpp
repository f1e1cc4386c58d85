/*
 * Runs the game inside a browser tab. start() opens the backend, builds a WindowGame on it and
 * attaches the page's services and the recorder; tick() then advances it one frame per call until
 * the game asks to quit. A lifecycle change runs an extra frame outside tick(), and both paths end
 * by bringing the wake lock in line with the game's state. finish() drops the game and its backend
 * but keeps the recorder and the ring, so a recording can still be asked for afterwards.
 */
#include "platform/app/web/web_session.h"

#include "platform/ads/ad_networks.h"
#include "platform/ads/ad_screen.h"
#include "platform/app/web/web_page.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/device/open_address.h"
#include "platform/ui/letterbox.h"
#include "platform/scene/scene_manager.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/rect_transform.h"

#include <emscripten/emscripten.h>

#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <sstream>

namespace tb {

namespace {

// What the browser asks for: navigator.languages, most wanted first.
std::vector<std::string> pageLanguages() {
    char* joined = tb_page_languages();
    std::vector<std::string> out;
    // Views into `joined`, cut down piece by piece; empty pieces are skipped, so "de,,en" gives
    // "de" and "en". A null list counts as empty.
    std::string_view list(joined ? joined : "");
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (comma != 0) out.emplace_back(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    // Only now, when every piece has been copied out of the buffer.
    std::free(joined);
    return out;
}

}  // namespace

WebSession::WebSession(ScriptRegistry registry, Settings settings, EngineOptions options, std::vector<std::string> sets)
    : registry_(std::move(registry)),
      settings_(std::move(settings)),
      options_(std::move(options)),
      sets_(std::move(sets)) {}

// The recorder and the ring are declared after game_, so they are destroyed before it; the game
// has to let go of them first.
WebSession::~WebSession() { stopRecording(); }

// The page always keeps the last minutes, so that a player can hand them over (F9).
void WebSession::startRecording() {
    // The input, the device and the game each get a raw pointer to the recorder, and
    // stopRecording() has to take back all three.
    Engine& engine = game_->engine();
    recorder_ = std::make_unique<SessionRecorder>(options_.seed.value_or(0), sets_,
                                                  static_cast<float>(settings_.getFloat("frame_time")), true);
    ring_ = std::make_unique<LastSession>(std::string(), log_);
    ring_->setRecorder(recorder_.get());
    recorder_->addSink(*ring_);
    engine.input().setObserver(recorder_.get());
    engine.device().setClockSource(recorder_.get());
    game_->setRecorder(recorder_.get());
}

void WebSession::stopRecording() {
    // Does nothing before startRecording() or once finish() has dropped the game, so the
    // destructor can call it again.
    if (!game_ || !recorder_) return;
    game_->setRecorder(nullptr);
    game_->engine().input().setObserver(nullptr);
    // A clock source that someone else has set since then stays in place.
    if (game_->engine().device().clockSource() == recorder_.get()) game_->engine().device().setClockSource(nullptr);
}

// The backend comes first because the game borrows it. The recorder is attached once the start
// scene has loaded, and the page gets its pointer to the session last, when there is a running
// game behind it.
bool WebSession::start() {
    std::string why;
    backend_ = HtmlBackend::open([this] { lifecycleChanged(); }, why);
    if (!backend_) {
        log_.errorf("cannot start: {}", why);
        return false;
    }
    // Both answers must be in the options before the game is built from them.
    options_.systemLanguages = pageLanguages();
    options_.touchScreen = tb_page_touch_screen() != 0;
    game_ = std::make_unique<WindowGame>(*backend_, log_, registry_, settings_, options_);
    Engine& engine = game_->engine();
    // A save reaches only the in-memory file system, which goes away with the page, so each one is
    // followed by a copy to IndexedDB.
    engine.setPrefsSavedHook([] { tb_page_flush_store(); });
    engine.device().setOpener([this](std::string_view address) { openInNewTab(address); });
    engine.device().setVibrator([](int milliseconds) { tb_page_vibrate(milliseconds); });
    if (!game_->start()) return false;
    startRecording();
    tb_page_install(this);
    return true;
}

void WebSession::tick() {
    if (!game_) return;
    if (!game_->frame()) {
        // finish() frees the game, so nothing may touch it after this; later ticks find no game
        // and return.
        finish();
        return;
    }
    keepAwakeWhilePlaying();
}

// A hidden tab gets no frames: the suspension (and its save) happens now.
void WebSession::lifecycleChanged() {
    // The backend got this callback before game_ existed, hence the test. The frame polls the
    // waiting suspend or resume event, and suspending saves the prefs.
    if (game_) game_->frame();
    keepAwakeWhilePlaying();
}

void WebSession::openInNewTab(std::string_view address) {
    if (!isOpenableAddress(address)) {
        log_.errorf("refused to open '{}': only https, http and market addresses are opened", address);
        return;
    }
    // An owned string, because the page needs a terminating zero that a string_view does not
    // promise.
    const std::string target = browserAddress(address);
    if (tb_page_open(target.c_str()))
        log_.infof("opened '{}' in a new tab", target);
    else
        log_.errorf("cannot open '{}': the browser blocked the new tab", target);
}

// The game asks for a screen that never sleeps while it plays; the browser
// holds the lock only while the tab is shown.
void WebSession::keepAwakeWhilePlaying() {
    // This runs after every frame, so only a change goes to the page. A suspension makes `wanted`
    // false, so coming back counts as a change and asks anew for the lock the browser dropped.
    const bool wanted = game_ && !game_->suspended() && game_->engine().device().sleepTimeout() == Device::kSleepNever;
    if (wanted == awake_) return;
    awake_ = wanted;
    tb_page_keep_awake(wanted ? 1 : 0);
}

void WebSession::finish() {
    // The order matters: no more ticks, then the prefs while the engine still exists, then the
    // recorder's detachment, which goes through game_, and the backend after the game that borrows
    // it.
    emscripten_cancel_main_loop();
    game_->engine().savePrefs();
    if (awake_) tb_page_keep_awake(0);
    awake_ = false;
    stopRecording();  // the ring stays for a download after the goodbye
    game_.reset();
    backend_.reset();
    log_.info("quit: the page says goodbye");
    tb_page_goodbye();
}

const std::string& WebSession::query(std::string_view what) {
    answer_.clear();
    if (what == "recording") {
        if (ring_) {
            std::ostringstream text;
            ring_->writeTo(text);
            answer_ = text.str();
        }
        return answer_;
    }
    if (!game_) return answer_;
    Engine& engine = game_->engine();
    // The argument after a word and one space: for "pos Boat", arg("pos") gives "Boat". The size
    // test refuses a bare "pos" before the character after the word is read, and "position x"
    // fails for want of the space.
    const auto arg = [&](std::string_view word) -> std::optional<std::string_view> {
        if (what.size() <= word.size() || what.substr(0, word.size()) != word || what[word.size()] != ' ')
            return std::nullopt;
        return what.substr(word.size() + 1);
    };
    const Letterbox box = letterboxFor(glm::vec2(backend_->windowSize()));
    const auto onPage = [&](glm::vec2 reference) {
        const glm::vec2 at = box.toWindow(reference);
        return fmt::format("{:.1f} {:.1f}", at.x, at.y);
    };
    if (what == "scene") {
        answer_ = engine.scenes().current();
    } else if (what == "timescale") {
        answer_ = fmt::format("{}", engine.clock().timeScale());
    } else if (what == "adclose") {
        const auto close = engine.ads().screen().closeButton();
        if (engine.ads().screen().cardUp()) answer_ = onPage({(close.x0 + close.x1) / 2, (close.y0 + close.y1) / 2});
    } else if (const auto path = arg("locate")) {
        GameObject* o = engine.world().findByPath(*path);
        if (o && o->activeInHierarchy()) answer_ = onPage(screenRectOf(*o).center());
    } else if (const auto path = arg("pos")) {
        // Unlike "locate", this does not ask whether the object is active.
        if (GameObject* o = engine.world().findByPath(*path)) {
            const glm::vec3 p = o->position();
            answer_ = fmt::format("{:.3f} {:.3f} {:.3f}", p.x, p.y, p.z);
        }
    } else if (const auto key = arg("prefs")) {
        // The key test tells a stored 0, answered "0", from a key that is not there, answered "".
        if (engine.prefs().hasKey(*key)) answer_ = fmt::format("{}", engine.prefs().getInt(*key));
    }
    return answer_;
}

}  // namespace tb

// `session` is cast back unchecked, so it must be the pointer start() gave to tb_page_install().
// The result points into the session's own answer and must not be freed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tb_web_query(void* session, const char* what) {
    return static_cast<tb::WebSession*>(session)->query(what).c_str();
}
