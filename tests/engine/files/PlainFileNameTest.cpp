/*
 * Checks which names IsPlainFileName accepts, running one table through the UTF-16 form and, for
 * short ASCII names, through the narrow form as well.
 */
#include "engine/files/PlainFileName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlainFileName, AcceptsOnlyNamesThatStayInTheGameFolder) {
    struct Case {
        std::u16string name;
        bool plain;
    };
    // Length is part of the rule: 255 units pass and 256 do not. The name with an embedded NUL
    // needs its explicit length 3, or the string would end at "x".
    const Case cases[] = {
        {u"common.bmp", true},
        {u"stage1_mono.bmp", true},
        {u"voice.ogg", true},
        {u"ボス.ogg", true},
        {u".hidden", true},
        {u"", false},
        {u".", false},
        {u"..", false},
        {u"../save", false},
        {u"a..b", false},
        {u"sub/file.bmp", false},
        {u"sub\\file.bmp", false},
        {u"/etc/passwd", false},
        {u"C:file.bmp", false},
        {u"tab\tname", false},
        {std::u16string(u"x\0y", 3), false},
        {std::u16string(255, u'a'), true},
        {std::u16string(256, u'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << std::string(c.name.begin(), c.name.end());
        if (c.name.size() < 256) {
            const std::string narrow(c.name.begin(), c.name.end());
            bool ascii = true;
            // Copying units to chars gives the same text just for values below 0x80.
            for (char16_t u : c.name) ascii = ascii && u < 0x80;
            if (ascii) {
                EXPECT_EQ(IsPlainFileName(narrow), c.plain) << narrow;
            }
        }
    }
}

}  // namespace
