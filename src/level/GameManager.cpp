#include "level/GameManager.h"

#include "ads/AdsManager.h"
#include "level/checked.h"
#include "level/level_table.h"
#include "level/time_time.h"

#include <string>

namespace tb::game {

void GameManager::describe(ScriptClass<GameManager>& c) {
    c.field("prey", &GameManager::prey)
        .field("clickButton", &GameManager::clickButton)
        .field("soundImage", &GameManager::soundImage)
        .field("muteImage", &GameManager::muteImage)
        .field("sou", &GameManager::sou)
        .field("camera1", &GameManager::camera1)
        .field("camera2", &GameManager::camera2)
        .field("aud", &GameManager::aud)
        .field("current", &GameManager::current)
        .field("total", &GameManager::total)
        .field("time", &GameManager::time)
        .field("missionCount", &GameManager::missionCount)
        .field("loading", &GameManager::loading)
        .field("counterSwimmer", &GameManager::counterSwimmer)
        .field("popupsList", &GameManager::popupsList);
    // invoke() asks for ShowPausePopup, OnPauseButtonClicked and LoadLevelAfterSkip by these
    // strings, so a rename has to be made in both places.
    c.method<&GameManager::ShowPausePopup>("ShowPausePopup")
        .method<&GameManager::Pause>("Pause")
        .method<&GameManager::Resume>("Resume")
        .method<&GameManager::Sound>("Sound")
        .method<&GameManager::Restart>("Restart")
        .method<&GameManager::MainMenu>("MainMenu")
        .method<&GameManager::SkipLevel>("SkipLevel")
        .method<&GameManager::SkipLevelYes>("SkipLevelYes")
        .method<&GameManager::SkipLevelNo>("SkipLevelNo")
        .method<&GameManager::LoadLevelAfterSkip>("LoadLevelAfterSkip")
        .method<&GameManager::CameraChange>("CameraChange")
        .method<&GameManager::OnPauseButtonClicked>("OnPauseButtonClicked")
        .method<&GameManager::OnCounterButtonClicked>("OnCounterButtonClicked")
        .method<&GameManager::OnTimerButtonClicked>("OnTimerButtonClicked")
        .method<&GameManager::OnJoystickButtonClicked>("OnJoystickButtonClicked")
        .method<&GameManager::OnMapButtonClicked>("OnMapButtonClicked")
        .method<&GameManager::OnGeneralButtonClicked>("OnGeneralButtonClicked");
}

// Each step needs the ones before it: a missing object stops the setup
// where it is found missing.
void GameManager::start() {
    if (!prefs().hasKey("isStoryPlayed")) {
        prefs().setInt("isStoryPlayed", 1);  // before the popup shows: offered once per installation
        invoke("ShowPausePopup", 0.75f);
    }
    aud = self().getComponent<AudioSource>();
    // Objects are found by child position here and in skipDialog() and pausePanel(), so reordering
    // the children in the scene changes what is found.
    GameObject& canvas = withTag(world(), "Canvas");
    time = canvas.child(2).child(0).getComponent<time_time>();
    current = self().child(1).child(0).getComponent<Text>();
    total = self().child(1).child(2).getComponent<Text>();

    const LevelRow& row = levelRow(prefs().getInt("LevelCondition"));
    placeSwimmers(row);

    missionCount = row.target;
    time->total_time = static_cast<float>(row.timeLimit);
    if (row.finalConfiguration) {
        self().child(14).child(0).setActive(false);
        skipDialog().setActive(false);
    }

    // Both sides of the display start at the target: with a target of 5, current, total and
    // counterSwimmer all show 5.
    const std::string count = std::to_string(missionCount);
    total->text = count;
    current->text = count;
    currentCounter = missionCount;
    counterSwimmer->text = count;
}

// A drawn swimmer leaves the pool, so the next, smaller bound covers only
// the ones not drawn yet: the draws pick distinct swimmers.
void GameManager::placeSwimmers(const LevelRow& row) {
    GameObject& pool = *prey;
    if (row.showAll) {
        for (int k = 0; k < pool.childCount(); ++k) pool.child(k).setActive(true);
        return;
    }
    // With bounds of 6 and then 5, the first draw picks among children 0 to 5; once that one has
    // left, the remaining five are numbered 0 to 4. A bound must not exceed the number of children
    // still in the pool.
    for (int draw = 0; draw < row.drawCount(); ++draw) {
        GameObject& swimmer = pool.child(random().range(0, row.bound(draw)));
        swimmer.setActive(true);
        swimmer.setParent(nullptr, true);
    }
}

void GameManager::update() {
    if (input().backKeyDown()) {
        setTimeScale(1.0f);
        reapplySound();
        scenes().load("LevelSelection");
        return;
    }
    playKeys();
}

// The keyboard's and the pad's ways to the pause and sound buttons; and a
// window or page come back after a focus loss in play shows the pause card,
// the game frozen until the player resumes (no ad: nobody pressed pause).
void GameManager::playKeys() {
    const Input& in = input();
    const bool playing = timeScale() > 0.0f;
    // Whether the game ran when the focus went: no frame runs meanwhile, and a
    // press that lands in this frame (a resume) may already have changed it.
    const bool ranBeforeTheLoss = playingLastFrame_;
    playingLastFrame_ = playing;
    if (in.focusRegained() && ranBeforeTheLoss) {
        freeze();
        playingLastFrame_ = false;
    } else if (in.getKeyDown("p") || in.getKeyDown("space") || in.getKeyDown(Input::kPadStart)) {
        if (pausePanel().activeSelf())
            Resume();
        else if (playing)
            Pause();
    }
    if (in.getKeyDown("m")) Sound();
}

void GameManager::click() { aud->playOneShot(clickButton); }

// Leaves the Sound preference alone, so reapplySound() can later tell a passing silence from a
// mute the player chose.
void GameManager::silence() {
    audio().setPaused(true);
    audio().setVolume(0.0f);
}

void GameManager::reapplySound() {
    if (prefs().getInt("Sound") == 1) {
        silence();
    } else {
        // Any value other than 1 counts as sound on and is stored as 0.
        prefs().setInt("Sound", 0);
        audio().setPaused(false);
        audio().setVolume(1.0f);
    }
}

namespace {
// Pause, restart and main menu all ask for the main-menu interstitial.
void requestMainMenuInterstitial() { AdsManager::ShowGameStateAd(eGameStates::MAINMENU); }
}  // namespace

void GameManager::Pause() {
    requestMainMenuInterstitial();
    log().info("Paused Ad Showed");
    freeze();
}

void GameManager::freeze() {
    pausePanel().setActive(true);
    silence();
    sou->component<Image>().sprite = prefs().getInt("Sound") == 1 ? muteImage : soundImage;
    setTimeScale(0.0f);
}

void GameManager::Resume() {
    setTimeScale(1.0f);
    pausePanel().setActive(false);
    // The audio stays paused until this has run, so the click comes after it.
    reapplySound();
    click();
}

void GameManager::Sound() {
    Image& icon = sou->component<Image>();
    // Changes the audio at once, even while the game is paused, and stores the choice so that the
    // reapplySound() in Resume keeps it.
    if (prefs().getInt("Sound") == 1) {
        audio().setPaused(false);
        audio().setVolume(1.0f);
        icon.sprite = soundImage;
        prefs().setInt("Sound", 0);
    } else {
        silence();
        icon.sprite = muteImage;
        prefs().setInt("Sound", 1);
    }
}

void GameManager::leaveTo(const char* scene) {
    requestMainMenuInterstitial();
    setTimeScale(1.0f);
    click();
    loading->setActive(true);
    reapplySound();
    scenes().load(scene);
}

void GameManager::Restart() { leaveTo("Level1"); }
void GameManager::MainMenu() { leaveTo("MainMenu"); }

void GameManager::SkipLevel() {
    skipDialog().setActive(true);
    silence();
    setTimeScale(0.0f);
}

void GameManager::SkipLevelYes() {
    click();
    skipDialog().setActive(false);
    loading->setActive(true);
    setTimeScale(1.0f);
    reapplySound();
    // Stored ahead of the delayed load, so the value is already in place when GameOver opens.
    prefs().setInt("Condition", 3);
    invoke("LoadLevelAfterSkip", 3.0f);
}

void GameManager::SkipLevelNo() {
    setTimeScale(1.0f);
    skipDialog().setActive(false);
    reapplySound();
    click();
}

void GameManager::LoadLevelAfterSkip() { scenes().load("GameOver"); }

void GameManager::CameraChange() {
    // Which camera is active is itself the state, with no flag to keep in step. The old one goes
    // off before the new one comes on, so the switch does not pass through both being on.
    if (camera1->activeInHierarchy()) {
        camera1->setActive(false);
        camera2->setActive(true);
    } else {
        camera2->setActive(false);
        camera1->setActive(true);
    }
}

void GameManager::ShowPausePopup() {
    entryAt(popupsList, 0, "popupsList")->setActive(true);
    // The first popup gives way to the second by itself after two seconds; an earlier call of the
    // handler does not cancel this one.
    invoke("OnPauseButtonClicked", 2.0f);
}

// Unconditional on purpose: a popup the player already moved past is shown
// again when its handler comes late.
void GameManager::advancePopup(int hide, int show) {
    entryAt(popupsList, hide, "popupsList")->setActive(false);
    if (show >= 0) entryAt(popupsList, show, "popupsList")->setActive(true);
}

void GameManager::OnPauseButtonClicked() { advancePopup(0, 1); }
void GameManager::OnCounterButtonClicked() { advancePopup(1, 2); }
void GameManager::OnTimerButtonClicked() { advancePopup(2, 3); }
void GameManager::OnJoystickButtonClicked() { advancePopup(3, 4); }
void GameManager::OnMapButtonClicked() { advancePopup(4, 5); }
// The -1 shows nothing more, which ends the chain at entry 5, so popupsList needs six entries for
// the whole run.
void GameManager::OnGeneralButtonClicked() { advancePopup(5, -1); }

}  // namespace tb::game
