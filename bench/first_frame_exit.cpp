// Loaded into a program (LD_PRELOAD) to end it the moment its first frame is
// shown, through a renderer or on the window's own surface: start-up is then
// timed from outside, from start to that frame, with nothing of the program's
// own ending counted. With BENCH_EXIT_AT=picture it waits for the first frame
// that shows something besides the empty stage and its bars (a game's first
// real picture); on a renderer, whose frame it cannot read, it ends at the
// first frame all the same.
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

bool waitForPicture() {
    const char* at = getenv("BENCH_EXIT_AT");
    return at && strcmp(at, "picture") == 0;
}

// Whether the rectangle of the window's surface holds anything but the
// empty stage's two colours (the stage and the bars).
bool showsPicture(SDL_Window* window, const SDL_Rect* rect) {
    auto surfaceOf = next<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface");
    auto mapRGB = next<Uint32 (*)(const SDL_PixelFormat*, Uint8, Uint8, Uint8)>("SDL_MapRGB");
    SDL_Surface* s = surfaceOf ? surfaceOf(window) : nullptr;
    if (!s || !mapRGB || s->format->BytesPerPixel != 4) return true;
    Uint32 mask = s->format->Rmask | s->format->Gmask | s->format->Bmask;
    Uint32 stage = mapRGB(s->format, 0x1f, 0x2a, 0x36) & mask;
    Uint32 bars = mapRGB(s->format, 0x0b, 0x10, 0x16) & mask;
    SDL_Rect all{0, 0, s->w, s->h};
    const SDL_Rect& r = rect ? *rect : all;
    for (int y = r.y; y < r.y + r.h && y < s->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = r.x; x < r.x + r.w && x < s->w; ++x) {
            Uint32 p = row[x] & mask;
            if (p != stage && p != bars) return true;
        }
    }
    return false;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    if (auto shown = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent")) shown(renderer);
    _exit(0);
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    int r = 0;
    if (auto shown = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface")) r = shown(window);
    if (!waitForPicture() || showsPicture(window, nullptr)) _exit(0);
    return r;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    int r = 0;
    if (auto shown =
            next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects"))
        r = shown(window, rects, count);
    if (!waitForPicture()) _exit(0);
    for (int i = 0; i < count; ++i)
        if (showsPicture(window, &rects[i])) _exit(0);
    return r;
}
