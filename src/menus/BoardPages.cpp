/*
 * Matches each page's index plus one against the board's number, so a number outside the list
 * hides every page.
 */
#include "menus/BoardPages.h"

namespace tb::game {

void BoardPages::describe(ScriptClass<BoardPages>& c) {
    c.field("board", &BoardPages::board).field("pages", &BoardPages::pages);
}

void BoardPages::showChosen() {
    const int chosen = board->pageNo;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        GameObject& page = *pages[i];
        const bool shown = static_cast<int>(i) + 1 == chosen;
        // Runs every frame, so pages already in the right state are left alone.
        if (page.activeSelf() != shown) page.setActive(shown);
    }
}

}  // namespace tb::game
