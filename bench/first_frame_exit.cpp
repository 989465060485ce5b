// Loaded into a program (LD_PRELOAD) to end it the moment its first frame is
// shown, through a renderer or on the window's own surface: start-up is then
// timed from outside, from start to that frame, with nothing of the program's
// own ending counted.
#include <dlfcn.h>
#include <unistd.h>

namespace {
template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" void SDL_RenderPresent(void* renderer) {
    if (auto shown = next<void (*)(void*)>("SDL_RenderPresent")) shown(renderer);
    _exit(0);
}

extern "C" int SDL_UpdateWindowSurface(void* window) {
    if (auto shown = next<int (*)(void*)>("SDL_UpdateWindowSurface")) shown(window);
    _exit(0);
}

extern "C" int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    if (auto shown = next<int (*)(void*, const void*, int)>("SDL_UpdateWindowSurfaceRects"))
        shown(window, rects, count);
    _exit(0);
}
