#pragma once
// Stars and best times, kept per character and level under keys of this
// game's own: "Stars_<character>_<level>" (1 to 3) and
// "Best_<character>_<level>" (the most whole seconds ever left on the
// countdown at the winning bite). A value the store holds out of range reads
// as nothing earned and is only ever replaced by a good one.
#include <optional>
#include <string>

namespace tb {
class PrefsStore;
}

namespace tb::game {

inline constexpr int kMostStars = 3;
// The four predators of the character panel keep records; any other number
// (10: none picked in this run) keeps none.
inline constexpr int kCharactersWithRecords = 4;

// The fewest seconds left that earn three and two stars; any win earns one.
struct StarThresholds {
    int threeStars = 0;
    int twoStars = 0;
};

int starsFor(int secondsLeft, const StarThresholds& thresholds);

// Whether a time could have been left at the end of `level`: 0 to its limit.
bool possibleSecondsLeft(int level, int secondsLeft);

// Levels from kFirstAlikeLevel on share the record of that level, so the
// keys stay bounded however far a player goes.
std::string starsKey(int character, int level);
std::string bestKey(int character, int level);

int storedStars(const PrefsStore& prefs, int character, int level);
std::optional<int> storedBest(const PrefsStore& prefs, int character, int level);

struct WinRecord {
    int stars = 0;
    std::optional<int> best;  // after this win; none for a character without records
    bool newBest = false;
};

// Records a won level whose time is possible; the stars and the best only
// ever rise.
WinRecord recordWin(PrefsStore& prefs, int character, int level, int secondsLeft, const StarThresholds& thresholds);

}  // namespace tb::game
