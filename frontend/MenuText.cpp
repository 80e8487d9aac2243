/*
 * Turns numeric ids into display names, letters and replay slots through constant tables. The
 * position in a table is the id itself, and a static_assert after each ties its length to the
 * number of ids, so a new id without an entry stops the build. The public functions share one
 * bounds-checked lookup. The texts are literals, so callers may keep the pointers and must not
 * free them.
 */
#include "frontend/MenuText.h"

#include <iterator>

#include "engine/core/GameIds.h"

namespace {

// A second line is indented by six blanks under the first.
constexpr const char16_t* kAchievementTitles[] = {
    u"Clear Easy Mode",
    u"Clear Normal Mode",
    u"Clear Hard Mode",
    u"Clear Extra Mode",
    u"Clear Boss Rush Easy Mode",
    u"Clear Boss Rush Normal Mode",
    u"Clear Boss Rush Hard Mode",
    u"Clear Boss Rush Extra Mode",
    u"Clear Boss Rush Extra2 Mode",
    u"Clear the game with Anchor",
    u"Clear the game with Bomb",
    u"Clear the game with Circle",
    u"Clear the game with Device",
    u"Clear the game with E",
    u"1CC Easy Mode",
    u"1CC Normal Mode",
    u"1CC Hard Mode",
    u"1CC Extra Mode",
    u"1CC Extra2 Mode",
    u"Grab all secret\n      in a single game",
    u"Over x100 multiplier",
    u"Grab all weapons",
    u"Get the extend item",
    u"Get the Ex medal",
    u"Dropped more than 256 medals\n      in a single game",
    u"Destroy all of the parts\n      on the stage3 boss",
    u"Destroy the secret boss\n      on the stage3",
    u"Destroy all of the parts\n      on the stage4 boss",
    u"Destroy a lot of arms\n      on the stage5 boss",
    u"Destroy the secret boss\n      on the stage6",
    u"Not using the anchor in a single game",
    u"Thank you for playing!",
};
// This compares lengths only: two swapped titles would still compile and show under the wrong ids.
static_assert(std::size(kAchievementTitles) == AchievementId::Count);

constexpr const char16_t* kStageNames[] = {
    u"Stage1", u"Stage2", u"Stage3", u"Stage4", u"Stage5", u"Stage6", u"Ending", u"Tutorial", u"Boss",
};
static_assert(std::size(kStageNames) == StageIndex::Count);

constexpr const char16_t* kModeNames[] = {u"Anchor", u"Bomb", u"Circle", u"Device", u"Fixed"};
static_assert(std::size(kModeNames) == PlayerMode::Count);

// In the same order as kModeNames. Index 4 is F, so a letter cannot be computed as 'A' plus the
// index.
constexpr char16_t kModeLetters[] = {u'A', u'B', u'C', u'D', u'F'};
static_assert(std::size(kModeLetters) == PlayerMode::Count);

constexpr const char16_t* kLevelNames[] = {u"Easy", u"Normal", u"Hard", u"Extra"};
static_assert(std::size(kLevelNames) == GameLevel::Count);

// Indices 7 and 8 share slot 0 with index 0, so a slot number alone does not tell which stage it
// came from.
constexpr std::int32_t kReplaySlots[] = {0, 1, 2, 3, 4, 5, -1, 0, 0};
static_assert(std::size(kReplaySlots) == StageIndex::Count);

template <class T, std::size_t N>
T Lookup(const T (&table)[N], std::uint32_t index, T outside) {
    // The index is unsigned, so a negative number converted by the caller becomes a huge one and
    // gives the fallback too: -1 arrives as 4294967295.
    return index < N ? table[index] : outside;
}

}  // namespace

const char16_t* AchievementTitle(std::uint32_t index) { return Lookup(kAchievementTitles, index, u"-"); }
const char16_t* StageName(std::uint32_t index) { return Lookup(kStageNames, index, u"-"); }
const char16_t* ModeName(std::uint32_t index) { return Lookup(kModeNames, index, u"-"); }
char16_t ModeLetter(std::uint32_t index) { return Lookup(kModeLetters, index, u'-'); }
const char16_t* LevelName(std::uint32_t index) { return Lookup(kLevelNames, index, u"-"); }
std::int32_t StageToReplaySlot(std::uint32_t stage) { return Lookup(kReplaySlots, stage, -1); }
