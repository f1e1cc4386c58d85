/*
 * Reads the player's stored choices, pushes them into the engine and shows them on the panel. A
 * button press writes the preference first, then changed() applies everything again, refreshes the
 * texts and plays the click. Preferences are the lasting record; the engine's settings and
 * interface hold the values in force, which show() partly reads back. That is why applying has to
 * come before showing.
 */
#include "menus/PlayerSettings.h"

#include "platform/device/settings.h"
#include "platform/ui/ui_system.h"

namespace tb::game {

void PlayerSettings::describe(ScriptClass<PlayerSettings>& c) {
    c.field("languageValue", &PlayerSettings::languageValue)
        .field("vibrationValue", &PlayerSettings::vibrationValue)
        .field("cameraShakeValue", &PlayerSettings::cameraShakeValue)
        .field("textSizeValue", &PlayerSettings::textSizeValue)
        .field("leftHandedValue", &PlayerSettings::leftHandedValue)
        .field("aud", &PlayerSettings::aud)
        .field("clickButton", &PlayerSettings::clickButton);
    c.method<&PlayerSettings::NextLanguage>("NextLanguage");
    c.method<&PlayerSettings::ToggleVibration>("ToggleVibration");
    c.method<&PlayerSettings::ToggleCameraShake>("ToggleCameraShake");
    c.method<&PlayerSettings::ToggleTextSize>("ToggleTextSize");
    c.method<&PlayerSettings::ToggleLeftHanded>("ToggleLeftHanded");
}

bool PlayerSettings::storedSwitch(const PrefsStore& prefs, const char* key, bool absent) {
    if (!prefs.hasKey(key)) return absent;
    // The fallback of -1 is neither 0 nor 1, so it ends as absent like any other odd value.
    const int v = prefs.getInt(key, -1);
    return v == 0 || v == 1 ? v == 1 : absent;
}

void PlayerSettings::apply(EngineServices& engine) {
    PrefsStore& prefs = engine.prefs();
    UiSystem& ui = engine.ui();
    // A language given for the run (--set language=...) stands over the stored one.
    if (engine.settings().getString("language").empty() && prefs.hasKey(kLanguageKey)) {
        const std::string code = prefs.getString(kLanguageKey);
        // A stored code whose table is not there is ignored, and the current language stays.
        if (ui.texts().has(code)) ui.setLanguage(code);
    }
    for (const auto& [key, setting] :
         {std::pair{kVibrationKey, "vibration"}, std::pair{kCameraShakeKey, "camera_shake"}})
        if (prefs.hasKey(key))
            (void)engine.settings().set(setting,
                                        storedSwitch(prefs, key, engine.settings().getBool(setting)) ? "true" : "false",
                                        "the settings panel");
    // Set on every call, unlike the switches above, so turning large text off returns the scale to
    // 1.
    ui.setTextScale(storedSwitch(prefs, kTextSizeKey, false) ? kLargeTextScale : 1.0f);
    ui.setStickOnRight(storedSwitch(prefs, kLeftHandedKey, false));
}

void PlayerSettings::start() {
    apply(engine());
    show();
}

void PlayerSettings::NextLanguage() {
    const StringTables& texts = engine().ui().texts();
    const auto& languages = texts.languages();
    if (languages.empty()) return;
    std::size_t at = 0;
    while (at < languages.size() && languages[at].code != texts.current()) ++at;
    // The remainder wraps round: with three languages, index 2 is followed by (2 + 1) % 3 = 0.
    const std::string next = languages[(at + 1) % languages.size()].code;
    prefs().setString(kLanguageKey, next);
    // The player's own choice now stands, also over one given for the run.
    (void)engine().settings().set("language", "", "the settings panel");
    engine().ui().setLanguage(next);
    changed();
}

void PlayerSettings::toggle(const char* key, const char* setting) {
    // Starts from the value in force when nothing is stored: with vibration on by default, the
    // first press stores 0 and turns it off.
    const bool on = storedSwitch(prefs(), key, engine().settings().getBool(setting));
    prefs().setInt(key, on ? 0 : 1);
    changed();
}

void PlayerSettings::flip(const char* key) {
    // Absent counts as off, the same default apply() and show() use, so the first press stores 1.
    prefs().setInt(key, storedSwitch(prefs(), key, false) ? 0 : 1);
    changed();
}

void PlayerSettings::changed() {
    apply(engine());
    show();
    if (AudioSource* source = aud.tryGet()) source->playOneShot(clickButton);
}

void PlayerSettings::show() {
    const auto onOff = [&](bool on) { return words(on ? "settings.on" : "settings.off"); };
    if (Text* t = languageValue.tryGet()) {
        const StringTables& texts = engine().ui().texts();
        // Matched by code to find the display name; with no match the text keeps what it had.
        for (const StringTables::Language& l : texts.languages())
            if (l.code == texts.current()) t->text = l.name;
    }
    if (Text* t = vibrationValue.tryGet()) t->text = onOff(engine().settings().getBool("vibration"));
    if (Text* t = cameraShakeValue.tryGet()) t->text = onOff(engine().settings().getBool("camera_shake"));
    if (Text* t = textSizeValue.tryGet())
        t->text = words(storedSwitch(prefs(), kTextSizeKey, false) ? "settings.large" : "settings.normal");
    if (Text* t = leftHandedValue.tryGet()) t->text = onOff(storedSwitch(prefs(), kLeftHandedKey, false));
}

}  // namespace tb::game
