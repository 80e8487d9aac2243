/*
 * Builds background fixtures whose result can be predicted and compared: a painted cell image, a
 * view in a known state, objects placed by arithmetic on their index, and a hash of the finished
 * screen. The same n gives the same objects, so two runs can be compared by hash alone.
 */
#include "support/play/BackGroundScene.h"

#include "engine/image/DIB4.h"
#include "stage/BackGroundView.h"

namespace backscene {

void PaintCellImage(DIB4& image) {
    image.Create(kImageWidth, kImageHeight);
    for (int c = 0; c < DIB4::kColours; ++c) {
        // Blue climbs by 17 per entry and never wraps, which alone keeps the 16 colours distinct.
        // Entry 3 is blue 51, green 216 and red 291 & 0xFF = 35.
        image.palette[c][kBlue] = static_cast<std::uint8_t>(c * 17);
        image.palette[c][kGreen] = static_cast<std::uint8_t>(255 - c * 13);
        image.palette[c][kRed] = static_cast<std::uint8_t>((c * 97) & 0xFF);
        image.palette[c][kReserved] = 0;
    }
    for (int row = 0; row < kStripY / kCell; ++row) {
        for (int column = 0; column < kImageWidth / kCell; ++column) {
            DIB4::FillRect(&image, column * kCell, row * kCell, kCell, kCell, CellColour(column, row));
        }
    }
    DIB4::FillRect(&image, 0, kStripY, kImageWidth, kImageHeight - kStripY, kStripColour);
    // The strip fill above also covers this cell, so the checker has to be painted after it.
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            DIB4::SetPixel(&image, kCheckerX + x, kCheckerY + y, ((x + y) & 1) != 0 ? kCheckerInk : 0);
        }
    }
}

void ResetView(BackGroundView& view) {
    view.ClearObjects();
    view.scroll[0] = view.scroll[1] = view.scroll[2] = 0.0f;
    view.camera = Camera3D(160.0f, 144.0f);
    view.flare = {};
    view.SetCellAnimation(1, 1, 1);
}

BackGroundObject Object(std::int32_t kind, float x, float y, float z, int column, int row, std::int32_t life) {
    return {.kind = kind,
            .x = x,
            .y = y,
            .z = z,
            .srcX = column * kCell,
            .srcY = row * kCell,
            .width = kCell,
            .height = kCell,
            .life = life};
}

void AddMixedObjects(BackGroundView& view, int n) {
    for (int i = 0; i < n; ++i) {
        // Depth runs from 0.5 to 5.0, and x and z are scaled by it, so x / depth stays within -80
        // to 80 and z / depth within -72 to 72. For i = 10 the depth is 1.75 and x is 49 * 1.75 =
        // 85.75.
        const float depth = 0.5f + static_cast<float>(i % 37) * 0.125f;
        const float x = static_cast<float>((i * 29) % 161 - 80) * depth;
        const float z = static_cast<float>((i * 53) % 145 - 72) * depth;
        view.AddObject(Object(i % 14, x, depth, z, i % 16, (i / 16) % 18, 1000000));
    }
}

std::uint64_t HashScreen(const DIB4& screen) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (int y = 0; y < screen.Height(); ++y) {
        const std::uint8_t* row = screen.Row(y);
        for (int i = 0; i < screen.Stride(); ++i) {
            h = (h ^ row[i]) * 0x100000001B3ull;
        }
    }
    return h;
}

}  // namespace backscene
