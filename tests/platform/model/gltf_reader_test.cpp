// Reading model files: the game's own read whole, and broken ones give one
// reason without reading past their bytes.
#include "platform/model/gltf_reader.h"

#include <gtest/gtest.h>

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

// Every cut of a file is either read or refused: never a read past its end
// (the sanitizer builds catch one).
TEST(GltfReader, EveryTruncationIsRefused) {
    const std::vector<unsigned char> whole = bytesOf(kModels + "fish.glb");
    ASSERT_FALSE(whole.empty());
    for (std::size_t cut = 0; cut < whole.size(); cut += 97) EXPECT_FALSE(parseModel(whole.data(), cut)) << cut;
}

}  // namespace
}  // namespace tb
