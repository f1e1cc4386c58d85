#pragma once
// The base of game scripts: a component with shortcuts to the services that
// scripts use, so a script reads like its behaviour (prefs().setInt(...)).
#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/engine/engine.h"
#include "platform/core/object.h"
#include "platform/core/script_class.h"
#include "platform/device/device.h"
#include "platform/device/log.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/task.h"
#include "platform/ui/ui_system.h"

namespace tb {

class Script : public Component {
public:
    static const char* className() { return "Script"; }

    // Runs a delayed task by reference: startTask(&Loading::Fade).
    template <class T, class... Args>
    void startTask(Task (T::*routine)(Args...), Args... args) {
        runTask(*this, (static_cast<T*>(this)->*routine)(args...), "task");
    }
    // Waits owned by this script, counted in scaled game time. Names are
    // looked up in the class's method table; an unknown one is a logged error.
    void invoke(std::string_view method, float delaySeconds);
    void invokeRepeating(std::string_view method, float delaySeconds, float periodSeconds);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    void startTask(std::string_view name);  // a delayed task by name
    void startTask(std::string_view name, int arg);

protected:
    Clock& clock() const { return engine().clock(); }
    float deltaTime() const { return engine().clock().deltaTime(); }
    double gameTime() const { return engine().clock().time(); }
    float timeScale() const { return engine().clock().timeScale(); }
    void setTimeScale(float s) const { engine().clock().setTimeScale(s); }
    Input& input() const { return engine().input(); }
    PrefsStore& prefs() const { return engine().prefs(); }
    SceneManager& scenes() const { return engine().scenes(); }
    Log& log() const { return engine().log(); }
    Random& random() const { return engine().random(); }
    Audio& audio() const { return engine().audio(); }
    Device& device() const { return engine().device(); }
    GameObject& self() const { return gameObject(); }
    // The words of a string-table key in the player's language, its places filled.
    std::string words(std::string_view key, const StringTables::Args& args = {}) const {
        return engine().ui().texts().format(key, args);
    }
    // Words a scene gives in English (a field of a script), in the player's
    // language where the tables know them, else as given.
    std::string inLanguage(const std::string& english) const {
        const StringTables& texts = engine().ui().texts();
        const std::optional<std::string> key = texts.keyOf(english);
        return key ? texts.text(*key) : english;
    }
};

}  // namespace tb
