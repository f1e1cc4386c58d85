/*
 * Parses the TOML text that maps scene names to a model's clips, and answers lookups by model
 * name. The default section is read first, each other section is then read over a copy of it, and
 * the finished rules are stored under the section's name. The first bad key ends the parse with an
 * error naming file, section and key, so a caller gets a whole table or none.
 */
#include "platform/model/clip_table.h"

#include "platform/device/toml_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tb {

namespace {

// Far past any pace or turn a model plays, and short of where a clip's time
// stops moving at float precision.
constexpr float kMostPace = 100.0f;
// Upper limit for pace_at, least_pace and turn_full; a single clip's pace has the tighter limit
// above.
constexpr float kMostFigure = 1e6f;

// Reads one section's keys over `rules` (a model's section starts from the
// default one's), or says which key is wrong.
Status readRules(const toml::table& section, const std::string& where, ClipRules& rules) {
    for (const auto& [key, value] : section) {
        const std::string k(key.str());
        if (k == "clips") {
            const toml::table* clips = value.as_table();
            if (!clips) return Status::failure(fmt::format("{}.clips must be a table", where));
            for (const auto& [name, choice] : *clips) {
                ClipChoice c;
                // A choice is either a bare string, which keeps pace 1, weight 1 and looping, or a
                // table that must hold a `clip` string and may set the rest.
                if (auto s = choice.value<std::string>()) {
                    c.clip = *s;
                } else if (const toml::table* t = choice.as_table(); t && (*t)["clip"].value<std::string>()) {
                    c.clip = *(*t)["clip"].value<std::string>();
                    c.pace = (*t)["pace"].value_or(1.0f);
                    c.loop = (*t)["loop"].value_or(true);
                    c.weight = (*t)["weight"].value_or(1.0f);
                    // A pace or weight of inf or NaN turns a clip's time into NaN,
                    // which then indexes past its keys.
                    if (!std::isfinite(c.pace) || std::abs(c.pace) > kMostPace)
                        return Status::failure(fmt::format("{}.clips.{}.pace must be a number from -{} to {}", where,
                                                           name.str(), kMostPace, kMostPace));
                    if (!std::isfinite(c.weight))
                        return Status::failure(fmt::format("{}.clips.{}.weight must be a number", where, name.str()));
                    // Comes after the finite check because clamp would let a NaN through; 1.5
                    // becomes 1.
                    c.weight = std::clamp(c.weight, 0.0f, 1.0f);
                } else {
                    return Status::failure(fmt::format("{}.clips.{} must name a clip", where, name.str()));
                }
                // Replaces an inherited choice of the same name whole: if the default gives it
                // pace 2 and the model's table leaves pace out, the model plays it at 1, not 2.
                rules.clips[std::string(name.str())] = c;
            }
        } else if (k == "pace_parameter" || k == "turn_left" || k == "turn_right" || k == "stopped") {
            auto s = value.value<std::string>();
            if (!s) return Status::failure(fmt::format("{}.{} must be a string", where, k));
            (k == "pace_parameter" ? rules.paceParameter
             : k == "turn_left"    ? rules.turnLeft
             : k == "turn_right"   ? rules.turnRight
                                   : rules.stopped) = *s;
        } else if (k == "pace_at" || k == "least_pace" || k == "turn_full") {
            auto f = value.value<float>();
            // Only least_pace may be zero or below; the other two must be above zero.
            if (!f || !std::isfinite(*f) || *f > kMostFigure || (k != "least_pace" && *f <= 0.0f))
                return Status::failure(fmt::format("{}.{} must be a positive number", where, k));
            (k == "pace_at" ? rules.paceAt : k == "least_pace" ? rules.leastPace : rules.turnFull) = *f;
        } else {
            // An unknown key is an error, so a misspelt setting does not silently leave the
            // inherited value in force.
            return Status::failure(fmt::format("{} has no setting \"{}\"", where, k));
        }
    }
    return success();
}

}  // namespace

Result<ClipTable> ClipTable::parse(std::string_view text, const std::string& fileName) {
    const Result<toml::table> parsed = parseTomlText(text, fileName);
    if (!parsed) return Result<ClipTable>::failure(parsed.error());
    const toml::table& root = parsed.value();
    ClipTable table;
    // Read ahead of the loop because the other sections copy defaults_, and the loop may reach one
    // such as "angler" before "default".
    if (const toml::table* d = root["default"].as_table())
        if (Status st = readRules(*d, fileName + ": default", table.defaults_); !st)
            return Result<ClipTable>::failure(st.error());
    for (const auto& [key, value] : root) {
        if (key.str() == "default") continue;
        const toml::table* section = value.as_table();
        if (!section) return Result<ClipTable>::failure(fmt::format("{}: {} must be a section", fileName, key.str()));
        ClipRules rules = table.defaults_;
        if (Status st = readRules(*section, fmt::format("{}: {}", fileName, key.str()), rules); !st)
            return Result<ClipTable>::failure(st.error());
        table.models_[std::string(key.str())] = std::move(rules);
    }
    return table;
}

// The reference points into this table, so it must not outlive it.
const ClipRules& ClipTable::rulesFor(std::string_view model) const {
    auto it = models_.find(model);
    return it == models_.end() ? defaults_ : it->second;
}

}  // namespace tb
