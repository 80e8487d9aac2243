/*
 * Fills, reads and writes the two Windows bitmap headers one field at a time through ByteReader
 * and ByteWriter. Neither Read checks a value: BmpFileReader::Decode reads the file header, then
 * the info header, and judges both afterwards.
 */
#include "engine/image/BitmapInfoHeader.h"

#include "engine/files/ByteStream.h"

// biClrUsed and biClrImportant keep their zero initialisers. imageBytes is stored as given, so the
// caller must make it agree with the dimensions.
BitmapInfoHeader BitmapInfoHeader::ForImage(std::int32_t width, std::int32_t height,
                                            std::uint16_t bitCount, std::uint32_t imageBytes) {
    BitmapInfoHeader h;
    h.biSize = kBytes;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = bitCount;
    h.biCompression = kUncompressed;
    h.biSizeImage = imageBytes;
    h.biXPelsPerMeter = kPixelsPerMetre;
    h.biYPelsPerMeter = kPixelsPerMetre;
    return h;
}

// The order of the calls is the file layout, so it must match Write exactly.
void BitmapInfoHeader::Read(ByteReader& in) {
    biSize = in.U32();
    biWidth = in.I32();
    biHeight = in.I32();
    biPlanes = in.U16();
    biBitCount = in.U16();
    biCompression = in.U32();
    biSizeImage = in.U32();
    biXPelsPerMeter = in.I32();
    biYPelsPerMeter = in.I32();
    biClrUsed = in.U32();
    biClrImportant = in.U32();
}

void BitmapInfoHeader::Write(ByteWriter& out) const {
    out.U32(biSize);
    out.I32(biWidth);
    out.I32(biHeight);
    out.U16(biPlanes);
    out.U16(biBitCount);
    out.U32(biCompression);
    out.U32(biSizeImage);
    out.I32(biXPelsPerMeter);
    out.I32(biYPelsPerMeter);
    out.U32(biClrUsed);
    out.U32(biClrImportant);
}

// Reading the struct in one piece would not work: alignment normally pads after bfType, while the
// file packs the fields into 14 bytes.
void BitmapFileHeader::Read(ByteReader& in) {
    bfType = in.U16();
    bfSize = in.U32();
    bfReserved1 = in.U16();
    bfReserved2 = in.U16();
    bfOffBits = in.U32();
}

void BitmapFileHeader::Write(ByteWriter& out) const {
    out.U16(bfType);
    out.U32(bfSize);
    out.U16(bfReserved1);
    out.U16(bfReserved2);
    out.U32(bfOffBits);
}
