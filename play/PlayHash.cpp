/*
 * Reduces the state that steers play to one 64-bit number, so that two runs can be compared by it.
 * The current and next stage records go in as the bytes their own Write gives, then single fields
 * of the play state, then the objects of the task chain through their HashPlay. The order of the
 * calls is part of the result: moving one changes the hash even when the values are the same.
 */
#include "play/PlayHash.h"

#include <typeinfo>
#include <vector>

#include "engine/files/ByteStream.h"
#include "engine/core/PlayState.h"
#include "engine/core/TaskManager.h"
#include "play/GameObject.h"

void PlayHash::Class(const Task& task) { Text(typeid(task).name()); }

namespace {

void HashStartRecord(PlayHash& h, const StageStartRecord& record) {
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    record.Write(out);
    h.Bytes(bytes.data(), bytes.size());
}

}  // namespace

std::uint64_t HashPlayState(const PlayState& play, const TaskManager& tasks) {
    PlayHash h;
    HashStartRecord(h, play.current);
    HashStartRecord(h, play.next);
    h.U8(play.level);
    h.U8(play.mode);
    h.U8(play.exFlag);
    h.U8(play.pauseLock);
    h.U8(play.demo);
    h.U8(play.demoRotation);
    h.U32(play.stageScore);
    h.U32(play.stageFrames);
    h.F32(play.scrollTarget);
    h.F32(play.scroll);
    h.I16(play.rankGauge);
    h.I8(play.multiplier);
    for (std::uint8_t flag : play.scriptFlags) {
        h.U8(flag);
    }
    // The walk covers the chain from layer 0 up to the tail; tasks that are not game objects are
    // passed over.
    for (const Task* t = tasks.FirstTaskFrom(0); t != nullptr && t != tasks.Tail(); t = t->next) {
        if (const auto* object = dynamic_cast<const GameObject*>(t)) {
            object->HashPlay(h);
        }
    }
    return h.Value();
}
