/*
 * Follows music from an encoded tone in a pack, through the stream and the player's thread, into a
 * mixer buffer that is refilled by halves. In the fixture time has two independent handles: Render
 * moves the play cursor, and a clock step lets the music thread make one pass. Between steps the
 * thread is parked, so the buffer can be compared sample by sample with the piece decoded in one
 * go. The thread tests at the end use real time instead, to check that stopping and joining wait
 * for work under way.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/sound/OggDecode.h"
#include "engine/sound/OggPackFileStream.h"
#include "engine/files/PackFile.h"
#include "engine/sound/SoundEffect.h"
#include "engine/sound/StreamPlayer2.h"
#include "engine/sound/WaveImage.h"
#include "platform/audio/AudioMixer.h"
#include "support/OggTone.h"
#include "support/SteppedTickClock.h"
#include "support/TempDir.h"
#include "support/ToneAnalysis.h"

namespace {

// What the decoder gives for an encoded piece, decoded in one go.
std::vector<std::int16_t> DecodedSamples(const std::vector<std::uint8_t>& ogg) {
    // The decoder is not told the size of its output, so the image gets the full capacity up
    // front.
    std::vector<std::uint8_t> image(kWaveImageCapacity);
    const std::uint32_t bytes =
        DecodeOggToWav(image.data(), ogg.data(), static_cast<std::uint32_t>(ogg.size()));
    EXPECT_GT(bytes, kWaveHeaderBytes);
    std::vector<std::int16_t> samples((bytes - kWaveHeaderBytes) / 2);
    std::memcpy(samples.data(), image.data() + kWaveHeaderBytes, samples.size() * 2);
    return samples;
}

// A music pack, its stream and a player on a mixer that only moves when the
// test mixes, with a music thread that only ticks when the test steps it.
class Music : public ::testing::Test {
protected:
    // The clock goes in before any Open, because opening starts the music thread, which would
    // otherwise tick in real time.
    void SetUp() override { player.SetClock(&clock); }

    void OpenPack(const std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>>& entries) {
        // A failed ASSERT leaves only this helper; the calling test runs on and fails again
        // further down.
        ASSERT_TRUE(WritePack(dir.File("music.pck"), entries));
        ASSERT_TRUE(pack.Open(dir.File("music.pck")));
    }

    // Opens a piece the way the stage event does: stop, open the stream, open
    // the player; then waits for the thread's first pass.
    void OpenPiece(const char16_t* name) {
        // Stop closes the decoder the player holds, which is this same stream. Called after
        // stream.Open, it would close the piece just opened.
        player.Stop();
        ASSERT_TRUE(stream.Open(name));
        ASSERT_TRUE(player.Open(&stream, &mixer));
        // Once the thread is parked it leaves the buffer alone until the next step, so tests may
        // read it without a race.
        ASSERT_TRUE(clock.WaitParked());
    }

    std::vector<std::int16_t> Render(std::uint32_t frames) {
        // The mixer writes stereo, so one frame takes two samples.
        std::vector<std::int16_t> out(2 * std::size_t{frames});
        mixer.Mix(out.data(), frames);
        return out;
    }

    // Samples of the streaming buffer (the thread is parked meanwhile).
    std::vector<std::int16_t> BufferSamples(std::uint32_t offset, std::uint32_t bytes) {
        AudioLockedRegion region;
        EXPECT_TRUE(player.Buffer()->Lock(offset, bytes, region));
        std::vector<std::int16_t> samples(bytes / 2);
        // Only the first part of the locked region is copied, so a requested range must not run
        // past the end of the buffer and wrap.
        std::memcpy(samples.data(), region.first, region.firstBytes);
        player.Buffer()->Unlock();
        return samples;
    }

    static std::vector<std::int16_t> Slice(const std::vector<std::int16_t>& v, std::size_t from,
                                           std::size_t count) {
        // from + count must not exceed the size of v; nothing here checks it.
        return std::vector<std::int16_t>(v.begin() + static_cast<std::ptrdiff_t>(from),
                                         v.begin() + static_cast<std::ptrdiff_t>(from + count));
    }

    // Members are destroyed in reverse order, so the declaration order counts: the player goes
    // first, while the clock, mixer, stream and pack it works with still exist, and the folder
    // goes last, after the pack read from it.
    TempDir dir;
    PackFileReader pack;
    OggPackFileStream stream{&pack};
    AudioMixer mixer;
    SteppedTickClock clock;
    StreamPlayer2 player;
};

TEST_F(Music, OneSecondBufferIsRefilledByHalvesAsTheCursorMoves) {
    // Mono at 22,050 Hz: the buffer is 44,100 bytes, each half 22,050.
    const auto ogg = EncodeOggTone({.frequency = 437, .seconds = 3.0, .sampleRate = 22050});
    const std::vector<std::int16_t> piece = DecodedSamples(ogg);
    OpenPack({{u"stage1.ogg", ogg}});
    OpenPiece(u"stage1.ogg");
    ASSERT_EQ(player.State(), StreamState::Stopped);
    ASSERT_EQ(player.Buffer()->Bytes(), 44100u);
    // Opening fills both halves, one second or 22,050 samples, before anything plays.
    EXPECT_EQ(BufferSamples(0, 44100), Slice(piece, 0, 22050));

    ASSERT_TRUE(player.Play());
    ASSERT_TRUE(clock.Step());  // cursor still in the first half: nothing due
    EXPECT_EQ(BufferSamples(0, 44100), Slice(piece, 0, 22050));

    // One output frame moves the cursor by one byte here, since 44,100 frames and 44,100 buffer
    // bytes both make a second. Byte 26460 is past the middle at 22050, which frees the first
    // half.
    Render(26460);  // 0.6 s: the cursor enters the second half
    EXPECT_EQ(player.Buffer()->Position(), 26460u);
    ASSERT_TRUE(clock.Step());
    // The first half now holds the third half-second of the piece, samples 22050 to 33074, while
    // the second half, still being played, is unchanged.
    EXPECT_EQ(BufferSamples(0, 22050), Slice(piece, 22050, 11025));
    EXPECT_EQ(BufferSamples(22050, 22050), Slice(piece, 11025, 11025));
    ASSERT_TRUE(clock.Step());  // the second half is due, but still playing
    EXPECT_EQ(BufferSamples(22050, 22050), Slice(piece, 11025, 11025));

    Render(22050);  // the cursor wraps into the first half
    // 26460 + 22050 = 48510, which is 4410 past the buffer's end at 44100.
    EXPECT_EQ(player.Buffer()->Position(), 4410u);
    ASSERT_TRUE(clock.Step());
    EXPECT_EQ(BufferSamples(22050, 22050), Slice(piece, 33075, 11025));
    EXPECT_EQ(BufferSamples(0, 22050), Slice(piece, 22050, 11025));
}

TEST_F(Music, PieceShorterThanTheBufferLoopsWithoutGapOrClick) {
    // 0.3 s of 500 Hz at 44.1 kHz: 150 whole periods, so the seam is smooth.
    const auto ogg = EncodeOggTone({.frequency = 500, .seconds = 0.3, .sampleRate = 44100});
    const std::vector<std::int16_t> piece = DecodedSamples(ogg);
    ASSERT_EQ(piece.size(), 13230u);
    OpenPack({{u"short.ogg", ogg}});
    OpenPiece(u"short.ogg");
    // The first fill has no loop yet: the piece, then 0.7 s of silence.
    EXPECT_EQ(BufferSamples(0, 2 * 13230), piece);
    // The buffer holds 44,100 samples; after the 13,230 of the piece, 30,870 are left to be
    // silent.
    EXPECT_EQ(BufferSamples(2 * 13230, 2 * 30870), std::vector<std::int16_t>(30870, 0));

    ASSERT_TRUE(player.Play());
    std::vector<std::int16_t> left;  // the output's left channel, 4 s
    // Each round renders a tenth of a second and then lets the thread make one pass, the pace it
    // keeps in real time, so each half is refilled before the cursor comes back to it.
    for (int tick = 0; tick < 40; ++tick) {
        const auto out = Render(4410);
        for (std::size_t i = 0; i < 4410; ++i) {
            left.push_back(out[2 * i]);
            // A mono piece must reach both output channels alike, which is why looking at the left
            // one is enough afterwards.
            ASSERT_EQ(out[2 * i], out[2 * i + 1]);
        }
        ASSERT_TRUE(clock.Step());
    }
    EXPECT_EQ(Slice(left, 0, 13230), piece);
    EXPECT_EQ(Slice(left, 13230, 30870), std::vector<std::int16_t>(30870, 0));
    // From the second second on the piece repeats sample for sample.
    for (std::size_t at = 44100; at + 13230 <= left.size(); at += 13230) {
        SCOPED_TRACE(at);
        ASSERT_EQ(Slice(left, at, 13230), piece);
    }
    const std::size_t looped = left.size() - 44100;
    // The steepest step inside the piece itself sets the measure; a click at a seam would show as
    // a clearly larger jump.
    const int smoothest = LargestStep(piece.data(), piece.size(), 1, 0);
    EXPECT_LE(LargestStep(left.data() + 44100, looped, 1, 0), smoothest + 200);
    // A 500 Hz tone crosses zero about every 44 samples, so it is quiet only briefly each time; a
    // gap at the seam would make a longer run.
    EXPECT_LT(LongestQuietRun(left.data() + 44100, looped, 1, 0, 200), 40u);
}

TEST_F(Music, FadeOfOneSecondFallsByEightHundredthsPerTickAndStops) {
    const auto ogg = EncodeOggTone({.seconds = 2.0, .sampleRate = 22050});
    const std::vector<std::int16_t> piece = DecodedSamples(ogg);
    OpenPack({{u"a.ogg", ogg}});
    OpenPiece(u"a.ogg");
    ASSERT_TRUE(player.SetVolume(0.8f));
    ASSERT_TRUE(player.Play());
    Render(30000);
    ASSERT_TRUE(player.FadeOut(1000));
    EXPECT_EQ(player.State(), StreamState::Fading);
    // The step is the volume divided by the number of whole ticks: 1000 / 100 = 10 ticks, and 0.8
    // / 10 = 0.08.
    EXPECT_FLOAT_EQ(player.FadeStep(), 0.08f);
    for (int tick = 1; tick <= 10; ++tick) {
        SCOPED_TRACE(tick);
        ASSERT_TRUE(clock.Step());
        // The volume is reached by repeated subtraction, whose rounding errors add up, hence the
        // tolerance.
        EXPECT_NEAR(player.Volume(), 0.8f - 0.08f * tick, 1e-5);
        EXPECT_EQ(player.FadeTime(), 1000 - 100 * tick);
        EXPECT_EQ(player.Buffer()->Volume(), VolumeToAttenuation(player.Volume()));
        EXPECT_EQ(player.State(), StreamState::Fading);
        EXPECT_TRUE(player.Buffer()->IsPlaying());
    }
    EXPECT_EQ(player.Buffer()->Volume(), kAudioVolumeSilent);
    // The tenth tick brought the fade time to 0 but left the state at Fading; it takes one more
    // pass to find the time used up and stop the buffer.
    ASSERT_TRUE(clock.Step());
    EXPECT_EQ(player.State(), StreamState::Stopped);
    EXPECT_FALSE(player.Buffer()->IsPlaying());
    // Rewound and filled for the next start, which begins at the top.
    EXPECT_EQ(player.Buffer()->Position(), 0u);
    EXPECT_EQ(BufferSamples(0, 44100), Slice(piece, 0, 22050));
    EXPECT_NEAR(player.Volume(), 0.0f, 1e-5);  // stays faded until set again
    ASSERT_TRUE(player.Play());
    EXPECT_EQ(player.State(), StreamState::Playing);
}

TEST_F(Music, FadeOfOneHundredFiftyMillisecondsTakesThreeTicks) {
    OpenPack({{u"a.ogg", EncodeOggTone({.seconds = 1.0})}});
    OpenPiece(u"a.ogg");
    ASSERT_TRUE(player.SetVolume(0.6f));
    ASSERT_TRUE(player.Play());
    ASSERT_TRUE(player.FadeOut(150));
    // 150 ms holds one whole tick, so the step is the full volume of 0.6. The first tick reaches 0
    // with 50 ms left, the second goes on to -0.6 and -50 ms, and the third stops.
    EXPECT_FLOAT_EQ(player.FadeStep(), 0.6f);
    ASSERT_TRUE(clock.Step());
    EXPECT_FLOAT_EQ(player.Volume(), 0.0f);
    EXPECT_EQ(player.FadeTime(), 50);
    ASSERT_TRUE(clock.Step());
    EXPECT_FLOAT_EQ(player.Volume(), -0.6f);
    // A volume below zero still gives plain silence, so overshooting the end of a fade is not
    // heard.
    EXPECT_EQ(player.Buffer()->Volume(), kAudioVolumeSilent);
    EXPECT_EQ(player.FadeTime(), -50);
    EXPECT_EQ(player.State(), StreamState::Fading);
    ASSERT_TRUE(clock.Step());
    EXPECT_EQ(player.State(), StreamState::Stopped);
}

TEST_F(Music, ShortFadesStopAtOnceAndRefillFromTheStart) {
    const auto ogg = EncodeOggTone({.frequency = 333, .seconds = 2.0, .sampleRate = 22050});
    const std::vector<std::int16_t> piece = DecodedSamples(ogg);
    OpenPack({{u"a.ogg", ogg}});
    // A fade of one tick or less, zero and negative times included, does not enter the fading
    // state; FadeOut has stopped, rewound and refilled by the time it returns.
    for (const std::int32_t ms : {100, 50, 0, -20}) {
        SCOPED_TRACE(ms);
        OpenPiece(u"a.ogg");
        ASSERT_TRUE(player.Play());
        Render(30000);
        // The cursor is at byte 30000, in the second half, so this pass overwrites the first half.
        // Without it the check for a refill from the start would pass on the old contents.
        ASSERT_TRUE(clock.Step());  // refills the first half with later music
        ASSERT_TRUE(player.FadeOut(ms));
        EXPECT_EQ(player.State(), StreamState::Stopped);
        EXPECT_FALSE(player.Buffer()->IsPlaying());
        EXPECT_EQ(player.Buffer()->Position(), 0u);
        EXPECT_EQ(BufferSamples(0, 44100), Slice(piece, 0, 22050));
        // Played again at once, the thread continues with the second
        // half's follower, not with a half it already filled.
        ASSERT_TRUE(player.Play());
        Render(30000);
        ASSERT_TRUE(clock.Step());
        EXPECT_EQ(BufferSamples(0, 22050), Slice(piece, 22050, 11025));
    }
}

TEST_F(Music, VolumeFollowsTheLawAndNeverAmplifies) {
    OpenPack({{u"a.ogg", EncodeOggTone({.seconds = 1.0})}});
    OpenPiece(u"a.ogg");
    struct Case {
        float v;
        std::int32_t attenuation;
    };
    // The buffer's attenuation stops at 0, so 1.7 sounds like 1.0, yet Volume returns the 1.7 that
    // was set. At the quiet end, 0.01 already gives -10000.
    for (const Case c : {Case{0.5f, -752}, Case{1.0f, 0}, Case{1.7f, 0}, Case{0.01f, -10000}}) {
        SCOPED_TRACE(c.v);
        ASSERT_TRUE(player.SetVolume(c.v));
        EXPECT_EQ(player.Buffer()->Volume(), c.attenuation);
        EXPECT_FLOAT_EQ(player.Volume(), c.v);
    }
}

TEST_F(Music, MissingOrBrokenPiecesLeaveThePlayerClosed) {
    OpenPack({{u"junk.ogg", std::vector<std::uint8_t>(3000, 0x42)},
              {u"good.ogg", EncodeOggTone({.seconds = 0.5})}});
    EXPECT_FALSE(stream.Open(u"missing.ogg"));
    // This entry exists in the pack but is no Ogg data, so the failure comes from decoding, not
    // from the search, and the stream must still end up closed.
    EXPECT_FALSE(stream.Open(u"junk.ogg"));
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_FALSE(stream.Open(nullptr));
    EXPECT_FALSE(player.Open(&stream, &mixer));
    EXPECT_FALSE(player.Open(nullptr, &mixer));
    ASSERT_TRUE(stream.Open(u"good.ogg"));
    EXPECT_FALSE(player.Open(&stream, nullptr));
    EXPECT_EQ(player.State(), StreamState::Closed);
    EXPECT_FALSE(player.HasThread());
    // None of the refused opens may leave a buffer behind in the mixer.
    EXPECT_EQ(mixer.BufferCount(), 0u);
    // On a closed player the controls report false, so callers need not check the state first.
    EXPECT_FALSE(player.Play());
    EXPECT_FALSE(player.FadeOut(1000));
    EXPECT_FALSE(player.SetVolume(0.5f));
    EXPECT_FALSE(player.Prefill());

    PackFileReader closed;
    OggPackFileStream nowhere(&closed);
    EXPECT_FALSE(nowhere.Open(u"good.ogg"));
    OggPackFileStream none(nullptr);
    EXPECT_FALSE(none.Open(u"good.ogg"));

    // Stop closes and forgets the decoder and frees the buffer.
    OpenPiece(u"good.ogg");
    EXPECT_EQ(mixer.BufferCount(), 1u);
    player.Stop();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(mixer.BufferCount(), 0u);
    EXPECT_EQ(player.State(), StreamState::Closed);
    EXPECT_FALSE(player.HasThread());
}

TEST_F(Music, StreamReadsLoopAndStopWhenNothingComesAfterARewind) {
    const auto ogg = EncodeOggTone({.seconds = 0.1, .sampleRate = 8000});
    const std::vector<std::int16_t> piece = DecodedSamples(ogg);
    OpenPack({{u"empty.ogg", EncodeOggTone({.seconds = 0})}, {u"beep.ogg", ogg}});

    ASSERT_TRUE(stream.Open(u"beep.ogg"));
    EXPECT_EQ(stream.Channels(), 1);
    EXPECT_EQ(stream.SampleRate(), 8000u);
    EXPECT_EQ(stream.BitsPerSample(), 16);
    // The 7s make sure that the zeros found after the piece were written by Read and not left
    // over.
    std::vector<std::int16_t> out(2000, 7);
    std::uint32_t written = 0;
    ASSERT_TRUE(stream.Read(reinterpret_cast<std::uint8_t*>(out.data()), 4000, written));
    // 0.1 s at 8000 Hz is 800 samples or 1600 bytes; written counts only those, although all 4000
    // bytes of the buffer are set.
    EXPECT_EQ(written, 1600u);  // no loop: the rest is silence
    EXPECT_EQ(Slice(out, 0, 800), piece);
    EXPECT_EQ(Slice(out, 800, 1200), std::vector<std::int16_t>(1200, 0));
    stream.SetLoop(true);
    // The first read used up the piece, so without the rewind this one would not begin at its top.
    // From there the 2000 samples hold the piece twice and then its first 400.
    stream.Rewind();
    ASSERT_TRUE(stream.Read(reinterpret_cast<std::uint8_t*>(out.data()), 4000, written));
    EXPECT_EQ(written, 4000u);
    EXPECT_EQ(Slice(out, 800, 800), piece);
    EXPECT_EQ(Slice(out, 1600, 400), Slice(piece, 0, 400));

    ASSERT_TRUE(stream.Open(u"empty.ogg"));
    EXPECT_FALSE(stream.Loop());  // opening never sets the loop
    stream.SetLoop(true);
    // Looping over a piece with no samples could go on forever. Read gives up when a rewind yields
    // nothing and still returns true, with 0 bytes written.
    ASSERT_TRUE(stream.Read(reinterpret_cast<std::uint8_t*>(out.data()), 4000, written));
    EXPECT_EQ(written, 0u);

    stream.Close();
    EXPECT_FALSE(stream.Read(reinterpret_cast<std::uint8_t*>(out.data()), 4000, written));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(stream.Channels(), 0);
    EXPECT_FALSE(stream.Loop());
}

TEST(OggPackFileStreamCallbacks, StayInsideTheSelectedEntry) {
    TempDir dir;
    std::vector<std::uint8_t> bytes(10);
    for (std::uint8_t i = 0; i < 10; ++i) bytes[i] = i;
    // The entry under test is not the first, so a callback that used positions in the pack instead
    // of in the entry would give other bytes and offsets.
    ASSERT_TRUE(WritePack(dir.File("p.pck"), {{u"other", {1, 2, 3}}, {u"x", bytes}}));
    PackFileReader pack;
    ASSERT_TRUE(pack.Open(dir.File("p.pck")));
    ASSERT_TRUE(pack.Find(u"x"));
    void* source = &pack;
    std::uint8_t out[16] = {};
    EXPECT_EQ(OggPackFileStream::ReadCallback(out, 0, 5, source), 0u);
    // Only whole items are read: ten bytes hold two items of four, which leaves the position at 8
    // and two bytes unread.
    EXPECT_EQ(OggPackFileStream::ReadCallback(out, 4, 5, source), 2u);
    EXPECT_EQ(out[7], 7);
    EXPECT_EQ(OggPackFileStream::TellCallback(source), 8);
    EXPECT_EQ(OggPackFileStream::ReadCallback(out, 4, 1, source), 0u);  // only 2 bytes left

    struct SeekCase {
        std::int64_t offset;
        int origin;
        int result;
        long tell;
    };
    // The cases run in order on one position. Refused seeks leave it at 8; after that it goes to
    // 10, the end, which is allowed, then to 7, 9 and 0. Offset 11 is refused, as is origin 3,
    // which is none of the three known ones.
    const SeekCase cases[] = {
        {-1, SEEK_SET, -1, 8}, {11, SEEK_SET, -1, 8}, {3, SEEK_CUR, -1, 8}, {1, SEEK_END, -1, 8},
        {9, 3, -1, 8},         {10, SEEK_SET, 0, 10}, {-3, SEEK_END, 0, 7}, {2, SEEK_CUR, 0, 9},
        {0, SEEK_SET, 0, 0},
    };
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(OggPackFileStream::SeekCallback(source, c.offset, c.origin), c.result);
        EXPECT_EQ(OggPackFileStream::TellCallback(source), c.tell);
    }
    EXPECT_EQ(OggPackFileStream::ReadCallback(out, 1, 100, source), 10u);
    EXPECT_EQ(OggPackFileStream::ReadCallback(out, 1, 100, source), 0u);
}

// A decoder whose reads can be held at a gate, to see what Stop does while
// the music thread is inside one.
class GatedDecoder : public StreamDecoder {
public:
    // The format is set by hand to look like an open mono stream of 16 bits at 8000 Hz, which is
    // what lets the player open it.
    GatedDecoder() {
        open_ = 1;
        channels_ = 1;
        bitsPerSample_ = 16;
        sampleRate_ = 8000;
    }
    bool Read(std::uint8_t* buffer, std::uint32_t bytes, std::uint32_t& written) override {
        std::unique_lock lock(mutex_);
        // Until Arm is called reads pass straight through, so the fill done while the player opens
        // does not block.
        if (armed_) {
            reading_ = true;
            changed_.notify_all();
            // Waiting releases the mutex, so Close and the query methods can run while reading_ is
            // true. That is what allows a Close in the middle of a read to be noticed.
            changed_.wait(lock, [&] { return released_; });
            reading_ = false;
        }
        std::memset(buffer, 0, bytes);
        written = bytes;
        return true;
    }
    void Rewind() override {}
    void Close() override {
        std::lock_guard lock(mutex_);
        closedDuringRead_ = reading_;
        closed_ = true;
        StreamDecoder::Close();
    }
    void Arm() {
        std::lock_guard lock(mutex_);
        armed_ = true;
    }
    bool WaitReading() {
        std::unique_lock lock(mutex_);
        // The time limit turns a refill that never comes into a failed test instead of a hang.
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return reading_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    bool Closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }
    bool ClosedDuringRead() {
        std::lock_guard lock(mutex_);
        return closedDuringRead_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false, reading_ = false, released_ = false, closed_ = false,
         closedDuringRead_ = false;
};

TEST(MusicThread, StopWaitsForARefillUnderWayBeforeClosingTheDecoder) {
    AudioMixer mixer;
    GatedDecoder decoder;
    StreamPlayer2 player;  // real 100 ms ticks
    ASSERT_TRUE(player.Open(&decoder, &mixer));
    // Arming has to come after Open, whose own fill would otherwise wait at the gate on this
    // thread, and before Play, so that the next refill is caught.
    decoder.Arm();
    ASSERT_TRUE(player.Play());
    std::vector<std::int16_t> out(2 * 33075);
    mixer.Mix(out.data(), 33075);  // 0.75 s: the first half is due
    ASSERT_TRUE(decoder.WaitReading());

    std::atomic<bool> stopped{false};
    // Stop is expected to block until the read ends, so it runs on a thread of its own while this
    // one keeps the gate.
    std::thread stopper([&] {
        player.Stop();
        stopped.store(true);
    });
    // Three tick lengths give Stop ample time to return too early; that it is still waiting shows
    // that it respects the read.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(stopped.load());
    EXPECT_FALSE(decoder.Closed());
    decoder.Release();
    stopper.join();
    EXPECT_TRUE(decoder.Closed());
    EXPECT_FALSE(decoder.ClosedDuringRead());
    EXPECT_FALSE(player.HasThread());
    EXPECT_EQ(mixer.BufferCount(), 0u);
}

// A body that ignores the request to end for a while.
class StubbornThread : public Thread {
public:
    // The body uses a member of this class, so it must have ended before that member is destroyed.
    // A join in the base destructor would come too late.
    ~StubbornThread() override { Join(); }
    void Run() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        finished.store(true);
    }
    std::atomic<bool> finished{false};
};

// A body that loops until asked to end.
class LoopingThread : public Thread {
public:
    ~LoopingThread() override { Join(); }
    void Run() override {
        // Sleep returns false once the thread has been asked to end, which is the way out of the
        // loop.
        while (Sleep(100)) {
            passes.fetch_add(1);
        }
    }
    std::atomic<int> passes{0};
};

TEST(MusicThread, JoinAlwaysWaitsForTheBodyToEnd) {
    StubbornThread slow;
    ASSERT_TRUE(slow.Start());
    // The body sleeps for 1.5 s without looking at the request, so a join that gave up earlier
    // would find finished still false.
    slow.Join();
    EXPECT_TRUE(slow.finished.load());
    EXPECT_FALSE(slow.HasThread());
    EXPECT_FALSE(slow.IsRunning());

    // A join right after the start always ends the thread.
    LoopingThread loop;
    // Joining straight after the start may come before the body has begun to run. A request lost
    // in that window would leave the loop running and the join waiting forever, and repeating it
    // makes hitting the window likelier.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(loop.Start());
        loop.Join();
        ASSERT_FALSE(loop.HasThread());
    }
    // Starting again joins the thread before.
    ASSERT_TRUE(loop.Start());
    ASSERT_TRUE(loop.Start());
    loop.Join();
    EXPECT_FALSE(loop.IsRunning());
}

}  // namespace
