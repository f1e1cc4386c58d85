#include "autopilot/level_run.h"

#include "level/level_table.h"

#include "platform/engine/engine.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>

namespace tb::autopilot {

namespace {

constexpr const char* kRemaining = "Canvas/#1/#0";
constexpr const char* kTarget = "Canvas/#1/#2";
constexpr const char* kCountdown = "Canvas/#2/#0";
constexpr double kLongestLevel = 400.0;  // game seconds; every time limit is shorter

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

constexpr const char* kSwimmerTags[] = {"Prey Man", "Prey Women"};

// The swimmers on show, with their motion since the last look. The scene's
// swimmers are all there when the level starts (shown or hidden), so they
// are gathered once and looked at each frame without walking the scene; an
// eaten one loses its tag and drops out as it does from a search by tag.
class SwimmerWatch {
public:
    explicit SwimmerWatch(World& world) {
        for (const char* tag : kSwimmerTags)
            for (GameObject* o : world.findAllWithTag(tag, true)) pool_.push_back({o->ref(), tag});
    }

    // Swimmers eaten so far: each shows its last child (the blood) once bitten.
    int eaten() {
        for (const Tagged& t : pool_) {
            const GameObject* o = t.ref.tryGet();
            if (!o || o->childCount() == 0) continue;
            if (o->child(o->childCount() - 1).activeSelf()) bitten_[o->id().index] = true;
        }
        return static_cast<int>(bitten_.size());
    }

    // In scene order by tag, as `World::findAllWithTag` lists them.
    std::vector<SwimmerSight> look(float dt) {
        std::vector<SwimmerSight> seen;
        std::map<std::uint32_t, glm::vec2> now;
        for (const Tagged& t : pool_) {
            const GameObject* o = t.ref.tryGet();
            if (!o || !o->compareTag(t.tag) || !o->activeInHierarchy()) continue;
            SwimmerSight s;
            s.id = o->id().index;
            s.position = flat(o->position());
            if (auto it = last_.find(o->id().index); it != last_.end() && dt > 0.0f)
                s.velocity = (s.position - it->second) / dt;
            now[o->id().index] = s.position;
            seen.push_back(s);
        }
        last_ = std::move(now);
        return seen;
    }

private:
    struct Tagged {
        ObjectRef ref;
        const char* tag;
    };
    std::vector<Tagged> pool_;
    std::map<std::uint32_t, bool> bitten_;
    std::map<std::uint32_t, glm::vec2> last_;
};

// The predator shown, gathered like the swimmers: the first of the scene's
// "Player" objects that is active, as `World::findWithTag` finds it.
class PredatorWatch {
public:
    explicit PredatorWatch(World& world) {
        for (GameObject* o : world.findAllWithTag("Player", true)) candidates_.push_back(o->ref());
    }

    std::optional<PredatorSight> look() const {
        for (const ObjectRef& r : candidates_) {
            const GameObject* shark = r.tryGet();
            if (!shark || !shark->compareTag("Player") || !shark->activeInHierarchy()) continue;
            PredatorSight p;
            p.position = flat(shark->position());
            const glm::vec2 f = flat(shark->forward());
            if (glm::length(f) > 1e-4f) p.forward = glm::normalize(f);
            return p;
        }
        return std::nullopt;
    }

private:
    std::vector<ObjectRef> candidates_;
};

// How fast the predator swims and turns, learnt by watching it, as a player
// gets the feel of the controls.
class Handling {
public:
    void watch(const PredatorSight& now, const Stick& held, float dt) {
        if (seen_ && dt > 0.0f) {
            const float moved = glm::length(now.position - last_.position) / dt;
            if (held.vertical > 0.5f && moved > 2.0f && moved < 40.0f) speed_ += (moved - speed_) * 0.1f;
            const float turned = std::abs(std::atan2(last_.forward.x * now.forward.y - last_.forward.y * now.forward.x,
                                                     glm::dot(last_.forward, now.forward)));
            const float rate = glm::degrees(turned) / dt;
            if (held.horizontal != 0.0f && rate > 20.0f && rate < 400.0f) turnRate_ += (rate - turnRate_) * 0.2f;
        }
        last_ = now;
        seen_ = true;
    }
    void apply(PredatorSight& p) const {
        p.speed = speed_;
        p.turnRate = turnRate_;
    }

private:
    PredatorSight last_;
    bool seen_ = false;
    float speed_ = 8.0f;  // first guesses, until it has been seen swimming
    float turnRate_ = 100.0f;
};

// A player's reactions: a moment to get going when the level starts, and a
// moment to settle on each new swimmer before steering for it.
class Reactions {
public:
    explicit Reactions(std::uint64_t seed) : rng_(static_cast<std::mt19937::result_type>(seed)) {}
    double startDelay() { return std::uniform_real_distribution<double>(0.0, 3.0)(rng_); }
    double settleDelay() { return std::uniform_real_distribution<double>(0.05, 0.3)(rng_); }

private:
    std::mt19937 rng_;
};

// The hands on the stick: which swimmer to chase and how to steer for it.
class Pilot {
public:
    Pilot(std::uint64_t seed, double start) : reactions_(seed), busyUntil_(start + reactions_.startDelay()) {}

    // The stick to hold from now on, or nothing while still reacting.
    std::optional<Stick> step(PredatorSight p, const std::vector<SwimmerSight>& swimmers, double now, float dt) {
        handling_.watch(p, held_, dt);
        handling_.apply(p);
        int current = -1;
        for (std::size_t i = 0; i < swimmers.size(); ++i)
            if (chasing_ && swimmers[i].id == chased_) current = static_cast<int>(i);
        const int pick = pickTarget(p, swimmers, current);
        if (pick >= 0 && pick != current) busyUntil_ = std::max(busyUntil_, now + reactions_.settleDelay());
        chasing_ = pick >= 0;
        Stick s{0.0f, 0.0f};
        if (chasing_) {
            const SwimmerSight& prey = swimmers[static_cast<std::size_t>(pick)];
            chased_ = prey.id;
            s = steerTowards(p, interceptPoint(p, prey));
        }
        if (now < busyUntil_) return std::nullopt;
        held_ = s;
        return s;
    }

private:
    Handling handling_;
    Reactions reactions_;
    double busyUntil_;
    Stick held_{0.0f, 0.0f};
    bool chasing_ = false;
    unsigned chased_ = 0;  // the swimmer being chased, while `chasing_`
};

}  // namespace

Result<LevelResult> playLevel(Screen& screen, int level, std::uint64_t seed) {
    using R = Result<LevelResult>;
    Engine& engine = screen.engine();
    LevelResult result;
    result.level = level;
    result.target = std::atoi(screen.text(kTarget).c_str());
    result.limit = game::levelRow(level).timeLimit;
    const double start = screen.gameTime();
    SwimmerWatch watch(engine.world());
    const PredatorWatch predator(engine.world());
    std::optional<double> wonAt, lostAt;
    Pilot pilot(seed, start);
    double lastLook = start;
    while (screen.scene() == "Level1") {
        const double now = screen.gameTime();
        if (now - start > kLongestLevel) return R::failure(fmt::format("level {} did not end", level));
        const float dt = static_cast<float>(now - lastLook);
        lastLook = now;
        result.eaten = watch.eaten();
        if (!wonAt && screen.text(kRemaining) == "0") wonAt = now;
        if (!lostAt && !screen.textShown(kCountdown)) lostAt = now;
        const std::vector<SwimmerSight> swimmers = watch.look(dt);
        if (auto p = predator.look())
            if (std::optional<Stick> s = pilot.step(*p, swimmers, now, dt)) screen.stick(s->horizontal, s->vertical);
        screen.frames(1);
    }
    screen.stick(0.0f, 0.0f);
    if (screen.scene() != "GameOver") return R::failure(fmt::format("level {} left for {}", level, screen.scene()));
    screen.frames(1);  // the result screen shows its panel at its start
    result.won = screen.visible("@GameOver/#0/#0");
    const std::optional<double>& decided = result.won ? wonAt : lostAt;
    if (!decided) return R::failure(fmt::format("level {}: the result screen shows no outcome the HUD showed", level));
    result.seconds = *decided - start;
    return result;
}

}  // namespace tb::autopilot
