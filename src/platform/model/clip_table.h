#pragma once
// Which of a model file's animations plays for a name the scenes use (an
// animator's state, a clip player's clip), and how fast: read from a small
// data file (assets/models/clips.toml), with a section for every model that
// differs from the default one.
#include "platform/device/result.h"

#include <map>
#include <string>
#include <string_view>

namespace tb {

struct ClipChoice {
    std::string clip;     // the file's animation
    float pace = 1.0f;    // times its own pace
    float weight = 1.0f;  // over the rest pose: how far it moves
    bool loop = true;
};

// What one model plays.
struct ClipRules {
    std::map<std::string, ClipChoice, std::less<>> clips;  // by the scenes' name
    // The animator float that sets how fast a looping clip plays: at `paceAt`
    // it plays at its own pace, never slower than `leastPace`.
    std::string paceParameter;
    float paceAt = 1.0f, leastPace = 0.0f;
    // Played by how fast the model turns: full weight at `turnFull` degrees
    // a second.
    std::string turnLeft, turnRight;
    float turnFull = 90.0f;
    // Played when the model's animator is switched off.
    std::string stopped;

    const ClipChoice* find(std::string_view sceneName) const {
        auto it = clips.find(sceneName);
        return it == clips.end() ? nullptr : &it->second;
    }
};

class ClipTable {
public:
    // An empty table: every model plays nothing.
    ClipTable() = default;
    static Result<ClipTable> parse(std::string_view text, const std::string& fileName);

    // The rules for a model by its file's stem ("shark0"), else the default ones.
    const ClipRules& rulesFor(std::string_view model) const;

private:
    std::map<std::string, ClipRules, std::less<>> models_;
    ClipRules defaults_;
};

}  // namespace tb
