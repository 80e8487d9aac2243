#pragma once

// The spawn events with a recording double in every slot of the factory:
// scripts written with StageScriptWriter run through the dispatcher in the
// update pass, beside one older task on each of layers 2, 5 and 13.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "StageScriptFixture.h"
#include "play/EnemyBase.h"
#include "stage/SpawnEvents.h"
#include "support/play/SpawnDoubles.h"

// p0..p7 of the spawn events of the tests. No two agree in any reading: as
// f32 each lies near 100 (on the field), as i32 each is a large number, and
// their low bytes are 0xA0 + k, none of them 0 or 1. So the log shows which
// parameter reached which argument, and whether it was read as f32 ("f2"),
// i32 ("i2") or low byte ("b2").
constexpr std::uint32_t SpawnParamBits(int k) {
    return 0x42C80000u + (static_cast<std::uint32_t>(k) << 12) + 0xA0u + static_cast<std::uint32_t>(k);
}

// Stands in the layers before the spawns; it is neither a branch nor a
// carrier.
class OlderTask final : public Task {
public:
    void Update() override {}
    void Draw() override {}
};

class SpawnFixture : public StageScriptFixture {
public:
    static constexpr int kLayersWatched[] = {TaskLayer::Enemy, TaskLayer::Effect, TaskLayer::Marker};

    void SetUp() override {
        StageScriptFixture::SetUp();
        // The probe of the script fixture took id 0 over.
        RegisterSpawnEvents(StageEventTable::Global());
        SpawnDoubles::Install(SpawnFactory::Global());
        ResetScene();
    }

    // No task but the older ones; Normal difficulty, no script flags, serial
    // ids from 0, an empty log.
    void ResetScene() {
        tasks().KillAll();
        tasks().UpdateAll();
        play().Reset();
        play().level = 1;
        EnemySerialCounter = 0;
        SpawnDoubles::Reset();
        for (int layer : kLayersWatched) {
            tasks().CreateBack<OlderTask>(layer);
        }
    }

    // A spawn record with every parameter at its test pattern.
    static StageEvent& AddSpawn(StageScriptWriter& script, std::int32_t frame, std::int32_t id) {
        StageEvent& event = script.Add(frame, id);
        for (int k = 0; k < 8; ++k) {
            event.SetI32(k, static_cast<std::int32_t>(SpawnParamBits(k)));
        }
        return event;
    }

    // Runs the script's first frames, one per update pass.
    void Run(const StageScriptWriter& script, int frames = 1) {
        ASSERT_TRUE(Load(script));
        StartRunner();
        Step(frames);
    }

    // An argument in the notation of the patterns above; anything else as
    // its value ("180", "1"), an object as "#serial".
    static std::string Render(const SpawnArg& arg) {
        for (int k = 0; k < 8; ++k) {
            const std::uint32_t bits = SpawnParamBits(k);
            if (arg.kind != SpawnArg::Kind::Object && arg.bits == bits) {
                return (arg.kind == SpawnArg::Kind::F32 ? "f" : "i") + std::to_string(k);
            }
            if (arg.kind != SpawnArg::Kind::Object && arg.bits == (bits & 0xFF)) {
                return "b" + std::to_string(k);
            }
        }
        char text[32];
        switch (arg.kind) {
            case SpawnArg::Kind::F32:
                std::snprintf(text, sizeof text, "%g", static_cast<double>(std::bit_cast<float>(arg.bits)));
                return text;
            case SpawnArg::Kind::I32:
                return std::to_string(static_cast<std::int32_t>(arg.bits));
            case SpawnArg::Kind::U8:
                return std::to_string(arg.bits);
            case SpawnArg::Kind::Object:
                return "#" + std::to_string(arg.bits);
        }
        return "?";
    }

    // "Class#serial(arguments)", or "Class(arguments)" for a plain task.
    static std::string Render(const SpawnRecord& record) {
        std::string text = SpawnSlotClass(record.slot);
        if (record.serialId >= 0) {
            text += "#" + std::to_string(record.serialId);
        }
        text += "(";
        for (std::size_t i = 0; i < record.args.size(); ++i) {
            text += (i == 0 ? "" : " ") + Render(record.args[i]);
        }
        return text + ")";
    }

    static std::vector<std::string> RenderedLog() {
        std::vector<std::string> out;
        for (const SpawnRecord& record : SpawnDoubles::Log()) {
            out.push_back(Render(record));
        }
        return out;
    }

    static std::string Layer(int layer) { return LayerContents(tasks(), layer, "older"); }
};
