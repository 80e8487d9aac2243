#pragma once

// The background on the play scene: the view reset, the cell image of
// support/play/BackGroundScene as the background image, the view's updater
// at the front of layer 1, the sideways scroll at its middle (16), and
// scripts run through the dispatcher from a real pack. Frames are stepped
// through GameState::UpdateFrame; DrawBackGround runs the first draw pass
// alone, so the 4-bit screen can be read.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "play/PlaySceneFixture.h"
#include "stage/BackGroundUpdater.h"
#include "stage/BackGroundView.h"
#include "stage/StageControlUpdater.h"
#include "stage/StageScriptWriter.h"
#include "support/TempPack.h"
#include "support/play/BackGroundScene.h"

class BackGroundFixture : public PlaySceneFixture {
public:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        backscene::PaintCellImage(gs.backImage);
        ResetBackGround();
    }

    // The empty scene of the play fixture with the view as the game starts
    // it and its updater.
    void ResetBackGround() {
        ResetScene();
        backscene::ResetView(view());
        SetScroll(16.0f);
        gs.config.battleReport[0] = 0;
        updater = tasks().CreateFront<BackGroundUpdater>(BackGroundUpdater::kLayer);
    }
    void TearDown() override { gs.stageControl.Clear(); }

    // The sideways scroll, held there by its target.
    void SetScroll(float scroll) { play().scroll = play().scrollTarget = scroll; }

    // Loads the script and puts its runner at the front of layer 0; the next
    // frame runs script frame 0.
    void RunScript(const StageScriptWriter& script) {
        LoadScript(script);
        if (FindTaskOfClass<StageControlUpdater>(tasks()) == nullptr) {
            tasks().CreateFront<StageControlUpdater>(StageControlUpdater::kLayer);
        }
    }
    // The dispatcher alone on script frame 0, outside a frame: what the
    // events did before any task or the view has moved.
    void Dispatch(const StageScriptWriter& script) {
        LoadScript(script);
        gs.stageControl.RunEvents(&tasks());
    }
    void LoadScript(const StageScriptWriter& script) {
        pack.Add(u"test.bin", script.Bytes());
        ASSERT_TRUE(pack.Open(reader));
        ASSERT_TRUE(gs.stageControl.LoadEvents(&reader, u"test.bin"));
    }

    // The first draw pass: the screen cleared, layer 1 drawn into it.
    void DrawBackGround() {
        DIB4::FillRect(&gs.screen, 0, 0, gs.screen.Width(), gs.screen.Height(), 0);
        tasks().DrawRange(TaskLayer::BackGround, TaskLayer::BackGround);
    }

    std::uint8_t Pixel(int x, int y) const {
        const std::uint8_t two = gs.screen.Row(y)[x / 2];
        return (x & 1) != 0 ? (two & 15) : (two >> 4);
    }
    // How many pixels of the rectangle have the colour.
    int CountIn(int x0, int y0, int w, int h, std::uint8_t colour) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                n += Pixel(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }
    int CountOnScreen(std::uint8_t colour) const { return CountIn(0, 0, gs.screen.Width(), gs.screen.Height(), colour); }
    // The smallest rectangle holding every pixel that is not 0, as
    // "x0..x1 x y0..y1"; "none" for a blank screen.
    std::string InkedBox() const {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (int y = 0; y < gs.screen.Height(); ++y) {
            for (int x = 0; x < gs.screen.Width(); ++x) {
                if (Pixel(x, y) != 0) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0) {
            return "none";
        }
        return std::to_string(x0) + ".." + std::to_string(x1) + " x " + std::to_string(y0) + ".." + std::to_string(y1);
    }

    // The first task of class T in the layer, or null.
    template <class T>
    T* First(int layer = TaskLayer::BackGround) {
        for (Task* t = tasks().FirstInLayer(layer); t != nullptr && t->layer == layer; t = t->next) {
            if (T* found = dynamic_cast<T*>(t)) {
                return found;
            }
        }
        return nullptr;
    }

    BackGroundView& view() { return gs.backGround; }

    BackGroundUpdater* updater = nullptr;
    TempPack pack;
    PackFileReader reader;
};
