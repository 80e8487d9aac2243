#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/AviFile.h"
#include "engine/image/DIB.h"

// Movie capture: one uncompressed 32-bit stream named "VIDEO" at 60 frames
// per second, every frame a key frame. A movie always holds kFrames frames:
// one stopped early is filled up with black frames when it is finished.
class AviRecorder {
public:
    static constexpr std::uint32_t kFrames = 2400;
    static constexpr std::uint32_t kRate = 60;
    static constexpr const char* kStreamName = "VIDEO";

    // Starts a movie of frames shaped like frameImage (Reset first). False,
    // with nothing recording, when the file or its headers cannot be made.
    bool Open(const std::string& path, const DIB* frameImage);
    // Writes the image as the next frame; it counts only when written.
    // False once kFrames are written, when not recording, or when the image
    // is not shaped like the movie's frames.
    bool WriteFrame(const DIB& image);
    // Fills the movie up to kFrames with black frames and closes it; a movie
    // that cannot be filled up or closed is removed.
    void Finish();
    // Closes whatever is open as it stands and forgets the movie.
    void Reset();

    bool IsRecording() const { return file_.IsOpen(); }
    std::uint32_t FrameCount() const { return frameCount_; }

    // The movie name for a system tick count: "movie_%d.avi".
    static std::string MovieName(std::uint32_t tickCount);

private:
    AviFile file_;
    BitmapInfoHeader format_{};
    std::uint32_t frameCount_ = 0;
};
