#include "level/CharacterManager.h"

#include "level/UserData.h"

namespace tb::game {

// Without a pick in this run (10), or with any index outside the models,
// nothing is shown and the camera keeps its target.
void CharacterManager::start() {
    const int pick = UserData::selectedCharater;
    if (pick < 0 || static_cast<std::size_t>(pick) >= characters.size()) return;
    GameObject& model = *characters[static_cast<std::size_t>(pick)];
    model.setActive(true);
    charaterCamera->setTarget(model);
}

}  // namespace tb::game
