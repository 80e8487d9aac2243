#pragma once

#include <cstdint>
#include <vector>

enum class ReplayMode : std::uint32_t { None = 0, Play = 1, Record = 2 };

// The per-game-step replay work on the frame's input byte: recording appends
// it, playing replaces it with the recorded one.
class ReplayControler {
public:
    virtual ~ReplayControler() = default;
    virtual void Step(std::vector<std::uint8_t>& data, std::uint8_t& byte) = 0;

    std::int32_t index = 0;
};

// Appends the byte; the index is then the number of recorded bytes.
class ReplayRecorder final : public ReplayControler {
public:
    void Step(std::vector<std::uint8_t>& data, std::uint8_t& byte) override;
};

// Replaces the byte with the recorded one while any is left; past the end the
// live byte drives the game. The index moves on in every case.
class ReplayPlayer final : public ReplayControler {
public:
    void Step(std::vector<std::uint8_t>& data, std::uint8_t& byte) override;
};
