// Loaded into a program (LD_PRELOAD) to end it the moment its first frame is
// shown: start-up is then timed from outside, from start to that frame, with
// nothing of the program's own ending counted.
#include <dlfcn.h>
#include <unistd.h>

extern "C" void SDL_RenderPresent(void* renderer) {
    using Present = void (*)(void*);
    if (auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent")))
        present(renderer);
    _exit(0);
}
