#pragma once

class PackFileReader;

// The music decoder's source: an entry of "music.pck".
class OggPackFileStream {
public:
    explicit OggPackFileStream(PackFileReader* pack) : pack_(pack) {}
    void Close() {}

private:
    [[maybe_unused]] PackFileReader* pack_;
};
