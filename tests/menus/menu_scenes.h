#pragma once
// Small stand-ins for the menu scenes, written to a scratch data folder so
// that scene loads by name work as in the game. Every button is bound the way
// the real layout binds it, and has a rect so that taps can find it.
#include "platform/driver/driver.h"
#include "support/engine_fixture.h"

#include <memory>
#include <sstream>
#include <string>

namespace tb::test {

// Scene texts by name: "Start", "MainMenu", "LevelSelection", "GameOver",
// "Level1", "Board".
std::string menuSceneText(const std::string& name);

// A data folder holding every scene above, removed with the object.
class MenuScenesDir {
public:
    MenuScenesDir();
    ~MenuScenesDir();
    const std::string& path() const { return dir_; }

private:
    std::string dir_;
};

// An engine over the menu scenes, with opened addresses recorded.
class MenuEngine {
public:
    MenuEngine();
    TestEngine& operator*() { return *engine_; }
    TestEngine* operator->() { return engine_.get(); }
    std::vector<std::string> opened;

    // Runs driver lines; fails the test when the driver stops. What it printed.
    std::string run(const std::string& script);
    // Loads a scene by name now and runs its first frame.
    void enter(const std::string& scene);
    // Ad manager lines so far that contain `what`.
    static constexpr const char* kMainMenuAd = "ShowGameStateAd called for State = MAINMENU";
    static constexpr const char* kBannerShown = "ShowBannerAd called";
    static constexpr const char* kBannerHidden = "HideBannerAd called";
    int adRequests(const std::string& what) const;
    int clicks(const std::string& objectPath);  // sounds played by that object's source
    // After a driver click (which lands at the start of its frame, so that
    // frame counts toward the wait): the scene is loaded `seconds` later, not
    // a frame sooner. 0: loaded by the end of the click's own frame.
    void expectLoadAfterClick(const std::string& scene, float seconds);
    // Frames until the current scene is `scene` (at most `limit`); the count.
    int framesUntilScene(const std::string& scene, int limit = 400);

private:
    MenuScenesDir dir_;
    std::unique_ptr<TestEngine> engine_;
    std::ostringstream out_;
    std::unique_ptr<Driver> driver_;
};

}  // namespace tb::test
