/*
 * Scans the table's children in order for the one that holds a level; children without a Place are
 * skipped, yet the index returned still counts them.
 */
#include "level/Place.h"

namespace tb::game {

int placeIndexOf(const GameObject& table, int level) {
    int last = -1;
    for (int i = 0; i < table.childCount(); ++i) {
        const Place* place = table.child(i).getComponent<Place>();
        if (!place) continue;
        if (place->holds(level)) return i;
        last = i;
    }
    return last;
}

const Place* placeOf(const GameObject& table, int level) {
    const int i = placeIndexOf(table, level);
    return i < 0 ? nullptr : table.child(i).getComponent<Place>();
}

}  // namespace tb::game
