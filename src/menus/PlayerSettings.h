#pragma once
// What a player sets for their hands and eyes, each kept under a key of this
// game's own and applied at once (docs/saves.md): the language ("Language",
// a table's code), vibration ("Vibration"), the camera's shake at a bite
// ("CameraShake"), large text ("TextSize") and left-handed play
// ("LeftHanded"). Absent, each reads as the build's own choice: the system's
// language, vibration and shake as the settings file says, normal text,
// right-handed. On the start scene's object it applies them before the first
// menu; on the settings panel its buttons step them and its texts show them.
#include "level/Handedness.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"
#include "platform/ui/text.h"

namespace tb::game {

class PlayerSettings : public Script {
public:
    static const char* className() { return "PlayerSettings"; }
    static void describe(ScriptClass<PlayerSettings>& c);

    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kVibrationKey = "Vibration";
    static constexpr const char* kCameraShakeKey = "CameraShake";
    static constexpr const char* kTextSizeKey = "TextSize";
    static constexpr const char* kLeftHandedKey = Handedness::kLeftHandedKey;

    // Optional: where the panel shows each choice.
    CompRef<Text> languageValue, vibrationValue, cameraShakeValue, textSizeValue, leftHandedValue;
    CompRef<AudioSource> aud;  // optional: the buttons' click
    AudioClipRef clickButton;

    void start() override;

    void NextLanguage();
    void ToggleVibration() { toggle(kVibrationKey, "vibration"); }
    void ToggleCameraShake() { toggle(kCameraShakeKey, "camera_shake"); }
    void ToggleTextSize() { flip(kTextSizeKey); }
    void ToggleLeftHanded() { flip(kLeftHandedKey); }

    // The stored switch: 1 or 0, or `absent` when not stored (or not 0 or 1).
    static bool storedSwitch(const PrefsStore& prefs, const char* key, bool absent);
    // Every stored choice applied to the engine (the start scene, each change).
    static void apply(EngineServices& engine);

private:
    void toggle(const char* key, const char* setting);
    void flip(const char* key);
    void changed();
    void show();
};

}  // namespace tb::game
