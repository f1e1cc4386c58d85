/*
 * Keeps one map from key to text for each language and finds texts by key, or keys by English
 * text. load feeds each .toml file to add, which flattens the nested tables and stores them when
 * the whole text is good. Adding English also rebuilds the reverse index that keyOf searches,
 * exact texts first and then texts with places. text falls back from the current language to
 * English and then to the key itself.
 */
#include "platform/ui/string_tables.h"

#include "platform/device/data_file.h"
#include "platform/device/toml_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tb {

namespace {

// The code points of valid UTF-8, or nothing for a malformed text.
std::optional<std::vector<std::uint32_t>> decodeUtf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i++]);
        if (c < 0x80) {
            out.push_back(c);
            continue;
        }
        // The lead byte tells how many continuation bytes follow: 0xE2 gives 2. A byte from 0x80
        // to 0xBF cannot start a character and gives -1.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return std::nullopt;
        // The mask keeps the lead byte's payload, 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3
        // A9 that is 3, then (3 << 6) | 0x29 = 0xE9.
        std::uint32_t cp = c & (0x3Fu >> extra);
        for (int k = 0; k < extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i++]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        out.push_back(cp);
    }
    return out;
}

// A bad entry is added to `errors` and the walk goes on, so `out` can hold the good entries of a
// bad file. The caller must look at `errors` before it uses `out`.
void flatten(const toml::table& t, const std::string& prefix, std::map<std::string, std::string, std::less<>>& out,
             std::vector<std::string>& errors, const std::string& source) {
    for (const auto& [k, node] : t) {
        const std::string key = prefix.empty() ? std::string(k.str()) : prefix + "." + std::string(k.str());
        if (const toml::table* sub = node.as_table()) {
            flatten(*sub, key, out, errors, source);
        } else if (const auto* s = node.as_string()) {
            if (!decodeUtf8(s->get()))
                errors.push_back(fmt::format("{}:{}: \"{}\" is not UTF-8", source, node.source().begin.line, key));
            else
                out[key] = s->get();
        } else {
            errors.push_back(fmt::format("{}:{}: \"{}\" must be a text", source, node.source().begin.line, key));
        }
    }
}

// Takes the leading letters in lower case: "de-AT" gives "de". A tag that starts with another
// character gives an empty code.
std::string languagePart(std::string_view tag) {
    std::string code;
    for (char c : tag) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

// The literal pieces of a text with places, and the names between them.
struct Pattern {
    std::vector<std::string> literals;  // one more than names
    std::vector<std::string> names;
};

// "{a} of {b}" gives the literals "", " of " and "" and the names a and b. A '{' with no '}' after
// it is kept as an ordinary character.
Pattern splitPattern(std::string_view text) {
    Pattern p;
    std::string literal;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            literal += text[i];
            continue;
        }
        p.literals.push_back(literal);
        literal.clear();
        p.names.emplace_back(text.substr(i + 1, close - i - 1));
        i = close;
    }
    p.literals.push_back(literal);
    return p;
}

// Matches `text` against `p`, each place taking at least one character.
bool matchPattern(const Pattern& p, std::string_view text, StringTables::Args& args) {
    if (text.substr(0, p.literals[0].size()) != p.literals[0]) return false;
    std::size_t at = p.literals[0].size();
    for (std::size_t k = 0; k < p.names.size(); ++k) {
        const std::string& next = p.literals[k + 1];
        const bool last = k + 1 == p.names.size();
        std::size_t end;
        if (last) {
            // The last place runs up to the closing literal at the very end of the text. The
            // length test leaves one character for the place and keeps that literal from
            // overlapping what is already matched.
            if (text.size() < at + 1 + next.size() || text.substr(text.size() - next.size()) != next) return false;
            end = text.size() - next.size();
        } else {
            // An inner place ends at the first find of the next literal, so "1 of 2 of 3" against
            // "{a} of {b}" gives a = "1" and b = "2 of 3". Two places with nothing between them
            // have no border to find, so such a pattern does not match.
            end = next.empty() ? std::string_view::npos : text.find(next, at + 1);
            if (end == std::string_view::npos) return false;
        }
        // Places are added before the whole match is certain, so `args` may be partly filled when
        // the result is false.
        args.emplace_back(p.names[k], std::string(text.substr(at, end - at)));
        at = end + next.size();
    }
    // After a last place this holds already. It decides for a pattern without places, where the
    // text must equal the one literal.
    return at == text.size();
}

}  // namespace

std::vector<std::string> placesOf(std::string_view text) { return splitPattern(text).names; }

StringTables StringTables::load(const std::string& dataDir, std::vector<std::string>& problems) {
    StringTables tables;
    const std::string dir = dataDir + "/" + kFolder;
    std::vector<std::string> names;
    // With `ec` passed, a folder that cannot be opened gives an empty range instead of an
    // exception, and is reported after the loop.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".toml") names.push_back(entry.path().filename().string());
    if (ec)
        problems.push_back(
            fmt::format("{}: cannot list the texts ({}); every text is shown as written", dir, ec.message()));
    // Directory order is unspecified; sorting keeps the order of loading and of `problems` the
    // same from run to run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string relative = std::string(kFolder) + "/" + name;
        const Result<std::string> text = readDataFile(dataDir, relative, DataKind::Table);
        if (!text) {
            problems.push_back(fmt::format("{} is {}; that language falls back to English", relative, text.error()));
            continue;
        }
        // Cuts the five characters of ".toml": "de.toml" gives "de".
        const std::string code = name.substr(0, name.size() - 5);
        if (Status st = tables.add(code, text.value(), relative); !st) problems.push_back(st.error());
    }
    return tables;
}

// Members change only after parsing and flattening have both succeeded, so a failed table leaves
// the earlier ones as they were. Of several errors the first is reported.
Status StringTables::add(std::string_view code, std::string_view toml, const std::string& sourceName) {
    Result<toml::table> parsed = parseTomlText(toml, sourceName);
    if (!parsed) return Status::failure(parsed.error() + "; that language falls back to English");
    Table table;
    std::vector<std::string> errors;
    flatten(parsed.value(), "", table, errors, sourceName);
    if (!errors.empty()) return Status::failure(errors.front() + "; that language falls back to English");
    const auto name = table.find("language.name");
    languages_.push_back({std::string(code), name == table.end() ? std::string(code) : name->second});
    // English first, then by code: the order the settings panel steps through.
    std::stable_sort(languages_.begin(), languages_.end(), [](const Language& a, const Language& b) {
        return (a.code == kFallback) != (b.code == kFallback) ? a.code == kFallback : a.code < b.code;
    });
    if (code == kFallback) {
        // The index must mirror the English table being stored: keyOf looks each pattern key up
        // there without checking that it is found.
        englishToKey_.clear();
        patternKeys_.clear();
        for (const auto& [key, text] : table) {
            // Skips keys that start with "language.", so a scene text that happens to equal the
            // language's name is not taken for a key.
            if (key.rfind("language.", 0) == 0) continue;
            // emplace keeps an existing entry, so when two keys share one English text the first
            // in key order wins.
            englishToKey_.emplace(text, key);
            if (!placesOf(text).empty()) patternKeys_.push_back(key);
        }
    }
    // Moved last, because `name` and the index loop above still read from `table`.
    tables_[std::string(code)] = std::move(table);
    return success();
}

bool StringTables::has(std::string_view code) const { return tables_.find(code) != tables_.end(); }

std::optional<std::string> StringTables::pick(const std::vector<std::string>& wanted) const {
    for (const std::string& w : wanted) {
        const std::string code = languagePart(w);
        if (!code.empty() && has(code)) return code;
    }
    return std::nullopt;
}

const StringTables::Table* StringTables::table(std::string_view code) const {
    const auto it = tables_.find(code);
    return it == tables_.end() ? nullptr : &it->second;
}

// Does not fall back to English. The pointer leads into the stored table and is lost when that
// language is added again.
const std::string* StringTables::textIn(std::string_view code, std::string_view key) const {
    const Table* t = table(code);
    if (!t) return nullptr;
    const auto it = t->find(key);
    return it == t->end() ? nullptr : &it->second;
}

// A key with an empty text counts as found, so it yields the empty text and not the fallback.
std::string StringTables::text(std::string_view key) const {
    if (const std::string* s = textIn(current_, key)) return *s;
    if (const std::string* s = textIn(kFallback, key)) return *s;
    return std::string(key);
}

std::string StringTables::format(std::string_view key, const Args& args) const {
    const std::string pattern = text(key);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
        if (close != std::string::npos) {
            const std::string_view name = std::string_view(pattern).substr(i + 1, close - i - 1);
            const auto arg = std::find_if(args.begin(), args.end(), [&](const auto& a) { return a.first == name; });
            // A filled value is not scanned again, so braces inside it stay. For an unknown name
            // just the '{' is copied and the scan moves on by one: with level = 3, "{a{level}"
            // gives "{a3".
            if (arg != args.end()) {
                out += arg->second;
                i = close;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

// `args` is written when a pattern matches and left alone on an exact hit or a miss. Patterns are
// tried in key order and the first match wins.
std::optional<std::string> StringTables::keyOf(std::string_view english, Args* args) const {
    if (const auto it = englishToKey_.find(english); it != englishToKey_.end()) return it->second;
    const Table* en = table(kFallback);
    for (const std::string& key : patternKeys_) {
        // A fresh list for each pattern, so places from a failed match do not leak into the next.
        Args found;
        if (!matchPattern(splitPattern(en->find(key)->second), english, found)) continue;
        if (args) *args = std::move(found);
        return key;
    }
    return std::nullopt;
}

std::vector<std::string> StringTables::keys(std::string_view code) const {
    std::vector<std::string> out;
    if (const Table* t = table(code))
        for (const auto& [key, text] : *t) out.push_back(key);
    return out;
}

// The `language.name` texts are in the tables too, so the characters of those names are included.
std::set<std::uint32_t> StringTables::codepoints() const {
    std::set<std::uint32_t> out;
    for (const auto& [code, table] : tables_)
        for (const auto& [key, text] : table)
            if (auto cps = decodeUtf8(text)) out.insert(cps->begin(), cps->end());
    return out;
}

}  // namespace tb
