#pragma once
// The play frame of BM_LevelFrame written plainly over flat arrays, with no
// engine: swimmers (capsules) and fish (spheres) walking their waypoint
// circuits, the predator circling with its mouth volume and biting now and
// then, the two swim-area volumes, the re-show waits of the circuits and the
// countdown text, and the markers of the nearest swimmers out of view (each
// swimmer projected to the screen). Every trigger contact is found and entered as the engine
// would find it; nothing is skipped because the layout says it cannot touch.
// It is the floor the engine's frame is measured against, in the same run.
#include <cstdint>
#include <vector>

namespace tb::bench {

class FlatPlayFrame {
public:
    // `columns`: how many swimmers a row of the layout holds.
    FlatPlayFrame(int swimmers, int fish, int columns);
    void frame(float dt);
    // Circuit steps taken so far, so that the work is used.
    std::uint64_t circuitSteps() const { return circuitSteps_; }
    const char* countdownText() const { return text_; }
    std::uint32_t markedCount() const { return markedCount_; }

private:
    struct Walker {
        float x, y, z;
        float dx, dy, dz;  // heading, unit
        float radius;      // 0 half-length: a sphere
        float halfLength;  // of the capsule's segment
        float speed;       // a fish's; a swimmer's follows its stroke curve
        std::uint32_t firstPoint, points, target;
        std::uint8_t kind;    // 0 swimmer, 1 fish: which waypoints it follows
        std::uint8_t inArea;  // bit 0: the swim area, bit 1: the exit volume
        bool inMouth;
        std::uint32_t touching[4];  // waypoints touched last step
        std::uint32_t touchCount;
    };
    struct Point {
        float x, y, z, radius;
        std::uint8_t kind;
        bool active;
    };
    struct Marked {
        std::uint32_t walker;
        float distance;
        float x, y;  // on the screen
    };
    struct Wait {
        double due;
        std::uint32_t walker;
    };

    void addWalker(float x, float y, float z, std::uint8_t kind, float side, int corners);
    void buildGrid();
    void moveWalkers(float dt);
    void movePredator(float dt);
    void stepTriggers();
    void meetPoints(std::uint32_t w);
    void reach(std::uint32_t w, std::uint32_t point);
    void headFor(Walker& w, const Point& p);
    void runWaits();
    void markOffScreen();
    void writeCountdown();

    std::vector<Walker> walkers_;
    std::vector<Point> points_;
    std::vector<std::uint32_t> cellStart_, cellPoints_;  // the waypoints by hashed grid cell
    std::uint32_t cellMask_ = 0;
    std::vector<Wait> waits_;
    float sharkX_ = 80.0f, sharkZ_ = 0.0f, sharkYaw_ = 0.0f, biteLeft_ = 0.0f;
    float area_ = 0.0f;  // the side of the swim area
    double time_ = 0.0;
    float stroke_ = 0.0f;  // the swimmers' clip time
    std::uint64_t frames_ = 0, circuitSteps_ = 0;
    char text_[16] = {};
    static constexpr std::uint32_t kMarkers = 3;
    Marked marked_[kMarkers] = {};
    std::uint32_t markedCount_ = 0;
};

}  // namespace tb::bench
