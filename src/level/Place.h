#pragma once
// One place of the game's sea: which levels are played there and what it
// shows and says. The places are a table in scenes/templates/places.toml,
// one child of its root for each place, each with this component and the
// place's SceneLook; the play scene, the level panels, the board and the
// result screen all read it. Presentation only: no rule reads a place.
#include "platform/engine/script.h"
#include "platform/ui/image.h"

#include <glm/vec4.hpp>

#include <string>

namespace tb::game {

class Place : public Script {
public:
    static const char* className() { return "Place"; }
    static void describe(ScriptClass<Place>& c) {
        c.field("firstLevel", &Place::firstLevel)
            .field("lastLevel", &Place::lastLevel)
            .field("title", &Place::title)
            .field("wonLine", &Place::wonLine)
            .field("lostLine", &Place::lostLine)
            .field("tileColor", &Place::tileColor)
            .field("tileSprite", &Place::tileSprite)
            .field("backdropColor", &Place::backdropColor)
            .field("rain", &Place::rain)
            .field("lightningSeconds", &Place::lightningSeconds);
    }

    int firstLevel = 1;
    int lastLevel = 0;  // 0: every level from firstLevel on
    std::string title;
    std::string wonLine;            // the result card's line after a win here
    std::string lostLine;           // and after a loss
    glm::vec4 tileColor{1.0f};      // a level's tile on the board
    SpriteRef tileSprite;           // a level's button on a level panel
    glm::vec4 backdropColor{1.0f};  // a screen's backdrop
    bool rain = false;
    float lightningSeconds = 0.0f;  // mean time between flashes; 0: none

    bool holds(int level) const { return level >= firstLevel && (lastLevel == 0 || level <= lastLevel); }
};

// The place of a level among the table's children, by their order: the
// first that holds it. A level no place holds (0 or less: the final round,
// as the level table plays it) is the last place's. Null for an empty table.
const Place* placeOf(const GameObject& table, int level);
// Its index among the table's children (-1 for an empty table).
int placeIndexOf(const GameObject& table, int level);

}  // namespace tb::game
