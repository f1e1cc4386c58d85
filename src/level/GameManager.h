#pragma once
// The level controller of the play scene: builds the level from the stored
// level number (which swimmers, how many to eat, how long) and handles the
// in-level controls (pause, sound, restart, main menu, skip, camera, the
// first-run help popups, the back key).
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <vector>

namespace tb::game {

class time_time;
struct LevelRow;

class GameManager : public Script {
public:
    static const char* className() { return "GameManager"; }
    static void describe(ScriptClass<GameManager>& c);

    // The current level's target count, for the mouth; kept across loads
    // and rewritten at every level start.
    static inline int currentCounter = 0;

    ObjectRef prey;
    AudioClipRef clickButton;
    SpriteRef soundImage;
    SpriteRef muteImage;
    ObjectRef sou;
    ObjectRef camera1, camera2;
    CompRef<AudioSource> aud;
    CompRef<Text> current;
    CompRef<Text> total;
    CompRef<time_time> time;
    int missionCount = 0;
    ObjectRef loading;
    CompRef<Text> counterSwimmer;
    std::vector<ObjectRef> popupsList;

    void start() override;
    void update() override;

    void ShowPausePopup();
    void Pause();
    void Resume();
    void Sound();
    void Restart();
    void MainMenu();
    void SkipLevel();
    void SkipLevelYes();
    void SkipLevelNo();
    void LoadLevelAfterSkip();
    void CameraChange();
    void OnPauseButtonClicked();
    void OnCounterButtonClicked();
    void OnTimerButtonClicked();
    void OnJoystickButtonClicked();
    void OnMapButtonClicked();
    void OnGeneralButtonClicked();

private:
    void placeSwimmers(const LevelRow& row);
    void click();
    void reapplySound();
    void silence();
    void freeze();  // the pause card up, the sound off, the game frozen
    void playKeys();
    bool playingLastFrame_ = true;  // the time scale was above 0 at the last update
    void leaveTo(const char* scene);
    void advancePopup(int hide, int show);
    GameObject& skipDialog() const { return self().child(4); }
    GameObject& pausePanel() const { return self().child(15); }
};

}  // namespace tb::game
