// A test harness, not part of the game: runs the game's frame loop on the
// headless platform for a number of frames from a game folder, with input
// from a file of bytes or named keys, and writes the last frame as PNG, a
// hash of the back buffer and the play state per frame, and the "save" the
// game would write on close. Run without arguments for the options.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "RunOptions.h"
#include "engine/core/MemoryPool.h"
#include "support/TempDir.h"

namespace {

// Outputs are named from where the harness was started; the run itself
// happens in the game folder.
void MakeAbsolute(std::string& path) {
    if (!path.empty()) {
        path = std::filesystem::absolute(path).string();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<headless::RunOptions> parsed = headless::ParseArguments(args, error);
    if (!parsed || args.empty()) {
        if (!error.empty()) {
            std::fprintf(stderr, "headless-run: %s\n", error.c_str());
        }
        std::fputs(headless::Usage(), stderr);
        return 2;
    }
    headless::RunOptions options = *parsed;
    for (std::string* path : {&options.pngPath, &options.hashPath, &options.savePath,
                              &options.framePngDir, &options.taskLogPath}) {
        MakeAbsolute(*path);
    }
    std::vector<std::uint8_t> input;
    if (!options.inputFile.empty()) {
        if (!std::filesystem::is_regular_file(options.inputFile)) {
            std::fprintf(stderr, "headless-run: cannot read %s\n", options.inputFile.c_str());
            return 1;
        }
        input = ReadFile(options.inputFile);
    }
    if (!options.framePngDir.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(options.framePngDir, ignored);
    }
    std::error_code changed;
    std::filesystem::current_path(options.dataDir, changed);
    if (changed) {
        std::fprintf(stderr, "headless-run: cannot enter %s: %s\n", options.dataDir.c_str(),
                     changed.message().c_str());
        return 1;
    }

    const headless::RunResult result = headless::RunGame(options, input);
    const double fps = result.updateDrawSeconds > 0.0 ? result.frames / result.updateDrawSeconds : 0.0;
    std::printf("frames %llu\nupdate_draw_seconds %.6f\nfps %.1f\nclosed %d\n",
                static_cast<unsigned long long>(result.frames), result.updateDrawSeconds, fps,
                result.closed ? 1 : 0);
    // What the task pool had to hold; its sentinels are in the units, not in the count.
    const auto bytes = [](std::uint32_t units) { return static_cast<unsigned long long>(units) * MemoryPool::kUnitBytes; };
    std::printf("peak_tasks %u\npeak_task_pool_units %u\npeak_task_pool_bytes %llu\ntask_pool_units %u\n",
                result.peakTasks, result.peakPoolUnits, bytes(result.peakPoolUnits), result.poolUnits);
    return result.outputsWritten ? 0 : 1;
}
