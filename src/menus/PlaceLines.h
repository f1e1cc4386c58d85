#pragma once
// The result screen in the colours and words of the place just played: its
// backdrop takes the place's colour, the win card its won line and the loss
// card its lost line. The level is the stored one as it stood when the
// screen woke, before a win raises it: the level just played, whatever the
// outcome. Presentation only: it writes nothing.
#include "platform/engine/script.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tb::game {

class PlaceLines : public Script {
public:
    static const char* className() { return "PlaceLines"; }
    static void describe(ScriptClass<PlaceLines>& c) {
        c.field("places", &PlaceLines::places)
            .field("wonText", &PlaceLines::wonText)
            .field("lostText", &PlaceLines::lostText)
            .field("placeName", &PlaceLines::placeName)
            .field("backdrop", &PlaceLines::backdrop);
    }

    ObjectRef places;  // the place table's root
    CompRef<Text> wonText;
    CompRef<Text> lostText;
    CompRef<Text> placeName;  // optional: the place's title
    CompRef<Image> backdrop;  // optional: tinted by the place

    void awake() override;
    void start() override;

private:
    int levelAtWake_ = 0;
};

}  // namespace tb::game
