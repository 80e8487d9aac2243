/*
 * Keeps a recorded game in memory and moves it to and from pack files: a header, player and stage
 * records per slot, and a compressed input block per slot. SetStageBlock deflates raw input
 * through scratch memory into the replay's own pool, and LoadStageInput inflates it again. Loading
 * reads into temporaries first, so a file that fails its checks leaves the present replay as it
 * was. Version and header have reading functions of their own, which Load does not call, so a
 * caller that needs them has to call them itself.
 */
#include "frontend/ReplayFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>

#include "engine/core/GameIds.h"
#include "engine/core/GameState.h"
#include "engine/files/ByteStream.h"
#include "engine/files/PackFile.h"
#include "engine/files/Utf16.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::u16string_view kVersionSection = u"VERSION";
constexpr std::u16string_view kHeaderSection = u"HEADER";
constexpr std::u16string_view kPlayerDataSection = u"PLAYER_DATA";
constexpr std::u16string_view kStageDataSection = u"STAGE_DATA";
constexpr std::uint32_t kBlockHeaderBytes = 8;
// The player index in the block names; a replay has one player.
constexpr int kPlayer = 0;

constexpr std::uint8_t kModes = PlayerMode::Count;
constexpr std::uint8_t kLevels = GameLevel::Count;
constexpr std::uint8_t kStages = StageIndex::Count;
constexpr std::uint8_t kWeapons = Config::kWeapons;

// Formats in narrow characters and widens them one by one, which is right for plain ASCII names:
// data slot 3 gives REPLAY_DATA_3_0. The loop trusts n, the length snprintf wanted, so the buffer
// must hold the longest name; the header format with any int stays well below 48.
std::u16string BlockName(const char* format, int slot) {
    char text[48];
    const int n = std::snprintf(text, sizeof text, format, slot, kPlayer);
    std::u16string name;
    for (int i = 0; i < n; ++i) {
        name.push_back(static_cast<char16_t>(text[i]));
    }
    return name;
}
std::u16string BlockHeaderName(int slot) { return BlockName("REPLAY_DATA_HEADER_%d_%d", slot); }
std::u16string BlockDataName(int slot) { return BlockName("REPLAY_DATA_%d_%d", slot); }

bool AddBytes(PackFileWriter& writer, std::u16string_view name, const Bytes& bytes) {
    return writer.AddEntry(name, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// Values the screens and the stage start use as indices.
bool IsSound(const StageStartRecord& record) {
    // The marker for no stage passes as well, so code that uses the field as an index has to test
    // for it first.
    return record.stage < kStages || record.stage == StageStartRecord::kNoStage;
}
bool IsSound(const PlayerDataRecord& record) {
    return record.weapon < kWeapons || record.weapon == PlayerDataRecord::kNoWeapon;
}

template <class Record, std::size_t N>
bool ReadRecords(PackFileReader& reader, std::u16string_view name, Record (&out)[N]) {
    Bytes bytes;
    if (!reader.ReadWholeEntry(name, N * Record::kBytes, bytes)) {
        return false;
    }
    ByteReader in(bytes);
    for (Record& record : out) {
        record.Read(in);
        // One bad record rejects the whole section. The records before it are already in `out` by
        // then, which is why Load passes temporary arrays.
        if (!IsSound(record)) {
            return false;
        }
    }
    return true;
}

// A block read from a file and proven to inflate, before it is kept.
struct LoadedBlock {
    std::uint32_t rawSize = 0;
    Bytes data;
};

bool ReadBlock(PackFileReader& reader, int slot, const MemoryPool& replayPool, MemoryPool& scratch,
               LoadedBlock& out) {
    std::uint8_t head[kBlockHeaderBytes] = {};
    // Find selects the entry that EntrySize and Read then work on, so the order of these tests
    // matters. A longer header entry is accepted and only its first 8 bytes are used.
    if (!reader.Find(BlockHeaderName(slot)) || reader.EntrySize() < kBlockHeaderBytes ||
        !reader.Read(head, kBlockHeaderBytes)) {
        return false;
    }
    ByteReader in(head);
    const std::uint32_t compressedSize = in.U32();
    const std::uint32_t rawSize = in.U32();
    // The sizes are checked before the buffer below is made, so a damaged header cannot ask for a
    // huge one. The added 8 matches what LoadStageBlocks later allocates. Unlike the header, the
    // data entry must have exactly the stated size.
    if (compressedSize == 0 || rawSize == 0 || rawSize > ReplayFile::kMaxRawInputBytes ||
        !FitsPool(replayPool, std::uint64_t{compressedSize} + 8) ||
        !reader.Find(BlockDataName(slot)) || reader.EntrySize() != compressedSize) {
        return false;
    }
    out.data.assign(compressedSize, 0);
    if (!reader.Read(out.data.data(), compressedSize)) {
        return false;
    }
    out.rawSize = rawSize;
    // A trial run whose output is thrown away: it shows that the data inflates to exactly rawSize
    // bytes. The probe only borrows the bytes in `out`.
    const ReplayStageBlock probe{compressedSize, rawSize, out.data.data()};
    std::vector<std::uint8_t> input;
    return InflateStageInput(input, scratch, probe);
}

}  // namespace

ReplayFile::ReplayFile() : pool(kPoolBytes) {
    header = ReplayHeader{ScoreRecord::Blank(), 255, 255, 0, 0};
    for (int s = 0; s < kStageSlots; ++s) {
        playerData[s].Reset();
        stageData[s].Reset();
        stageData[s].unused = 0;
    }
}

ReplayFile::~ReplayFile() = default;

void ReplayFile::FreeStageBlocks() {
    for (ReplayStageBlock& block : blocks) {
        if (block.data != nullptr) {
            pool.FreeBlock(block.data);
        }
        // Forgetting the pointer keeps a later call from freeing the same block twice.
        block = ReplayStageBlock{};
    }
}

void ReplayFile::Clear() {
    FreeStageBlocks();
    header = ReplayHeader{ScoreRecord::Blank(), 0, 0, 0, 0};
    for (int s = 0; s < kStageSlots; ++s) {
        playerData[s].Reset();
        stageData[s].Reset();
    }
    // Done after the blocks are freed, when no slot points into the pool any more.
    pool.Compact();
}

void ReplayFile::SetPlayerData(int slot, const PlayerDataRecord& record) {
    // A slot out of range is ignored without notice, while GetPlayerData reports it and leaves
    // `out` alone.
    if (IsSlot(slot)) {
        playerData[slot] = record;
    }
}

bool ReplayFile::GetPlayerData(int slot, PlayerDataRecord& out) const {
    if (!IsSlot(slot)) {
        return false;
    }
    out = playerData[slot];
    return true;
}

void ReplayFile::SetStageData(int slot, const StageStartRecord& record) {
    if (IsSlot(slot)) {
        stageData[slot] = record;
    }
}

bool ReplayFile::HasAnyStageInput() const {
    for (int s = 0; s < kStageSlots; ++s) {
        if (HasStageInput(s)) {
            return true;
        }
    }
    return false;
}

bool ReplayFile::SetStageBlock(int slot, std::span<const std::uint8_t> input, MemoryPool& scratch) {
    if (!IsSlot(slot)) {
        return false;
    }
    ReplayStageBlock& block = blocks[slot];
    // The old block goes before the new input is looked at, so a failed call leaves the slot empty
    // instead of holding input from an earlier recording. Empty input therefore clears the slot,
    // although the result is false.
    if (block.data != nullptr) {
        pool.FreeBlock(block.data);
    }
    block = ReplayStageBlock{};
    if (input.empty() || input.size() > kMaxRawInputBytes) {
        return false;
    }
    const auto length = static_cast<std::uint32_t>(input.size());
    PoolBlock temporary(&scratch, scratch.Allocate(length));
    if (!temporary) {
        return false;
    }
    // The target is only as long as the input, so input that would grow under deflate gives 0 and
    // is not kept.
    const std::uint32_t n = DeflateBuffer(input.data(), length, temporary.Get(), length);
    if (n == 0) {
        return false;
    }
    // Pool memory is taken only now that the compressed size is known. The 8 spare bytes are not
    // counted in the block's compressedSize.
    auto* kept = static_cast<std::uint8_t*>(pool.Allocate(std::size_t{n} + 8));
    if (kept == nullptr) {
        return false;
    }
    std::copy_n(static_cast<const std::uint8_t*>(temporary.Get()), n, kept);
    block = ReplayStageBlock{n, length, kept};
    return true;
}

bool ReplayFile::SetStageBlock(int slot, std::span<const std::uint8_t> input) {
    return SetStageBlock(slot, input, GameState::Instance().pool);
}

bool ReplayFile::LoadStageInput(int slot, MemoryPool& scratch,
                                std::vector<std::uint8_t>& input) const {
    // For a slot without input the vector keeps its contents; otherwise InflateStageInput empties
    // it before anything can fail.
    return HasStageInput(slot) && InflateStageInput(input, scratch, blocks[slot]);
}

bool ReplayFile::LoadStageInput(int slot, std::vector<std::uint8_t>& input) const {
    return LoadStageInput(slot, GameState::Instance().pool, input);
}

bool ReplayFile::SaveStageBlocks(PackFileWriter& writer) const {
    int written = 0;
    for (int s = 0; s < kStageSlots; ++s) {
        const ReplayStageBlock& block = blocks[s];
        // An empty slot writes no entries, and on loading a missing entry leaves its slot empty.
        if (!block.HasData()) {
            continue;
        }
        Bytes head;
        ByteWriter out(head);
        out.U32(block.compressedSize);
        out.U32(block.rawSize);
        // The data is added only after its header. A slot that fails is not counted, and one
        // complete pair is enough for success.
        if (AddBytes(writer, BlockHeaderName(s), head) &&
            writer.AddEntry(BlockDataName(s), block.data, block.compressedSize)) {
            ++written;
        }
    }
    return written > 0;
}

bool ReplayFile::Save(const std::string& path) const {
    // Tested before the writer is created, so a replay without input does not touch a file already
    // at this path.
    if (!HasAnyStageInput()) {
        return false;
    }
    PackFileWriter writer;
    if (!writer.CreateReplacing(path)) {
        return false;
    }
    Bytes version;
    ByteWriter(version).U32(kVersion);
    Bytes head;
    ByteWriter headOut(head);
    header.Write(headOut);
    const bool ok = AddBytes(writer, kVersionSection, version) &&
                    AddBytes(writer, kHeaderSection, head) &&
                    AddBytes(writer, kPlayerDataSection, ByteImageOfAll(std::span<const PlayerDataRecord>(playerData))) &&
                    AddBytes(writer, kStageDataSection, ByteImageOfAll(std::span<const StageStartRecord>(stageData))) &&
                    SaveStageBlocks(writer);
    if (!ok) {
        writer.Close();
        return false;
    }
    return writer.Commit();
}

bool ReplayFile::LoadStageBlocks(PackFileReader& reader, MemoryPool& scratch) {
    if (!reader.IsOpen()) {
        return false;
    }
    LoadedBlock loaded[kStageSlots];
    bool any = false;
    for (int s = 0; s < kStageSlots; ++s) {
        if (!ReadBlock(reader, s, pool, scratch, loaded[s])) {
            // ReadBlock may have filled the data before the trial inflation failed. It is emptied
            // here because the loops below take empty data as the sign of an unusable slot.
            loaded[s] = LoadedBlock{};
        }
        any = any || !loaded[s].data.empty();
    }
    if (!any) {
        return false;
    }
    // The old blocks are given up only once at least one new block has proved good. They have to
    // go before the copying, since both sets together might not fit the pool.
    FreeStageBlocks();
    pool.Compact();
    bool kept = false;
    for (int s = 0; s < kStageSlots; ++s) {
        const Bytes& data = loaded[s].data;
        if (data.empty()) {
            continue;
        }
        // Together the blocks may not fit; a block without room stays out.
        auto* copy = static_cast<std::uint8_t*>(pool.Allocate(data.size() + 8));
        if (copy == nullptr) {
            continue;
        }
        std::copy(data.begin(), data.end(), copy);
        blocks[s] = ReplayStageBlock{static_cast<std::uint32_t>(data.size()), loaded[s].rawSize, copy};
        kept = true;
    }
    // False here means that the old blocks are gone and no new one found room.
    return kept;
}

bool ReplayFile::Load(PackFileReader& reader, MemoryPool& scratch) {
    if (!reader.IsOpen()) {
        return false;
    }
    PlayerDataRecord players[kStageSlots];
    StageStartRecord stages[kStageSlots];
    // The blocks come last because loading them changes the replay. Both record arrays have been
    // checked by then, and the copies that follow cannot fail.
    if (!ReadRecords(reader, kPlayerDataSection, players) ||
        !ReadRecords(reader, kStageDataSection, stages) || !LoadStageBlocks(reader, scratch)) {
        return false;
    }
    std::copy(std::begin(players), std::end(players), playerData);
    std::copy(std::begin(stages), std::end(stages), stageData);
    return true;
}

bool ReplayFile::Load(PackFileReader& reader) { return Load(reader, GameState::Instance().pool); }

bool HasCurrentReplayVersion(PackFileReader& reader) {
    Bytes bytes;
    // A version section that cannot be read as 4 bytes counts as not current.
    if (!reader.ReadWholeEntry(kVersionSection, 4, bytes)) {
        return false;
    }
    ByteReader in(bytes);
    return in.U32() == ReplayFile::kVersion;
}

bool ReadReplayHeader(PackFileReader& reader, ReplayHeader& out) {
    Bytes bytes;
    if (!reader.ReadWholeEntry(kHeaderSection, ReplayHeader::kBytes, bytes)) {
        return false;
    }
    ByteReader in(bytes);
    ReplayHeader header;
    header.Read(in);
    // Mode and level serve as indices, so values outside their ranges reject the header.
    if (header.mode >= kModes || header.level >= kLevels) {
        return false;
    }
    // A name from a file may fill its whole field; ending it here keeps later readers inside the
    // array, at the cost of the last character.
    header.score.name[std::size(header.score.name) - 1] = u'\0';
    out = header;
    return true;
}

std::string ReplaySlotPath(int fileSlot) {
    char path[64];
    // Slot numbers are padded to two digits, so slot 7 gives replay07.rpl.
    std::snprintf(path, sizeof path, "%s/replay%02d.rpl", kReplayFolder, fileSlot);
    return path;
}

bool SaveReplayToSlot(int fileSlot) {
    GameState& state = GameState::Instance();
    ReplayFile& replay = state.replay;
    // Tested before the folder is made, so a refused call leaves nothing on disk.
    if (fileSlot < 0 || fileSlot >= kReplayFileSlots || !replay.HasAnyStageInput()) {
        return false;
    }
    // A folder that already exists is the usual case and not a failure.
    if (::mkdir(kReplayFolder, 0755) != 0 && errno != EEXIST) {
        return false;
    }
    ReplayHeader header{};
    header.score.score = state.play.current.score;
    CopyUtf16Truncated(header.score.name, Utf16FieldText(state.config.name));
    StampLocalTime(header.score);
    header.mode = state.play.mode;
    header.level = state.play.level;
    header.exFlag = state.play.exFlag;
    // Stage index 6 is the ending, so the flag is set only when the game stands there at the
    // moment of saving.
    header.reachedEnding = state.play.current.stage == 6 ? 1 : 0;
    // The replay in memory takes the new header before the file is written and keeps it even if
    // Save fails.
    replay.header = header;
    return replay.Save(ReplaySlotPath(fileSlot));
}
