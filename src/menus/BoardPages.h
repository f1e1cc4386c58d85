#pragma once
// Beside the level board: the page its arrows chose, on show. The board
// only records its page number; each page here is the object holding that
// page's level objects, and only the chosen one stands.
#include "menus/LevelSelection.h"
#include "platform/engine/script.h"

#include <vector>

namespace tb::game {

class BoardPages : public Script {
public:
    static const char* className() { return "BoardPages"; }
    static void describe(ScriptClass<BoardPages>& c);

    CompRef<LevelSelection> board;
    std::vector<ObjectRef> pages;  // element i holds page i + 1

    void start() override { showChosen(); }
    // After the board has handled this frame's press.
    void lateUpdate() override { showChosen(); }

private:
    void showChosen();
};

}  // namespace tb::game
