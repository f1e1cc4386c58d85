/*
 * Computes the vertices of the sea floor, the water surface and the light shafts. The sand and the
 * things standing on it take their height from the same dune function, which keeps rocks and weed
 * on the ground. Scatter's sequence decides size and place, so adding or dropping a draw from it
 * shifts everything placed afterwards. The water grid groups its indices in chunks that can be
 * drawn one by one.
 */
#include "platform/render/scene_geometry.h"

#include <cmath>
#include <cstdint>

namespace tb {

namespace {

constexpr float kFloorHalf = 300.0f;
constexpr int kFloorCells = 50;

// Stays within 1.1 of zero (0.8 + 0.3), so the floor keeps that close to its nominal depth.
float dune(float x, float z) {
    return 0.8f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.3f * std::sin(x * 0.17f + z * 0.11f);
}

// A small deterministic sequence, so the floor looks the same every run.
struct Scatter {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at
        // least 0 and below 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

}  // namespace

std::vector<MeshVertex> seaFloorVertices(float depth) {
    MeshBuilder b;
    const float cell = 2.0f * kFloorHalf / kFloorCells;
    auto at = [&](int i, int j) {
        const float x = -kFloorHalf + static_cast<float>(i) * cell, z = -kFloorHalf + static_cast<float>(j) * cell;
        return glm::vec3(x, -depth + dune(x, z), z);
    };
    for (int j = 0; j < kFloorCells; ++j)
        for (int i = 0; i < kFloorCells; ++i) {
            // The remainder runs 0 to 4, so shade runs 0.9 to 1.0: cell (1, 0) gives 7 % 5 = 2 and
            // 0.95.
            const float shade = 0.9f + 0.1f * static_cast<float>((i * 7 + j * 13) % 5) / 4.0f;
            const glm::vec3 sand = glm::vec3(0.76f, 0.68f, 0.50f) * shade;
            b.quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), sand);
        }
    Scatter rng{12345u};
    for (int k = 0; k < 160; ++k) {
        const float x = (rng.next() * 2 - 1) * 150.0f, z = (rng.next() * 2 - 1) * 150.0f;
        const float r = 0.6f + rng.next() * 2.2f;
        const glm::vec3 base(x, -depth + dune(x, z), z);
        if (k % 3 == 0) {
            b.ellipsoid(base, {r, r * 0.6f, r * 0.8f}, glm::vec3(0.42f, 0.42f, 0.40f) * (0.8f + 0.3f * rng.next()), 6,
                        4);
        } else {
            const float h = 1.5f + rng.next() * 3.5f;
            const glm::vec3 weed(0.15f, 0.45f + 0.2f * rng.next(), 0.2f);
            // Two fins crossed at the foot, so the weed does not vanish when one is seen edge-on.
            b.fin(base + glm::vec3(-0.2f, 0, 0), base + glm::vec3(0.2f, 0, 0), base + glm::vec3(0.5f, h, 0.2f), weed);
            b.fin(base + glm::vec3(0, 0, -0.2f), base + glm::vec3(0, 0, 0.2f), base + glm::vec3(-0.3f, h * 0.8f, 0.4f),
                  weed);
        }
    }
    return b.vertices();
}

Grid waterGrid() {
    constexpr int kCells = 96;
    // Cells of about a metre near the camera growing to tens of metres far
    // away, so the surface reaches the haze at the horizon.
    const auto spread = [](int i) {
        const float u = static_cast<float>(i) / static_cast<float>(kCells / 2) - 1.0f;  // kCells is even
        // u * |u| squares u without losing its sign. The middle cells are about 1.8 wide (i = 49
        // gives 0.52 + 1.25), the outermost about 51, and the rim lies at 1260.
        return u * std::abs(u) * 1200.0f + u * 60.0f;
    };
    Grid g;
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) g.vertices.push_back({{spread(i), 0.0f, spread(j)}, {0, 1, 0}, {1, 1, 1}});
    const auto at = [](int i, int j) { return static_cast<std::uint32_t>(j * (kCells + 1) + i); };
    // Must divide kCells, or the last chunk would index past the grid; 96 / 12 gives 8 by 8 chunks
    // of 864 indices.
    constexpr int kChunkCells = 12;
    for (int cj = 0; cj < kCells; cj += kChunkCells)
        for (int ci = 0; ci < kCells; ci += kChunkCells) {
            GridChunk chunk;
            chunk.firstIndex = static_cast<int>(g.indices.size());
            chunk.min = {spread(ci), spread(cj)};
            chunk.max = {spread(ci + kChunkCells), spread(cj + kChunkCells)};
            for (int j = cj; j < cj + kChunkCells; ++j)
                for (int i = ci; i < ci + kChunkCells; ++i)
                    g.indices.insert(g.indices.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j),
                                                       at(i + 1, j + 1), at(i, j + 1)});
            chunk.indexCount = static_cast<int>(g.indices.size()) - chunk.firstIndex;
            g.chunks.push_back(chunk);
        }
    return g;
}

std::vector<MeshVertex> lightShaftVertices() {
    std::vector<MeshVertex> v;
    Scatter rng{777u};
    const glm::vec3 slant(0.35f, -1.0f, 0.25f);
    for (int k = 0; k < 70; ++k) {
        const glm::vec3 top((rng.next() * 2 - 1) * 80.0f, 0.0f, (rng.next() * 2 - 1) * 80.0f);
        const float width = 1.0f + rng.next() * 3.0f, length = 20.0f + rng.next() * 15.0f;
        const glm::vec3 across = glm::vec3(width, 0, -width * 0.6f);
        // slant falls by 1 per unit of length, so a ribbon reaches 20 to 35 below its top.
        const glm::vec3 a = top, b = top + across, c = top + across + slant * length, d = top + slant * length;
        auto put = [&](glm::vec3 p, float u) { v.push_back({p, {u, 0, 0}, {1, 1, 1}}); };
        put(a, 0), put(b, 1), put(c, 1);
        put(a, 0), put(c, 1), put(d, 0);
    }
    return v;
}

}  // namespace tb
