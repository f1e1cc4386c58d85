#pragma once
// The 3D level board: level, page, back, next and lock-dialog objects picked
// by a ray from the main camera through the pointer. Presses count only while
// the hover marker (`col`) says the pointer's marker is over a level object;
// releases always count.
#include "platform/audio/audio_source.h"
#include "platform/engine/script.h"
#include "platform/physics/shapes.h"
#include "platform/physics/physics.h"
#include "platform/ui/text_mesh.h"

#include <optional>
#include <vector>

namespace tb::game {

class LevelSelection : public Script {
public:
    static const char* className() { return "LevelSelection"; }
    static void describe(ScriptClass<LevelSelection>& c);

    ObjectRef leftButton;
    ObjectRef rightButton;
    std::vector<ObjectRef> Levels;
    CompRef<TextMesh> RaceLeftText;
    ObjectRef backButton;
    ObjectRef nextButton;
    ObjectRef loading;
    int pageNo = 1;
    int levelNum = 1;
    int unlockLevelNum = 0;
    ObjectRef lockDialog;
    ObjectRef lockDialogOkButton;
    // Class-wide on purpose: the hover markers set it, and it keeps its value
    // across scene loads until a marker changes it.
    static inline bool flag = false;
    AudioClipRef clickButton;
    CompRef<AudioSource> aud;

    void start() override;
    void update() override;

    const std::optional<Ray>& lastRay() const { return ray_; }
    const std::optional<RaycastHit>& lastHit() const { return hit_; }

private:
    void buttonUpFunction(GameObject& hit);
    void buttonUpExtraFunction(GameObject& hit);
    void setLevelDefault();
    void Click();
    Task waitandload();
    Task waitandplay();
    Task waitandplay1();
    void castPointerRay();
    void pickLevel(int index);

    std::optional<Ray> ray_;
    std::optional<RaycastHit> hit_;
};

}  // namespace tb::game
