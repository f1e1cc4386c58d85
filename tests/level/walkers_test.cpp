// Swimmers and fish on their waypoint circuits: the circuit, the re-show two
// seconds after a lap, the tags each walker answers to, the level's speed
// factor, and pausing.
#include "level/Fishes.h"
#include "level/Prey.h"
#include "level/level_table.h"
#include "play_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <ostream>

namespace tb {
namespace {

// Runs a swimmer and a fish along separate three-point circuits and checks which waypoints they
// react to, when hidden ones come back and how fast they travel. The scene text is generated, and
// the fixture stores the level before loading it, then runs one frame. Tests follow progress
// through each walker's public index i, the waypoint it is heading for, and through which waypoint
// objects are active. Touching a waypoint hides it and advances i; completing the lap wraps i to 0
// and schedules the others to be shown again.
constexpr float kStep = 0.02f;

// One swimmer and one fish side by side, each with a three-point circuit
// ahead of it, and a waypoint of each kind sitting on the other's path.
std::string walkersScene() {
    std::string s;
    // Appends to s by reference. Both groups name their points W0 to W2, so tests have to address
    // them by path, such as "Fish Route/W1".
    auto route = [&](const std::string& group, const std::string& tag, float x) {
        s += fmt::format("[[object]]\nname = \"{}\"\n", group);
        // Offsets in x and z from the walker's start: 3 ahead, then 2 to the side, then back level
        // with the start.
        const float points[3][2] = {{0, 3}, {2, 3}, {2, 0}};
        for (int w = 0; w < 3; ++w)
            s += fmt::format(
                "[[object]]\nname = \"W{}\"\nparent = \"{}\"\ntag = \"{}\"\nposition = [{}, 0.0, {}]\n"
                "components = [{{ type = \"SphereCollider\", isTrigger = true, radius = 0.3 }}]\n",
                w, group, tag, x + points[w][0], points[w][1]);
    };
    route("Swimmer Route", "Way Points", 0.0f);
    // 20 units to the side keeps each walker away from the other's circuit.
    route("Fish Route", "Fishes WayPoints", 20.0f);
    s += fmt::format(
        "[[object]]\nname = \"Swimmer\"\ntag = \"Prey Man\"\ncomponents = [{{ type = \"SphereCollider\", radius = 0.2 }}, "
        "{{ type = \"Rigidbody\" }}, {{ type = \"Prey\", wayPoints = \"@/Swimmer Route\" }}, "
        "{{ type = \"Animator\", controller = '''{}''' }}]\n",
        test::kSwimmerController);
    // Added without fmt::format, so its braces are single, unlike those of the swimmer above.
    s +=
        "[[object]]\nname = \"Fish\"\nposition = [20.0, 0.0, 0.0]\ncomponents = [{ type = \"SphereCollider\", radius = 0.2 }, "
        "{ type = \"Rigidbody\" }, { type = \"Fishes\", wayPoints = \"@/Fish Route\", speed = 1.0 }]\n";
    // Foreign waypoints halfway to each walker's first one.
    s += "[[object]]\nname = \"Fish Mark\"\ntag = \"Fishes WayPoints\"\nposition = [0.0, 0.0, 1.5]\n"
         "components = [{ type = \"SphereCollider\", isTrigger = true, radius = 0.3 }]\n";
    s += "[[object]]\nname = \"Swimmer Mark\"\ntag = \"Way Points\"\nposition = [20.0, 0.0, 1.5]\n"
         "components = [{ type = \"SphereCollider\", isTrigger = true, radius = 0.3 }]\n";
    return s;
}

class WalkersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored before the load, so the swimmer already finds the level when it starts.
        play->engine().prefs().setInt("LevelCondition", 1);  // factor 1
        play->loadText(walkersScene());
        play->frames(1, kStep);
    }
    game::Prey& swimmer() { return play->at("Swimmer").component<game::Prey>(); }
    game::Fishes& fish() { return play->at("Fish").component<game::Fishes>(); }
    // Runs until the walker heads for waypoint `index` (at most `limit` seconds).
    template <class W>
    void until(W& walker, int index, float limit = 10.0f) {
        // Stops on the very frame in which i changes, so the caller sees the waypoints as that
        // touch left them.
        for (float t = 0; walker.i != index && t < limit; t += kStep) play->frames(1, kStep);
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_EQ(walker.i, index);
    }
    test::PlayEngine play;
};

TEST_F(WalkersTest, ASwimmerLapsItsCircuitAndShowsItAgainTwoSecondsLater) {
    // On its way to W0 at z = 3 the swimmer passes through the fish's mark at z = 1.5, which must
    // neither vanish nor advance i.
    until(swimmer(), 1);
    EXPECT_FALSE(play.active("Swimmer Route/W0"));
    EXPECT_TRUE(play.active("Fish Mark")) << "the fish's waypoint means nothing to a swimmer";
    until(swimmer(), 2);
    until(swimmer(), 0);
    EXPECT_TRUE(play.active("Swimmer Route/W0")) << "the first one is shown at once";
    EXPECT_FALSE(play.active("Swimmer Route/W1"));
    EXPECT_FALSE(play.active("Swimmer Route/W2"));
    // Brackets the two-second delay: still hidden at 1.9 seconds, shown by 2.1.
    play->seconds(1.9f, kStep);
    EXPECT_FALSE(play.active("Swimmer Route/W1"));
    play->seconds(0.2f, kStep);
    EXPECT_TRUE(play.active("Swimmer Route/W1"));
    EXPECT_TRUE(play.active("Swimmer Route/W2"));
}

TEST_F(WalkersTest, AFishCountsOnlyFishWaypointsAndHeadsForTheNextOne) {
    until(fish(), 1, 4.0f);
    EXPECT_TRUE(play.active("Swimmer Mark"));
    EXPECT_FALSE(play.active("Fish Route/W0"));
    const glm::vec3 heading = play->at("Fish").forward();
    // Taken from the fish's actual position, because with radii of 0.2 and 0.3 it touches W0 half
    // a unit before the centre.
    const glm::vec3 toNext = glm::normalize(play->at("Fish Route/W1").position() - play->at("Fish").position());
    // A cosine above 0.999 means within about 2.5 degrees.
    EXPECT_GT(glm::dot(heading, toNext), 0.999f);
}

TEST_F(WalkersTest, AnyShownWaypointOfTheWalkersTagCountsAsTheCurrentOne) {
    GameObject& other = play->at("Swimmer Route/W2");
    // W2 is out of turn here, yet touching it hides it and moves i from 0 to 1. The index goes up
    // by one and does not jump past the point touched.
    other.setPosition(play->at("Swimmer").position());  // another waypoint than i = 0, right here
    play->frames(1, kStep);
    EXPECT_FALSE(other.activeSelf());
    EXPECT_EQ(swimmer().i, 1);
}

TEST_F(WalkersTest, PausingFreezesWalkersAndTheirScheduledReshow) {
    until(swimmer(), 2);
    until(swimmer(), 0);  // the lap is done: the re-show is pending
    play->engine().clock().setTimeScale(0.0f);
    const glm::vec3 s = play->at("Swimmer").position(), f = play->at("Fish").position();
    // Well over the two-second delay, so a re-show that ignored the time scale would appear here.
    play->seconds(5.0f, kStep);
    EXPECT_EQ(play->at("Swimmer").position(), s);
    EXPECT_EQ(play->at("Fish").position(), f);
    EXPECT_FALSE(play.active("Swimmer Route/W1"));
    play->engine().clock().setTimeScale(1.0f);
    play->seconds(2.1f, kStep);
    EXPECT_TRUE(play.active("Swimmer Route/W1"));
}

// A level and the factor a swimmer's speed is multiplied by at that level.
struct FactorCase {
    int level;
    float factor;
};
// Failures name the case rather than dump its bytes.
inline void PrintTo(const FactorCase& c, std::ostream* os) { *os << "level " << c.level; }

class SpeedFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(SpeedFactor, FollowsItsOwnTableNotTheLevelTable) {
    EXPECT_FLOAT_EQ(game::swimmerSpeedFactor(GetParam().level), GetParam().factor);
}

// Pairs such as 4 and 5, 10 and 11 or 20 and 21 sit on either side of a step in the factor. Levels
// outside the table, -3, 0 and 41, give 1.
INSTANTIATE_TEST_SUITE_P(Levels, SpeedFactor,
                         ::testing::Values(FactorCase{-3, 1.0f}, FactorCase{0, 1.0f}, FactorCase{4, 1.0f},
                                           FactorCase{5, 1.5f}, FactorCase{10, 1.5f}, FactorCase{11, 1.8f},
                                           FactorCase{16, 2.3f}, FactorCase{20, 2.3f}, FactorCase{21, 2.8f},
                                           FactorCase{30, 3.2f}, FactorCase{35, 3.8f}, FactorCase{40, 4.0f},
                                           FactorCase{41, 1.0f}));

TEST(SwimmerTravel, IsTheControllersSpeedTimesFrameTimeTimesTheLevelsFactor) {
    for (const FactorCase c : {FactorCase{20, 2.3f}, FactorCase{3, 1.0f}}) {
        // A new engine for each level, with the preference again written before the load.
        test::PlayEngine play;
        play->engine().prefs().setInt("LevelCondition", c.level);
        play->loadText(walkersScene());
        play->frames(1, kStep);
        const glm::vec3 start = play->at("Swimmer").position();
        play->frames(10, kStep);
        // Ten frames are 0.2 seconds at speed 1, so level 20 gives 0.2 * 2.3 = 0.46 units and
        // level 3 gives 0.2. Both end before the first mark is touched, 1 unit ahead, so the path
        // is straight and its length equals the distance travelled.
        EXPECT_NEAR(glm::length(play->at("Swimmer").position() - start), 1.0f * 0.2f * c.factor, 1e-4f) << c.level;
    }
}

}  // namespace
}  // namespace tb
