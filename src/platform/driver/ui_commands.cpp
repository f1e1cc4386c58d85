/*
 * Lets a driver script ask where an object lies on the screen and what a point there touches. One
 * `ui` command picks a printer by its first word, and each printer checks its arguments before it
 * writes, so a failed command leaves no partial line in the output.
 */
#include "platform/driver/ui_commands.h"

#include "platform/engine/engine.h"
#include "platform/driver/driver.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_hit_test.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ostream>

namespace tb {

namespace {

bool parseCoordinate(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // strtof stops at the first character it can't use, so "12px" is refused; an empty string
    // stops at its end too and needs its own test.
    return !s.empty() && *end == '\0';
}

Status printRect(Driver& driver, const Driver::Args& a) {
    // Starting at index 4 skips the word itself: in "rect Canvas/Pause Button" the target begins
    // at 5 and keeps its inner space, which a single word would lose.
    const std::size_t from = a.rest.find_first_not_of(" \t", 4);  // after "rect"
    const std::string target = from == std::string::npos ? "" : a.rest.substr(from);
    if (target.empty()) return Status::failure("usage: ui rect TARGET");
    auto o = driver.resolve(target);
    if (!o) return Status::failure(o.error());
    const ScreenRect r = screenRectOf(*o.value());
    driver.out() << "rect " << target << " " << formatPosition(r.min.x) << " " << formatPosition(r.min.y) << " "
                 << formatPosition(r.max.x) << " " << formatPosition(r.max.y) << "\n";
    return success();
}

Status printHit(Driver& driver, const Driver::Args& a) {
    float x = 0, y = 0;
    if (a.words.size() != 3 || !parseCoordinate(a.words[1], x) || !parseCoordinate(a.words[2], y))
        return Status::failure("usage: ui hit X Y");
    const auto hits = uiHitsAt(driver.engine().world(), {x, y});
    // Echoes the coordinates as typed, not as parsed.
    std::string line = fmt::format("hit {} {} ", a.words[1], a.words[2]);
    if (hits.empty()) {
        line += "nothing";
    } else {
        line += hits.front()->path();
        if (Button* b = buttonReachedFrom(hits.front())) line += " button " + b->gameObject().path();
    }
    driver.out() << line << "\n";
    return success();
}

}  // namespace

void addUiCommands(Driver& driver) {
    driver.addCommand("ui", [&driver](const Driver::Args& a) {
        if (!a.words.empty() && a.words[0] == "rect") return printRect(driver, a);
        if (!a.words.empty() && a.words[0] == "hit") return printHit(driver, a);
        return Status::failure("usage: ui rect TARGET | ui hit X Y");
    });
}

}  // namespace tb
