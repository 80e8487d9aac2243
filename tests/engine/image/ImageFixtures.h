#pragma once

// Images, bitmap files and packs made by the tests themselves.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image/DIB4.h"
#include "support/TempDir.h"

namespace imagetest {

// A folder under the system's temporary folder, removed with its contents.
using TempFolder = ::TempDir;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// What a test bitmap file holds. Indexed depths (1, 4, 8) take index(x, y),
// the others colour(x, y).
struct BmpSpec {
    int width = 8;
    int height = 8;
    int bits = 4;
    bool topDown = false;
    std::uint32_t infoSize = 40;      // 40, or a longer header
    bool bitFields = false;           // 16 and 32 bits: write masks
    std::vector<Rgb> palette;         // written as is; biClrUsed = its size
    std::uint32_t clrUsed = 0xFFFFFFFF;  // overrides biClrUsed when set
    std::function<int(int, int)> index;
    std::function<Rgb(int, int)> colour;
};

std::vector<std::uint8_t> MakeBmp(const BmpSpec& spec);

// A 4-bit bitmap entry exactly as the game's packs hold them.
std::vector<std::uint8_t> MakePackBmp(const DIB4& image);

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

struct PackItem {
    std::u16string name;
    std::vector<std::uint8_t> data;
};
void WritePack(const std::string& path, const std::vector<PackItem>& items);

// A w x h image with random pixels (roughly a third of them 0) and a palette
// whose first entry's blue byte is tag, so tests can tell images apart.
DIB4 RandomImage(int w, int h, std::mt19937& rng, std::uint8_t tag = 0);

// An exact copy: pixels, header and palette.
DIB4 Clone(const DIB4& image);

// Every pixel of both images equal (and their sizes).
::testing::AssertionResult SamePixels(const DIB4& a, const DIB4& b);

}  // namespace imagetest
