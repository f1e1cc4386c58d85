#pragma once
// The languages the player's system asks for, most wanted first, as tags
// ("de-DE", "fr_FR.UTF-8", "es"): on the desktop LANGUAGE (a list), then the
// first set of LC_ALL, LC_MESSAGES and LANG. "C" and "POSIX" ask for nothing.
// (A browser's page hands over navigator.languages instead: app/web.)
#include <string>
#include <vector>

namespace tb {

std::vector<std::string> systemLanguages();

// The desktop rule, from the variables' values (null: unset).
std::vector<std::string> languagesFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                                  const char* lang);

}  // namespace tb
