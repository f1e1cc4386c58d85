#pragma once
// Evaluates every live animator and clip player once a frame with the frame's
// game time (0 while the game is paused), each animator followed by the
// onAnimatorMove hooks of the enabled scripts on its object. Controllers read
// from files or text are parsed once and shared.
#include "platform/anim/animation.h"
#include "platform/anim/controller.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tb {

class Animator;
class ClipPlayer;

class AnimationSystem : public Animation {
public:
    explicit AnimationSystem(EngineServices& engine);
    void evaluate() override;

    void add(Animator& a);
    void remove(Animator& a);
    void add(ClipPlayer& p);
    void remove(ClipPlayer& p);

    // The controller named by an Animator's `controller` field; null (with a
    // logged error) when it cannot be read.
    std::shared_ptr<const AnimatorController> controller(const std::string& fileOrText);

private:
    [[gnu::always_inline]] inline void rootMotion(Animator& a);
    void gatherMovers(Animator& a);
    void walkLiveList(Animator& a, std::size_t from);

    std::vector<Animator*> animators_;
    std::vector<ClipPlayer*> players_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache_;
};

AnimationSystem* animationSystem(EngineServices& engine);

}  // namespace tb
