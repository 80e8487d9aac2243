/*
 * Makes sine tones as 16-bit samples and encodes samples to an Ogg Vorbis stream in memory.
 * Samples go to the Vorbis encoder in pieces, the packets it yields go into an Ogg stream, and
 * each finished page is appended to the output. The three header packets must go first, and a
 * write of zero frames ends the input.
 */
#include "support/OggTone.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

std::vector<std::int16_t> SynthesizeTone(const ToneSpec& spec) {
    // Rounded to whole frames: 0.5 s at 22050 Hz gives 11025.
    const auto frames = static_cast<std::size_t>(std::llround(spec.seconds * spec.sampleRate));
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(spec.channels));
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < spec.channels; ++c) {
            const double f = (c == 1 && spec.rightFrequency > 0) ? spec.rightFrequency : spec.frequency;
            const double v = spec.amplitude * std::sin(2.0 * std::numbers::pi * f * static_cast<double>(i) /
                                                       spec.sampleRate);
            // Frame 3 of the right channel lands at index 3 * 2 + 1 = 7. The amplitude must not
            // exceed 1, or the value would not fit 16 bits.
            samples[i * static_cast<std::size_t>(spec.channels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::lround(v * 32767.0));
        }
    }
    return samples;
}

namespace {
// Copies the page at once, because its pointers lead into memory of the Ogg stream that later
// calls reuse.
void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<std::uint8_t> EncodeOggTone(const ToneSpec& spec) {
    return EncodeOggSamples(SynthesizeTone(spec), spec.channels, spec.sampleRate);
}

std::vector<std::uint8_t> EncodeOggSamples(const std::vector<std::int16_t>& samples, int channels,
                                           int sampleRate) {
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, sampleRate, 0.6f) != 0) {
        std::abort();
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x434f5256);

    std::vector<std::uint8_t> out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // Flush forces out pages that are not full, so that the audio starts on a fresh page, as
    // Vorbis in Ogg requires.
    while (ogg_stream_flush(&os, &page) != 0) {
        AppendPage(out, page);
    }

    constexpr std::size_t kPiece = 1024;
    std::size_t done = 0;
    bool ended = false;
    while (!ended) {
        // 11025 frames go in as ten pieces of 1024 and one of 785; the next pass has n = 0 and
        // ends the input. With no samples, the first pass does that.
        const std::size_t n = std::min(kPiece, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // Turns interleaved integers into one float array per channel, in the range -1
                    // to just below 1.
                    buffer[c][i] = samples[(done + i) * static_cast<std::size_t>(channels) +
                                           static_cast<std::size_t>(c)] /
                                   32768.0f;
                }
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is taken here, since the bitrate calls below hand them out.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page) != 0) {
                        ended = true;
                    }
                }
            }
        }
        // Writes out what is left in a partly filled page and ends the loop even if no
        // end-of-stream page was seen.
        if (n == 0) {
            while (ogg_stream_flush(&os, &page) != 0) {
                AppendPage(out, page);
            }
            ended = true;
        }
    }
    // The info is cleared last because the encoder state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
