// Reading model files: the game's own read whole, and broken ones give one
// reason without reading past their bytes.
#include "platform/model/gltf_reader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <limits>

#include <fstream>
#include <iterator>
#include <numeric>
#include <algorithm>
#include <string>
#include <vector>

namespace tb {
namespace {

const std::string kData = TIDEBITE_SOURCE_DATA_DIR;
const std::string kModels = kData + "/assets/models/";

std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GltfReader, ReadsASkinnedModelWithItsClips) {
    Result<ModelData> m = readModelFile(kData, "assets/models/shark0.glb");
    ASSERT_TRUE(m) << m.error();
    const ModelData& d = m.value();
    EXPECT_EQ(d.vertices.size() % 3, 0u);
    EXPECT_GT(d.vertices.size(), 100u);
    EXPECT_FALSE(d.joints.empty());
    EXPECT_EQ(d.joints.size(), d.inverseBind.size());
    for (const char* clip : {"Swim", "Bite", "TurnLeft", "TurnRight"}) {
        const int i = d.clip(clip);
        ASSERT_GE(i, 0) << clip;
        EXPECT_GT(d.clips[static_cast<std::size_t>(i)].length, 0.3f) << clip;
    }
    for (const SkinVertex& v : d.vertices) {
        EXPECT_NEAR(v.weights.x + v.weights.y + v.weights.z + v.weights.w, 1.0f, 1e-3f);
        EXPECT_LT(v.joints.x, static_cast<float>(d.joints.size()));
        for (int k = 1; k < 4; ++k) {  // every joint that weighs, not only the first
            if (v.weights[k] > 0.0f) {
                EXPECT_LT(v.joints[k], static_cast<float>(d.joints.size())) << k;
            }
        }
    }
    // Faces +z: the snout is well ahead of the middle, the tail behind it.
    EXPECT_GT(d.boxMax.z, 1.0f);
    EXPECT_LT(d.boxMin.z, -1.0f);
    // Colours come from the materials, not white everywhere.
    EXPECT_TRUE(
        std::any_of(d.vertices.begin(), d.vertices.end(), [](const SkinVertex& v) { return v.color.r < 0.6f; }));
}

TEST(GltfReader, BrokenFilesAreOneReason) {
    const std::vector<unsigned char> whole = bytesOf(kModels + "shark0.glb");
    ASSERT_GT(whole.size(), 1000u);
    const std::string text = "[[object]]\nname = \"not a model\"\n";
    std::vector<unsigned char> badJson(whole.begin(), whole.begin() + 20);
    badJson.insert(badJson.end(), 64, '{');
    // The same file with one index in its JSON pointing past its table (the
    // text keeps its length, so the chunks still fit).
    const auto pointedPast = [&](const std::string& from, const std::string& to) {
        std::vector<unsigned char> bytes = whole;
        const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
        EXPECT_NE(at, bytes.end()) << from;
        if (at != bytes.end()) std::copy(to.begin(), to.end(), at);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"a text file", {text.begin(), text.end()}},
        {"cut after the header", {whole.begin(), whole.begin() + 12}},
        {"cut in the JSON", {whole.begin(), whole.begin() + 200}},
        {"cut in the binary chunk", {whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)}},
        {"missing its last byte", {whole.begin(), whole.end() - 1}},
        {"JSON that is not JSON", badJson},
        {"a skin that is not there", pointedPast("\"skin\":0", "\"skin\":9")},
        {"indices that are not there", pointedPast("\"indices\":14", "\"indices\":99")},
    };
    for (const Case& c : cases) {
        Result<ModelData> m = parseModel(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(m) << c.what;
        if (!m) {
            EXPECT_FALSE(m.error().empty()) << c.what;
            EXPECT_EQ(m.error().find('\n'), std::string::npos) << c.what << ": " << m.error();
        }
    }
    Result<ModelData> missing = readModelFile(kData, "assets/models/no_such_model.glb");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "the file is missing");
}

// A .glb rebuilt from its JSON text and binary chunk, lengths and padding
// as the format wants them.
std::vector<unsigned char> glb(const std::string& json, const std::vector<unsigned char>& bin) {
    std::string j = json;
    while (j.size() % 4) j += ' ';
    std::vector<unsigned char> b = bin;
    while (b.size() % 4) b.push_back(0);
    std::vector<unsigned char> out;
    const auto u32 = [&](std::size_t v) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(v >> (8 * k)));
    };
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    u32(2);
    u32(12 + 8 + j.size() + 8 + b.size());
    u32(j.size());
    out.insert(out.end(), {'J', 'S', 'O', 'N'});
    out.insert(out.end(), j.begin(), j.end());
    u32(b.size());
    out.insert(out.end(), {'B', 'I', 'N', 0});
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

std::uint32_t u32At(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// A NaN key time passes the ordered check (every comparison with NaN is
// false) and then indexed past a track's keys; an infinite value or
// position, or a node moved past what a float holds, poisons every matrix after it.
TEST(GltfReader, FiguresThatAreNotFiniteAreRefused) {
    const std::vector<unsigned char> whole = bytesOf(kModels + "shark0.glb");
    const std::size_t jsonSize = u32At(whole, 12);
    const std::string json(whole.begin() + 20, whole.begin() + 20 + static_cast<std::ptrdiff_t>(jsonSize));
    const std::size_t binAt = 20 + jsonSize + 8;
    const std::vector<unsigned char> bin(whole.begin() + static_cast<std::ptrdiff_t>(binAt), whole.end());
    ASSERT_TRUE(parseModel(glb(json, bin).data(), glb(json, bin).size())) << "the rebuilt file reads";

    const nlohmann::json doc = nlohmann::json::parse(json);
    const auto floatAt = [&](int accessor, std::size_t element) {
        const auto& a = doc["accessors"][static_cast<std::size_t>(accessor)];
        const auto& view = doc["bufferViews"][a["bufferView"].get<std::size_t>()];
        return view.value("byteOffset", std::size_t{0}) + a.value("byteOffset", std::size_t{0}) + element * 4;
    };
    const auto& sampler = doc["animations"][0]["samplers"][0];
    const int position = doc["meshes"][0]["primitives"][0]["attributes"]["POSITION"].get<int>();
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    struct Poke {
        const char* what;
        std::size_t at;
        float value;
    };
    for (const Poke& p : {Poke{"a NaN key time", floatAt(sampler["input"].get<int>(), 1), nan},
                          Poke{"an infinite key time", floatAt(sampler["input"].get<int>(), 0), -inf},
                          Poke{"a NaN key value", floatAt(sampler["output"].get<int>(), 2), nan},
                          Poke{"an infinite position", floatAt(position, 4), inf}}) {
        std::vector<unsigned char> poked = bin;
        std::memcpy(&poked[p.at], &p.value, 4);
        const std::vector<unsigned char> file = glb(json, poked);
        EXPECT_FALSE(parseModel(file.data(), file.size())) << p.what;
    }
    std::string far = json;
    const std::size_t translation = far.find("\"translation\":[");
    ASSERT_NE(translation, std::string::npos);
    const std::size_t first = translation + 15;                 // the x of `[x,y,z]`
    far.replace(first, far.find(',', first) - first, "1e300");  // infinite as a float
    const std::vector<unsigned char> file = glb(far, bin);
    const Result<ModelData> m = parseModel(file.data(), file.size());
    ASSERT_FALSE(m) << "a node at infinity";
    EXPECT_NE(m.error().find("not finite"), std::string::npos) << m.error();
}

// Every cut of a file is either read or refused: never a read past its end
// (the sanitizer builds catch one).
TEST(GltfReader, EveryTruncationIsRefused) {
    const std::vector<unsigned char> whole = bytesOf(kModels + "fish.glb");
    ASSERT_FALSE(whole.empty());
    for (std::size_t cut = 0; cut < whole.size(); cut += 97) EXPECT_FALSE(parseModel(whole.data(), cut)) << cut;
}

}  // namespace
}  // namespace tb
