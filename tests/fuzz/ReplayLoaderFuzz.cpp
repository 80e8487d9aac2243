// Reads any bytes as a ".rpl" file the way the replay list, the load screen
// and the attract demo do, inflates every slot that loaded, and saves and
// reloads what was accepted.
#include <cstdint>
#include <vector>

#include "engine/core/GameState.h"
#include "engine/core/MemoryPool.h"
#include "engine/files/PackFile.h"
#include "frontend/ReplayFile.h"
#include "fuzz/FuzzInput.h"

namespace {

struct Loaded {
    std::vector<std::uint8_t> inputs[ReplayFile::kStageSlots];
};

Loaded InflateAll(const ReplayFile& replay, MemoryPool& scratch) {
    Loaded loaded;
    for (int s = 0; s < ReplayFile::kStageSlots; ++s) {
        if (replay.HasStageInput(s)) {
            FUZZ_CHECK(replay.LoadStageInput(s, scratch, loaded.inputs[s]));
            FUZZ_CHECK(loaded.inputs[s].size() == replay.blocks[s].rawSize);
        }
        FUZZ_CHECK(scratch.UsedUnits() == 0);
    }
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzInputFile file("replay");
    static FuzzInputFile copy("replay-copy");
    static MemoryPool scratch(GameState::kScratchPoolBytes);
    static ReplayFile replay;
    replay.Clear();
    FUZZ_CHECK(replay.pool.UsedUnits() == 0);

    PackFileReader reader;
    reader.Open(file.Write(data, size));
    HasCurrentReplayVersion(reader);
    ReplayHeader header{};
    if (ReadReplayHeader(reader, header)) {
        FUZZ_CHECK(header.mode < 5 && header.level < 4 && header.score.name[7] == u'\0');
    }
    if (!replay.Load(reader, scratch)) {
        for (int s = 0; s < ReplayFile::kStageSlots; ++s) FUZZ_CHECK(!replay.HasStageInput(s));
        return 0;
    }
    FUZZ_CHECK(replay.HasAnyStageInput());
    const Loaded first = InflateAll(replay, scratch);

    // What was accepted must survive a save and a load unchanged.
    FUZZ_CHECK(replay.Save(copy.Path()));
    static ReplayFile again;
    again.Clear();
    PackFileReader copyReader;
    FUZZ_CHECK(copyReader.Open(copy.Path()) && HasCurrentReplayVersion(copyReader));
    FUZZ_CHECK(again.Load(copyReader, scratch));
    const Loaded second = InflateAll(again, scratch);
    for (int s = 0; s < ReplayFile::kStageSlots; ++s) FUZZ_CHECK(first.inputs[s] == second.inputs[s]);
    return 0;
}
