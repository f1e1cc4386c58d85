/*
 * Runs the play frame over plain vectors of walkers and waypoints. The constructor gives each
 * walker a block of consecutive waypoints, then files them in a hashed grid that stays fixed;
 * afterwards only their active flags change. A frame advances the clock, moves walkers and
 * predator, then tests contacts, where a newly touched waypoint hides and its walker turns to the
 * next. Finishing a circuit queues a timed wait that shows all its waypoints again. Marker choice
 * and countdown text come last, from the resulting positions and time.
 */
#include "support/flat_play_frame.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tb::bench {

namespace {

// Wider than any waypoint or walker here, so each spans at most two cells along an axis.
constexpr float kCell = 4.0f;
constexpr float kSurface = 4.340123f;  // the predator's height
constexpr float kGoal = 1.0e6f;        // the countdown, far off

// Floor, not a plain cast, which rounds towards zero: -1.0 belongs to cell -1, but a cast would
// put it in cell 0 beside 1.0.
int cellOf(float v) { return static_cast<int>(std::floor(v / kCell)); }

// Different cells may share a bucket, so a lookup yields only candidates and meetPoints still
// tests the geometry. The mask must be a power of two less one.
std::uint32_t bucketOf(int x, int z, std::uint32_t mask) {
    return (static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u) & mask;
}

// Squared distance from a point to the segment centre ± d * h.
float segmentDistance2(float cx, float cy, float cz, float dx, float dy, float dz, float h, float px, float py,
                       float pz) {
    const float rx = px - cx, ry = py - cy, rz = pz - cz;
    // The heading must be unit length for this product to be a distance along the axis. With h = 0
    // the clamp gives 0, leaving plain distance to a sphere's centre.
    const float t = std::clamp(rx * dx + ry * dy + rz * dz, -h, h);
    const float ex = rx - t * dx, ey = ry - t * dy, ez = rz - t * dz;
    return ex * ex + ey * ey + ez * ez;
}

// The swimmers' stroke: 0.9 at the ends of the one-second clip, 1.1 halfway.
float strokeSpeed(float clipTime) {
    // Both halves are straight lines meeting at 1.1, so 0.25 and 0.75 each give 1.0.
    const float t = std::fmod(clipTime, 1.0f);
    return t < 0.5f ? 0.9f + 0.4f * t : 1.1f - 0.4f * (t - 0.5f);
}

}  // namespace

// Swimmer i walks a square of side 4 from its own corner, as in the engine's
// play scene; fish circle three corners of a square of side 3 further down.
FlatPlayFrame::FlatPlayFrame(int swimmers, int fish, int columns) {
    const auto swimmerCount = static_cast<std::size_t>(swimmers), fishCount = static_cast<std::size_t>(fish);
    walkers_.reserve(swimmerCount + fishCount);
    points_.reserve(swimmerCount * 4 + fishCount * 3);
    for (int i = 0; i < swimmers; ++i) {
        const int column = i % columns, row = i / columns;
        addWalker(static_cast<float>(column) * 12.0f - 30.0f, 0.0f, static_cast<float>(row) * 12.0f - 30.0f, 0, 4.0f,
                  4);
    }
    // At least one column, or fewer than ten fish would make the remainder below divide by zero.
    const int fishColumns = std::max(1, fish / 10);
    for (int i = 0; i < fish; ++i) {
        const int stack = i / 10 % fishColumns;
        const float x = static_cast<float>(stack) * 12.0f;
        addWalker(x, -10.0f - static_cast<float>(i % 10) * 3.0f, 0.0f, 1, 3.0f, 3);
    }
    // The same formula as the engine scene's swim area: 6 columns give 172, raised to 400, and 64
    // columns give 868.
    area_ = std::max(400.0f, static_cast<float>(columns) * 12.0f + 100.0f);
    waits_.reserve(walkers_.size());
    // Must follow the last addWalker, since the grid stores indices of the points present now.
    buildGrid();
}

// The corners are appended as one unbroken run from firstPoint, which reach and runWaits rely on
// when they index a walker's circuit.
void FlatPlayFrame::addWalker(float x, float y, float z, std::uint8_t kind, float side, int corners) {
    const float square[4][2] = {{0, side}, {side, side}, {side, 0}, {0, 0}};
    Walker w{};
    w.x = x;
    w.y = y;
    w.z = kind == 0 ? z - 2.0f : z;
    w.radius = kind == 0 ? 0.3f : 0.2f;
    // The segment excludes the round ends: 2 * (0.5 + 0.3) is the 1.6 height of a swimmer.
    w.halfLength = kind == 0 ? 0.5f : 0.0f;
    w.speed = 2.0f;
    w.firstPoint = static_cast<std::uint32_t>(points_.size());
    w.points = static_cast<std::uint32_t>(corners);
    w.kind = kind;
    for (int k = 0; k < corners; ++k)
        points_.push_back({x + square[k][0], y, z + square[k][1], kind == 0 ? 0.5f : 0.4f, kind, true});
    headFor(w, points_[w.firstPoint]);
    walkers_.push_back(w);
}

// The waypoints never move: filed once by hashed cell, each in every cell
// its bounds cover.
void FlatPlayFrame::buildGrid() {
    // A power of two at least twice the point count, so that masking works: 40 swimmers and 10
    // fish have 190 points and get 512 buckets.
    std::uint32_t buckets = 16;
    while (buckets < points_.size() * 2) buckets *= 2;
    cellMask_ = buckets - 1;
    cellStart_.assign(buckets + 1, 0);
    auto eachCell = [this](const Point& p, auto&& f) {
        for (int x = cellOf(p.x - p.radius); x <= cellOf(p.x + p.radius); ++x)
            for (int z = cellOf(p.z - p.radius); z <= cellOf(p.z + p.radius); ++z) f(bucketOf(x, z, cellMask_));
    };
    // Counts go one slot ahead, so the running sum leaves bucket b's points between cellStart_[b]
    // and cellStart_[b + 1].
    for (const Point& p : points_) eachCell(p, [this](std::uint32_t b) { ++cellStart_[b + 1]; });
    for (std::uint32_t b = 0; b < buckets; ++b) cellStart_[b + 1] += cellStart_[b];
    cellPoints_.resize(cellStart_[buckets]);
    // Write cursors are a copy, because cellStart_ must keep the bucket bounds for lookups.
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::uint32_t i = 0; i < points_.size(); ++i)
        eachCell(points_[i], [&](std::uint32_t b) { cellPoints_[fill[b]++] = i; });
}

void FlatPlayFrame::headFor(Walker& w, const Point& p) {
    const float dx = p.x - w.x, dy = p.y - w.y, dz = p.z - w.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Already on the point: the former heading stays, as dividing by zero would spoil it.
    if (length <= 0.0f) return;
    w.dx = dx / length;
    w.dy = dy / length;
    w.dz = dz / length;
}

void FlatPlayFrame::frame(float dt) {
    time_ += dt;
    ++frames_;
    // Set before movePredator, so the faster swim begins in this same frame.
    if (frames_ % 60 == 0) biteLeft_ = 0.8f;
    moveWalkers(dt);
    movePredator(dt);
    stepTriggers();
    runWaits();
    markOffScreen();
    writeCountdown();
}

// The follow camera 6 behind the predator and 2.5 above it, looking at it;
// every swimmer projected to a 1280x720 screen, and the three nearest to the
// predator that fall outside the markers' rect kept, nearest first.
void FlatPlayFrame::markOffScreen() {
    const float fx = std::sin(sharkYaw_), fz = std::cos(sharkYaw_);
    const float ex = sharkX_ - fx * 6.0f, ey = kSurface + 2.5f, ez = sharkZ_ - fz * 6.0f;
    float ax = sharkX_ - ex, ay = kSurface - ey, az = sharkZ_ - ez;  // the view axis
    // Always 6.5, from 6 back and 2.5 down, so neither this division nor the one for the right
    // vector meets zero.
    const float axisLength = std::sqrt(ax * ax + ay * ay + az * az);
    ax /= axisLength, ay /= axisLength, az /= axisLength;
    float rx = az, rz = -ax;  // right: the axis turned a quarter about the world's up
    const float rightLength = std::sqrt(rx * rx + rz * rz);
    rx /= rightLength, rz /= rightLength;
    const float ux = ay * rz, uy = az * rx - ax * rz, uz = -ay * rx;  // up: axis x right
    const float tanHalf = std::tan(30.0f * 3.14159265f / 180.0f), aspect = 1280.0f / 720.0f;
    markedCount_ = 0;
    for (std::uint32_t i = 0; i < walkers_.size(); ++i) {
        const Walker& w = walkers_[i];
        if (w.kind != 0) continue;
        const float dx = w.x - ex, dy = w.y - ey, dz = w.z - ez;
        const float depth = dx * ax + dy * ay + dz * az;
        // Keeps the divisions finite for a swimmer level with the camera; the visibility test
        // below uses the true depth.
        const float z = std::abs(depth) < 1e-6f ? 1e-6f : depth;
        const float sx = ((dx * rx + dz * rz) / (z * tanHalf * aspect) + 1.0f) * 640.0f;
        const float sy = (1.0f - (dx * ux + dy * uy + dz * uz) / (z * tanHalf)) * 360.0f;
        // A swimmer behind the camera can still project inside the rect, hence the depth test.
        if (depth > 0.0f && sx >= 70.0f && sx <= 1210.0f && sy >= 150.0f && sy <= 440.0f) continue;
        const float px = w.x - sharkX_, py = w.y - kSurface, pz = w.z - sharkZ_;
        const Marked m{i, std::sqrt(px * px + py * py + pz * pz), sx, sy};
        // The next free slot, or the last one once full, whose entry is then overwritten. Holding
        // 5, 8, 12 and given 7, the loop moves 8 over 12 and leaves 5, 7, 8.
        std::uint32_t k = std::min(markedCount_, kMarkers - 1);
        if (markedCount_ == kMarkers && m.distance >= marked_[k].distance) continue;
        while (k > 0 && marked_[k - 1].distance > m.distance) {
            marked_[k] = marked_[k - 1];
            --k;
        }
        marked_[k] = m;
        markedCount_ = std::min(markedCount_ + 1, kMarkers);
    }
}

void FlatPlayFrame::moveWalkers(float dt) {
    stroke_ += dt;
    const float swim = strokeSpeed(stroke_) * dt, fish = 2.0f * dt;
    for (Walker& w : walkers_) {
        const float d = w.kind == 0 ? swim : fish;
        w.x += w.dx * d;
        w.y += w.dy * d;
        w.z += w.dz * d;
    }
}

void FlatPlayFrame::movePredator(float dt) {
    const float speed = biteLeft_ > 0.0f ? 2.0f : 1.0f;
    biteLeft_ = std::max(0.0f, biteLeft_ - dt);
    sharkYaw_ += 1.5f * dt;
    sharkX_ += std::sin(sharkYaw_) * speed * 5.0f * dt;
    sharkZ_ += std::cos(sharkYaw_) * speed * 5.0f * dt;
}

// Every walker against the waypoints in its cells, the two swim-area
// volumes and the predator's mouth.
void FlatPlayFrame::stepTriggers() {
    const float mx = sharkX_ + std::sin(sharkYaw_) * 1.5f, mz = sharkZ_ + std::cos(sharkYaw_) * 1.5f;
    const float mouth = 0.6f, exitHalf = area_ * 0.5f - 10.0f, areaHalf = area_ * 0.5f;
    for (std::uint32_t i = 0; i < walkers_.size(); ++i) {
        // Goes first because it may turn the walker, and the mouth test below uses the heading.
        meetPoints(i);
        Walker& w = walkers_[i];
        const float extent = w.halfLength + w.radius;
        // The extent is added on every axis whatever the heading, so a bit is set only when the
        // walker lies wholly inside.
        const float ax = std::fabs(w.x) + extent, az = std::fabs(w.z) + extent, ay = std::fabs(w.y) + extent;
        const std::uint8_t area = static_cast<std::uint8_t>((ax <= areaHalf && az <= areaHalf && ay <= 25.0f ? 1 : 0) |
                                                            (ax <= exitHalf && az <= exitHalf && ay <= 25.0f ? 2 : 0));
        w.inArea = area;
        const float r = mouth + w.radius;
        const bool bitten = segmentDistance2(w.x, w.y, w.z, w.dx, w.dy, w.dz, w.halfLength, mx, kSurface, mz) <= r * r;
        // Counted on entry only; a walker staying in the mouth adds nothing more.
        if (bitten && !w.inMouth) ++circuitSteps_;
        w.inMouth = bitten;
    }
}

void FlatPlayFrame::meetPoints(std::uint32_t index) {
    Walker& w = walkers_[index];
    const float extent = w.halfLength + w.radius;
    std::uint32_t now[4], count = 0;
    for (int x = cellOf(w.x - extent); x <= cellOf(w.x + extent); ++x)
        for (int z = cellOf(w.z - extent); z <= cellOf(w.z + extent); ++z) {
            const std::uint32_t b = bucketOf(x, z, cellMask_);
            for (std::uint32_t k = cellStart_[b]; k < cellStart_[b + 1]; ++k) {
                const std::uint32_t id = cellPoints_[k];
                const Point& p = points_[id];
                const float r = p.radius + w.radius;
                // A cheap rejection before the segment distance, which also drops most points that
                // merely share the bucket.
                if (!p.active || std::fabs(p.x - w.x) > r + w.halfLength || std::fabs(p.y - w.y) > r + w.halfLength)
                    continue;
                if (segmentDistance2(w.x, w.y, w.z, w.dx, w.dy, w.dz, w.halfLength, p.x, p.y, p.z) > r * r) continue;
                // One point can turn up through several cells or buckets, so it is taken once.
                // Contacts beyond four are dropped before reach sees them.
                if (std::find(now, now + count, id) != now + count || count == 4) continue;
                now[count++] = id;
                // Only a point not touched last step counts as reached.
                if (std::find(w.touching, w.touching + w.touchCount, id) == w.touching + w.touchCount) reach(index, id);
            }
        }
    std::copy(now, now + count, w.touching);
    w.touchCount = count;
}

// The circuit step of the game's walkers: the waypoint reached hides, the
// walker heads for the next, and after the last the first shows again and
// the rest follow two seconds later.
void FlatPlayFrame::reach(std::uint32_t index, std::uint32_t point) {
    Walker& w = walkers_[index];
    if (points_[point].kind != w.kind) return;
    points_[point].active = false;
    ++circuitSteps_;
    if (w.target + 1 < w.points) {
        ++w.target;
    } else {
        w.target = 0;
        // Shown at once because the walker heads there next and hidden points are not touched.
        points_[w.firstPoint].active = true;
        waits_.push_back({time_ + 2.0, index});
    }
    headFor(w, points_[w.firstPoint + w.target]);
}

void FlatPlayFrame::runWaits() {
    std::size_t kept = 0;
    for (const Wait& wait : waits_) {
        if (wait.due > time_) {
            // Waits not yet due are packed to the front in order, so the resize below only
            // shrinks.
            waits_[kept++] = wait;
            continue;
        }
        const Walker& w = walkers_[wait.walker];
        for (std::uint32_t k = 0; k < w.points; ++k) points_[w.firstPoint + k].active = true;
    }
    waits_.resize(kept);
}

void FlatPlayFrame::writeCountdown() {
    // Starts near 1,000,000 seconds, written as 16666:40. The two limits leave room for the colon
    // and the terminator in the 16 bytes.
    const int left = static_cast<int>(kGoal - static_cast<float>(time_));
    char* end = std::to_chars(text_, text_ + 7, left / 60).ptr;
    *end++ = ':';
    end = std::to_chars(end, text_ + 15, left % 60).ptr;
    *end = '\0';
}

}  // namespace tb::bench
