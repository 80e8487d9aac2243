/*
 * Saves an image as a PNG through libpng. WritePngScreenshot repacks the pixels into tightly
 * packed RGB rows and opens a temporary file beside the target. WriteRows then encodes the rows,
 * and the result is renamed into place only when each step has succeeded. ScreenshotName builds a
 * file name from a time and shares no state with the writing.
 */
#include "engine/image/WritePngScreenshot.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
constexpr const char* kTemporarySuffix = ".tmp";

// libpng requires that an error handler does not return, so this one jumps to the setjmp in
// WriteRows.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// Only plain data lives across the setjmp, so that leaving by longjmp skips
// no destructor.
bool WriteRows(std::FILE* file, png_bytep* rows, png_uint_32 width, png_uint_32 height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // The first pass returns 0 and goes on; an error in a later libpng call lands here again with
    // 1. Both pointers are set before this point and not changed until cleanup, so they still hold
    // their values after the jump.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

bool WritePngScreenshot(const std::string& path, const DIB* image) {
    if (path.empty() || image == nullptr || !image->HasPixels() || image->Width() <= 0 ||
        image->Height() <= 0) {
        return false;
    }
    const int width = image->Width();
    const int height = image->Height();
    // The casts make the product a size_t rather than an int: 640 x 480 gives 921600 bytes.
    std::vector<png_byte> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        png_bytep out = rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
        rows[static_cast<std::size_t>(y)] = out;
        for (int x = 0; x < width; ++x) {
            // Red sits in bits 16 to 23, and the byte casts drop everything above: 0x00112233 is
            // stored as 11, 22, 33.
            const std::uint32_t p = DIB::GetPixel(image, x, y);
            *out++ = static_cast<png_byte>(p >> 16);
            *out++ = static_cast<png_byte>(p >> 8);
            *out++ = static_cast<png_byte>(p);
        }
    }
    const std::string temporary = path + kTemporarySuffix;
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = WriteRows(file, rows.data(), static_cast<png_uint_32>(width), static_cast<png_uint_32>(height));
    // The call stands before the && so that it runs even after a failed encode; the same holds for
    // fclose, which must release the file in every case.
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    // This also covers a failed rename, so no temporary file is left over.
    if (!ok) {
        std::remove(temporary.c_str());
    }
    return ok;
}

std::string ScreenshotName(const LocalTime& t) {
    char name[64];
    std::snprintf(name, sizeof name, "cap%d%02d%02d_%02d%02d%02d_%03d.png", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.millisecond);
    return name;
}
