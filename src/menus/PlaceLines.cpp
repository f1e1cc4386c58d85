/*
 * Fills the result screen's texts and backdrop from the place of the level noted in awake().
 */
#include "menus/PlaceLines.h"

#include "level/Place.h"

namespace tb::game {

void PlaceLines::awake() { levelAtWake_ = prefs().getInt("LevelCondition"); }

void PlaceLines::start() {
    const Place* place = placeOf(*places, levelAtWake_);
    // A level without a place leaves the screen as the scene laid it out.
    if (!place) return;
    wonText->text = inLanguage(place->wonLine);
    lostText->text = inLanguage(place->lostLine);
    if (Text* name = placeName.tryGet()) name->text = inLanguage(place->title);
    if (Image* image = backdrop.tryGet()) image->color = place->backdropColor;
}

}  // namespace tb::game
