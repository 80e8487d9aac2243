/*
 * Expands the slot list into a table of class names indexed by SpawnSlotId, and holds the one
 * shared factory, which is filled on its first use.
 */
#include "stage/SpawnFactory.h"

namespace {

constexpr const char* kSlotClasses[] = {
#define CORVANE_SPAWN_SLOT_CLASS(slot, cls, args) #cls,
    CORVANE_SPAWN_SLOTS(CORVANE_SPAWN_SLOT_CLASS)
#undef CORVANE_SPAWN_SLOT_CLASS
};
static_assert(std::size(kSlotClasses) == kSpawnSlots);

}  // namespace

const char* SpawnSlotClass(SpawnSlotId slot) {
    const auto index = static_cast<std::size_t>(slot);
    // Count itself or a larger value gives "?".
    return index < kSpawnSlots ? kSlotClasses[index] : "?";
}

SpawnFactory& SpawnFactory::Global() {
    static SpawnFactory factory = [] {
        SpawnFactory filled;
        RegisterSpawnClasses(filled);
        return filled;
    }();
    return factory;
}
