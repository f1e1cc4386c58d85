/*
 * Adds objects and finds them by path, with or without a leading slash.
 */
#include "platform/scene/scene_desc.h"

namespace tb {

int SceneDesc::add(ObjectDesc object) {
    const int index = static_cast<int>(objects.size());
    // Must precede the move, which may empty object.path.
    byPath_.emplace(object.path, index);
    objects.push_back(std::move(object));
    return index;
}

int SceneDesc::find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto it = byPath_.find(path);
    return it == byPath_.end() ? -1 : it->second;
}

}  // namespace tb
