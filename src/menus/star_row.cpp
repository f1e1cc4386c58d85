/*
 * Paints by child order: with 2 earned out of three children, children 0 and 1 get the earned
 * colour. Counts below zero or past the end need no clamping, as the index comparison covers them.
 */
#include "menus/star_row.h"

#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"

namespace tb::game {

void paintStarRow(GameObject& row, int earned, const glm::vec4& earnedColor, const glm::vec4& missingColor) {
    for (int i = 0; i < row.childCount(); ++i) {
        const glm::vec4& color = i < earned ? earnedColor : missingColor;
        GameObject& star = row.child(i);
        if (Image* image = star.getComponent<Image>()) image->color = color;
        if (SpriteRenderer* sprite = star.getComponent<SpriteRenderer>()) sprite->color = color;
    }
}

}  // namespace tb::game
