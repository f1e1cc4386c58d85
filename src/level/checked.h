#pragma once
// Lookups that stop the current step, the way a missing child does, when what
// a script needs is not there: an index outside a scene array, a component
// that the scene did not put on an object, an object not found by tag or name.
#include "platform/core/missing.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

#include <fmt/format.h>

#include <string_view>
#include <vector>

namespace tb::game {

template <class T>
T& entryAt(std::vector<T>& list, int index, std::string_view listName) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        throw MissingReference(fmt::format("{} has no entry {}", listName, index));
    return list[static_cast<std::size_t>(index)];
}

inline GameObject& withTag(World& world, std::string_view tag) {
    if (GameObject* o = world.findWithTag(tag)) return *o;
    throw MissingReference(fmt::format("no object tagged \"{}\"", tag));
}

inline GameObject& named(World& world, std::string_view name) {
    if (GameObject* o = world.find(name)) return *o;
    throw MissingReference(fmt::format("no object named \"{}\"", name));
}

// The panel that the end of a level shows: the canvas child third from the end.
inline GameObject& loadingPanelOf(GameObject& canvas) { return canvas.child(canvas.childCount() - 3); }

}  // namespace tb::game
