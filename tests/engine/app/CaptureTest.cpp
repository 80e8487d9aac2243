// Screenshots and movies as files other programs read: pngcheck and libpng
// for the PNG, ffprobe and ffmpeg for the AVI.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/AviRecorder.h"
#include "engine/image/DIB.h"
#include "engine/app/StretchCopyDIB.h"
#include "engine/image/WritePngScreenshot.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace {

// Neighbouring pixels differ in this pattern, so a shifted or flipped copy shows up as mismatches.
// Red follows x, green follows y and blue mixes both with the salt, each wrapped to one byte:
// Colour(10, 4) gives 50, 12 and 14, which is 0x320C0E. The top byte stays 0.
std::uint32_t Colour(int x, int y, int salt = 0) {
    return (static_cast<std::uint32_t>(x * 5 + salt) & 0xFF) << 16 | (static_cast<std::uint32_t>(y * 3) & 0xFF) << 8 |
           (static_cast<std::uint32_t>(x ^ y ^ salt) & 0xFF);
}

// Rows are filled by index, and the PNG test expects Row(0) to come out at the top. Another salt
// changes red and blue, which is how the tests tell one frame or screenshot from the next.
void Paint(DIB& image, int salt = 0) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) image.Row(y)[x] = Colour(x, y, salt);
}

// A default Rgb, with width 0 and no pixels, stands for a PNG that could not be read. ReadPng puts
// a 0 or 1 into colourType and ReadHeader replaces it with the byte from the file, so ReadHeader
// has to run second.
struct Rgb {
    int width = 0, height = 0, colourType = -1, bitDepth = 0;
    std::vector<std::uint32_t> pixels;  // top-down 0xRRGGBB
};

Rgb ReadPng(const std::string& path) {
    Rgb out;
    png_image image{};
    // libpng refuses to start reading when the version is not filled in.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.colourType = (image.format & PNG_FORMAT_FLAG_COLOR) != 0 && (image.format & PNG_FORMAT_FLAG_ALPHA) == 0;
    // Set after the header is read, this asks libpng to convert to three bytes a pixel. It must
    // precede PNG_IMAGE_SIZE, which derives the buffer size from it: 160 x 144 x 3 is 69120 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // The row stride of 0 means rows packed without padding, which the loop below relies on when
    // it steps by 3 straight through the buffer.
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) return Rgb{};
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        out.pixels.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
    return out;
}

// The IHDR fields as they stand in the file.
void ReadHeader(const std::string& path, Rgb& out) {
    const std::string bytes = ReadText(path);
    // 33 bytes are the 8-byte signature plus the IHDR chunk: length 4, type 4, data 13, checksum
    // 4. Width and height take bytes 16 to 23, so bit depth is at 24 and colour type at 25. A
    // failed ASSERT leaves only this function, with the fields unchanged.
    ASSERT_GE(bytes.size(), 33u);
    out.bitDepth = static_cast<unsigned char>(bytes[24]);
    out.colourType = static_cast<unsigned char>(bytes[25]);
}

TEST(Screenshot, ThePngIsEightBitRgbOfTheImageTopRowFirst) {
    TempDir dir;
    DIBSection back;
    Paint(back);
    const std::string path = dir.File("cap.png");
    ASSERT_TRUE(WritePngScreenshot(path, &back));
    EXPECT_EQ(RunProcess({"pngcheck", "-q", path}).status, 0);
    Rgb png = ReadPng(path);
    ReadHeader(path, png);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, 2) << "RGB without alpha";
    // The size checks are fatal because the loop below indexes pixels by them; after a failed read
    // the vector is empty.
    ASSERT_EQ(png.width, 160);
    ASSERT_EQ(png.height, 144);
    // Counting the mismatches gives one failure for a bad image instead of up to 23040.
    int mismatches = 0;
    for (int y = 0; y < 144; ++y)
        for (int x = 0; x < 160; ++x) mismatches += png.pixels[y * 160 + x] != (Colour(x, y) & 0xFFFFFF);
    EXPECT_EQ(mismatches, 0);
    // The picture is written under this temporary name first, so a leftover would mean it was
    // neither renamed nor removed.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Screenshot, AFailedWriteLeavesNoFileAndAnOlderOneAsItWas) {
    TempDir dir;
    DIBSection back;
    Paint(back);
    // No folder to write into.
    const std::string missing = dir.File("nowhere/cap.png");
    EXPECT_FALSE(WritePngScreenshot(missing, &back));
    EXPECT_FALSE(std::filesystem::exists(missing));
    // A folder that takes no files: the older screenshot stays.
    const std::filesystem::path locked = dir.Path() / "locked";
    std::filesystem::create_directory(locked);
    const std::string old = (locked / "cap.png").string();
    ASSERT_TRUE(WritePngScreenshot(old, &back));
    const std::string before = ReadText(old);
    // Without write permission on the folder no entry can be created or renamed in it, though its
    // files stay readable. Root is not held by these bits, hence the geteuid checks.
    chmod(locked.c_str(), 0500);
    DIBSection other;
    // The other salt makes this picture differ from the first, so an overwrite would show in the
    // comparison of the bytes.
    Paint(other, 99);
    if (geteuid() != 0) {
        EXPECT_FALSE(WritePngScreenshot(old, &other));
    }
    // Given back before the test ends, since the contents of a folder without write permission
    // cannot be removed. The check above is an EXPECT, so a failure there still reaches this line.
    chmod(locked.c_str(), 0700);
    if (geteuid() != 0) {
        EXPECT_EQ(ReadText(old), before);
    }
    // A full disk fails midway: the device that is always full.
    if (std::filesystem::exists("/dev/full")) {
        const std::filesystem::path full = dir.Path() / "full";
        std::filesystem::create_directory(full);
        // The link sits where the writer puts its temporary file, so the data goes to a device
        // that answers each write with "no space left". The test depends on the name being the
        // path plus ".tmp".
        std::filesystem::create_symlink("/dev/full", full / "cap.png.tmp");
        EXPECT_FALSE(WritePngScreenshot((full / "cap.png").string(), &back));
        // The second create_symlink below throws if cap.png.tmp still exists, so it also requires
        // the failed write to have removed its temporary entry.
        EXPECT_FALSE(std::filesystem::exists(full / "cap.png"));
        // And the older screenshot of that name is kept whole.
        std::filesystem::create_symlink("/dev/full", full / "cap.png.tmp");
        ASSERT_TRUE(WriteFile((full / "cap.png").string(), {'o', 'l', 'd'}));
        EXPECT_FALSE(WritePngScreenshot((full / "cap.png").string(), &back));
        EXPECT_EQ(ReadText(full / "cap.png"), "old");
    }
    // Nothing to write.
    DIB empty;
    EXPECT_FALSE(WritePngScreenshot(dir.File("empty.png"), &empty));
    EXPECT_FALSE(WritePngScreenshot(dir.File("null.png"), nullptr));
    EXPECT_FALSE(WritePngScreenshot("", &back));
    EXPECT_FALSE(std::filesystem::exists(dir.File("empty.png")));
}

TEST(Screenshot, TheNameIsTheLocalTimeWithMilliseconds) {
    struct Case {
        LocalTime time;
        const char* name;
    };
    // Each field is padded with zeros to a fixed width, so 6 ms becomes 006 and names sort by
    // time.
    const Case cases[] = {
        {{2024, 1, 2, 3, 4, 5, 6}, "cap20240102_030405_006.png"},
        {{1999, 12, 31, 23, 59, 59, 999}, "cap19991231_235959_999.png"},
        {{2011, 6, 18, 21, 12, 44, 0}, "cap20110618_211244_000.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenshotName(c.time), c.name);
}

TEST(StretchCopy, TwiceTheSizeMakesEveryPixelATwoByTwoBlock) {
    DIBSection back;
    Paint(back);
    DIB frame;
    ASSERT_TRUE(frame.Create(320, 288));
    ASSERT_TRUE(StretchCopyDIB(&back, &frame, 320, 288, 160, 144));
    int mismatches = 0;
    // Halving the destination position finds the source pixel: (5, 3) must show (2, 1).
    for (int y = 0; y < 288; ++y)
        for (int x = 0; x < 320; ++x) mismatches += frame.Row(y)[x] != Colour(x / 2, y / 2);
    EXPECT_EQ(mismatches, 0);
}

TEST(StretchCopy, OtherScalesStepInFixedPointAndClipToBothImages) {
    DIB src;
    ASSERT_TRUE(src.Create(4, 4));
    Paint(src);
    struct Case {
        // Sizes asked of the copy come first, then imageW and imageH, the real size of the
        // destination image, which may be smaller or larger.
        int dstW, dstH, srcW, srcH;
        int imageW, imageH;
        bool drawn;
    };
    const Case cases[] = {
        {6, 6, 4, 4, 8, 8, true},     // 1.5x: steps of 2/3 in 18.14
        {2, 2, 4, 4, 8, 8, true},     // halving takes every other pixel
        {-8, -8, -4, -4, 8, 8, true}, // sizes count by their absolute value
        {16, 16, 4, 4, 5, 3, true},   // clipped by the destination image
        {8, 8, 2, 2, 8, 8, true},     // a part of the source
        {0, 8, 4, 4, 8, 8, false},
        {8, 8, 0, 4, 8, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dstW) + "x" + std::to_string(c.dstH) + " from " + std::to_string(c.srcW));
        DIB dst;
        ASSERT_TRUE(dst.Create(c.imageW, c.imageH));
        // The background is a colour the 4 x 4 source does not contain, so a pixel written outside
        // the target area is noticed.
        ASSERT_TRUE(DIB::FillRect(&dst, 0, 0, c.imageW, c.imageH, 0xABCDEF));
        EXPECT_EQ(StretchCopyDIB(&src, &dst, c.dstW, c.dstH, c.srcW, c.srcH), c.drawn);
        if (!c.drawn) continue;
        const int dw = std::abs(c.dstW), dh = std::abs(c.dstH), sw = std::abs(c.srcW), sh = std::abs(c.srcH);
        // The step is cut to a whole number, and the test expects that rounding. For 4 to 6 it is
        // 65536 / 6 = 10922, so x = 3 gives 32766 >> 14 = 1, where exact arithmetic would give 2.
        const std::int64_t stepX = (std::int64_t{sw} << 14) / dw, stepY = (std::int64_t{sh} << 14) / dh;
        for (int y = 0; y < c.imageH; ++y)
            for (int x = 0; x < c.imageW; ++x) {
                // Pixels past the requested size must keep the background. With 16 x 16 into a 5 x
                // 3 image no pixel lies past it, and only the top left corner of the scaled
                // picture is seen.
                const bool inside = x < dw && y < dh;
                const std::uint32_t want =
                    inside ? Colour(static_cast<int>((x * stepX) >> 14), static_cast<int>((y * stepY) >> 14)) : 0xABCDEF;
                ASSERT_EQ(dst.Row(y)[x], want) << x << "," << y;
            }
    }
    // An image without Create has no pixels, and the copy must refuse it on either side.
    DIB none;
    DIB dst;
    ASSERT_TRUE(dst.Create(4, 4));
    EXPECT_FALSE(StretchCopyDIB(&none, &dst, 4, 4, 4, 4));
    EXPECT_FALSE(StretchCopyDIB(&src, &none, 4, 4, 4, 4));
}

// What ffprobe says of the video stream, as key=value lines.
std::string Probe(const std::string& path) {
    // -count_frames makes ffprobe read the stream through, so nb_read_frames is a real count,
    // while nb_frames is what the headers claim.
    const ProcessResult r = RunProcess({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                        "-show_entries",
                                        "stream=codec_name,codec_tag_string,width,height,r_frame_rate,nb_frames,"
                                        "nb_read_frames:stream_tags=title",
                                        "-of", "default=nw=1", path},
                                       120);
    // EXPECT, because ASSERT cannot be used in a function that returns a value. On failure the
    // caller gets whatever was printed.
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

// Every frame as ffmpeg decodes it, top-down 0xRRGGBB.
std::vector<std::vector<std::uint32_t>> Decode(const std::string& path, int width, int height) {
    const ProcessResult r =
        RunProcess({"ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"}, 120);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::size_t frameBytes = static_cast<std::size_t>(width) * height * 3;
    std::vector<std::vector<std::uint32_t>> frames;
    // Raw output has no separators, so it is cut by size: 16 x 12 x 3 is 576 bytes a frame. An
    // incomplete last frame is dropped and shows up as a wrong frame count.
    for (std::size_t at = 0; at + frameBytes <= r.out.size(); at += frameBytes) {
        std::vector<std::uint32_t> f;
        for (std::size_t i = at; i < at + frameBytes; i += 3) {
            // Read as unsigned, since a plain char may be signed and bytes above 127 would then
            // spread into the higher colours.
            const auto* b = reinterpret_cast<const unsigned char*>(r.out.data() + i);
            f.push_back(std::uint32_t{b[0]} << 16 | std::uint32_t{b[1]} << 8 | b[2]);
        }
        frames.push_back(std::move(f));
    }
    return frames;
}

TEST(Movie, AMovieStoppedEarlyHasItsFramesAndThenBlackUpToTwoThousandFourHundred) {
    TempDir dir;
    DIB frame;
    ASSERT_TRUE(frame.Create(16, 12));
    AviRecorder movie;
    const std::string path = dir.File("movie.avi");
    ASSERT_TRUE(movie.Open(path, &frame));
    EXPECT_TRUE(movie.IsRecording());
    for (int i = 0; i < 60; ++i) {
        // The frame number is the salt, so decoded frames also prove their order.
        Paint(frame, i);
        ASSERT_TRUE(movie.WriteFrame(frame));
    }
    EXPECT_EQ(movie.FrameCount(), 60u);
    // Finish fills the movie up to 2400 frames, so the file is examined only after it and Reset.
    movie.Finish();
    movie.Reset();
    EXPECT_FALSE(movie.IsRecording());

    const std::string probe = Probe(path);
    EXPECT_NE(probe.find("codec_name=rawvideo"), std::string::npos) << probe;
    // The newline keeps a width such as 160 from matching.
    EXPECT_NE(probe.find("width=16\n"), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=12\n"), std::string::npos) << probe;
    EXPECT_NE(probe.find("r_frame_rate=60/1"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_frames=2400"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=2400"), std::string::npos) << probe;
    EXPECT_NE(probe.find("title=VIDEO"), std::string::npos) << probe;

    const auto frames = Decode(path, 16, 12);
    ASSERT_EQ(frames.size(), 2400u);
    for (int i : {0, 1, 59}) {
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(frames[i][y * 16 + x], Colour(x, y, i) & 0xFFFFFF) << i;
    }
    // Frame 60 is the first one not painted and 2399 the last of the file, so both ends of the
    // black part are sampled.
    for (int i : {60, 61, 1000, 2399})
        for (std::uint32_t p : frames[i]) ASSERT_EQ(p, 0u) << i;
}

// A file-size limit (as `ulimit -f` sets) or a full disk: a movie that
// cannot be written whole is removed, not left short or at 0 bytes.
TEST(Movie, AMovieThatCannotBeWrittenIsRemoved) {
    struct Case {
        const char* what;
        rlim_t limit;
        bool opens;
    };
    const Case cases[] = {
        {"no room for the headers", 0, false},
        {"room for 40 frames", 40 * 800, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        DIB frame;
        ASSERT_TRUE(frame.Create(16, 12));
        const std::string path = dir.File("movie.avi");
        AviRecorder movie;
        {
            // The limit lives in the inner block only, so it is gone when the result is checked.
            testfiles::FileSizeLimit limit(c.limit);
            ASSERT_EQ(movie.Open(path, &frame), c.opens);
            for (int i = 0; i < 60 && c.opens; ++i) {
                Paint(frame, i);
                // The result is not checked, because the frame at which the limit is hit is not
                // part of the contract; only the missing file at the end is.
                movie.WriteFrame(frame);
            }
            movie.Finish();
            movie.Reset();
        }
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(Movie, TheFileIsARiffWithAKeyFrameIndexAndSizesThatAddUp) {
    TempDir dir;
    DIB frame;
    ASSERT_TRUE(frame.Create(8, 6));
    AviRecorder movie;
    const std::string path = dir.File("m.avi");
    ASSERT_TRUE(movie.Open(path, &frame));
    // No frame was written, so all 2400 are filled in by Finish, and the index must still cover
    // them.
    movie.Finish();
    const std::string bytes = ReadText(path);
    // memcpy allows reads at any alignment. RIFF numbers are little-endian, so this expects a
    // little-endian host.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // A RIFF size leaves out the tag and the size field itself, 8 bytes together.
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 4), "AVI ");
    EXPECT_NE(bytes.find("vidsDIB "), std::string::npos);
    const std::size_t idx = bytes.rfind("idx1");
    ASSERT_NE(idx, std::string::npos);
    EXPECT_EQ(u32(idx + 4), 2400u * 16u);
    // The index is the last chunk: an 8-byte header and 2400 entries of 16 bytes, 38400 in all,
    // reach exactly to the end of the file.
    EXPECT_EQ(idx + 8 + 2400 * 16, bytes.size());
    const std::size_t movi = bytes.find("movi");
    // Steps of 599 sample entries 0, 599, 1198, 1797 and 2396. Each holds four 4-byte fields:
    // chunk id, flags, offset and size.
    for (std::size_t i = 0; i < 2400; i += 599) {
        const std::size_t e = idx + 8 + i * 16;
        EXPECT_EQ(bytes.substr(e, 4), "00db");
        EXPECT_EQ(u32(e + 4), 0x10u) << "a key frame";
        // Offsets count from the "movi" tag, not from the start of the file, and must land on the
        // frame's own chunk header.
        EXPECT_EQ(bytes.substr(movi + u32(e + 8), 4), "00db");
        EXPECT_EQ(u32(e + 12), 8u * 6u * 4u);
    }
}

TEST(Movie, ItEndsAtTheLimitAndTheNameIsTheSystemTick) {
    TempDir dir;
    DIB frame;
    ASSERT_TRUE(frame.Create(2, 2));
    AviRecorder movie;
    ASSERT_TRUE(movie.Open(dir.File("a.avi"), &frame));
    for (std::uint32_t i = 0; i < AviRecorder::kFrames; ++i) ASSERT_TRUE(movie.WriteFrame(frame));
    EXPECT_FALSE(movie.WriteFrame(frame)) << "no frame past the limit";
    EXPECT_EQ(movie.FrameCount(), AviRecorder::kFrames);
    DIB other;
    ASSERT_TRUE(other.Create(3, 2));
    AviRecorder second;
    ASSERT_TRUE(second.Open(dir.File("b.avi"), &frame));
    // A frame must have the size given to Open; a refused one is not counted.
    EXPECT_FALSE(second.WriteFrame(other)) << "a frame of another size";
    EXPECT_EQ(second.FrameCount(), 0u);
    EXPECT_FALSE(AviRecorder().Open(dir.File("nowhere/c.avi"), &frame));
    EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));

    EXPECT_EQ(AviRecorder::MovieName(123456), "movie_123456.avi");
    EXPECT_EQ(AviRecorder::MovieName(0), "movie_0.avi");
    // The tick count is printed as the signed number it is stored as.
    EXPECT_EQ(AviRecorder::MovieName(0xFFFFFFFFu), "movie_-1.avi");
}

}  // namespace
