#pragma once
// Colours a row of level tiles by their places: tile i shows level
// firstLevel + i, and takes its place's button sprite (a level panel's
// buttons) or its tile colour (the board's blocks). Presentation only.
#include "platform/engine/script.h"

#include <vector>

namespace tb::game {

class PlaceTiles : public Script {
public:
    static const char* className() { return "PlaceTiles"; }
    static void describe(ScriptClass<PlaceTiles>& c) {
        c.field("places", &PlaceTiles::places)
            .field("tiles", &PlaceTiles::tiles)
            .field("firstLevel", &PlaceTiles::firstLevel);
    }

    ObjectRef places;  // the place table's root
    std::vector<ObjectRef> tiles;
    int firstLevel = 1;

    void start() override;
};

}  // namespace tb::game
