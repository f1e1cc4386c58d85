/*
 * Turns the skin's TOML text into a Skin and answers lookups on the result. loadSkin reads the
 * text and hands it to parseSkin, which parses it and lets skinFrom fill the tables one after
 * another. The helpers report a bad entry by throwing SkinError, which parseSkin catches and turns
 * into a failed Result with file and line. The first bad entry ends the work, so a caller gets a
 * complete Skin or an error.
 */
#include "platform/ui/skin.h"

#include "platform/device/data_file.h"
#include "platform/device/toml_text.h"
#include "platform/ui/image_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tb {

namespace {

struct SkinError {
    int line;
    std::string what;
};

int lineOf(const toml::node& n) { return static_cast<int>(n.source().begin.line); }

// A node that is not a string counts as an empty text and fails the same check as a misspelt
// colour. "#ff8000" splits into 255, 128 and 0, giving about (1.0, 0.502, 0.0).
glm::vec3 parseColour(const toml::node& n) {
    const auto* s = n.as_string();
    const std::string hex = s ? s->get() : "";
    unsigned value = 0;
    // For an empty text this points just past the terminator, so it may be read only after the
    // size check below has passed.
    const char* digits = hex.c_str() + 1;
    const bool written = hex.size() == 7 && hex[0] == '#' && std::all_of(digits, digits + 6, [](char c) {
                             return std::isxdigit(static_cast<unsigned char>(c));
                         });
    if (!written || std::from_chars(digits, digits + 6, value, 16).ptr != digits + 6)
        throw SkinError{lineOf(n), "a colour is written \"#rrggbb\""};
    return glm::vec3(static_cast<float>((value >> 16) & 255u), static_cast<float>((value >> 8) & 255u),
                     static_cast<float>(value & 255u)) /
           255.0f;
}

// A missing key and a key of another type give the same error, at the root's line. The reference
// points into `root`, which must outlive it.
const toml::table& tableAt(const toml::table& root, const char* key) {
    const toml::node* n = root.get(key);
    if (!n || !n->is_table()) throw SkinError{lineOf(root), fmt::format("no [{}] table", key)};
    return *n->as_table();
}

// An absent optional key gives an empty string, but a key that is present with another type is an
// error even when optional.
std::string stringIn(const toml::table& t, const char* key, bool required) {
    const toml::node* n = t.get(key);
    if (!n) {
        if (required) throw SkinError{lineOf(t), fmt::format("\"{}\" is missing", key)};
        return {};
    }
    if (!n->is_string()) throw SkinError{lineOf(*n), fmt::format("\"{}\" must be a string", key)};
    return n->as_string()->get();
}

// Every figure of the skin is a size in pixels: a NaN, an infinity or a
// number past any screen would reach the layout (and an int cast of one is
// undefined).
constexpr double kMostPixels = 4096;

double numberAt(const toml::node& n) {
    double d = 0;
    if (auto i = n.as_integer())
        d = static_cast<double>(i->get());
    else if (auto f = n.as_floating_point())
        d = f->get();
    else
        throw SkinError{lineOf(n), "a number is expected"};
    // The range is tested in negated form so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(d >= 0 && d <= kMostPixels))
        throw SkinError{lineOf(n), fmt::format("a number from 0 to {} is expected", kMostPixels)};
    return d;
}

// Checks the look and the role against `skin`, so its looks and palette must be filled before this
// is called.
SkinSprite spriteFrom(const Skin& skin, const std::string& name, const toml::node& n) {
    const toml::table* t = n.as_table();
    if (!t) throw SkinError{lineOf(n), fmt::format("sprite \"{}\" must be a table {{ look = ... }}", name)};
    SkinSprite s{stringIn(*t, "look", true), stringIn(*t, "role", false), stringIn(*t, "icon", false)};
    if (!skin.looks.count(s.look))
        throw SkinError{lineOf(n), fmt::format("sprite \"{}\": no look \"{}\"", name, s.look)};
    if (!s.role.empty() && !skin.palette.count(s.role))
        throw SkinError{lineOf(n), fmt::format("sprite \"{}\": no colour \"{}\" in [palette]", name, s.role)};
    return s;
}

// The sprites come last because spriteFrom looks their names up in the palette and the looks
// filled above.
Skin skinFrom(const toml::table& root) {
    Skin skin;
    skin.font = stringIn(root, "font", true);
    for (const auto& [key, value] : tableAt(root, "palette")) skin.palette[std::string(key.str())] = parseColour(value);
    for (const auto& [key, value] : tableAt(root, "text"))
        skin.textSizes[std::string(key.str())] = static_cast<float>(numberAt(value));
    // The cast drops a fraction: 2.7 becomes 2.
    for (const auto& [key, value] : tableAt(root, "shape"))
        skin.shape[std::string(key.str())] = static_cast<int>(numberAt(value));
    for (const auto& [key, value] : tableAt(root, "looks")) {
        const toml::table* t = value.as_table();
        if (!t) throw SkinError{lineOf(value), "a look is a table { slice = N }"};
        SkinLook look;
        // A look without `slice` is valid and keeps the default 0.
        if (const toml::node* slice = t->get("slice")) look.slice = static_cast<int>(numberAt(*slice));
        skin.looks[std::string(key.str())] = look;
    }
    for (const auto& [key, value] : tableAt(root, "sprites")) {
        const std::string name(key.str());
        skin.sprites[name] = spriteFrom(skin, name, value);
    }
    return skin;
}

}  // namespace

// The pointer leads into `palette` and holds as long as that entry does. An unknown sprite, an
// empty role and a role without a colour all give nullptr.
const glm::vec3* Skin::fillOf(const std::string& sprite) const {
    const auto s = sprites.find(sprite);
    if (s == sprites.end() || s->second.role.empty()) return nullptr;
    const auto c = palette.find(s->second.role);
    return c == palette.end() ? nullptr : &c->second;
}

// An unknown sprite also gives 0, so the result cannot tell it from one that is stretched whole.
int Skin::sliceOf(const std::string& sprite) const {
    const auto s = sprites.find(sprite);
    if (s == sprites.end()) return 0;
    const auto look = looks.find(s->second.look);
    return look == looks.end() ? 0 : look->second.slice;
}

std::string spriteFile(const std::string& name) { return "assets/ui/" + name + ".png"; }

Result<Skin> parseSkin(const std::string& text, const std::string& fileName) {
    const Result<toml::table> root = parseTomlText(text, fileName);
    if (!root) return Result<Skin>::failure(root.error());
    try {
        return skinFrom(root.value());
    } catch (const SkinError& e) {
        return Result<Skin>::failure(fmt::format("{}:{}: {}", fileName, e.line, e.what));
    }
}

Result<Skin> loadSkin(const std::string& dataDir) {
    const Result<std::string> text = readDataFile(dataDir, kSkinFile, DataKind::Table);
    if (!text) return Result<Skin>::failure(fmt::format("{} is {}", kSkinFile, text.error()));
    return parseSkin(text.value(), kSkinFile);
}

std::string spriteProblem(const std::string& dataDir, const std::string& name) {
    const std::string file = spriteFile(name);
    if (Status st = checkImageFile(dataDir, file); !st) return fmt::format("{} is {}", file, st.error());
    return {};
}

}  // namespace tb
