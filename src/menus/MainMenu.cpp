/*
 * Runs the main menu: start() brings popups, banner and sound into line with the stored
 * preferences, and the button handlers then change those preferences and the objects that show
 * them. Several calls go by registered name instead of by pointer, so the strings in describe()
 * are part of the logic. Leaving for the level board goes through a delayed task, while the back
 * key only opens the quit popup, whose buttons decide. start() must run before any click can
 * sound, since it finds the audio source.
 */
#include "menus/MainMenu.h"

#include "menus/ad_requests.h"
#include "platform/core/script_class.h"
#include "platform/core/world.h"
#include "platform/device/settings.h"
#include "platform/ui/button.h"

namespace tb::game {

void MainMenu::describe(ScriptClass<MainMenu>& c) {
    c.field("sou", &MainMenu::sou)
        .field("loading", &MainMenu::loading)
        .field("steering", &MainMenu::steering)
        .field("tilt", &MainMenu::tilt)
        .field("button", &MainMenu::button)
        .field("quit", &MainMenu::quit)
        .field("sound", &MainMenu::sound)
        .field("mute", &MainMenu::mute)
        .field("clickButton", &MainMenu::clickButton)
        .field("rateUs", &MainMenu::rateUs)
        .field("gdpr", &MainMenu::gdpr);
    // These strings must stay in step with their users: start() and Play() invoke two of the
    // methods by name, and hideMoreGamesWithoutAddress() looks for "MoreGames" on the buttons.
    c.method<&MainMenu::Play>("Play")
        .method<&MainMenu::Sound>("Sound")
        .method<&MainMenu::Setting>("Setting")
        .method<&MainMenu::SettingClose>("SettingClose")
        .method<&MainMenu::Steering>("Steering")
        .method<&MainMenu::Telt>("Telt")
        .method<&MainMenu::ButtonContol>("ButtonContol")
        .method<&MainMenu::RateUsClicked>("RateUsClicked")
        .method<&MainMenu::RateYes>("RateYes")
        .method<&MainMenu::RateNo>("RateNo")
        .method<&MainMenu::PolicyClicked>("PolicyClicked")
        .method<&MainMenu::MoreGames>("MoreGames")
        .method<&MainMenu::Yes>("Yes")
        .method<&MainMenu::No>("No")
        .method<&MainMenu::OnGdprPopupClicked>("OnGdprPopupClicked")
        .method<&MainMenu::ShowRateUspopup>("ShowRateUspopup")
        .method<&MainMenu::ShowAdsDealy>("ShowAdsDealy");
    c.task<&MainMenu::LoadLevelSelection>("LoadLevelSelection");
}

void MainMenu::start() {
    if (!prefs().hasKey("isGdprDone")) prefs().setInt("isGdprDone", 0);
    // Shown at each start until OnGdprPopupClicked() stores 1; any other value keeps the popup up.
    gdpr->setActive(prefs().getInt("isGdprDone") != 1);
    hideMoreGamesWithoutAddress();
    requestBannerAd(*this);
    // The prompt waits until level 2 is unlocked: a count of 1 skips it, 2 or more shows it.
    if (prefs().getInt("UnlockedLevel", 0) >= 2) invoke("ShowRateUspopup", 0.0f);
    aud = self().getComponent<AudioSource>();
    // The preference holds the muted state, not the audible one: 0 means sound on, any other value
    // muted.
    showSoundState(prefs().getInt("Sound") != 0);
}

// With no address set, More Games would do nothing: its button is not shown.
void MainMenu::hideMoreGamesWithoutAddress() {
    if (!engine().settings().getString("more_games_url").empty()) return;
    world().forEachObject([](GameObject& o) {
        // Finds the button by the method its click is bound to, so it may be named or placed
        // freely in the scene. The bound() test comes first because method is dereferenced right
        // after it.
        const Button* press = o.getComponent<Button>();
        if (press && press->onClick.bound() && press->onClick.method->name == "MoreGames") o.setActive(false);
    });
}

void MainMenu::update() {
    // Only the back key matters here; the quit popup stays open until No() hides it or Yes()
    // quits.
    if (!input().backKeyDown()) return;
    quit->setActive(true);
    requestMainMenuAd(*this);
}

// Muted means paused and silent; the image tells the player which it is.
void MainMenu::showSoundState(bool muted) {
    // Image, pause and volume are set together here, so start() and Sound() cannot leave them
    // disagreeing.
    sou->component<Image>().sprite = muted ? mute : sound;
    audio().setPaused(muted);
    audio().setVolume(muted ? 0.0f : 1.0f);
}

void MainMenu::Play() {
    invoke("ShowAdsDealy", 0.0f);
    Click();
    loading->setActive(true);
    startTask(&MainMenu::LoadLevelSelection);
}

Task MainMenu::LoadLevelSelection() {
    // Holds the load back for two seconds after Play() has shown the loading object, and the click
    // plays meanwhile.
    co_await waitSeconds(2.0f);
    scenes().load("LevelSelection");
}

void MainMenu::Sound() {
    if (prefs().getInt("Sound") != 0) {
        prefs().setInt("Sound", 0);
        showSoundState(false);
        Click();  // after unpausing, so the click is heard
    } else {
        // No click on this branch: the audio is paused and silent once the state is applied.
        prefs().setInt("Sound", 1);
        showSoundState(true);
    }
}

// The settings panel is found by position as the third child of this object, so reordering the
// children breaks both opening and closing.
void MainMenu::Setting() { self().child(2).setActive(true); }
void MainMenu::SettingClose() { self().child(2).setActive(false); }

// Stores the scheme and leaves one marker lit: scheme 1 shows tilt and hides steering and button.
// A value outside 0 to 2 would hide all three.
void MainMenu::markControlScheme(int scheme) {
    prefs().setInt("CarControl", scheme);
    steering->setActive(scheme == 0);
    tilt->setActive(scheme == 1);
    button->setActive(scheme == 2);
}

void MainMenu::Steering() { markControlScheme(0); }
void MainMenu::Telt() { markControlScheme(1); }
void MainMenu::ButtonContol() { markControlScheme(2); }

std::string MainMenu::ratingAddress() const {
    // The market scheme is handled by the store app on Android; the id comes from the settings.
    return "market://details?id=" + engine().settings().getString("store_id");
}

void MainMenu::RateUsClicked() { device().openAddress(ratingAddress()); }

void MainMenu::RateYes() {
    rateUs->setActive(false);
    device().openAddress(ratingAddress());
    prefs().setInt("RateUs", 1);
}

void MainMenu::RateNo() {
    rateUs->setActive(false);
    prefs().setInt("RateUs", 0);
}

void MainMenu::PolicyClicked() { device().openAddress(engine().settings().getString("privacy_url")); }

void MainMenu::MoreGames() {
    Click();
    device().openAddress(engine().settings().getString("more_games_url"));
}

void MainMenu::Yes() {
    Click();
    device().quit();
}

void MainMenu::No() {
    Click();
    quit->setActive(false);
}

void MainMenu::OnGdprPopupClicked() {
    // Stored as 1 because start() compares with exactly that value to keep the popup hidden next
    // time.
    prefs().setInt("isGdprDone", 1);
    gdpr->setActive(false);
}

void MainMenu::ShowRateUspopup() { rateUs->setActive(true); }
void MainMenu::ShowAdsDealy() { log().info("MainMenu Ad Showed"); }
void MainMenu::Click() { aud->playOneShot(clickButton); }

}  // namespace tb::game
