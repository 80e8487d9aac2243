#include "engine/app/AviRecorder.h"

#include <cstdio>

bool AviRecorder::Open(const std::string& path, const DIB* frameImage) {
    Reset();
    if (frameImage == nullptr || !frameImage->HasPixels()) {
        return false;
    }
    AviFile::Stream stream;
    stream.format = frameImage->Header();
    stream.rate = kRate;
    stream.length = kFrames;
    stream.name = kStreamName;
    if (!file_.Create(path, stream)) {
        return false;
    }
    format_ = stream.format;
    return true;
}

bool AviRecorder::WriteFrame(const DIB& image) {
    if (!file_.IsOpen() || frameCount_ >= kFrames || !image.HasPixels() ||
        image.Width() != format_.biWidth || image.Height() != format_.biHeight) {
        return false;
    }
    if (!file_.WriteFrame(image.Pixels(), format_.biSizeImage, true)) {
        return false;
    }
    ++frameCount_;
    return true;
}

void AviRecorder::Finish() {
    if (!file_.IsOpen()) {
        return;
    }
    const std::vector<std::uint8_t> black(format_.biSizeImage, 0);
    // A frame that cannot be written is tried again, but a disk that takes
    // none at all ends the filling.
    for (int failures = 0; frameCount_ < kFrames && failures < 8;) {
        if (file_.WriteFrame(black.data(), format_.biSizeImage, true)) {
            ++frameCount_;
        } else {
            ++failures;
        }
    }
    // A movie that could not be filled up is cut short by a full disk or a
    // file-size limit; it would not play as the movie it says it is.
    if (frameCount_ < kFrames) {
        file_.Discard();
    } else {
        file_.Close();
    }
}

void AviRecorder::Reset() {
    file_.Close();
    format_ = BitmapInfoHeader{};
    frameCount_ = 0;
}

std::string AviRecorder::MovieName(std::uint32_t tickCount) {
    char name[32];
    std::snprintf(name, sizeof name, "movie_%d.avi", static_cast<int>(static_cast<std::int32_t>(tickCount)));
    return name;
}
