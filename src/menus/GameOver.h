#pragma once
// The result screen: shows the outcome of the last level, records a win's
// progress (the chosen character's unlock count and the level to play), and
// leads on to the next level, a replay or the main menu.
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"

namespace tb::game {

class GameOver : public Script {
public:
    static const char* className() { return "GameOver"; }
    static void describe(ScriptClass<GameOver>& c);

    ObjectRef loading;
    AudioClipRef gameLoseSound;
    CompRef<AudioSource> aud;
    AudioClipRef clickButton;

    void start() override;

    void Next();
    void Restart();
    void MainMenu();

private:
    void ShowAdsDealy();
    void Click();
    Task wait();
    void recordWin();
};

}  // namespace tb::game
