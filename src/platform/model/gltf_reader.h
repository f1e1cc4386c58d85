#pragma once
// Reads a binary glTF 2.0 model (.glb): its first skinned or plain mesh, its
// skin and its animations. A file that is missing, cut short, not glTF, or
// holds no mesh the renderer can draw is an error naming why; so is a figure
// that is not finite (a position, a key time or value, a node's transform).
#include "platform/device/result.h"
#include "platform/model/model_data.h"

#include <cstddef>
#include <string>

namespace tb {

// `relative` inside `dataDir`, through the data folder's bounded reader.
Result<ModelData> readModelFile(const std::string& dataDir, const std::string& relative);
Result<ModelData> parseModel(const unsigned char* bytes, std::size_t size);

}  // namespace tb
