/*
 * Splits the level buttons into pages by their child index and shows one page at a time. Enabling
 * the panel picks the page from the buttons' interactable state, so unlocking has to come first; a
 * page button picks it by number.
 */
#include "menus/LevelPages.h"

#include "platform/ui/button.h"

#include <algorithm>

namespace tb::game {

void LevelPages::describe(ScriptClass<LevelPages>& c) {
    c.field("levels", &LevelPages::levels)
        .field("perPage", &LevelPages::perPage)
        .field("pageButtons", &LevelPages::pageButtons)
        .field("aud", &LevelPages::aud)
        .field("clickButton", &LevelPages::clickButton);
    c.method<&LevelPages::ShowPage>("ShowPage");
}

void LevelPages::onEnable() { show(pageOfLastUnlocked()); }

void LevelPages::ShowPage(int number) {
    aud->playOneShot(clickButton);
    show(number);
}

int LevelPages::pageOfLastUnlocked() const {
    const GameObject& container = *levels;
    int last = 0;
    for (int k = 0; k < container.childCount(); ++k) {
        const Button* b = container.child(k).getComponent<Button>();
        if (b && b->interactable) last = k;
    }
    // With 10 per page, index 9 gives page 1 and index 10 gives page 2; with nothing unlocked it
    // is page 1.
    return last / std::max(1, perPage) + 1;
}

// A number past the last page shows the last; below 1, the first.
void LevelPages::show(int number) {
    GameObject& container = *levels;
    const int size = std::max(1, perPage);
    // Rounds up, so 11 buttons at 10 per page make 2 pages; an empty container still counts as
    // one, keeping the clamp's range valid.
    const int pages = std::max(1, (container.childCount() + size - 1) / size);
    page = std::clamp(number, 1, pages);
    for (int k = 0; k < container.childCount(); ++k) container.child(k).setActive(k / size + 1 == page);
    for (std::size_t i = 0; i < pageButtons.size(); ++i) pageButtons[i]->setActive(static_cast<int>(i) + 1 == page);
}

}  // namespace tb::game
