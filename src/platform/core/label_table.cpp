/*
 * Gives each distinct non-empty text an id equal to its 1-based place in the deque, so text() is a
 * plain index.
 */
#include "platform/core/label_table.h"

namespace tb {

LabelId LabelTable::intern(std::string_view text) {
    if (text.empty()) return 0;
    if (auto it = ids_.find(text); it != ids_.end()) return it->second;
    const std::string& kept = texts_.emplace_back(text);
    const auto id = static_cast<LabelId>(texts_.size());
    // The key views the kept copy, since the caller's text may not outlive this call.
    ids_.emplace(kept, id);
    return id;
}

std::string_view LabelTable::text(LabelId id) const {
    if (id == 0 || id > texts_.size()) return {};
    return texts_[id - 1];
}

}  // namespace tb
