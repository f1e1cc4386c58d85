/*
 * Paints each tile from the place of its level, once at start.
 */
#include "menus/PlaceTiles.h"

#include "level/Place.h"
#include "platform/ui/image.h"
#include "platform/ui/mesh_renderer.h"

namespace tb::game {

void PlaceTiles::start() {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Place* place = placeOf(*places, firstLevel + static_cast<int>(i));
        // Stops at the first level without a place; later tiles keep their look.
        if (!place) return;
        GameObject& tile = *tiles[i];
        if (Image* image = tile.getComponent<Image>(); image && place->tileSprite.isSet())
            image->sprite = place->tileSprite;
        // Only the colour changes; the block keeps its own alpha.
        if (MeshRenderer* block = tile.getComponent<MeshRenderer>())
            block->color = glm::vec4(glm::vec3(place->tileColor), block->color.a);
    }
}

}  // namespace tb::game
