/*
 * Turns weighted clips into joint matrices in two stages. First mixClips samples each clip's
 * tracks and leaves the blended local transforms in the scratch nodes; then poseModel multiplies
 * those down the hierarchy and writes the palette. Each call overwrites the scratch buffers, so a
 * pose depends on nothing from the previous one.
 */
#include "platform/model/model_pose.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

// Expects at least one key, with times ascending. Times outside the keys hold the first or last
// value.
glm::vec4 sample(const Track& t, float time) {
    const auto& ts = t.times;
    // Not `time <= front`: a NaN time (an animator's parameter can be one)
    // must not reach the search below, which would index before the keys.
    if (!(time > ts.front())) return t.values.front();
    if (time >= ts.back()) return t.values.back();
    // The early returns guarantee a key on both sides. With keys at 0, 1 and 2, time 1 gives hi =
    // 2 and lo = 1, so a key's own time yields exactly its value.
    const auto hi = static_cast<std::size_t>(std::upper_bound(ts.begin(), ts.end(), time) - ts.begin());
    const std::size_t lo = hi - 1;
    if (t.step) return t.values[lo];
    const float u = (time - ts[lo]) / std::max(ts[hi] - ts[lo], 1e-6f);
    if (t.path != TrackPath::Rotation) return glm::mix(t.values[lo], t.values[hi], u);
    // The quaternion constructor takes w first, while the track stores it last.
    const glm::quat a(t.values[lo].w, t.values[lo].x, t.values[lo].y, t.values[lo].z);
    const glm::quat b(t.values[hi].w, t.values[hi].x, t.values[hi].y, t.values[hi].z);
    const glm::quat q = glm::slerp(a, b, u);
    return {q.x, q.y, q.z, q.w};
}

float clipTime(const Clip& clip, const ClipMix& mix) {
    if (clip.length <= 0.0f) return 0.0f;
    if (!mix.loop) return std::clamp(mix.time, 0.0f, clip.length);
    // fmod keeps the sign of the time: -0.5 in a clip of length 2 stays -0.5, and adding the
    // length makes it 1.5.
    const float t = std::fmod(mix.time, clip.length);
    return t < 0.0f ? t + clip.length : t;
}

using Sum = PoseScratch::Sum;

void addNode(Sum& s, const ModelNode& n, float w) {
    s.translation += n.translation * w;
    s.scale += n.scale * w;
    s.rotation += glm::vec4(n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w) * w;
}

void mixClips(const ModelData& model, const ClipMix* mixes, std::size_t count, PoseScratch& scratch) {
    std::vector<ModelNode>& nodes = scratch.nodes;
    std::vector<Sum>& sums = scratch.sums;
    sums.assign(model.nodes.size(), Sum{});
    float total = 0.0f;
    for (std::size_t k = 0; k < count; ++k) {
        const ClipMix& mix = mixes[k];
        if (mix.weight <= 0.0f || mix.clip < 0 || static_cast<std::size_t>(mix.clip) >= model.clips.size()) continue;
        total += mix.weight;
        const Clip& clip = model.clips[static_cast<std::size_t>(mix.clip)];
        const float t = clipTime(clip, mix);
        // Each clip starts from the rest pose, so a channel it has no track for contributes the
        // rest value and not what the previous clip left there.
        nodes = model.nodes;
        for (const Track& track : clip.tracks) {
            const glm::vec4 v = sample(track, t);
            ModelNode& n = nodes[static_cast<std::size_t>(track.node)];
            if (track.path == TrackPath::Translation)
                n.translation = glm::vec3(v);
            else if (track.path == TrackPath::Scale)
                n.scale = glm::vec3(v);
            else
                n.rotation = glm::quat(v.w, v.x, v.y, v.z);
        }
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // q and -q are the same rotation, but summed with opposite signs they would cancel.
            if (glm::dot(nodes[i].rotation, model.nodes[i].rotation) < 0.0f) nodes[i].rotation = -nodes[i].rotation;
            addNode(sums[i], nodes[i], mix.weight);
        }
    }
    nodes = model.nodes;
    if (total <= 0.0f) return;
    // A single weight of 0.25 gives rest 0.75 and scale 1; weights of 1.5 and 0.5 give rest 0 and
    // scale 0.5, so the result is an average in both cases.
    const float rest = std::max(0.0f, 1.0f - total), scale = 1.0f / std::max(total, 1.0f);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Sum s = sums[i];
        addNode(s, model.nodes[i], rest);
        nodes[i].translation = s.translation * scale;
        nodes[i].scale = s.scale * scale;
        const glm::quat q(s.rotation.w, s.rotation.x, s.rotation.y, s.rotation.z);
        // Normalising makes the scale unnecessary here. A sum near zero has no usable direction,
        // so the rest rotation stands in.
        nodes[i].rotation = glm::length(s.rotation) > 1e-6f ? glm::normalize(q) : model.nodes[i].rotation;
    }
}

}  // namespace

void poseModel(const ModelData& model, const ClipMix* mixes, std::size_t count, PoseScratch& scratch,
               JointPalette& palette) {
    palette.fill(glm::mat4(1.0f));
    if (model.nodes.empty()) return;
    mixClips(model, mixes, count, scratch);
    // The nodes' local transforms become their places in the model, parents first.
    std::vector<glm::mat4>& global = scratch.global;
    global.assign(scratch.nodes.size(), glm::mat4(1.0f));
    for (int i : model.order) {
        const ModelNode& n = scratch.nodes[static_cast<std::size_t>(i)];
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), n.translation) * glm::mat4_cast(n.rotation) *
                                glm::scale(glm::mat4(1.0f), n.scale);
        global[static_cast<std::size_t>(i)] = n.parent < 0 ? local : global[static_cast<std::size_t>(n.parent)] * local;
    }
    // Without joints the whole mesh follows its node through the first palette entry.
    if (model.joints.empty()) {
        if (model.meshNode >= 0) palette[0] = global[static_cast<std::size_t>(model.meshNode)];
        return;
    }
    // The inverse bind matrix takes a vertex into the joint's space before the joint's current
    // place is applied. This relies on one such matrix per joint and no more than kMaxJoints
    // joints.
    for (std::size_t j = 0; j < model.joints.size(); ++j)
        palette[j] = global[static_cast<std::size_t>(model.joints[j])] * model.inverseBind[j];
}

}  // namespace tb
