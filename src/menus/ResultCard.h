#pragma once
// Beside the result screen's script: what the level just played came to.
// A win shows the swimmers eaten, the time left, the stars it earned by that
// time and the best time of the level and character (recorded here); a loss
// shows how many swimmers were eaten.
#include "menus/level_stars.h"
#include "platform/engine/script.h"
#include "platform/ui/text.h"

#include <glm/vec4.hpp>
#include <vector>

namespace tb::game {

struct LevelResult;

class ResultCard : public Script {
public:
    static const char* className() { return "ResultCard"; }
    static void describe(ScriptClass<ResultCard>& c);

    // Element i for level i + 1; later levels take the last element.
    std::vector<int> threeStarsLeft;
    std::vector<int> twoStarsLeft;
    ObjectRef stars;
    CompRef<Text> eaten;
    CompRef<Text> timeLeft;
    CompRef<Text> best;
    ObjectRef newBest;
    CompRef<Text> lostEaten;
    ObjectRef next;     // the win card's way on, which the result screen hides after level 10
    ObjectRef onwards;  // shown in its place then, so a win card always leads on
    glm::vec4 earnedColor{1.0f};
    glm::vec4 missingColor{1.0f};

    void start() override;
    // Once the result screen has set its panels up (all starts have run).
    void update() override;

    StarThresholds thresholdsFor(int level) const;

private:
    void showWin(const LevelResult& result);
    std::string eatenOf(const LevelResult& result) const;
};

}  // namespace tb::game
