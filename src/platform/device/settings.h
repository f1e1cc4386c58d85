#pragma once
// Settings: every key is declared with its type, default and meaning (see
// settings_keys.cpp). Values come from the data folder's settings.toml, then
// the user's $XDG_CONFIG_HOME/tidebite/settings.toml, then --set KEY=VALUE.
// Tables flatten into dotted keys: [ads.first] fill_rate = 1.0 is
// "ads.first.fill_rate". An unknown key or a wrong type is an error naming the
// file and line.
#include "platform/device/result.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tb {

class Settings {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string>;

    Settings();  // declares every known key with its default

    void declare(std::string key, const Value& defaultValue, std::string help);
    // A number that must be finite and within [lowest, highest].
    void declareNumber(std::string key, double defaultValue, double lowest, double highest, std::string help);
    // `lower` may not be above `upper` once every source is read; `where`
    // names the source for the line when they are (a file's own lines are named by loadText).
    void declareOrdered(std::string lower, std::string upper);
    Status checkOrder(const std::string& where) const;

    Status loadFile(const std::string& path);  // a missing file is fine
    // The data folder's own file, through the data folder's reader.
    Status loadDataFile(const std::string& dataDir, const std::string& relative);  // a missing file is fine
    Status loadText(std::string_view text, const std::string& sourceName);
    Status applyOverride(std::string_view keyEqualsValue);  // "--set" form
    Status set(const std::string& key, std::string_view text, const std::string& where);

    // The declared kind of a key: 0 bool, 1 int, 2 float, 3 string; -1 unknown.
    int kindOf(std::string_view key) const;

    bool getBool(std::string_view key) const;
    std::int64_t getInt(std::string_view key) const;
    double getFloat(std::string_view key) const;
    const std::string& getString(std::string_view key) const;

    std::vector<std::string> keys() const;  // every declared key, in order
    // Every key with its kind, default, range and meaning (--list-settings).
    std::string describeAll() const;

private:
    static constexpr double kNoLowest = -1.7976931348623157e308;  // the lowest double: only NaN and infinities fail
    struct Entry {
        Value value;
        Value defaultValue;
        std::string help;
        double lowest = kNoLowest, highest = -kNoLowest;  // numbers only
    };
    struct Ordered {
        std::string lower, upper;
    };
    const Entry& entry(std::string_view key) const;
    Status checkOrder(const std::map<std::string, int>& lines, const std::string& source) const;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<Ordered> ordered_;
};

// The user's settings file: $XDG_CONFIG_HOME/tidebite/settings.toml, else ~/.config/tidebite/settings.toml.
std::string userSettingsPath();

}  // namespace tb
