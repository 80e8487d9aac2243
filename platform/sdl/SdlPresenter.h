#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/PixelRect.h"

class SdlMenuBar;

// How the game window's picture reaches the screen, chosen when the window
// is made. Where SDL's renderer runs on a graphics processor, it draws the
// picture. Where it would rasterise on the processor (SDL's software
// renderer, or a GL driver such as llvmpipe, which also keeps a thread per
// core busy), the picture is scaled by ScalePicture straight into the
// window's own surface instead, at a small part of the cost. A render
// driver that SDL_RENDER_DRIVER names is used as it is asked.
class SdlPresenter {
public:
    enum class Path { None, Renderer, Surface };

    SdlPresenter() = default;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;
    ~SdlPresenter() { Detach(); }

    // False when the window can be shown neither way.
    bool Attach(SDL_Window* window);
    // Lets go of all that was made for the window, before the window goes.
    void Detach();
    Path Chosen() const { return path_; }

    // The drawable's size in pixels: with the renderer, larger than the
    // window on a high-density display.
    bool OutputSize(int& width, int& height) const;
    // Takes the picture (stored bottom-up) for this draw and later ones.
    bool SetPicture(const std::uint32_t* pixels, int width, int height);
    int PictureWidth() const { return pictureWidth_; }
    int PictureHeight() const { return pictureHeight_; }
    // Draws the picture into `to`, black elsewhere inside `clip`, then the
    // bar (unless null) above the clip, and shows it all. `scale` is the
    // drawable's pixels per window pixel.
    void Draw(const PixelRect& to, const PixelRect& clip, SdlMenuBar* bar, int windowWidth, float scale);

private:
    SDL_Surface* UsableSurface() const;
    void DrawWithRenderer(const PixelRect& to, const PixelRect& clip, SdlMenuBar* bar, int windowWidth,
                          float scale);
    void DrawIntoSurface(const PixelRect& to, const PixelRect& clip, SdlMenuBar* bar, int windowWidth);

    SDL_Window* window_ = nullptr;
    Path path_ = Path::None;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;   // the renderer's copy of the picture
    std::vector<std::uint32_t> picture_;  // the surface's
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
};

// Whether a GL_RENDERER string names a rasteriser that runs on the processor.
bool NamesSoftwareRasterizer(std::string_view glRenderer);
