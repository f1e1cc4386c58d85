#pragma once
// The game's models, made in code: four predators (tail and jaw move), two
// swimmer looks (arms and legs stroke), a few fish, and plain shapes.
// Models face +z with +y up, about one unit per metre.
#include "platform/render/mesh_builder.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

enum class ModelKind { Shape, Predator, Swimmer, Fish };

constexpr int kModelParts = 4;

struct Model {
    ModelKind kind = ModelKind::Shape;
    std::vector<MeshVertex> vertices;
    std::array<glm::vec3, kModelParts> pivots{};  // where each part turns
};

// The names a MeshRenderer's `mesh` takes: "shark0".."shark3", "swimmer_man",
// "swimmer_woman", "fish", "fish1", "fish2", "cube", "sphere". Empty result
// for an unknown name.
Model buildModel(std::string_view name);
const std::vector<std::string>& modelNames();

// The moving parts' transforms at a time: `motion` in [0, 1] is how hard it
// swims (tail beat, strokes), `bite` in [0, 1] how far the jaw opens.
std::array<glm::mat4, kModelParts> poseModel(const Model& model, float time, float motion, float bite);

}  // namespace tb
