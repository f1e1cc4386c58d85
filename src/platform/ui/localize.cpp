#include "platform/ui/localize.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/string_tables.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"

namespace tb {

namespace {

// The words of `key` with the scene's places, each place in the language too
// where it is itself a text of the tables ("{title}" holding "Angry Shark").
std::string wordsOf(const StringTables& tables, const std::string& key, const StringTables::Args& sceneArgs) {
    if (sceneArgs.empty()) return tables.text(key);
    StringTables::Args args = sceneArgs;
    for (auto& [name, value] : args)
        if (auto k = tables.keyOf(value)) value = tables.text(*k);
    return tables.format(key, args);
}

void localizeText(Text& t, const StringTables& tables, float textScale) {
    Text::Localized& l = t.localized;
    if (!l.looked) {
        l.looked = true;
        if (t.key.empty() && !t.text.empty())
            if (auto key = tables.keyOf(t.text, &l.args)) t.key = *key;
        l.shown = t.text;
        l.baseSize = l.shownSize = t.fontSize;
    }
    if (!t.key.empty() && t.text == l.shown) t.text = l.shown = wordsOf(tables, t.key, l.args);
    if (t.fontSize == l.shownSize) t.fontSize = l.shownSize = l.baseSize * textScale;
}

// 3D labels have no key of their own: the English they were built with finds it.
void localizeLabel(TextMesh& t, const StringTables& tables) {
    if (t.english.empty()) {
        if (t.text.empty() || !tables.keyOf(t.text)) return;
        t.english = t.shown = t.text;
    }
    if (t.text != t.shown) return;
    t.text = t.shown = tables.text(*tables.keyOf(t.english));
}

void localizeObject(GameObject& o, const StringTables& tables, float textScale) {
    if (Text* t = o.getComponent<Text>()) localizeText(*t, tables, textScale);
    if (TextMesh* m = o.getComponent<TextMesh>()) localizeLabel(*m, tables);
}

void localizeTree(World& world, GameObject& o, const StringTables& tables, float textScale) {
    localizeObject(o, tables, textScale);
    for (ObjectId id : o.childIds())
        if (GameObject* child = world.object(id)) localizeTree(world, *child, tables, textScale);
}

}  // namespace

void localizeTexts(World& world, const StringTables& tables, float textScale) {
    world.forEachObject([&](GameObject& o) { localizeObject(o, tables, textScale); });
}

void localizeTexts(World& world, const std::vector<ObjectId>& roots, const StringTables& tables, float textScale) {
    for (ObjectId id : roots)
        if (GameObject* o = world.object(id)) localizeTree(world, *o, tables, textScale);
}

}  // namespace tb
