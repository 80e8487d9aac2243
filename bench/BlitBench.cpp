// The sprite copies and the screen fill, word-wise against the per-pixel
// reference kept for the tests: a batch of sprites of the common sizes drawn
// at mixed alignments onto the 160 x 144 screen, as a frame does. On a busy
// machine compare with
//   --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <random>

#include "engine/image/DIB4.h"
#include "engine/image/DIB4Draw.h"
#include "tests/engine/image/ReferenceDraw.h"

namespace {

using UnscaledCopy = bool (*)(const DIB4*, DIB4*, int, int, int, int, int, int);
using StretchedCopy = bool (*)(const DIB4*, DIB4*, int, int, int, int, int, int, int, int);

constexpr int kSprites = 32;  // per iteration

// The generator has a fixed seed, so for a given size the word-wise copy and its reference meet
// the same pixels and the same 32 placements, and their times can be compared directly.
struct Scene {
    DIB4 sheet;
    DIB4 screen;
    int x[kSprites], y[kSprites], srcX[kSprites], srcY[kSprites];

    explicit Scene(int size) {
        sheet.Create(256, 256);
        screen.Create(160, 144);
        std::mt19937 rng(1);
        // Colour 0 also turns up in the second draw: 8/24 of the pixels get it from the first, and
        // 1/16 of the other 16/24 from the second, 3/8 in all.
        for (int y0 = 0; y0 < 256; ++y0) {
            for (int x0 = 0; x0 < 256; ++x0) {
                // About a third transparent, like a sprite sheet.
                reference::PutPixel(sheet, x0, y0, static_cast<int>(rng() % 24) < 8 ? 0 : static_cast<int>(rng() % 16));
            }
        }
        for (int i = 0; i < kSprites; ++i) {
            // The modulus keeps each sprite whole inside both images, so no edge clipping enters
            // the timing. For size 64, x is 0 to 95 and y 0 to 79, so the last column drawn is at
            // most 158. The size must stay below 144, or the modulus for y becomes zero or wraps
            // round.
            x[i] = static_cast<int>(rng() % static_cast<unsigned>(160 - size));
            y[i] = static_cast<int>(rng() % static_cast<unsigned>(144 - size));
            srcX[i] = static_cast<int>(rng() % static_cast<unsigned>(256 - size));
            srcY[i] = static_cast<int>(rng() % static_cast<unsigned>(256 - size));
        }
    }
};

void Finish(benchmark::State& state, int size) {
    state.SetItemsProcessed(state.iterations() * kSprites);
    // The rate is sprites over elapsed time, and kInvert turns it over into time per sprite: one
    // batch of 32 in 800 ns gives 25 ns.
    state.counters["ns/sprite"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSprites,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(size) + "x" + std::to_string(size));
}

// The scene is built before the timed loop. The screen is not cleared between iterations, so each
// batch is drawn over the one before.
void BM_Copy(benchmark::State& state, UnscaledCopy copy) {
    const int size = static_cast<int>(state.range(0));
    Scene scene(size);
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            copy(&scene.sheet, &scene.screen, scene.x[i], scene.y[i], size, size, scene.srcX[i], scene.srcY[i]);
        }
        // Makes the compiler treat the screen's pixels as read here, so that it can't drop the
        // writes.
        benchmark::ClobberMemory();
    }
    Finish(state, size);
}

// A zoom to twice the size: the source is half the sprite each way.
void BM_Stretch(benchmark::State& state, StretchedCopy copy) {
    const int size = static_cast<int>(state.range(0));
    Scene scene(size);
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            // Source positions were drawn for the full size, so the half-size source also lies
            // inside the sheet.
            copy(&scene.sheet, &scene.screen, scene.x[i], scene.y[i], size, size, scene.srcX[i], scene.srcY[i],
                 size / 2, size / 2);
        }
        benchmark::ClobberMemory();
    }
    Finish(state, size);
}

// The mode is a template argument because the benchmark takes a plain function pointer with no
// place for one; each mode becomes a function of its own with the UnscaledCopy signature.
template <reference::Mode M>
bool ReferenceCopy(const DIB4* s, DIB4* d, int x, int y, int w, int h, int sx, int sy) {
    return reference::Copy(M, s, d, x, y, w, h, sx, sy);
}
template <reference::Mode M>
bool ReferenceStretch(const DIB4* s, DIB4* d, int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    return reference::Stretch(M, s, d, x, y, w, h, sx, sy, sw, sh);
}

// Starts with an arrow because it continues the registration expression before it; every size must
// suit the limits in Scene.
#define SPRITE_SIZES ->Arg(8)->Arg(16)->Arg(32)->Arg(64)

BENCHMARK_CAPTURE(BM_Copy, Blit_Word, &DIB4::Blit) SPRITE_SIZES;
BENCHMARK_CAPTURE(BM_Copy, Blit_Reference, &ReferenceCopy<reference::Mode::Blit>) SPRITE_SIZES;
BENCHMARK_CAPTURE(BM_Copy, Opaque_Word, &DIB4::BlitOpaque) SPRITE_SIZES;
BENCHMARK_CAPTURE(BM_Copy, Opaque_Reference, &ReferenceCopy<reference::Mode::Opaque>) SPRITE_SIZES;
BENCHMARK_CAPTURE(BM_Copy, Additive_Word, &DIB4::BlitAdditive) SPRITE_SIZES;
BENCHMARK_CAPTURE(BM_Copy, Additive_Reference, &ReferenceCopy<reference::Mode::Additive>) SPRITE_SIZES;
BENCHMARK_CAPTURE(BM_Stretch, Stretch_Word, &DIB4::StretchBlit) SPRITE_SIZES;
BENCHMARK_CAPTURE(BM_Stretch, Stretch_Reference, &ReferenceStretch<reference::Mode::Blit>) SPRITE_SIZES;

void BM_FillScreen(benchmark::State& state, bool (*fill)(DIB4*, int, int, int, int, std::uint8_t)) {
    DIB4 screen;
    screen.Create(160, 144);
    std::uint8_t colour = 0;
    for (auto _ : state) {
        fill(&screen, 0, 0, 160, 144, colour);
        // Steps through colours 0 to 15 and back to 0, so each fill writes a different value from
        // the last.
        colour = static_cast<std::uint8_t>((colour + 1) & 15);
        benchmark::ClobberMemory();
    }
    // Items here are pixels, 23,040 per fill, not sprites as in Finish.
    state.SetItemsProcessed(state.iterations() * 160 * 144);
}
bool ReferenceFill(DIB4* d, int x, int y, int w, int h, std::uint8_t c) { return reference::FillRect(d, x, y, w, h, c); }

BENCHMARK_CAPTURE(BM_FillScreen, Word, &DIB4::FillRect);
BENCHMARK_CAPTURE(BM_FillScreen, Reference, &ReferenceFill);

}  // namespace
