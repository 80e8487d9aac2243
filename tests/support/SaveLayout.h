#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/PixelRect.h"
#include "support/TestFiles.h"

// Checks a "save" the game wrote on closing: the pack's five sections in
// their order and sizes, "CONFIG" right after the magic, and the window
// placement's normal rectangle the given client area.
inline void ExpectSaveLayout(const std::string& path, const PixelRect& client) {
    const testfiles::Bytes save = testfiles::ReadFile(path);
    ASSERT_EQ(save.size(), 56498u);
    const auto entries = testfiles::ListEntries(save);
    ASSERT_EQ(entries.size(), 5u);
    const std::pair<std::u16string, std::size_t> layout[] = {
        {u"CONFIG", 212}, {u"HISCORE", 5600}, {u"HISCORE_STAGE", 50400}, {u"PRACTICE_SETTINGS", 100}, {u"WINDOW", 44}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i].name, layout[i].first);
        EXPECT_EQ(entries[i].data.size(), layout[i].second);
    }
    EXPECT_EQ(entries[0].offset, 4u);
    EXPECT_EQ(entries[0].check, 222u);
    const testfiles::Bytes& w = entries[4].data;
    auto i32 = [&](std::size_t at) { return static_cast<std::int32_t>(testfiles::U32At(w, at)); };
    EXPECT_EQ(testfiles::U32At(w, 0), 44u);
    EXPECT_EQ(i32(28), client.x);
    EXPECT_EQ(i32(32), client.y);
    EXPECT_EQ(i32(36), client.x + client.width);
    EXPECT_EQ(i32(40), client.y + client.height);
}
