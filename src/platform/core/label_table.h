#pragma once
// The texts that references name in a failed resolve ("GameManager.canvas of
// /Canvas"), each kept once. A reference carries only the small id, so it
// copies as plainly as its handle; the world owns the table.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tb {

// 0 is no label.
using LabelId = std::uint32_t;

class LabelTable {
public:
    // The same text gives the same id, so a scene loaded again adds nothing.
    LabelId intern(std::string_view text);
    // Empty for 0 or an id this table never gave out.
    std::string_view text(LabelId id) const;
    std::size_t size() const { return texts_.size(); }

private:
    std::deque<std::string> texts_;  // a deque: the map's keys view into it, so its strings never move
    std::unordered_map<std::string_view, LabelId> ids_;
};

}  // namespace tb
