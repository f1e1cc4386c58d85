#pragma once
// The design of the numbered levels: which swimmers a level shows, how many
// must be eaten and how many seconds it gives.
namespace tb::game {

struct LevelRow {
    // Draws: firstBound, then runFrom, runFrom - 1, ..., runTo. No draws at
    // all (showAll) means every swimmer of the pool is shown in place.
    bool showAll = false;
    int firstBound = 0;
    int runFrom = 0;
    int runTo = 0;
    int target = 0;
    int timeLimit = 0;
    bool finalConfiguration = false;

    int drawCount() const { return showAll ? 0 : 1 + (runFrom - runTo + 1); }
    int bound(int draw) const { return draw == 0 ? firstBound : runFrom - (draw - 1); }
};

// Values outside 1..19 (0 when absent, negative, 20 and above) take the
// final configuration.
const LevelRow& levelRow(int levelCondition);

// How much faster swimmers walk in a level (its own table, apart from the
// one above).
float swimmerSpeedFactor(int levelCondition);

// From this level on every level plays alike: the final configuration, and
// swimmers at their own pace again. Levels go on for ever, so whatever is
// kept per level is kept for these as one.
inline constexpr int kFirstAlikeLevel = 41;

}  // namespace tb::game
