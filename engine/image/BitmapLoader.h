#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class DIB4;
class PackFileReader;

// Bitmaps come from the data pack or, failing that, from loose ".bmp" files,
// and for the configured image type a variant of the name is tried first.

// The file-name part of name (without any directory) with the image type's
// suffix ("_mono", "_hc", "_gb" for types 1 to 3) before its extension.
std::u16string ImageVariantName(std::u16string_view name, std::uint8_t imageType);

// A loose bitmap file in folder ("" is the working directory). Only a plain
// file name is opened, since names come from data.
bool LoadLooseBitmap(const std::string& folder, std::u16string_view name, DIB4* target);

// Tries, stopping at the first success: the variant in the pack, the variant
// as a loose file, name in the pack, name as a loose file. After four
// failures target still holds its previous image.
bool LoadBitmapVariants(PackFileReader* pack, std::uint8_t imageType, const std::string& folder,
                        const char16_t* name, DIB4* target);

// LoadBitmapVariants with GameState's data pack and image type, loose files
// from the working directory: how every sprite sheet, background and menu
// image is loaded.
bool LoadBitmapForImageType(const char16_t* name, DIB4* target);
