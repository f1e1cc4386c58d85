// The model reader: fuzzed bytes as a .glb file (tinygltf, then our checks
// of every accessor, node and track), and whatever is accepted posed at a
// few times of each clip (the address sanitizer catches a search that runs
// off a track's keys, as a NaN key time once made it).
#include "harness/require.h"
#include "platform/model/gltf_reader.h"
#include "platform/model/model_pose.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace tb::fuzz {
namespace {

void poseEveryClip(const ModelData& model) {
    PoseScratch scratch;
    JointPalette palette;
    for (std::size_t c = 0; c < model.clips.size(); ++c) {
        require(std::isfinite(model.clips[c].length) && model.clips[c].length >= 0.0f, "a clip's length is finite");
        for (float t : {0.0f, 0.37f, model.clips[c].length * 0.5f, model.clips[c].length + 1.0f}) {
            for (bool loop : {true, false}) {
                const ClipMix mix{static_cast<int>(c), t, 1.0f, loop};
                poseModel(model, &mix, 1, scratch, palette);
            }
        }
        for (const Track& track : model.clips[c].tracks)
            for (float time : track.times) require(std::isfinite(time), "every key time is finite");
    }
}

}  // namespace
}  // namespace tb::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tb::Result<tb::ModelData> model = tb::parseModel(data, size);
    if (model) {
        tb::fuzz::require(!model.value().vertices.empty(), "an accepted model has triangles");
        tb::fuzz::poseEveryClip(model.value());
    }
    return 0;
}
