#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/MemoryPool.h"
#include "engine/core/PlayState.h"
#include "frontend/ReplayCompression.h"
#include "frontend/ReplayRecords.h"

class PackFileReader;
class PackFileWriter;

// The shape shared by replays: how many stage slots and players they hold.
template <int StageSlots, int Players>
class ReplayFileBase {
public:
    static constexpr int kStageSlots = StageSlots;
    static constexpr int kPlayers = Players;

    virtual ~ReplayFileBase() = default;
};

// Everything needed to play a game again: per stage slot the start record,
// the ship's starting weapon and flags and the deflated input bytes, plus
// the header that lists the result. The ".rpl" file is a pack with the
// sections "VERSION", "HEADER", "PLAYER_DATA", "STAGE_DATA" and, for every
// slot s that holds input, "REPLAY_DATA_HEADER_s_0" and "REPLAY_DATA_s_0".
//
// Slots are 0-5; every operation refuses any other slot (the ending maps to
// -1 and stores nothing). Whatever comes from a file is checked before it is
// used: sizes in 64 bits against the pools and a cap, every block must
// arrive whole and inflate to exactly its raw size, and a load that fails
// leaves the replay as it was.
class ReplayFile : public ReplayFileBase<6, 1> {
public:
    static constexpr std::size_t kPoolBytes = 49152;
    static constexpr std::uint32_t kVersion = 30;
    // One input byte per frame: more than 19 hours of one stage, and more
    // than the scratch pool could ever inflate, is damage.
    static constexpr std::uint32_t kMaxRawInputBytes = 1u << 22;
    static constexpr std::size_t kPlayerDataBytes = kStageSlots * PlayerDataRecord::kBytes;
    static constexpr std::size_t kStageDataBytes = kStageSlots * StageStartRecord::kBytes;
    static_assert(kPlayerDataBytes == 18);
    static_assert(kStageDataBytes == 168);

    ReplayFile();
    ~ReplayFile() override;
    ReplayFile(const ReplayFile&) = delete;
    ReplayFile& operator=(const ReplayFile&) = delete;

    static bool IsSlot(int slot) { return slot >= 0 && slot < kStageSlots; }

    // Frees the blocks, blanks the header (mode and level 0), resets the
    // records and merges the pool's free blocks.
    void Clear();
    void FreeStageBlocks();

    void SetPlayerData(int slot, const PlayerDataRecord& record);
    bool GetPlayerData(int slot, PlayerDataRecord& out) const;
    void SetStageData(int slot, const StageStartRecord& record);

    bool HasStageInput(int slot) const { return IsSlot(slot) && blocks[slot].HasData(); }
    bool HasAnyStageInput() const;

    // Keeps `input` deflated in the slot, replacing what it held. False (and
    // the slot empty) when the input is empty or too long, the scratch or
    // replay pool lacks room, or the deflated form is not smaller.
    bool SetStageBlock(int slot, std::span<const std::uint8_t> input, MemoryPool& scratch);
    // The same with GameState's scratch pool.
    bool SetStageBlock(int slot, std::span<const std::uint8_t> input);

    // Inflates the slot into `input`. A bad slot or an empty block leaves
    // `input` as it was; a block that does not inflate leaves it empty.
    bool LoadStageInput(int slot, MemoryPool& scratch, std::vector<std::uint8_t>& input) const;
    bool LoadStageInput(int slot, std::vector<std::uint8_t>& input) const;

    // Writes the whole replay through a temporary file that replaces `path`
    // only when complete. False, touching nothing, when no slot holds input.
    bool Save(const std::string& path) const;
    // Adds the block entries of every slot with input; true when at least
    // one slot was written.
    bool SaveStageBlocks(PackFileWriter& writer) const;

    // Reads "PLAYER_DATA", "STAGE_DATA" and the stage blocks from an open
    // reader (the caller has checked "VERSION" and read "HEADER"). Each
    // block is inflated once into `scratch` to prove it whole. Nothing
    // changes unless the records are sound and at least one block loads.
    bool Load(PackFileReader& reader, MemoryPool& scratch);
    bool Load(PackFileReader& reader);
    // The block part of Load: on success the old blocks are replaced.
    bool LoadStageBlocks(PackFileReader& reader, MemoryPool& scratch);

    MemoryPool pool;
    ReplayStageBlock blocks[kStageSlots];
    ReplayHeader header;
    PlayerDataRecord playerData[kStageSlots];
    StageStartRecord stageData[kStageSlots];
};

// True when the reader's "VERSION" section holds the current version.
bool HasCurrentReplayVersion(PackFileReader& reader);
// Reads "HEADER" into `out`; false, leaving `out` as it was, when the
// section is missing, of another size, or names a mode or level that does
// not exist. The name always ends within its field.
bool ReadReplayHeader(PackFileReader& reader, ReplayHeader& out);

// The replay folder and its numbered slot files (0-49).
inline constexpr const char* kReplayFolder = "./replay/";
inline constexpr int kReplayFileSlots = 50;
std::string ReplaySlotPath(int fileSlot);

// Stamps GameState::replay's header with the current game (score, player
// name, local time, mode, level, Ex flag, whether the ending was reached)
// and saves it as the slot's file, creating the folder. False for a slot
// outside 0-49 or when nothing could be written.
bool SaveReplayToSlot(int fileSlot);
