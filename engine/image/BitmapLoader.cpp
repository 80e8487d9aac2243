/*
 * Finds a bitmap by name in the data pack or as a loose file, preferring the variant made for an
 * image type. LoadBitmapForImageType supplies the pack and type from GameState, LoadBitmapVariants
 * builds the variant name and runs the attempts in order, and LoadLooseBitmap hands a checked path
 * to BmpFileReader.
 */
#include "engine/image/BitmapLoader.h"

#include "engine/image/BmpFileReader.h"
#include "engine/image/DIB4.h"
#include "engine/core/GameState.h"
#include "engine/files/PackFile.h"
#include "engine/files/PlainFileName.h"
#include "engine/files/Utf16ToUtf8.h"

namespace {
constexpr std::u16string_view kImageTypeSuffixes[] = {u"", u"_mono", u"_hc", u"_gb"};
}  // namespace

// For "data/a.b.bmp" and type 2, file is "a.b.bmp", the last dot splits it into "a.b" and ".bmp",
// and the result is "a.b_hc.bmp".
std::u16string ImageVariantName(std::u16string_view name, std::uint8_t imageType) {
    const std::size_t separator = name.find_last_of(u"/\\:");
    const std::u16string_view file =
        separator == std::u16string_view::npos ? name : name.substr(separator + 1);
    // Searched only after the directory is cut off, so a dot in a directory name is never taken
    // for the extension.
    const std::size_t dot = file.rfind(u'.');
    const std::u16string_view stem = dot == std::u16string_view::npos ? file : file.substr(0, dot);
    const std::u16string_view extension =
        dot == std::u16string_view::npos ? std::u16string_view{} : file.substr(dot);
    // A type beyond the table gets no suffix instead of reading past its end.
    const std::u16string_view suffix =
        imageType < std::size(kImageTypeSuffixes) ? kImageTypeSuffixes[imageType] : u"";
    std::u16string variant(stem);
    variant += suffix;
    variant += extension;
    return variant;
}

bool LoadLooseBitmap(const std::string& folder, std::u16string_view name, DIB4* target) {
    if (target == nullptr || !IsPlainFileName(name)) {
        return false;
    }
    std::string path = folder;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += Utf16ToUtf8(name);
    return BmpFileReader::Load(path, target);
}

bool LoadBitmapVariants(PackFileReader* pack, std::uint8_t imageType, const std::string& folder,
                        const char16_t* name, DIB4* target) {
    if (name == nullptr || target == nullptr) {
        return false;
    }
    // The variant has lost any directory part, while the two fallback attempts use name as given.
    const std::u16string variant = ImageVariantName(name, imageType);
    return target->LoadFromPack(pack, variant.c_str()) ||
           LoadLooseBitmap(folder, variant, target) || target->LoadFromPack(pack, name) ||
           LoadLooseBitmap(folder, name, target);
}

bool LoadBitmapForImageType(const char16_t* name, DIB4* target) {
    GameState& game = GameState::Instance();
    return LoadBitmapVariants(&game.dataPack, game.config.imageType, std::string(), name, target);
}
