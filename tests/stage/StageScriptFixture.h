#pragma once

// Runs scripts the way the game does: written as records into a real pack,
// loaded into GameState's StageControl and stepped by a StageControlUpdater
// inside GameState's update pass.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameState.h"
#include "stage/StageControl.h"
#include "stage/StageControlUpdater.h"
#include "stage/StageEventTable.h"
#include "stage/StageScriptWriter.h"
#include "support/TempPack.h"

// What the probe event saw each time it ran.
struct ProbeHit {
    int pass;            // the game frame (update pass) it ran in, from 1
    std::int32_t frame;  // the script frame of its record
    std::int32_t tag;    // its p0, to tell probes apart
    bool operator==(const ProbeHit&) const = default;
};

class StageScriptFixture : public ::testing::Test {
public:
    // A spawn id taken over by the probe: it logs and creates nothing.
    static constexpr std::int32_t kProbe = 0;

    static std::vector<ProbeHit>& Hits() {
        static std::vector<ProbeHit> hits;
        return hits;
    }
    static int& Pass() {
        static int pass = 0;
        return pass;
    }

    void SetUp() override {
        Hits().clear();
        Pass() = 0;
        StageEventTable::Global().Set(kProbe, [](const StageEvent& event, StageEventContext&) {
            Hits().push_back({Pass(), event.frame, event.I32(0)});
        });
    }

    // Adds a probe record tagged `tag` to a script.
    static void AddProbe(StageScriptWriter& script, std::int32_t frame, std::int32_t tag) {
        script.Add(frame, kProbe).SetI32(0, tag);
    }

    // Writes every script given so far into the pack (re-written each time)
    // and loads the named one.
    bool Load(const StageScriptWriter& script, const std::u16string& name = u"test.bin") {
        return LoadBytes(script.Bytes(), name);
    }
    bool LoadBytes(std::vector<std::uint8_t> bytes, const std::u16string& name = u"test.bin") {
        pack.Add(name, std::move(bytes));
        if (!pack.Open(reader)) {
            ADD_FAILURE() << "cannot write the test pack";
            return false;
        }
        return control().LoadEvents(&reader, name);
    }

    // The script runner on layer 0, created when there is none.
    StageControlUpdater* StartRunner() {
        if (StageControlUpdater* running = FindTaskOfClass<StageControlUpdater>(tasks())) {
            return running;
        }
        return tasks().CreateBack<StageControlUpdater>(StageControlUpdater::kLayer);
    }

    // One game frame's update pass.
    void Step(int passes = 1) {
        for (int i = 0; i < passes; ++i) {
            ++Pass();
            tasks().UpdateAll();
        }
    }

    // The script frame each of the next passes runs.
    std::vector<std::int32_t> FramesRun(int passes) {
        std::vector<std::int32_t> frames;
        for (int i = 0; i < passes; ++i) {
            frames.push_back(control().currentFrame);
            Step();
        }
        return frames;
    }

    static StageControl& control() { return GameState::Instance().stageControl; }
    static TaskManager& tasks() { return GameState::Instance().tasks; }
    static PlayState& play() { return GameState::Instance().play; }

    TempPack pack;
    PackFileReader reader;
};
