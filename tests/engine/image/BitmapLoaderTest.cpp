/*
 * Checks how a bitmap name and an image type lead to one of four candidates: a suffixed variant or
 * the plain name, in the pack or as a loose file. The candidates carry different tags in the blue
 * byte of palette entry 0, so the tag left in the target after a load tells which source won. The
 * fixture keeps the pack and the loose files in one temporary folder, and its pack records the
 * names looked up, which shows the order of the search. The last test takes pack and image type
 * from the shared GameState instead.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/image/ImageFixtures.h"
#include "engine/image/ReferenceDraw.h"
#include "engine/image/BitmapLoader.h"
#include "engine/image/DIB4.h"
#include "engine/core/GameState.h"
#include "engine/files/PackFile.h"

namespace {

using imagetest::BmpSpec;
using imagetest::MakeBmp;
using imagetest::MakePackBmp;
using imagetest::PackItem;
using imagetest::RandomImage;
using imagetest::Rgb;
using imagetest::TempFolder;

// Cuts each 16-bit unit down to one char, which keeps ASCII names readable; other names come out
// garbled, so no expectation here compares those.
std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

TEST(ImageVariantName, SuffixBeforeTheExtensionOfTheFileName) {
    struct Case {
        std::u16string name;
        int type;
        std::u16string variant;
    };
    // Types 1, 2 and 3 add a suffix; 0, 4 and 255 add none. The directory is dropped whether it
    // ends in a slash, a backslash or a drive's colon. Only the last dot of the file name counts:
    // a.b.bmp with type 3 gives a.b_gb.bmp, while the dot in dir.v2/file starts no extension.
    const Case cases[] = {
        {u"common.bmp", 1, u"common_mono.bmp"}, {u"common.bmp", 0, u"common.bmp"},
        {u"title.bmp", 2, u"title_hc.bmp"},     {u"title.bmp", 3, u"title_gb.bmp"},
        {u"title.bmp", 4, u"title.bmp"},        {u"title.bmp", 255, u"title.bmp"},
        {u"images/a.bmp", 0, u"a.bmp"},         {u"images\\a.bmp", 1, u"a_mono.bmp"},
        {u"noext", 2, u"noext_hc"},             {u"dir.v2/file", 1, u"file_mono"},
        {u"a.b.bmp", 3, u"a.b_gb.bmp"},         {u"C:x.bmp", 1, u"x_mono.bmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Narrow(ImageVariantName(c.name, static_cast<std::uint8_t>(c.type))), Narrow(c.variant))
            << Narrow(c.name) << " type " << c.type;
    }
}

// A pack that remembers what it was asked for.
class RecordingPack : public PackFileReader {
public:
    using PackFileReader::Find;
    bool Find(std::u16string_view name) override {
        asked.push_back(Narrow(name));
        return PackFileReader::Find(name);
    }
    std::vector<std::string> asked;
};

class VariantLoad : public testing::Test {
protected:
    // A 4-bit image tagged in its palette, for the pack and as a loose file.
    std::vector<std::uint8_t> PackImage(std::uint8_t tag) { return MakePackBmp(RandomImage(8, 4, rng_, tag)); }
    std::vector<std::uint8_t> LooseImage(std::uint8_t tag) {
        BmpSpec spec;
        spec.bits = 4;
        spec.palette.assign(16, Rgb{});
        spec.palette[0].b = tag;
        spec.index = [](int x, int y) { return (x + y) % 16; };
        return MakeBmp(spec);
    }
    void Loose(const std::string& name, std::uint8_t tag) {
        imagetest::WriteFile(folder_.File(name), LooseImage(tag));
    }
    // The pack is closed before its file is written anew, and the record is emptied last, so that
    // asked holds only lookups made after the pack was opened.
    void OpenPack(const std::vector<PackItem>& items) {
        pack_.Close();
        imagetest::WritePack(folder_.File("data.pck"), items);
        ASSERT_TRUE(pack_.Open(folder_.File("data.pck")));
        pack_.asked.clear();
    }
    // The tag of whatever the target holds after the load, or -1 on failure.
    int Load(const char16_t* name, std::uint8_t type) {
        if (!LoadBitmapVariants(&pack_, type, folder_.Path(), name, &target_)) return -1;
        return target_.palette[0][kBlue];
    }

    TempFolder folder_;
    RecordingPack pack_;
    DIB4 target_;
    std::mt19937 rng_{9};
};

TEST_F(VariantLoad, FourSourcesInOrder) {
    // 1: variant in the pack, 2: variant loose, 3: name in the pack, 4: name loose.
    struct Case {
        const char* present;
        int winner;
    };
    // Each digit names a source that exists. With "23" the loose variant beats the plain name in
    // the pack, so both places are searched for the variant before the plain name gets its turn.
    const Case cases[] = {{"1234", 1}, {"234", 2}, {"34", 3}, {"4", 4}, {"13", 1},
                          {"24", 2},   {"23", 2},  {"14", 1}, {"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.present);
        const std::string has = c.present;
        std::vector<PackItem> items = {{u"other.bmp", PackImage(99)}};
        if (has.find('1') != std::string::npos) items.push_back({u"title_hc.bmp", PackImage(1)});
        if (has.find('3') != std::string::npos) items.push_back({u"title.bmp", PackImage(3)});
        OpenPack(items);
        // The folder outlives the cases, so loose files of the previous case must go or they could
        // win in this one.
        std::filesystem::remove(folder_.File("title_hc.bmp"));
        std::filesystem::remove(folder_.File("title.bmp"));
        if (has.find('2') != std::string::npos) Loose("title_hc.bmp", 2);
        if (has.find('4') != std::string::npos) Loose("title.bmp", 4);
        target_ = RandomImage(3, 3, rng_, 42);
        EXPECT_EQ(Load(u"title.bmp", 2), c.winner);
        if (c.winner < 0) {
            EXPECT_EQ(target_.Width(), 3) << "a failed load keeps the previous image";
            EXPECT_EQ(target_.palette[0][kBlue], 42);
        }
    }
}

TEST_F(VariantLoad, ImageTypeTwoFallsBackToThePlainNameInThePack) {
    OpenPack({{u"title.bmp", PackImage(3)}});
    EXPECT_EQ(Load(u"title.bmp", 2), 3);
    EXPECT_EQ(pack_.asked, (std::vector<std::string>{"title_hc.bmp", "title.bmp"}));
}

TEST_F(VariantLoad, ADirectoryInTheNameReachesOnlyThePack) {
    // The file really exists under images, so the failure below comes from the directory in the
    // name and not from a missing file.
    std::filesystem::create_directory(folder_.File("images"));
    Loose("images/a.bmp", 4);
    OpenPack({});
    EXPECT_EQ(Load(u"images/a.bmp", 0), -1) << "a name with a directory opens no loose file";
    EXPECT_EQ(pack_.asked, (std::vector<std::string>{"a.bmp", "images/a.bmp"}));
    Loose("a.bmp", 2);
    EXPECT_EQ(Load(u"images/a.bmp", 0), 2);
    OpenPack({{u"images/a.bmp", PackImage(3)}});
    EXPECT_EQ(Load(u"images/a.bmp", 0), 2) << "the loose variant a.bmp comes before the pack's images/a.bmp";
    EXPECT_EQ(Load(u"images/a.bmp", 1), 3) << "a_mono.bmp is nowhere; the pack has images/a.bmp";
}

TEST_F(VariantLoad, DeeperPackEntriesGiveWayToLooseFiles) {
    // The pack holds the same file the folder does; only the loose one is
    // read, and converted to 4 bits.
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        BmpSpec spec;
        spec.bits = bits;
        if (bits == 8) {
            spec.palette = {Rgb{0, 0, 0}, Rgb{0, 0, 255}};
            spec.index = [](int x, int) { return x % 2; };
        } else {
            spec.colour = [](int x, int) { return x % 2 != 0 ? Rgb{0, 0, 255} : Rgb{}; };
        }
        const std::vector<std::uint8_t> bytes = MakeBmp(spec);
        OpenPack({{u"enemy.bmp", bytes}});
        target_ = RandomImage(3, 3, rng_, 42);
        // The entry is in the pack but is not 4 bits deep, so loading straight from the pack
        // fails; the success below must then come from the loose file.
        EXPECT_FALSE(target_.LoadFromPack(&pack_, u"enemy.bmp"));
        imagetest::WriteFile(folder_.File("enemy.bmp"), bytes);
        ASSERT_TRUE(LoadBitmapVariants(&pack_, 0, folder_.Path(), u"enemy.bmp", &target_));
        EXPECT_EQ(target_.Header().biBitCount, 4);
        // The index is looked up through the palette because the two depths end in different ones:
        // the 8-bit file keeps its own two colours, the 24-bit file gets the standard ones.
        const int blue = reference::GetPixel(target_, 1, 0);
        EXPECT_EQ(target_.palette[blue][kBlue], 255);
        EXPECT_EQ(target_.palette[reference::GetPixel(target_, 0, 0)][kBlue], 0);
    }
}

TEST_F(VariantLoad, OnlyPlainNamesOpenLooseFiles) {
    const TempFolder inner;
    const std::string outside = std::filesystem::path(folder_.Path()).filename().string();
    Loose("x.bmp", 5);
    // From a folder next to it, "../<folder>/x.bmp" would reach the file.
    const std::u16string escape = u"../" + std::u16string(outside.begin(), outside.end()) + u"/x.bmp";
    // Without this check a mistyped path would be refused just as well, and the next line would
    // prove nothing.
    ASSERT_TRUE(std::filesystem::exists(inner.Path() / Narrow(escape)));
    EXPECT_FALSE(LoadLooseBitmap(inner.Path(), escape, &target_));
    EXPECT_FALSE(LoadLooseBitmap(folder_.Path(), u"..", &target_));
    EXPECT_FALSE(LoadLooseBitmap(folder_.Path(), u"", &target_));
    EXPECT_TRUE(LoadLooseBitmap(folder_.Path(), u"x.bmp", &target_));
    EXPECT_FALSE(LoadBitmapVariants(&pack_, 0, folder_.Path(), nullptr, &target_));
}

TEST_F(VariantLoad, NonAsciiNamesReachTheirFiles) {
    // The file is written under a narrow name and asked for in UTF-16, so the loader has to
    // convert the name, not just cut its units down to bytes.
    Loose("ボス.bmp", 6);
    OpenPack({});
    EXPECT_EQ(Load(u"ボス.bmp", 0), 6);
}

TEST(LoadBitmapForImageType, UsesTheGamesPackImageTypeAndFolder) {
    TempFolder folder;
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
    std::mt19937 rng(4);
    imagetest::WritePack("data.pck", {{u"common_mono.bmp", MakePackBmp(RandomImage(16, 16, rng, 11))},
                                      {u"common.bmp", MakePackBmp(RandomImage(16, 16, rng, 12))}});
    GameState& game = GameState::Instance();
    ASSERT_TRUE(game.dataPack.Open("data.pck"));
    game.config.imageType = 1;
    EXPECT_TRUE(LoadBitmapForImageType(u"common.bmp", &game.commonSheet));
    EXPECT_EQ(game.commonSheet.palette[0][kBlue], 11);
    // The pack stays open and only the type changes, so the second load shows that the type is
    // read at each call: tag 11 from common_mono.bmp, then 12 from common.bmp.
    game.config.imageType = 0;
    EXPECT_TRUE(LoadBitmapForImageType(u"common.bmp", &game.commonSheet));
    EXPECT_EQ(game.commonSheet.palette[0][kBlue], 12);
    EXPECT_FALSE(LoadBitmapForImageType(u"title.bmp", &game.backImage));
    EXPECT_FALSE(game.backImage.HasPixels());
    // GameState is one shared instance, so the pack is closed and the old working directory
    // restored before later tests run.
    game.dataPack.Close();
    ASSERT_EQ(::chdir(previous), 0);
}

}  // namespace
