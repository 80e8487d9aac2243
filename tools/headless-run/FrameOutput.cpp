#include "FrameOutput.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/files/ByteStream.h"
#include "engine/image/DIB.h"
#include "engine/core/PlayState.h"
#include "engine/core/TaskManager.h"

namespace headless {

namespace {

constexpr std::uint64_t kFnvOffset = 0xCBF29CE484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ull;

std::uint64_t Fnv(std::uint64_t h, const std::uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        h = (h ^ bytes[i]) * kFnvPrime;
    }
    return h;
}

std::string ClassName(const Task& task) {
    const char* mangled = typeid(task).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

}  // namespace

std::uint64_t HashBackBuffer(const DIB& image) {
    std::uint64_t h = kFnvOffset;
    if (!image.HasPixels()) {
        return h;
    }
    for (int y = 0; y < image.Height(); ++y) {
        h = Fnv(h, reinterpret_cast<const std::uint8_t*>(image.Row(y)),
                static_cast<std::size_t>(image.Width()) * sizeof(std::uint32_t));
    }
    return h;
}

std::uint64_t HashPlayState(const PlayState& play) {
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    play.current.Write(out);
    play.next.Write(out);
    out.U8(play.level);
    out.U8(play.mode);
    out.U8(play.exFlag);
    out.U8(play.pauseLock);
    out.U8(play.replayPlayback);
    out.U8(play.demo);
    out.U8(play.demoRotation);
    out.U32(play.stageScore);
    out.U32(play.stageFrames);
    out.F32(play.scrollTarget);
    out.F32(play.scroll);
    out.F32(play.shakeX);
    out.F32(play.shakeY);
    out.I16(play.rankGauge);
    out.U8(static_cast<std::uint8_t>(play.multiplier));
    for (std::uint8_t flag : play.scriptFlags) {
        out.U8(flag);
    }
    return Fnv(kFnvOffset, bytes.data(), bytes.size());
}

std::string DescribeTasks(const TaskManager& tasks) {
    std::string text;
    for (Task* t = tasks.FirstTaskFrom(0); t != nullptr && t != tasks.Tail(); t = t->next) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(t->layer) + ':' + ClassName(*t);
        if (t->state == TaskState::Dead) {
            text += "(dead)";
        }
    }
    return text;
}

}  // namespace headless
