/*
 * Writes a date-time as text and reads it back by walking one pattern string, the short date, a
 * space and the long time, taken from a constant table. Both directions cut the pattern into runs
 * of one field letter and literal characters between them. Reading collects numbers in ReadFields
 * first, because the hour cannot be settled until the AM/PM marker at the end is known; assemble
 * then builds and checks the result. A Culture is only a pointer to a table row, so it is cheap to
 * copy, and two are equal when they point to the same row.
 */
#include "platform/device/culture.h"

#include <fmt/format.h>

#include <cctype>

namespace tb {

// In both patterns the letters d, M, y, h, H, m, s and t are fields; any other character stands
// for itself.
struct CulturePatterns {
    std::string_view name;
    std::string_view shortDate;
    std::string_view longTime;
    std::string_view am;  // empty where the culture uses a 24-hour clock
    std::string_view pm;
};

namespace {

// The first culture of a language is the one its other regions fall back to.
constexpr CulturePatterns kCultures[] = {
    {"en-US", "M/d/yyyy", "h:mm:ss tt", "AM", "PM"},
    {"en-GB", "dd/MM/yyyy", "HH:mm:ss", "AM", "PM"},
    {"de-DE", "dd.MM.yyyy", "HH:mm:ss", "", ""},
    {"fr-FR", "dd/MM/yyyy", "HH:mm:ss", "", ""},
};

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// "en_us" and "EN-US" both name en-US.
bool sameCultureName(std::string_view a, std::string_view b) {
    // '_' and '-' are one character each, so names that match have equal lengths.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] == '_' ? '-' : lower(a[i]);
        const char y = b[i] == '_' ? '-' : lower(b[i]);
        if (x != y) return false;
    }
    return true;
}

// A name without a separator is returned whole, since substr accepts npos as the length: "fr"
// stays "fr".
std::string_view languageOf(std::string_view name) { return name.substr(0, name.find_first_of("-_")); }

bool isFieldLetter(char c) { return std::string_view("dMyhHmst").find(c) != std::string_view::npos; }

// How many times the character at `at` repeats: "yyyy" is one field of width 4.
std::size_t runLength(std::string_view pattern, std::size_t at) {
    std::size_t end = at;
    while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
    return end - at;
}

std::string generalPattern(const CulturePatterns& c) { return fmt::format("{} {}", c.shortDate, c.longTime); }

int numericField(char field, const LocalDateTime& t) {
    switch (field) {
        case 'y': return t.year;
        case 'M': return t.month;
        case 'd': return t.day;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        case 'h': return t.hour % 12 == 0 ? 12 : t.hour % 12;
        case 'H': return t.hour;
        case 'm': return t.minute;
        // Seconds land here. The marker 't' has no number, so callers handle it before they come
        // to this function.
        default: return t.second;
    }
}

// The fields as read from text; -1 until seen.
struct ReadFields {
    int year = -1, month = -1, day = -1, hour12 = -1, hour = -1, minute = -1, second = -1;
    int afternoon = -1;  // 0 for the AM marker, 1 for PM

    // The 't' field has no slot of its own here; readField sets afternoon directly.
    int& slot(char field) {
        switch (field) {
            case 'y': return year;
            case 'M': return month;
            case 'd': return day;
            case 'h': return hour12;
            case 'H': return hour;
            case 'm': return minute;
            default: return second;
        }
    }
};

// Reads between minDigits and maxDigits digits, as many as there are.
std::optional<int> readNumber(std::string_view text, std::size_t& at, std::size_t minDigits, std::size_t maxDigits) {
    int value = 0;
    std::size_t count = 0;
    // Stopping at maxDigits leaves further digits to the caller: for "123/" against "M/", 12 is
    // read and the 3 then fails to match the '/'. The cap, at most four digits in these patterns,
    // also keeps value from overflowing.
    while (count < maxDigits && at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++count;
    }
    if (count < minDigits) return std::nullopt;
    return value;
}

bool readMarker(std::string_view text, std::size_t& at, std::string_view marker) {
    // An empty marker would match anywhere without consuming text, so it is refused. At the end of
    // the text substr gives an empty view, which fails on length.
    if (marker.empty() || !sameIgnoringCase(text.substr(at, marker.size()), marker)) return false;
    at += marker.size();
    return true;
}

bool readField(std::string_view text, std::size_t& at, char field, std::size_t width, const CulturePatterns& c,
               ReadFields& fields) {
    if (field == 't') {
        if (readMarker(text, at, c.am))
            fields.afternoon = 0;
        else if (readMarker(text, at, c.pm))
            fields.afternoon = 1;
        return fields.afternoon >= 0;
    }
    // A single letter was written without padding, so 3 and 12 are both accepted; wider fields
    // need exactly their width.
    const std::size_t minDigits = width == 1 ? 1 : width;
    const std::size_t maxDigits = width == 1 ? 2 : width;
    const std::optional<int> value = readNumber(text, at, minDigits, maxDigits);
    if (!value) return false;
    fields.slot(field) = *value;
    return true;
}

std::optional<LocalDateTime> assemble(const ReadFields& f) {
    int hour = f.hour;
    if (f.hour12 >= 0) {
        // A 12-hour value means nothing without its marker, and 0 or 13 is not on that clock.
        if (f.hour12 < 1 || f.hour12 > 12 || f.afternoon < 0) return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
        // 12, 3 PM gives 15.
        hour = f.hour12 % 12 + (f.afternoon == 1 ? 12 : 0);
    }
    const LocalDateTime t{f.year, f.month, f.day, hour, f.minute, f.second};
    // Catches dates such as 31 April, which read well digit by digit, and an hour that was never
    // set, still -1.
    if (!isValid(t)) return std::nullopt;
    return t;
}

}  // namespace

Culture::Culture() : patterns_(&kCultures[0]) {}

std::optional<Culture> Culture::byName(std::string_view name) {
    for (const CulturePatterns& c : kCultures)
        if (sameCultureName(name, c.name)) return Culture(c);
    return std::nullopt;
}

Culture Culture::fromEnvironment(const char* lcAll, const char* lcTime, const char* lang) {
    std::string_view locale;
    for (const char* value : {lcAll, lcTime, lang}) {
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // Drop the encoding and modifier: "de_DE.UTF-8", "de_DE@euro".
    locale = locale.substr(0, locale.find_first_of(".@"));
    // The full name goes first; otherwise en_GB would stop at en-US, the first row for its
    // language.
    if (std::optional<Culture> exact = byName(locale)) return *exact;
    for (const CulturePatterns& c : kCultures)
        if (sameIgnoringCase(languageOf(locale), languageOf(c.name))) return Culture(c);
    // Reached also when all three values are null or empty, as an empty language matches no row.
    return Culture();
}

std::string_view Culture::name() const { return patterns_->name; }

std::string Culture::format(const LocalDateTime& t) const {
    const std::string pattern = generalPattern(*patterns_);
    std::string out;
    for (std::size_t at = 0; at < pattern.size();) {
        const char c = pattern[at];
        if (!isFieldLetter(c)) {
            out += c;
            ++at;
            continue;
        }
        // The whole run is one field, so "tt" writes the marker once.
        const std::size_t width = runLength(pattern, at);
        if (c == 't')
            out += t.hour < 12 ? patterns_->am : patterns_->pm;
        else
            out += fmt::format("{:0{}}", numericField(c, t), width);
        at += width;
    }
    return out;
}

std::optional<LocalDateTime> Culture::parse(std::string_view text) const {
    const std::string pattern = generalPattern(*patterns_);
    ReadFields fields;
    std::size_t read = 0;
    for (std::size_t at = 0; at < pattern.size();) {
        const char c = pattern[at];
        if (!isFieldLetter(c)) {
            // The length test comes first, so text that ends early fails here instead of being
            // read past its end.
            if (read >= text.size() || text[read] != c) return std::nullopt;
            ++read;
            ++at;
            continue;
        }
        const std::size_t width = runLength(pattern, at);
        if (!readField(text, read, c, width, *patterns_, fields)) return std::nullopt;
        at += width;
    }
    // The pattern is used up, so anything still unread is trailing text.
    if (read != text.size()) return std::nullopt;
    return assemble(fields);
}

}  // namespace tb
