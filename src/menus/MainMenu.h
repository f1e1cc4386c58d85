#pragma once
// The main menu: consent popup, banner, rating prompt, sound toggle, control
// scheme markers, store/policy/more-games addresses and the quit popup that
// the back key opens.
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"
#include "platform/ui/image.h"

namespace tb::game {

class MainMenu : public Script {
public:
    static const char* className() { return "MainMenu"; }
    static void describe(ScriptClass<MainMenu>& c);

    ObjectRef sou;
    ObjectRef loading;
    ObjectRef steering;
    ObjectRef tilt;
    ObjectRef button;
    ObjectRef quit;
    SpriteRef sound;
    SpriteRef mute;
    AudioClipRef clickButton;
    ObjectRef rateUs;
    ObjectRef gdpr;
    CompRef<AudioSource> aud;

    void start() override;
    void update() override;

    void Play();
    void Sound();
    void Setting();
    void SettingClose();
    void Steering();
    void Telt();
    void ButtonContol();
    void RateUsClicked();
    void RateYes();
    void RateNo();
    void PolicyClicked();
    void MoreGames();
    void Yes();
    void No();
    void OnGdprPopupClicked();

private:
    void ShowRateUspopup();
    void ShowAdsDealy();
    Task LoadLevelSelection();
    void Click();
    void showSoundState(bool muted);
    void markControlScheme(int scheme);
    void hideMoreGamesWithoutAddress();
    std::string ratingAddress() const;
};

}  // namespace tb::game
