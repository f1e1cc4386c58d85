/*
 * Turns four locale variables into an ordered list of language tags. systemLanguages() only reads
 * the environment; the rule takes plain values, so it can be run on chosen ones. The locale is
 * picked first, and the entries of LANGUAGE then go in front of it.
 */
#include "platform/device/system_languages.h"

#include <cstdlib>
#include <string_view>

namespace tb {

namespace {

bool asksForNothing(std::string_view tag) {
    return tag.empty() || tag == "C" || tag.rfind("C.", 0) == 0 || tag == "POSIX";
}

}  // namespace

std::vector<std::string> languagesFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                                  const char* lang) {
    const auto set = [](const char* v) { return v && *v; };
    // The locale decides first: LANGUAGE is only a list of preferences within
    // a locale that is set (GNU gettext ignores it under "C").
    const char* locale = set(lcAll) ? lcAll : set(lcMessages) ? lcMessages : lang;
    std::vector<std::string> out;
    if (!set(locale) || asksForNothing(locale)) return out;
    if (set(language)) {
        std::string_view list(language);
        // With a locale of "es_ES", the list "de:C::fr" gives de, fr, es_ES: "C" and the empty
        // entry are dropped. Duplicates are kept.
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view one = list.substr(0, colon);
            if (!asksForNothing(one)) out.emplace_back(one);
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    out.emplace_back(locale);
    return out;
}

std::vector<std::string> systemLanguages() {
    return languagesFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                    std::getenv("LANG"));
}

}  // namespace tb
