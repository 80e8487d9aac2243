/*
 * Drops files on CopyDroppedReplays in a temporary folder and checks what arrives and which
 * message boxes were asked for; IsReplayFileName is tested on bare names. The fixture writes
 * sources under desktop, the call copies them to game/replay, and the tests read the copies back.
 * Answers are queued in the dialogs object before the call that needs them. Its list of shown
 * boxes grows over the calls of a test, so the expected counts are running totals. Failures are
 * observed only through those boxes and the files left behind.
 */
#include "engine/app/CopyDroppedReplays.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessServices.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

class DroppedReplays : public ::testing::Test {
protected:
    // Creates the desktop folder on demand and returns the full path, the form in which
    // CopyDroppedReplays takes a dropped file. The replay folder is left alone, so a test can
    // start without it.
    std::string Source(const std::string& name, const std::string& content) {
        const std::filesystem::path p = dir.Path() / "desktop" / name;
        std::filesystem::create_directories(p.parent_path());
        EXPECT_TRUE(WriteFile(p.string(), std::vector<std::uint8_t>(content.begin(), content.end())));
        return p.string();
    }
    std::filesystem::path Replay(const std::string& name) const { return folder / name; }

    // Must stay declared before folder, whose initializer uses it; members are initialized in the
    // order of declaration.
    TempDir dir;
    // Only a path: nothing is created here, and tests that need the folder make it themselves.
    std::filesystem::path folder = dir.Path() / "game" / "replay";
    HeadlessDialogs dialogs;
};

TEST_F(DroppedReplays, OnlyRplFilesInAnyCaseAreCopiedAndTheFolderIsMadeWhenMissing) {
    const std::vector<std::string> files = {
        Source("a.rpl", "A"), Source("B.RPL", "B"), Source("c.Rpl", "C"), Source("d.rpl.txt", "D"),
        Source("e.txt", "E"), Source("frpl", "F"), Source(".rpl", "G"),
    };
    // Makes sure the copy itself has to create the folder, including its parent "game".
    ASSERT_FALSE(std::filesystem::exists(folder));
    CopyDroppedReplays(files, folder, dialogs);
    EXPECT_EQ(ReadText(Replay("a.rpl")), "A");
    EXPECT_EQ(ReadText(Replay("B.RPL")), "B");
    EXPECT_EQ(ReadText(Replay("c.Rpl")), "C");
    EXPECT_EQ(ReadText(Replay(".rpl")), "G");
    EXPECT_FALSE(std::filesystem::exists(Replay("d.rpl.txt")));
    EXPECT_FALSE(std::filesystem::exists(Replay("e.txt")));
    EXPECT_FALSE(std::filesystem::exists(Replay("frpl")));
    EXPECT_TRUE(dialogs.Shown().empty()) << "nothing to ask";
    int entries = 0;
    // Walks every entry, so a stray temporary file would raise the count above the four replays
    // a.rpl, B.RPL, c.Rpl and .rpl.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 4) << "no temporary file left";
}

TEST_F(DroppedReplays, AnExistingReplayIsReplacedOnlyAfterAYes) {
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteFile(Replay("replay01.rpl").string(), {'o', 'l', 'd'}));
    const std::string dropped = Source("replay01.rpl", "new");

    // One answer serves one box. It is used up by the next call, which leaves the call after that
    // without any.
    dialogs.Answer(MessageAnswer::No);
    CopyDroppedReplays({dropped}, folder, dialogs);
    EXPECT_EQ(ReadText(Replay("replay01.rpl")), "old");
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    const MessageBoxRequest& ask = dialogs.Shown()[0];
    EXPECT_EQ(ask.text, "上書きしますか？");
    // The caption is the bare file name, so that with several dropped files the user can tell
    // which one is meant.
    EXPECT_EQ(ask.caption, "replay01.rpl");
    EXPECT_EQ(ask.buttons, MessageButtons::YesNo);
    EXPECT_EQ(ask.icon, MessageIcon::Question);
    EXPECT_TRUE(ask.ownedByWindow);

    // Without an answer (a box nobody could see) nothing is overwritten.
    CopyDroppedReplays({dropped}, folder, dialogs);
    EXPECT_EQ(ReadText(Replay("replay01.rpl")), "old");

    dialogs.Answer(MessageAnswer::Yes);
    CopyDroppedReplays({dropped}, folder, dialogs);
    EXPECT_EQ(ReadText(Replay("replay01.rpl")), "new");
    // Three calls with one question each; neither a refusal nor a successful copy adds a box.
    EXPECT_EQ(dialogs.Shown().size(), 3u);
}

TEST_F(DroppedReplays, AFailedCopySaysSoAndKeepsTheReplayItWasToReplace) {
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteFile(Replay("gone.rpl").string(), {'o', 'l', 'd'}));
    // The Yes goes to the question about gone.rpl, which already exists in the replay folder.
    // folder.rpl has no counterpart there, so it needs no answer.
    dialogs.Answer(MessageAnswer::Yes);
    // The dropped file vanished before it could be copied; a folder named
    // like a replay cannot be copied at all.
    const std::string missing = (dir.Path() / "desktop" / "gone.rpl").string();
    std::filesystem::create_directories(dir.Path() / "desktop" / "folder.rpl");
    CopyDroppedReplays({missing, (dir.Path() / "desktop" / "folder.rpl").string()}, folder, dialogs);
    // Agreeing to the overwrite must not cost the old replay when the copy then fails.
    EXPECT_EQ(ReadText(Replay("gone.rpl")), "old");
    // The boxes are the question and the error for gone.rpl, then the error for folder.rpl, so one
    // failure does not stop the files after it.
    ASSERT_EQ(dialogs.Shown().size(), 3u);
    EXPECT_EQ(dialogs.Shown()[1].text, "コピーできませんでした");
    EXPECT_EQ(dialogs.Shown()[1].caption, "gone.rpl");
    EXPECT_EQ(dialogs.Shown()[1].icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.Shown()[2].caption, "folder.rpl");
    EXPECT_FALSE(std::filesystem::exists(Replay("gone.rpl.tmp")));

    // A replay folder that cannot be made: the copy fails with the message.
    ASSERT_TRUE(WriteFile((dir.Path() / "blocked").string(), {'x'}));
    // A fresh object, so its count starts at 0 and not at the three boxes above.
    HeadlessDialogs other;
    CopyDroppedReplays({Source("x.rpl", "X")}, dir.Path() / "blocked" / "replay", other);
    ASSERT_EQ(other.Shown().size(), 1u);
    EXPECT_EQ(other.Shown()[0].text, "コピーできませんでした");
}

// Only regular files of at most 64 KiB are copied: a FIFO would hang the
// copy, a huge file (a movie dropped by mistake) would fill the disk.
TEST_F(DroppedReplays, OnlyRegularFilesOfAtMost64KiBAreCopied) {
    const std::filesystem::path desktop = dir.Path() / "desktop";
    std::filesystem::create_directories(desktop);
    struct Case {
        const char* name;
        // Creates the dropped entry at the full path it is given. An ASSERT inside ends only the
        // lambda, not the test.
        std::function<void(const std::string&)> make;
        bool copied;
    };
    // The limit is inclusive: 65536 bytes are copied and 65537 are refused.
    const Case cases[] = {
        {"exact.rpl",
         [](const std::string& p) { ASSERT_TRUE(WriteFile(p, std::vector<std::uint8_t>(64 * 1024, 7))); }, true},
        {"over.rpl",
         [](const std::string& p) { ASSERT_TRUE(WriteFile(p, std::vector<std::uint8_t>(64 * 1024 + 1, 7))); },
         false},
        // 2 GB that take no room: a sparse file.
        {"sparse.rpl",
         [](const std::string& p) {
             ASSERT_TRUE(WriteFile(p, {}));
             // 2147483648 is one more than a signed 32-bit number can hold, so a size kept in one
             // would not be seen as too large.
             std::filesystem::resize_file(p, 2ull << 30);
         },
         false},
        {"fifo.rpl", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"link.rpl",
         [&](const std::string& p) {
             // The link's target has no .rpl extension: the name of the link decides, and the
             // content comes from the file behind it.
             ASSERT_TRUE(WriteFile((desktop / "target").string(), {'t'}));
             std::filesystem::create_symlink(desktop / "target", p);
         },
         true},
    };
    std::vector<std::string> files;
    for (const Case& c : cases) {
        files.push_back((desktop / c.name).string());
        c.make(files.back());
    }
    CopyDroppedReplays(files, folder, dialogs);
    std::size_t failures = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::filesystem::exists(Replay(c.name)), c.copied);
        EXPECT_FALSE(std::filesystem::exists(Replay(std::string(c.name) + ".tmp")));
        // Adds 1 for each refused case, here over.rpl, sparse.rpl and fifo.rpl, so the expected
        // number of boxes follows the table.
        failures += !c.copied;
    }
    // symlink_status does not follow links, so this proves that the copy is a file of its own and
    // not another link.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Replay("link.rpl"))));
    EXPECT_EQ(std::filesystem::file_size(Replay("exact.rpl")), 64u * 1024);
    ASSERT_EQ(dialogs.Shown().size(), failures);
    for (const MessageBoxRequest& shown : dialogs.Shown()) {
        EXPECT_EQ(shown.text, "コピーできませんでした");
    }
}

TEST_F(DroppedReplays, LongPathsAreNotCut) {
    // Well past 520 characters on both sides.
    std::filesystem::path deep = dir.Path() / "desktop";
    std::filesystem::path deepFolder = dir.Path() / "game";
    // Eight levels of 80 characters with their separators add 648 to each path, while each single
    // name stays below the usual limit of 255 bytes.
    for (int i = 0; i < 8; ++i) {
        deep /= std::string(80, static_cast<char>('a' + i));
        deepFolder /= std::string(80, static_cast<char>('k' + i));
    }
    deepFolder /= "replay";
    // Only the source side is created; the equally deep replay folder is left to the copy.
    std::filesystem::create_directories(deep);
    const std::string name = std::string(200, 'r') + ".rpl";
    const std::filesystem::path source = deep / name;
    ASSERT_TRUE(WriteFile(source.string(), {'L'}));
    ASSERT_GT(source.string().size(), 520u);
    CopyDroppedReplays({source.string()}, deepFolder, dialogs);
    EXPECT_EQ(ReadText(deepFolder / name), "L");
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST(ReplayFileName, TheExtensionIsTheTextFromTheLastDotIgnoringAsciiCase) {
    struct Case {
        const char* name;
        bool replay;
    };
    // "a." has an empty extension and "rpl" has no dot, so neither counts. The last name uses
    // full-width letters, which ignoring ASCII case does not turn into "rpl".
    const Case cases[] = {
        {"a.rpl", true}, {"A.RPL", true}, {"a.rPl", true}, {"a.b.rpl", true}, {".rpl", true},
        {"a.rpl.txt", false}, {"a.rp", false}, {"a.rpll", false}, {"rpl", false}, {"a.", false},
        {"a.ｒｐｌ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsReplayFileName(c.name), c.replay) << c.name;
}

}  // namespace
