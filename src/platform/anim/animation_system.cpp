#include "platform/anim/animation_system.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/engine_services.h"
#include "platform/core/world.h"
#include "platform/time/clock.h"
#include "platform/core/script_class.h"
#include "platform/core/world.h"
#include "platform/device/log.h"
#include "platform/device/data_file.h"

#include <algorithm>

#include <sstream>

namespace tb {

AnimationSystem::AnimationSystem(EngineServices& engine) : Animation(engine) {
    animators_.reserve(128);
    players_.reserve(16);
}

AnimationSystem* animationSystem(EngineServices& engine) { return dynamic_cast<AnimationSystem*>(&engine.animation()); }

std::unique_ptr<Animation> makeAnimation(EngineServices& engine) { return std::make_unique<AnimationSystem>(engine); }

void AnimationSystem::add(Animator& a) {
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}
void AnimationSystem::remove(Animator& a) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), &a), animators_.end());
}
void AnimationSystem::add(ClipPlayer& p) {
    if (std::find(players_.begin(), players_.end(), &p) == players_.end()) players_.push_back(&p);
}
void AnimationSystem::remove(ClipPlayer& p) {
    players_.erase(std::remove(players_.begin(), players_.end(), &p), players_.end());
}

// A hook may add or remove animators; indices keep the walk valid and
// the ones added meanwhile wait for the next frame.
void AnimationSystem::evaluate() {
    const float dt = engine_.clock().deltaTime();
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count && i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a->isActiveAndEnabled()) continue;
        a->evaluate(dt);
        rootMotion(*a);
    }
    for (std::size_t i = 0; i < players_.size(); ++i)
        if (players_[i]->isActiveAndEnabled()) players_[i]->evaluate(dt);
}

// The object's list of components rarely changes, so the ones with the
// hook are gathered once and walked from the animator's cache while the
// world's component epoch holds. A hook that adds a component changes the
// epoch: the walk then goes on over the live list from the next place, as
// the components before it are already done.
void AnimationSystem::rootMotion(Animator& a) {
    World& world = engine_.world();
    if (a.moversEpoch_ != world.componentEpoch()) gatherMovers(a);
    const std::uint64_t epoch = a.moversEpoch_;
    for (std::size_t k = 0; k < a.movers_.size(); ++k) {
        Component* c = a.movers_[k].component;
        if (!c->isActiveAndEnabled()) continue;
        world.guarded(*c, "onAnimatorMove", [c] { c->onAnimatorMove(); });
        if (world.componentEpoch() != epoch) return walkLiveList(a, a.movers_[k].place + 1);
    }
}

void AnimationSystem::gatherMovers(Animator& a) {
    World& world = engine_.world();
    a.movers_.clear();
    a.moversEpoch_ = world.componentEpoch();
    GameObject* o = world.object(a.object().id());
    if (!o) return;
    const auto& ids = o->componentIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        Component* c = world.component(ids[i]);
        if (c && (c->classInfo().hooks & HookAnimatorMove)) a.movers_.push_back({c, i});
    }
}

// The walk without the cache, from a place in the object's live list.
void AnimationSystem::walkLiveList(Animator& a, std::size_t from) {
    World& world = engine_.world();
    a.moversEpoch_ = 0;  // gathered again next time
    GameObject* o = world.object(a.object().id());
    if (!o) return;
    const auto& ids = o->componentIds();
    for (std::size_t i = from; i < ids.size(); ++i) {
        Component* c = world.component(ids[i]);
        if (c && (c->classInfo().hooks & HookAnimatorMove) && c->isActiveAndEnabled())
            world.guarded(*c, "onAnimatorMove", [c] { c->onAnimatorMove(); });
    }
}

std::shared_ptr<const AnimatorController> AnimationSystem::controller(const std::string& fileOrText) {
    if (auto it = cache_.find(fileOrText); it != cache_.end()) return it->second;
    std::string text = fileOrText, source = "controller text";
    if (fileOrText.find('\n') == std::string::npos) {
        source = engine_.options().dataDir + "/scenes/" + fileOrText;
        Result<std::string> read = readDataFile(engine_.options().dataDir, "scenes/" + fileOrText, DataKind::Table);
        if (!read) {
            engine_.log().errorf("animator controller {} cannot be read: it is {}", source, read.error());
            return nullptr;
        }
        text = std::move(read.value());
    }
    Result<AnimatorController> parsed = parseAnimatorController(text, source);
    if (!parsed) {
        engine_.log().errorf("animator controller: {}", parsed.error());
        return nullptr;
    }
    auto shared = std::make_shared<const AnimatorController>(std::move(parsed.value()));
    cache_.emplace(fileOrText, shared);
    return shared;
}

}  // namespace tb
