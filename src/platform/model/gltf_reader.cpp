/*
 * Turns the bytes of a binary glTF file into a ModelData. tinygltf decodes the container; the
 * helpers here then check each index, size and figure they use before copying it out. parseModel
 * picks the first node with a mesh, reads the node tree and that node's skin, unrolls the mesh's
 * triangles, reads the animations, and measures the box last, since that needs vertices. Helpers
 * that read accessors answer with something empty on bad data, and their callers turn that into an
 * error or a fallback. A failure drops the partly filled model.
 */
#include "platform/model/gltf_reader.h"

#include "platform/device/data_file.h"
#include "platform/model/tinygltf_config.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tb {

namespace {

// Where an accessor's elements lie in its buffer, `width` components each;
// nothing when the accessor, its view or its buffer is not there, or the
// elements do not fit them.
struct AccessorSpan {
    // Points into the tinygltf model, as `first` does, so a span is good only while that model
    // lives unchanged.
    const tinygltf::Accessor* accessor;
    const unsigned char* first;
    // Bytes from the start of one element to the start of the next; more than the element's own
    // size when attributes are interleaved.
    std::size_t stride;
    int componentSize;
};

std::optional<AccessorSpan> spanOf(const tinygltf::Model& m, int index, int width) {
    // Absent references are -1 in tinygltf, so a missing attribute ends here as "nothing" and
    // callers need no check of their own.
    if (index < 0 || static_cast<std::size_t>(index) >= m.accessors.size()) return std::nullopt;
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size()) return std::nullopt;
    // Callers step through the data by `width`, so a VEC4 accessor where three components are
    // expected is refused, not read askew.
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != width) return std::nullopt;
    const tinygltf::BufferView& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m.buffers.size()) return std::nullopt;
    const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    if (size <= 0) return std::nullopt;
    // A byteStride of 0 means tightly packed: three 4-byte floats give a stride of 12.
    const std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size * width);
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride. Ten float triples at stride 32
    // end at start + 32 * 9 + 12 = start + 300; asking for 320 would refuse a valid interleaved
    // view.
    const std::size_t need = a.count ? start + stride * (a.count - 1) + static_cast<std::size_t>(size * width) : start;
    // The elements have to end inside both the buffer and their own view, or they would run into a
    // neighbouring view's data.
    if (need > data.size() || need > view.byteOffset + view.byteLength) return std::nullopt;
    return AccessorSpan{&a, data.data() + start, stride, size};
}

// An accessor's elements as floats, `width` per element (normalised integers
// scaled to [0, 1], plain integers as they are). Empty when the accessor does
// not fit its buffer or holds a figure that is not finite: a NaN key time
// passes every ordered check and then indexes past a track's keys.
std::vector<float> readFloats(const tinygltf::Model& m, int index, int width) {
    const std::optional<AccessorSpan> span = spanOf(m, index, width);
    if (!span) return {};
    const tinygltf::Accessor& a = *span->accessor;
    const int size = span->componentSize;
    std::vector<float> out;
    out.reserve(a.count * static_cast<std::size_t>(width));
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = span->first + i * span->stride;
        for (int k = 0; k < width; ++k) {
            const unsigned char* c = p + k * size;
            float v = 0.0f;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied bytewise because the address need not be aligned for a float.
                    std::memcpy(&v, c, sizeof v);
                    if (!std::isfinite(v)) return {};
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    // A normalised 51 reads as 0.2; a joint index is not normalised and stays 51.
                    v = static_cast<float>(*c) / (a.normalized ? 255.0f : 1.0f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t s = 0;
                    std::memcpy(&s, c, sizeof s);
                    v = static_cast<float>(s) / (a.normalized ? 65535.0f : 1.0f);
                    break;
                }
                // Signed and 32-bit integer components are not converted, so such an accessor
                // counts as unreadable.
                default: return {};
            }
            out.push_back(v);
        }
    }
    return out;
}

// Gives a primitive's vertex order. Without an index accessor the vertices are taken as they lie,
// 0 to vertexCount - 1. An empty result tells readPrimitive that the indices are unusable.
std::vector<std::uint32_t> readIndices(const tinygltf::Model& m, int index, std::size_t vertexCount) {
    std::vector<std::uint32_t> out;
    if (index < 0) {
        for (std::size_t i = 0; i < vertexCount; ++i) out.push_back(static_cast<std::uint32_t>(i));
        return out;
    }
    const std::optional<AccessorSpan> span = spanOf(m, index, 1);
    if (!span) return {};
    if (span->accessor->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        // Four-byte indices read exactly through their two halves' floats
        // would lose precision: read them directly.
        out.resize(span->accessor->count);
        for (std::size_t i = 0; i < out.size(); ++i) std::memcpy(&out[i], span->first + i * span->stride, 4);
    } else {
        // Byte and short indices reach at most 65535, which a float holds exactly, so the round
        // trip loses nothing.
        for (float f : readFloats(m, index, 1)) out.push_back(static_cast<std::uint32_t>(f));
    }
    // One index past the vertices refuses the whole list; readPrimitive indexes its arrays with
    // these values unchecked.
    for (std::uint32_t i : out)
        if (i >= vertexCount) return {};
    return out;
}

// Takes only the base colour factor, without its alpha. White stands in when the primitive names
// no material that exists.
glm::vec3 materialColor(const tinygltf::Model& m, int material) {
    if (material < 0 || static_cast<std::size_t>(material) >= m.materials.size()) return glm::vec3(1.0f);
    const auto& f = m.materials[static_cast<std::size_t>(material)].pbrMetallicRoughness.baseColorFactor;
    return f.size() >= 3 ? glm::vec3(f[0], f[1], f[2]) : glm::vec3(1.0f);
}

// Appends one primitive to out.vertices, so a mesh of several parts becomes a single list. Shared
// vertices are copied out for each triangle that uses them, since the model has no index list: a
// quad of 4 vertices and 6 indices adds 6 vertices.
Status readPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, ModelData& out) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES) return Status::failure("a mesh part is not triangles");
    auto attribute = [&](const char* name) {
        auto it = prim.attributes.find(name);
        return it == prim.attributes.end() ? -1 : it->second;
    };
    const std::vector<float> pos = readFloats(m, attribute("POSITION"), 3);
    if (pos.empty()) return Status::failure("a mesh part has no readable positions");
    const std::size_t count = pos.size() / 3;
    std::vector<float> nrm = readFloats(m, attribute("NORMAL"), 3);
    std::vector<float> jnt = readFloats(m, attribute("JOINTS_0"), 4);
    std::vector<float> wgt = readFloats(m, attribute("WEIGHTS_0"), 4);
    // Positions set the vertex count. Normals that do not match it are dropped, and the face's own
    // are used below.
    if (nrm.size() != pos.size()) nrm.clear();
    // Joints and weights mean nothing without each other, so a fault in either drops both, and the
    // vertices then follow palette entry 0 at full weight.
    if (jnt.size() != count * 4 || wgt.size() != count * 4) jnt.clear(), wgt.clear();
    const std::vector<std::uint32_t> idx = readIndices(m, prim.indices, count);
    // A count that is not a multiple of three would make the loop below read past the end of idx.
    if (idx.empty() || idx.size() % 3 != 0) return Status::failure("a mesh part's indices do not fit it");
    const glm::vec3 color = materialColor(m, prim.material);
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        SkinVertex v[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t i = idx[t + k];
            v[k].position = glm::make_vec3(&pos[i * 3]);
            v[k].color = color;
            v[k].joints = jnt.empty() ? glm::vec4(0.0f) : glm::make_vec4(&jnt[i * 4]);
            v[k].weights = wgt.empty() ? glm::vec4(1, 0, 0, 0) : glm::make_vec4(&wgt[i * 4]);
            // Joints count from 0, so with a palette of 24 the last one accepted is 23.
            if (glm::any(glm::greaterThanEqual(v[k].joints, glm::vec4(kMaxJoints))))
                return Status::failure(
                    fmt::format("a vertex names a joint past the {} the renderer takes", kMaxJoints));
        }
        // The cross product follows the winding: corners that run counter-clockwise, seen from
        // outside, give a normal that points outward.
        const glm::vec3 face = glm::cross(v[1].position - v[0].position, v[2].position - v[0].position);
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t i = idx[t + k];
            v[k].normal = nrm.empty() ? face : glm::make_vec3(&nrm[i * 3]);
            out.vertices.push_back(v[k]);
        }
    }
    return success();
}

// The bound keeps each double inside float range, as a figure like 1e300 is finite here but would
// not fit once narrowed. An empty list passes, because an absent transform part is allowed.
bool finite(const std::vector<double>& figures) {
    return std::all_of(figures.begin(), figures.end(), [](double d) { return std::isfinite(d) && std::abs(d) < 1e30; });
}

// Parts the node leaves out keep ModelNode's defaults, the identity. glTF stores a quaternion as
// x, y, z, w while this glm constructor takes w first, hence index 3 in front.
ModelNode restOf(const tinygltf::Node& n) {
    ModelNode r;
    if (n.translation.size() == 3) r.translation = glm::vec3(n.translation[0], n.translation[1], n.translation[2]);
    if (n.rotation.size() == 4)
        r.rotation = glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                               static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
    if (n.scale.size() == 3) r.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
    return r;
}

// Fills out.nodes in file order, so node numbers in skins and tracks index it directly, then
// builds the order that puts parents before children.
Status readNodes(const tinygltf::Model& m, ModelData& out) {
    out.nodes.resize(m.nodes.size());
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        const tinygltf::Node& n = m.nodes[i];
        if (!finite(n.translation) || !finite(n.rotation) || !finite(n.scale))
            return Status::failure("a node's transform holds a figure that is not finite");
        const ModelNode rest = restOf(n);
        // Copied field by field because an earlier node may already have written this one's
        // parent; assigning all of `rest` would reset it to -1.
        out.nodes[i].translation = rest.translation;
        out.nodes[i].rotation = rest.rotation;
        out.nodes[i].scale = rest.scale;
        for (int c : m.nodes[i].children) {
            // A child that already has a parent is listed twice, and a tree allows one parent
            // only.
            if (c < 0 || static_cast<std::size_t>(c) >= m.nodes.size() ||
                out.nodes[static_cast<std::size_t>(c)].parent >= 0)
                return Status::failure("its node tree is broken");
            out.nodes[static_cast<std::size_t>(c)].parent = static_cast<int>(i);
        }
    }
    // Parents first: repeatedly take the nodes whose parent is placed.
    std::vector<bool> placed(out.nodes.size(), false);
    // Each pass places the nodes whose parent is placed. If 0 hangs under 1 and 1 under 2, the
    // passes add 2, then 1, then 0.
    while (out.order.size() < out.nodes.size()) {
        const std::size_t before = out.order.size();
        for (std::size_t i = 0; i < out.nodes.size(); ++i) {
            const int p = out.nodes[i].parent;
            if (!placed[i] && (p < 0 || placed[static_cast<std::size_t>(p)])) {
                placed[i] = true;
                out.order.push_back(static_cast<int>(i));
            }
        }
        // A pass that adds nothing can never be followed by one that does: the nodes left wait on
        // each other, or on themselves. Without this exit the loop would not end.
        if (out.order.size() == before) return Status::failure("its node tree has a loop");
    }
    return success();
}

// Fills the palette, with joints and inverseBind kept in step, one entry each per joint. A mesh
// without a skin is no error: both stay empty.
Status readSkin(const tinygltf::Model& m, int skin, ModelData& out) {
    if (skin < 0) return success();
    if (static_cast<std::size_t>(skin) >= m.skins.size())
        return Status::failure("its mesh names a skin that is not there");
    const tinygltf::Skin& s = m.skins[static_cast<std::size_t>(skin)];
    if (s.joints.size() > static_cast<std::size_t>(kMaxJoints))
        return Status::failure(
            fmt::format("its skin has {} joints, more than the {} the renderer takes", s.joints.size(), kMaxJoints));
    const std::vector<float> ibm = readFloats(m, s.inverseBindMatrices, 16);
    // Two joints need exactly 32 floats. A skin with joints but no matrices reads as empty and
    // fails here too.
    if (ibm.size() != s.joints.size() * 16) return Status::failure("its skin's inverse bind matrices do not fit it");
    for (std::size_t j = 0; j < s.joints.size(); ++j) {
        if (s.joints[j] < 0 || static_cast<std::size_t>(s.joints[j]) >= m.nodes.size())
            return Status::failure("its skin names a node that is not there");
        // The position in this list is the number that vertices use for the joint, so the file's
        // order must be kept.
        out.joints.push_back(s.joints[j]);
        // glTF and glm both store matrices column by column, so no transpose is needed.
        out.inverseBind.push_back(glm::make_mat4(&ibm[j * 16]));
    }
    return success();
}

// Turns one animation into a clip, with a track for each channel that moves, turns or scales a
// node. Times are shifted only after all the tracks are read, because the earliest key may be in
// the last one.
Status readClip(const tinygltf::Model& m, const tinygltf::Animation& a, ModelData& out) {
    Clip clip;
    clip.name = a.name;
    // Starts above any real key time, so the first track's start replaces it.
    float first = 1e9f;
    for (const tinygltf::AnimationChannel& ch : a.channels) {
        if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= a.samplers.size() || ch.target_node < 0 ||
            static_cast<std::size_t>(ch.target_node) >= m.nodes.size())
            return Status::failure(fmt::format("animation \"{}\" is broken", a.name));
        const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(ch.sampler)];
        Track t;
        t.node = ch.target_node;
        t.step = s.interpolation == "STEP";
        // Floats per key in the output accessor: three for translation and scale, four for a
        // rotation.
        int width = 3;
        if (ch.target_path == "rotation")
            t.path = TrackPath::Rotation, width = 4;
        else if (ch.target_path == "translation")
            t.path = TrackPath::Translation;
        else if (ch.target_path == "scale")
            t.path = TrackPath::Scale;
        else
            continue;  // morph weights: these models have none
        t.times = readFloats(m, s.input, 1);
        const std::vector<float> v = readFloats(m, s.output, width);
        // Ten rotation keys need exactly 40 floats. Cubic spline output carries three values a
        // key, so it fails this count. Equal neighbouring times pass as sorted; falling ones do
        // not.
        if (t.times.empty() || v.size() != t.times.size() * static_cast<std::size_t>(width) ||
            !std::is_sorted(t.times.begin(), t.times.end()))
            return Status::failure(fmt::format("animation \"{}\" has a track that does not fit its keys", a.name));
        // Three-component values are padded with 0, so every path shares one vec4 layout.
        for (std::size_t i = 0; i < t.times.size(); ++i)
            t.values.emplace_back(v[i * width], v[i * width + 1], v[i * width + 2],
                                  width == 4 ? v[i * width + 3] : 0.0f);
        // The earliest key over all tracks, not per track, so tracks that start later keep their
        // delay.
        first = std::min(first, t.times.front());
        clip.tracks.push_back(std::move(t));
    }
    // Blender starts its keys a frame in; a clip here starts at 0.
    for (Track& t : clip.tracks)
        for (float& time : t.times) {
            // With tracks starting at 0.5 and 0.75 and the last key at 2.5, they move to 0 and
            // 0.25 and the length becomes 2.
            time -= first;
            clip.length = std::max(clip.length, time);
        }
    out.clips.push_back(std::move(clip));
    return success();
}

// The pointer leads into m.nodes, which lets parseModel get the node's index by subtraction. Null
// when no node refers to a mesh that exists.
const tinygltf::Node* meshNode(const tinygltf::Model& m) {
    for (const tinygltf::Node& n : m.nodes)
        if (n.mesh >= 0 && static_cast<std::size_t>(n.mesh) < m.meshes.size()) return &n;
    return nullptr;
}

// Needs at least one vertex, which parseModel checks first. The box covers positions as stored,
// with no joint or node transform applied.
void measure(ModelData& out) {
    out.boxMin = out.boxMax = out.vertices.front().position;
    for (const SkinVertex& v : out.vertices) {
        out.boxMin = glm::min(out.boxMin, v.position);
        out.boxMax = glm::max(out.boxMax, v.position);
    }
}

}  // namespace

Result<ModelData> parseModel(const unsigned char* bytes, std::size_t size) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    // The size test comes first so that memcmp has its four bytes; 12 is the length of a binary
    // glTF header.
    if (size < 12 || std::memcmp(bytes, "glTF", 4) != 0) return Result<ModelData>::failure("not a binary glTF file");
    // Only the first line of the loader's message is kept, so the error stays on one line.
    if (!loader.LoadBinaryFromMemory(&m, &err, &warn, bytes, static_cast<unsigned int>(size)))
        return Result<ModelData>::failure(err.empty() ? "not a readable glTF file" : err.substr(0, err.find('\n')));
    const tinygltf::Node* node = meshNode(m);
    if (!node) return Result<ModelData>::failure("it holds no mesh");
    ModelData out;
    out.meshNode = static_cast<int>(node - m.nodes.data());
    // Both readers run before either result is looked at, which works because readSkin checks
    // against m.nodes, not out.nodes. A node error is reported ahead of a skin error.
    for (const Status& st : {readNodes(m, out), readSkin(m, node->skin, out)})
        if (!st) return Result<ModelData>::failure(st.error());
    for (const tinygltf::Primitive& p : m.meshes[static_cast<std::size_t>(node->mesh)].primitives)
        if (Status st = readPrimitive(m, p, out); !st) return Result<ModelData>::failure(st.error());
    // A mesh with no primitives gets through the loop above without an error.
    if (out.vertices.empty()) return Result<ModelData>::failure("its mesh has no triangles");
    for (const tinygltf::Animation& a : m.animations)
        if (Status st = readClip(m, a, out); !st) return Result<ModelData>::failure(st.error());
    measure(out);
    return out;
}

// The parse copies what it needs into ModelData, so the file's bytes can go when this returns.
Result<ModelData> readModelFile(const std::string& dataDir, const std::string& relative) {
    const Result<std::string> bytes = readDataFile(dataDir, relative, DataKind::Model);
    if (!bytes) return Result<ModelData>::failure("the file is " + bytes.error());
    return parseModel(reinterpret_cast<const unsigned char*>(bytes.value().data()), bytes.value().size());
}

}  // namespace tb
