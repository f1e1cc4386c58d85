#pragma once
// The character the player picked in this run. It lives as long as the
// process (it passes from the character screen to the play and result
// scenes) and is never stored; 10 means nothing was picked yet.
namespace tb::game {

struct UserData {
    static constexpr int kNoCharacter = 10;
    // Class-wide on purpose: it has to outlive every scene load of the run.
    static inline int selectedCharater = kNoCharacter;
};

}  // namespace tb::game
