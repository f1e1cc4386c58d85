#pragma once
// The game in a browser tab. The browser calls `tick()` once an animation
// frame; the session outlives main() (a page has no loop to block in), so it
// owns what the engine borrows: the log, the settings and the registry.
#include "platform/app/web/html_backend.h"
#include "platform/engine/engine.h"
#include "platform/core/script_class.h"
#include "platform/device/log.h"
#include "platform/device/settings.h"
#include "platform/app/window/window_game.h"
#include "platform/driver/last_session.h"
#include "platform/driver/session_recorder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class WebSession {
public:
    // `sets`: the settings given on the page's command line, for the recording's header.
    WebSession(ScriptRegistry registry, Settings settings, EngineOptions options, std::vector<std::string> sets = {});
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // False (and a log line) when WebGL2 or the start scene cannot be had.
    bool start();
    void tick();
    // For the page and its tests, each answer "" when there is none:
    // "locate PATH" the centre of an active UI object in page pixels ("x y"),
    // "adclose" that of the ad card's close button while a card is up,
    // "pos PATH" an object's world position, "scene", "timescale", and
    // "prefs KEY" a stored int, "recording" the session's last five minutes
    // as a recording (what F9 downloads). The text lives until the next query.
    const std::string& query(std::string_view what);

private:
    void lifecycleChanged();
    void openInNewTab(std::string_view address);
    void keepAwakeWhilePlaying();
    void finish();
    void startRecording();
    void stopRecording();

    Log log_;
    ScriptRegistry registry_;
    Settings settings_;
    EngineOptions options_;
    std::unique_ptr<HtmlBackend> backend_;
    std::unique_ptr<WindowGame> game_;
    std::vector<std::string> sets_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<LastSession> ring_;  // in memory: no file beside a log here
    bool awake_ = false;
    std::string answer_;
};

}  // namespace tb
