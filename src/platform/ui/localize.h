#pragma once
// Puts the texts of a scene in the current language and text size: each UI
// text and 3D label whose words have a key (its own, or the key of the
// English it holds) shows that key's words, and each UI text's size is its
// scene size times the text scale. Run on every scene as it is built and on
// the whole world when the language or the size changes. A text a script has
// written since is left alone: the script's words stand.
#include "platform/core/handle.h"

#include <vector>

namespace tb {

class StringTables;
class World;

void localizeTexts(World& world, const StringTables& tables, float textScale);
void localizeTexts(World& world, const std::vector<ObjectId>& roots, const StringTables& tables, float textScale);

}  // namespace tb
