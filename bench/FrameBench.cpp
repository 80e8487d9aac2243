// Frames per second of the game's update + draw with no pacing, measured by
// the headless harness itself on the demo data: the boot (logo, sound
// loading, hand-over to the title), the title's moving background, and a
// stress scene of 1,000 tasks blitting 16 x 16 sprites on layers 2 to 14.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

struct Measured {
    double frames = 0.0;
    double seconds = 0.0;
};

// Runs the harness in a fresh copy of the demo data; nothing on failure.
Measured RunHarness(const std::string& args) {
    TempDir game;
    for (const char* name : {"data.pck", "music.pck"}) {
        std::filesystem::copy_file(std::filesystem::path(CORVANE_DEMO_DATA_DIR) / name, game.Path() / name);
    }
    const std::string command =
        "timeout 300 '" CORVANE_HEADLESS_RUN "' --data '" + game.Path().string() + "' " + args;
    Measured m;
    std::FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) {
        return m;
    }
    char line[256];
    while (std::fgets(line, sizeof line, out) != nullptr) {
        std::string text = line;
        if (text.rfind("frames ", 0) == 0) m.frames = std::strtod(text.c_str() + 7, nullptr);
        if (text.rfind("update_draw_seconds ", 0) == 0) m.seconds = std::strtod(text.c_str() + 20, nullptr);
    }
    ::pclose(out);
    return m;
}

void Scene(benchmark::State& state, const std::string& args) {
    double frames = 0.0, seconds = 0.0;
    for (auto _ : state) {
        const Measured m = RunHarness(args);
        if (m.frames == 0.0) {
            state.SkipWithError("the harness did not run");
            return;
        }
        state.SetIterationTime(m.seconds);
        frames += m.frames;
        seconds += m.seconds;
    }
    state.counters["frames_per_run"] = frames / static_cast<double>(state.iterations());
    state.counters["fps"] = seconds > 0.0 ? frames / seconds : 0.0;
}

void BM_BootFrames(benchmark::State& state) { Scene(state, "--frames 70"); }
BENCHMARK(BM_BootFrames)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The boot, then the title over most of the run.
void BM_BootThenTitleFrames(benchmark::State& state) { Scene(state, "--frames 3000"); }
BENCHMARK(BM_BootThenTitleFrames)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The title's moving background alone: title.bin in place of the title from
// the end of the boot, over 50 seconds of its ten-second loop.
void BM_TitleBackGroundFrames(benchmark::State& state) { Scene(state, "--script title.bin --frames 3000"); }
BENCHMARK(BM_TitleBackGroundFrames)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Stress1000Sprites(benchmark::State& state) { Scene(state, "--stress 1000 --frames 3000"); }
BENCHMARK(BM_Stress1000Sprites)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
