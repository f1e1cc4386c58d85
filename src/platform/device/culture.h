#pragma once
// Date-time text the way the player's region writes it. The cooldown start is
// stored as this text and read back in the same culture, so format and parse
// must agree exactly. The patterns are built in: desktop machines may have no
// locale data installed and the web build has none at all.
#include "platform/device/datetime.h"

#include <optional>
#include <string>
#include <string_view>

namespace tb {

struct CulturePatterns;

class Culture {
public:
    // en-US: the culture used when nothing better is known.
    Culture();

    // "en-US", "en-GB", "de-DE", "fr-FR"; case-insensitive, '_' may stand for '-'.
    static std::optional<Culture> byName(std::string_view name);

    // The first non-empty of LC_ALL, LC_TIME and LANG decides (null counts as
    // empty). "de_DE.UTF-8" or "de_DE@euro" mean de-DE. A region we have no
    // patterns for falls back to its language's culture (de_AT -> de-DE,
    // fr_BE -> fr-FR, en_AU -> en-US); any other language, "C" and "POSIX"
    // give en-US.
    static Culture fromEnvironment(const char* lcAll, const char* lcTime, const char* lang);

    std::string_view name() const;

    // The general date-time format: the short date pattern, a space, the long
    // time pattern (en-US "M/d/yyyy h:mm:ss tt", de-DE "dd.MM.yyyy HH:mm:ss").
    std::string format(const LocalDateTime& t) const;

    // Reads exactly what format writes. A one-letter field ("M", "d", "h")
    // takes one or two digits, a two-letter field exactly two, the year four;
    // the AM/PM marker is case-insensitive. Anything else, trailing text, or a
    // date that does not exist gives nullopt.
    std::optional<LocalDateTime> parse(std::string_view text) const;

    friend bool operator==(const Culture& a, const Culture& b) { return a.patterns_ == b.patterns_; }

private:
    explicit Culture(const CulturePatterns& patterns) : patterns_(&patterns) {}

    const CulturePatterns* patterns_;  // points into the built-in table
};

}  // namespace tb
