// The yardstick for start-up: an SDL window opened the way the game opens its
// own, showing one blank frame on its own surface, then waiting for events.
#include <SDL2/SDL.h>

int main() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 2;
    SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                     720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 2;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* s = SDL_GetWindowSurface(w);
    if (!s) return 2;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0x1f, 0x2a, 0x36));
    SDL_UpdateWindowSurface(w);
    SDL_Event e;
    while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
    }
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
