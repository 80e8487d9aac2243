/*
 * Puts the picture and the menu bar on the window by one of two paths that Attach settles: an SDL
 * renderer with a streaming texture, or the window's surface with a copy of the pixels. SetPicture
 * stores the picture in the form the path needs, and Draw composes from that stored form, so the
 * window can be drawn again without new pixels. Attach must come first, SetPicture before a Draw
 * that is to show a picture, and Detach while the window still exists.
 */
#include "platform/sdl/SdlPresenter.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "platform/PictureScaler.h"
#include "platform/sdl/SdlMenuBar.h"

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// Whether the renderer draws on a graphics processor.
bool OnGraphicsProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0) {
        return false;
    }
    // The GL renderers call themselves accelerated whatever the driver
    // does; the driver's own name tells. Their context is current here.
    if (std::string_view(info.name).rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned);
        // Looked up at run time, so this code links against no GL library. A missing function or
        // name counts as no graphics processor.
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
        return name != nullptr && !NamesSoftwareRasterizer(reinterpret_cast<const char*>(name));
    }
    return true;
}

// Works on left/top and right/bottom edges, the latter exclusive: {0,20,640,480} and {0,0,640,480}
// give {0,20,640,460}. Rectangles that only touch or lie apart give an empty one.
PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::max(a.y, b.y), bottom = std::min(a.y + a.height, b.y + b.height);
    if (left >= right || top >= bottom) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

void FillBlack(SDL_Surface* s, const PixelRect& r) {
    // Lets callers pass strips computed by subtraction, whose width or height may come out as
    // zero.
    if (r.width > 0 && r.height > 0) {
        const SDL_Rect rect{r.x, r.y, r.width, r.height};
        SDL_FillRect(s, &rect, SDL_MapRGB(s->format, 0, 0, 0));
    }
}

}  // namespace

// Searches a lower-case copy for known names anywhere in the string, so "llvmpipe (LLVM)" matches.
// An unknown or empty name counts as hardware.
bool NamesSoftwareRasterizer(std::string_view glRenderer) {
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* known : {"llvmpipe", "softpipe", "software", "swrast", "swiftshader", "gdi generic"}) {
        if (name.find(known) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool SdlPresenter::Attach(SDL_Window* window) {
    Detach();
    window_ = window;
    // SDL_GetHint also sees the environment variable of that name, so a driver asked for either
    // way skips the processor test.
    const bool asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ != nullptr && (asked || OnGraphicsProcessor(renderer_))) {
        path_ = Path::Renderer;
        return true;
    }
    if (renderer_ != nullptr) {
        // The trial renderer must go before the surface is fetched: SDL does not support both on
        // one window.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (UsableSurface() != nullptr) {
        path_ = Path::Surface;
        return true;
    }
    // The surface's format did not fit, so a renderer is now taken whatever it runs on, at last
    // SDL's software one.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ != nullptr) {
        path_ = Path::Renderer;
        return true;
    }
    window_ = nullptr;
    return false;
}

void SdlPresenter::Detach() {
    // The texture goes first, since destroying a renderer frees its textures too and would leave
    // texture_ dangling. The nulls make a second call harmless, as when Attach calls this on a
    // fresh object.
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    picture_.clear();
    pictureWidth_ = pictureHeight_ = 0;
    path_ = Path::None;
    window_ = nullptr;
}

// The window's surface, when its pixels are laid out as the picture's.
SDL_Surface* SdlPresenter::UsableSurface() const {
    // Fetched anew at each use, because SDL replaces the surface when the window's size changes.
    // The pixels must be 32-bit 0xRRGGBB, and the pitch a whole number of pixels, since
    // DrawIntoSurface counts rows in pixels.
    SDL_Surface* s = window_ != nullptr ? SDL_GetWindowSurface(window_) : nullptr;
    if (s == nullptr || s->format->BytesPerPixel != 4 || s->format->Rmask != 0xFF0000 ||
        s->format->Gmask != 0xFF00 || s->format->Bmask != 0xFF || s->pitch % 4 != 0) {
        return nullptr;
    }
    return s;
}

bool SdlPresenter::OutputSize(int& width, int& height) const {
    if (path_ == Path::Renderer) {
        return SDL_GetRendererOutputSize(renderer_, &width, &height) == 0;
    }
    if (path_ == Path::Surface) {
        if (SDL_Surface* s = UsableSurface()) {
            width = s->w;
            height = s->h;
            return true;
        }
    }
    return false;
}

bool SdlPresenter::SetPicture(const std::uint32_t* pixels, int width, int height) {
    if (path_ == Path::Surface) {
        // A copy, still bottom-up, so that later draws do not depend on the caller's buffer.
        picture_.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
        pictureWidth_ = width;
        pictureHeight_ = height;
        return true;
    }
    if (path_ != Path::Renderer) {
        return false;
    }
    if (texture_ == nullptr || pictureWidth_ != width || pictureHeight_ != height) {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        // Zeroed until the new texture exists: after a failure DrawWithRenderer sees no picture,
        // and the next call tries again.
        pictureWidth_ = pictureHeight_ = 0;
        if (texture_ == nullptr) {
            return false;
        }
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        pictureWidth_ = width;
        pictureHeight_ = height;
    }
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &pitch) != 0) {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    for (int y = 0; y < height; ++y) {
        // Turns the picture over while copying: with a height of 480, texture row 0 takes source
        // row 479. Rows are copied one by one because the texture's pitch may be larger than
        // rowBytes.
        std::memcpy(static_cast<std::uint8_t*>(target) + static_cast<std::size_t>(y) * pitch,
                    pixels + static_cast<std::size_t>(height - 1 - y) * width, rowBytes);
    }
    SDL_UnlockTexture(texture_);
    return true;
}

void SdlPresenter::Draw(const PixelRect& to, const PixelRect& clip, SdlMenuBar* bar, int windowWidth, float scale) {
    if (path_ == Path::Renderer) {
        DrawWithRenderer(to, clip, bar, windowWidth, scale);
    } else if (path_ == Path::Surface) {
        DrawIntoSurface(to, clip, bar, windowWidth);
    }
}

void SdlPresenter::DrawWithRenderer(const PixelRect& to, const PixelRect& clip, SdlMenuBar* bar, int windowWidth,
                                    float scale) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr && pictureWidth_ > 0) {
        const SDL_Rect inside{clip.x, clip.y, clip.width, clip.height};
        SDL_RenderSetClipRect(renderer_, &inside);
        const SDL_Rect destination{to.x, to.y, to.width, to.height};
        SDL_RenderCopy(renderer_, texture_, nullptr, &destination);
        // The bar lies above the clip, so the clip must be lifted before it is drawn.
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (bar != nullptr) {
        bar->Draw(renderer_, windowWidth, scale);
    }
    SDL_RenderPresent(renderer_);
}

void SdlPresenter::DrawIntoSurface(const PixelRect& to, const PixelRect& clip, SdlMenuBar* bar, int windowWidth) {
    SDL_Surface* s = UsableSurface();
    if (s == nullptr) {
        return;
    }
    const PixelRect area = Intersection(clip, {0, 0, s->w, s->h});
    const PixelRect shown = Intersection(area, to);
    // Black only where the picture does not cover the area.
    if (picture_.empty() || shown.width == 0) {
        FillBlack(s, area);
    } else {
        // Four strips around the picture: above, below, left and right. For an area
        // {0,20,1000,600} and a picture at {180,80,640,480} they are 60 pixels high above and
        // below, and 180 wide at each side.
        FillBlack(s, {area.x, area.y, area.width, shown.y - area.y});
        FillBlack(s, {area.x, shown.y + shown.height, area.width, area.y + area.height - shown.y - shown.height});
        FillBlack(s, {area.x, shown.y, shown.x - area.x, shown.height});
        FillBlack(s, {shown.x + shown.width, shown.y, area.x + area.width - shown.x - shown.width, shown.height});
        if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
            return;
        }
        // Gets the whole `to`, not `shown`: a cropped picture must keep the scale of its full
        // rectangle.
        ScalePicture(picture_.data(), pictureWidth_, pictureHeight_, static_cast<std::uint32_t*>(s->pixels),
                     static_cast<std::size_t>(s->pitch) / sizeof(std::uint32_t), to, area);
        if (SDL_MUSTLOCK(s)) {
            SDL_UnlockSurface(s);
        }
    }
    if (bar != nullptr) {
        bar->Draw(s, windowWidth);
    }
    SDL_UpdateWindowSurface(window_);
}
