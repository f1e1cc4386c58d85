/*
 * Maps the browser's physical key names to integer key codes, letters and digits by arithmetic and
 * the rest from a small table.
 */
#include "platform/app/web/dom_keys.h"

namespace tb {

int engineKeyCodeForDomCode(std::string_view code) {
    // "KeyA" gives 97, the code of lower-case 'a', whatever Shift does; the size test comes first
    // so that code[3] exists.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return 'a' + (code[3] - 'A');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') return code[5];
    struct Named {
        std::string_view code;
        int key;
    };
    static constexpr Named kNamed[] = {
        {"Escape", 27},     {"Space", 32},       {"Enter", 13},        {"NumpadEnter", 13},   {"Tab", 9},
        {"Backspace", 8},   {"ArrowUp", 273},    {"ArrowDown", 274},   {"ArrowRight", 275},   {"ArrowLeft", 276},
        {"ShiftLeft", 304}, {"ShiftRight", 304}, {"ControlLeft", 306}, {"ControlRight", 306}, {"AltLeft", 308},
        {"AltRight", 308},  {"BrowserBack", 27},
    };
    for (const Named& n : kNamed)
        if (n.code == code) return n.key;
    return -1;
}

}  // namespace tb
