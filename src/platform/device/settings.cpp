/*
 * Holds typed settings and changes them from TOML text or KEY=VALUE strings. Both routes end in
 * set(), which parses the text by the type the key already holds, so a key must be declared before
 * it can be set or read. The file loaders fetch text for loadText(), which flattens the tables
 * into a copy and swaps it in only when everything passed. Later sources overwrite earlier ones.
 * set() and applyOverride() check no ordered pairs, so checkOrder(where) has to follow the last of
 * them.
 */
#include "platform/device/settings.h"

#include "platform/device/data_file.h"
#include "platform/device/toml_text.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace tb {

void declareSettingKeys(Settings& s);

Settings::Settings() { declareSettingKeys(*this); }

// The default is stored twice: as the current value and as the one describeAll() shows later. The
// type it holds becomes the key's type, so an integer setting needs a std::int64_t here. Declaring
// a key again replaces its entry, current value included.
void Settings::declare(std::string key, const Value& defaultValue, std::string help) {
    entries_[std::move(key)] = Entry{defaultValue, defaultValue, std::move(help)};
}

// The bounds are applied by set(), not here, so the default itself must already lie within them.
void Settings::declareNumber(std::string key, double defaultValue, double lowest, double highest, std::string help) {
    Entry e{defaultValue, defaultValue, std::move(help)};
    e.lowest = lowest;
    e.highest = highest;
    entries_[std::move(key)] = std::move(e);
}

void Settings::declareOrdered(std::string lower, std::string upper) {
    ordered_.push_back({std::move(lower), std::move(upper)});
}

// `lines` holds the line of each key the source set; a pair it did not touch is not its fault.
Status Settings::checkOrder(const std::map<std::string, int>& lines, const std::string& source) const {
    for (const Ordered& o : ordered_) {
        // Both keys of a pair must be declared as floats, or getFloat() throws here.
        const double lower = getFloat(o.lower), upper = getFloat(o.upper);
        if (lower <= upper) continue;
        // Picks the line to blame: the lower key's if the source set it, else the upper key's.
        // When `lines` is empty, as after overrides, a pair in the wrong order is reported under
        // the source name alone.
        auto at = lines.find(o.lower);
        if (at == lines.end()) at = lines.find(o.upper);
        if (at == lines.end() && !lines.empty()) continue;
        const std::string where = at == lines.end() ? source : fmt::format("{}:{}", source, at->second);
        return Status::failure(
            fmt::format("{}: setting \"{}\" ({}) is above \"{}\" ({})", where, o.lower, lower, o.upper, upper));
    }
    return success();
}

Status Settings::checkOrder(const std::string& where) const { return checkOrder({}, where); }

// An undeclared key here is a mistake in the calling code, so it throws, while set() returns a
// failure for a key that came from user input. The map's std::less<> lets find() take the
// string_view without building a string.
const Settings::Entry& Settings::entry(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) throw std::logic_error(fmt::format("setting \"{}\" was never declared", key));
    return it->second;
}

// The number is the position of the type in Value. typeName(), set(), applyNode() and kKindNames
// rely on the same order, so a change to the variant's alternatives must reach them all.
int Settings::kindOf(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? -1 : static_cast<int>(it->second.value.index());
}

// Nothing is converted: std::get throws std::bad_variant_access when the key holds another type,
// so getFloat() on an integer setting fails.
bool Settings::getBool(std::string_view key) const { return std::get<bool>(entry(key).value); }
std::int64_t Settings::getInt(std::string_view key) const { return std::get<std::int64_t>(entry(key).value); }
double Settings::getFloat(std::string_view key) const { return std::get<double>(entry(key).value); }
const std::string& Settings::getString(std::string_view key) const { return std::get<std::string>(entry(key).value); }

static const char* typeName(const Settings::Value& v) {
    switch (v.index()) {
        case 0: return "true or false";
        case 1: return "an integer";
        case 2: return "a number";
        default: return "a string";
    }
}

// Reads a --set value according to the key's declared type.
Status Settings::set(const std::string& key, std::string_view text, const std::string& where) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return Status::failure(fmt::format("{}: unknown setting \"{}\"", where, key));
    Value& v = it->second.value;
    const std::string s(text);
    char* end = nullptr;
    switch (v.index()) {
        case 0:
            if (s == "true" || s == "on" || s == "1") {
                v = true;
                return success();
            }
            if (s == "false" || s == "off" || s == "0") {
                v = false;
                return success();
            }
            break;
        case 1: {
            long long n = std::strtoll(s.c_str(), &end, 10);
            // The whole text must be consumed: "12px" stops at the p and falls through to the
            // error at the end.
            if (!s.empty() && end && *end == '\0') {
                v = static_cast<std::int64_t>(n);
                return success();
            }
            break;
        }
        case 2: {
            double d = std::strtod(s.c_str(), &end);
            if (s.empty() || !end || *end != '\0') break;
            const Entry& e = it->second;
            // Infinity fails too, even for a float declared without bounds, because the default
            // limits are the lowest and highest finite doubles.
            if (!(d >= e.lowest && d <= e.highest)) {  // NaN fails both
                const std::string range = e.lowest == kNoLowest
                                              ? std::string("a finite number")
                                              : fmt::format("a number from {} to {}", e.lowest, e.highest);
                return Status::failure(fmt::format("{}: setting \"{}\" takes {}, not \"{}\"", where, key, range, s));
            }
            v = d;
            return success();
        }
        default: v = s; return success();
    }
    return Status::failure(fmt::format("{}: setting \"{}\" takes {}, not \"{}\"", where, key, typeName(v), s));
}

Status Settings::applyOverride(std::string_view kv) {
    const auto eq = kv.find('=');
    if (eq == std::string_view::npos || eq == 0)
        return Status::failure(fmt::format("--set {}: expected KEY=VALUE", kv));
    return set(std::string(kv.substr(0, eq)), kv.substr(eq + 1), "--set");
}

static Status applyTable(Settings& s, std::map<std::string, int>& seen, const toml::table& table,
                         const std::string& prefix, const std::string& source);

// Turns the node back into text so that file values and overrides share the parsing and range
// checks in set(). The line is noted in `seen` for the later order check.
static Status applyNode(Settings& s, std::map<std::string, int>& seen, const std::string& key, const toml::node& node,
                        const std::string& source) {
    const std::string where = fmt::format("{}:{}", source, node.source().begin.line);
    seen[key] = static_cast<int>(node.source().begin.line);
    std::string text;
    if (auto b = node.as_boolean())
        text = b->get() ? "true" : "false";
    else if (auto i = node.as_integer())
        text = std::to_string(i->get());
    else if (auto f = node.as_floating_point())
        text = fmt::format("{:.17g}", f->get());
    else if (auto str = node.as_string())
        text = str->get();
    else
        return Status::failure(fmt::format("{}: setting \"{}\" has a value of an unsupported kind", where, key));
    // In a file the value's own type must match: "5" is no number, 5 no string.
    const int kind = s.kindOf(key);
    // Needed because set() sees only text and would take the string "5" as a number. A float key
    // accepts a TOML integer, so fill_rate = 1 works. An unknown key (kind below 0) passes here so
    // that set() can report it.
    const bool typeMatches = kind < 0 || (kind == 0 && node.is_boolean()) || (kind == 1 && node.is_integer()) ||
                             (kind == 2 && node.is_number()) || (kind == 3 && node.is_string());
    if (!typeMatches)
        return Status::failure(fmt::format("{}: setting \"{}\" takes {}", where, key,
                                           kind == 0   ? "true or false"
                                           : kind == 1 ? "an integer"
                                           : kind == 2 ? "a number"
                                                       : "a string"));
    return s.set(key, text, where);
}

static Status applyTable(Settings& s, std::map<std::string, int>& seen, const toml::table& table,
                         const std::string& prefix, const std::string& source) {
    // Each nested table adds its name to the prefix, and only values that are not tables reach
    // applyNode(). The first failure ends the walk.
    for (auto&& [k, node] : table) {
        const std::string key = prefix.empty() ? std::string(k.str()) : prefix + "." + std::string(k.str());
        if (auto sub = node.as_table()) {
            if (Status st = applyTable(s, seen, *sub, key, source); !st) return st;
            continue;
        }
        if (Status st = applyNode(s, seen, key, node, source); !st) return st;
    }
    return success();
}

Status Settings::loadText(std::string_view text, const std::string& sourceName) {
    const Result<toml::table> table = parseTomlText(text, sourceName);
    if (!table) return Status::failure(table.error());
    // All or nothing: a file with one bad entry changes no setting.
    std::map<std::string, int> seen;
    Settings copy = *this;
    if (Status st = applyTable(copy, seen, table.value(), "", sourceName); !st) return st;
    // Runs after the whole table, so the order of keys in the file does not matter, and compares
    // with values from earlier sources too. With delay_max still at its default 1.5, a file that
    // sets only delay_min = 2 fails, and the message names the line of delay_min.
    if (Status st = copy.checkOrder(seen, sourceName); !st) return st;
    *this = std::move(copy);
    return success();
}

// A settings file is a table: a folder, a FIFO or a device in its place is
// an error naming it, never a hang or a read without end.
Status Settings::loadFile(const std::string& path) {
    FileReadError why;
    const Result<std::string> text = readRegularFile(path, dataFileLimit(DataKind::Table), "settings file", &why);
    // Tested before `text`, since a missing file leaves the settings as they are and counts as
    // success.
    if (why.missing) return success();
    if (!text) return Status::failure(fmt::format("{}: cannot be read (it is {})", path, text.error()));
    return loadText(text.value(), path);
}

Status Settings::loadDataFile(const std::string& dataDir, const std::string& relative) {
    const Result<std::string> text = readDataFile(dataDir, relative, DataKind::Table);
    const std::string name = dataDir + "/" + relative;
    // This reader reports a missing file through its error text, not a flag, so the comparison
    // with kMissingFile must come before the general failure.
    if (!text && text.error() == kMissingFile) return success();
    if (!text) return Status::failure(fmt::format("{}: cannot be read (it is {})", name, text.error()));
    return loadText(text.value(), name);
}

namespace {

const char* const kKindNames[] = {"bool", "int", "float", "string"};

std::string shownValue(const Settings::Value& value) {
    return std::visit(
        [](auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // The visitor's argument is a const reference, so decay_t is needed for these
            // comparisons to match. Strings are quoted so that an empty default shows as "".
            if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string>)
                return "\"" + v + "\"";
            else
                return fmt::format("{}", v);
        },
        value);
}

}  // namespace

std::vector<std::string> Settings::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (auto& [key, e] : entries_) out.push_back(key);
    return out;
}

std::string Settings::describeAll() const {
    std::string out;
    for (auto& [key, e] : entries_) {
        std::string bounds;
        // Left out when both limits are the unbounded defaults.
        if (e.lowest != kNoLowest || e.highest != -kNoLowest) bounds = fmt::format(", {} to {}", e.lowest, e.highest);
        // A key may be in several pairs, and each adds its own note: delay_min gets "not above"
        // its delay_max, and delay_max gets "not below" its delay_min.
        for (const Ordered& o : ordered_) {
            if (o.lower == key) bounds += ", not above " + o.upper;
            if (o.upper == key) bounds += ", not below " + o.lower;
        }
        // Prints the declared default, not the current value, so loaded files and overrides do not
        // alter the listing.
        out += fmt::format("{} ({}, default {}{})\n    {}\n", key, kKindNames[e.defaultValue.index()],
                           shownValue(e.defaultValue), bounds, e.help);
    }
    return out;
}

// A variable that is set but empty counts as unset. With neither usable the result is an empty
// string, meaning there is no user file to name.
std::string userSettingsPath() {
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/tidebite/settings.toml";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/tidebite/settings.toml";
    return "";
}

}  // namespace tb
