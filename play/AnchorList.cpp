#include "play/AnchorList.h"

#include "play/PlayerBase.h"

void AnchorList::Clear() {
    for (AnchorEntry& e : entries) {
        e = AnchorEntry{AnchorEntry::kFree, 0.0f, 0.0f, 0};
    }
}

std::int32_t AnchorList::IndexOf(std::int32_t serialId) const {
    for (int i = 0; i < kEntries; ++i) {
        if (entries[i].serialId == serialId) {
            return i;
        }
    }
    return -1;
}

std::int32_t AnchorList::Add(std::int32_t serialId, float x, float y, std::int32_t weapon) {
    if (const std::int32_t present = IndexOf(serialId); present >= 0) {
        return present;
    }
    const std::int32_t free = IndexOf(AnchorEntry::kFree);
    if (free >= 0) {
        entries[free] = AnchorEntry{serialId, x, y, weapon};
    }
    return free;
}

void AnchorList::Remove(std::int32_t serialId) {
    const std::int32_t at = IndexOf(serialId);
    if (at < 0) {
        return;
    }
    for (int i = at; i + 1 < kEntries; ++i) {
        entries[i] = entries[i + 1];
    }
    entries[kEntries - 1] = AnchorEntry{AnchorEntry::kFree, 0.0f, 0.0f, 0};
}

void AnchorList::Rotate() {
    if (Empty()) {
        return;
    }
    const AnchorEntry first = entries[0];
    Remove(first.serialId);
    Add(first.serialId, first.x, first.y, first.weapon);
}

std::int32_t AnchorList::LastIndex() const {
    int used = 0;
    while (used < kEntries && entries[used].serialId != AnchorEntry::kFree) {
        ++used;
    }
    return used - 1;
}

bool AnchorList::IsLast(const PlayerBase* ship, std::int32_t serialId) {
    if (ship == nullptr) {
        return false;
    }
    const std::int32_t last = ship->anchors.LastIndex();
    return last >= 0 && ship->anchors.entries[last].serialId == serialId;
}
