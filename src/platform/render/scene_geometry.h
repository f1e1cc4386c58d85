#pragma once
// The fixed geometry of the water scene, made in code.
#include "platform/render/mesh_builder.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace tb {

// Sand with gentle dunes, rocks and weed, `depth` below the surface,
// centred on the origin.
std::vector<MeshVertex> seaFloorVertices(float depth);
// A flat grid about the origin, fine in the middle and coarse at the rim;
// the water shader lifts it into waves and moves it along with the camera.
// A square block of grid cells: its run of indices and its extent on the
// ground plane, so blocks out of view can be skipped.
struct GridChunk {
    int firstIndex = 0, indexCount = 0;
    glm::vec2 min{0.0f}, max{0.0f};
};
struct Grid {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // chunk after chunk
    std::vector<GridChunk> chunks;
};
Grid waterGrid();
// Slanted ribbons of light hanging from the surface (y 0) downwards; the
// normal's x carries the position across each ribbon for its soft edges.
std::vector<MeshVertex> lightShaftVertices();

}  // namespace tb
