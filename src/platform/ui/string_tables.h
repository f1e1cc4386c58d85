#pragma once
// The words a player reads, one table a language: assets/texts/<code>.toml
// under the data folder, one key a text (tables flatten into dotted keys:
// [menu] play = "Play" is "menu.play"), and the file's `language.name` the
// language's own name for the settings panel. English ("en") is the table
// every other one falls back to for a key it lacks. Adding a language is
// adding a file: the languages are the files found, the font bakes every
// character they use (codepoints()).
//
// A text may hold named places, "{level}", filled by format(). A scene's
// text written in English finds its key by that English (keyOf), so a scene
// file reads as the game looks and still changes with the language.
#include "platform/device/result.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tb {

class StringTables {
public:
    static constexpr const char* kFallback = "en";
    static constexpr const char* kFolder = "assets/texts";  // in the data folder

    struct Language {
        std::string code;  // the file's name: "en", "de"
        std::string name;  // its own name: "Deutsch"
    };
    using Args = std::vector<std::pair<std::string, std::string>>;

    // Reads every table of the data folder's kFolder; a table that cannot be
    // read is one line in `problems` and left out (English stands in for it).
    static StringTables load(const std::string& dataDir, std::vector<std::string>& problems);
    // One table from its text (tests, tools).
    Status add(std::string_view code, std::string_view toml, const std::string& sourceName);

    const std::vector<Language>& languages() const { return languages_; }
    bool has(std::string_view code) const;
    // The first of `wanted` (in order of preference: "de-AT", "fr_FR.UTF-8",
    // "es") that names a language here, by its language part.
    std::optional<std::string> pick(const std::vector<std::string>& wanted) const;

    const std::string& current() const { return current_; }
    void setCurrent(std::string code) { current_ = std::move(code); }

    // The current language's text of `key`, else English's, else the key.
    std::string text(std::string_view key) const;
    // The same with its places filled; a place not given stays as written.
    std::string format(std::string_view key, const Args& args) const;
    // In a given language (tests).
    const std::string* textIn(std::string_view code, std::string_view key) const;

    // The key of an English text: exactly, or by a text with places
    // ("{title}: choose a level" for "Angry Shark: choose a level"), whose
    // filled places come back in `args`.
    std::optional<std::string> keyOf(std::string_view english, Args* args = nullptr) const;

    // Every key of a language, sorted.
    std::vector<std::string> keys(std::string_view code) const;
    // Every character of every table.
    std::set<std::uint32_t> codepoints() const;

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    const Table* table(std::string_view code) const;

    std::vector<Language> languages_;
    std::map<std::string, Table, std::less<>> tables_;
    std::map<std::string, std::string, std::less<>> englishToKey_;
    std::vector<std::string> patternKeys_;  // English texts with places
    std::string current_ = kFallback;
};

// The names of the places of a text ("{a} of {b}": a, b).
std::vector<std::string> placesOf(std::string_view text);

}  // namespace tb
