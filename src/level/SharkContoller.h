#pragma once
// The player's predator: the joystick axes make it swim forward or backward
// and turn; it travels in the root-motion step at the speed its animation
// controller reports, eases to the surface or underwater height, and is put
// back inside the swim area three seconds after it leaves it.
#include "platform/anim/animator.h"
#include "platform/engine/script.h"
#include "platform/ui/image.h"

#include <glm/vec3.hpp>

namespace tb::game {

class SharkContoller : public Script {
public:
    static constexpr float kDeadZone = 0.3f;
    static constexpr float kUnderWaterHeight = 4.149623f;
    static constexpr float kSurfaceHeight = 4.340123f;
    static constexpr float kReturnDelay = 3.0f;

    static const char* className() { return "SharkContoller"; }
    static void describe(ScriptClass<SharkContoller>& c);

    ObjectRef particle;
    SpriteRef underWaterImage;
    SpriteRef attackImage;
    ObjectRef underWaterButton;
    float rotationSpeed = 50.0f;
    float smoothing = 1.0f;
    CompRef<Animator> anim;
    glm::vec3 lastStablePosition{0.0f};
    bool flagDirection = false;
    bool swimable = false;
    bool underWater = false;

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onAnimatorMove() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void Attack();
    void UnderWaterButton();
    void BackToSwimArea();

    // 5.5 for character 3, 2.5 for every other one.
    static float forwardFactor(int character);

private:
    void swim();
    void turn();

    // Set or read every frame.
    AnimParam speed_{"Speed"}, speed1_{"Speed1"}, swim_{"Swim"}, attack_{"Attack"};
};

}  // namespace tb::game
