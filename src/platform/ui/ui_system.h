#pragma once
// UI: rect layout on the reference screen and hit testing of buttons.
#include "platform/core/handle.h"
#include "platform/ui/reference_screen.h"
#include "platform/ui/string_tables.h"

#include <memory>
#include <string>
#include <vector>

namespace tb {

class EngineServices;

// The large text size, a multiple of every text's scene size.
inline constexpr float kLargeTextScale = 1.25f;

class UiSystem {
public:
    explicit UiSystem(EngineServices& engine) : engine_(engine) {}
    virtual ~UiSystem() = default;
    // Routes this frame's pointer press/release to the topmost button hit.
    virtual void processPointer() {}

    // What screenRectOf lays the UI out on (a window sets it from its shape).
    const ReferenceScreen& referenceScreen() const { return screen_; }
    void setReferenceScreen(const ReferenceScreen& screen) { screen_ = screen; }

    // The words of every language, and the one the texts show now.
    StringTables& texts() { return texts_; }
    const StringTables& texts() const { return texts_; }
    // Shows every text of the world in `code` (a language the tables have).
    void setLanguage(const std::string& code);
    // Every UI text at its scene size times `scale` (1 normal, 1.25 large).
    void setTextScale(float scale);
    float textScale() const { return textScale_; }
    // Left-handed play: the on-screen stick starts on the right half of the
    // screen instead of the left (the scene mirrors its own controls).
    void setStickOnRight(bool right) { stickOnRight_ = right; }
    bool stickOnRight() const { return stickOnRight_; }
    // A scene just built: its texts in the language and size of the moment.
    void localize(const std::vector<ObjectId>& roots);

protected:
    EngineServices& engine_;

private:
    ReferenceScreen screen_;
    StringTables texts_;
    float textScale_ = 1.0f;
    bool stickOnRight_ = false;
};

// The UI this engine runs (pointer_ui_system.cpp).
std::unique_ptr<UiSystem> makeUiSystem(EngineServices& engine);

}  // namespace tb
