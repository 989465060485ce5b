#include "app/core/window.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <algorithm>

#include "app/core/host.h"
#include "render/render.h"
#include "runtime/visual.h"

namespace bv {

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;

    ~Window() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (arrow) SDL_FreeCursor(arrow);
        if (hand) SDL_FreeCursor(hand);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

// Window pixels to stage pixels, through the letterboxed view.
Point toStage(SDL_Window* w, double x, double y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    return windowToStage(stageView(ww, wh), x, y);
}

// A touch comes in window fractions.
Point fingerToStage(SDL_Window* w, double fx, double fy) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    return windowToStage(stageView(ww, wh), fx * ww, fy * wh);
}

}  // namespace

StageView stageView(int windowW, int windowH) {
    const double W = Stage::kWidth, H = Stage::kHeight;
    double ww = std::max(windowW, 1), wh = std::max(windowH, 1);
    double scale = std::min(ww / W, wh / H);
    StageView v;
    v.w = W * scale;
    v.h = H * scale;
    v.x = (ww - v.w) / 2;
    v.y = (wh - v.h) / 2;
    return v;
}

Point windowToStage(const StageView& view, double x, double y) {
    if (view.w <= 0 || view.h <= 0) return {x, y};
    return {(x - view.x) * Stage::kWidth / view.w, (y - view.y) * Stage::kHeight / view.h};
}

Status runWindow(Host& host, const std::function<Status()>& start) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Status::fail(std::string("no window: ") + SDL_GetError());
    Window w;
    w.window = SDL_CreateWindow("brisvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) return Status::fail(std::string("no window: ") + SDL_GetError());
    w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (!w.renderer) return Status::fail(std::string("no renderer: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const int W = int(Stage::kWidth), H = int(Stage::kHeight);
    w.texture =
        SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, W, H);
    w.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    w.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);

    // The window shows the empty stage at once; the game loads behind it.
    {
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
        StageView v = stageView(ow, oh);
        SDL_Rect dst{int(v.x + 0.5), int(v.y + 0.5), int(v.w + 0.5), int(v.h + 0.5)};
        const Color& bg = Renderer::kBackground;
        SDL_SetRenderDrawColor(w.renderer, 0x0b, 0x10, 0x16, 0xff);
        SDL_RenderClear(w.renderer);
        SDL_SetRenderDrawColor(w.renderer, Uint8(bg.r * 255), Uint8(bg.g * 255), Uint8(bg.b * 255),
                               255);
        SDL_RenderFillRect(w.renderer, &dst);
        SDL_RenderPresent(w.renderer);
    }
    if (start) {
        if (Status s = start(); !s) return s;
    }

    Renderer painter;
    Stage& stage = host.stage();
    Clock& clock = host.clock();
    const uint64_t startedAt = SDL_GetTicks64();
    bool handShown = false;
    bool needPresent = true;

    while (!host.quitRequested()) {
        // Sleep until the next event or the next thing due; an idle game with
        // nothing scheduled waits for input alone.
        clock.advanceTo(int64_t(SDL_GetTicks64() - startedAt));
        host.update();
        // Only what changed is drawn and uploaded; a still screen draws nothing.
        if (painter.pending(*stage.root())) {
            cairo_surface_t* frame = painter.frame();
            const unsigned char* pixels = cairo_image_surface_get_data(frame);
            const int stride = cairo_image_surface_get_stride(frame);
            for (const PixelRect& r : painter.update(*stage.root())) {
                SDL_Rect area{r.x, r.y, r.w, r.h};
                SDL_UpdateTexture(w.texture, &area, pixels + size_t(r.y) * stride + size_t(r.x) * 4,
                                  stride);
                needPresent = true;
            }
        }
        if (needPresent) {
            // Bars in the deepest backdrop colour where the window is not 16:9.
            int ow = 1, oh = 1;
            SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
            StageView v = stageView(ow, oh);
            SDL_Rect dst{int(v.x + 0.5), int(v.y + 0.5), int(v.w + 0.5), int(v.h + 0.5)};
            SDL_SetRenderDrawColor(w.renderer, 0x0b, 0x10, 0x16, 0xff);
            SDL_RenderClear(w.renderer);
            SDL_RenderCopy(w.renderer, w.texture, nullptr, &dst);
            SDL_RenderPresent(w.renderer);
            needPresent = false;
        }
        bool wantHand = stage.wantsHandCursor();
        if (wantHand != handShown) {
            SDL_SetCursor(wantHand ? w.hand : w.arrow);
            handShown = wantHand;
        }
        auto due = clock.untilNextDue();
        int timeout = due ? int(std::clamp<int64_t>(*due, 1, 1000 * 60)) : -1;
        if (host.networkBusy()) timeout = timeout < 0 ? 10 : std::min(timeout, 10);
        SDL_Event ev;
        int got = timeout < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, timeout);
        if (!got) continue;
        do {
            clock.advanceTo(int64_t(SDL_GetTicks64() - startedAt));
            switch (ev.type) {
                case SDL_QUIT:
                    host.quit();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.button == SDL_BUTTON_LEFT)
                        stage.pointerDown(toStage(w.window, ev.button.x, ev.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.button == SDL_BUTTON_LEFT)
                        stage.pointerUp(toStage(w.window, ev.button.x, ev.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    stage.pointerMove(toStage(w.window, ev.motion.x, ev.motion.y));
                    break;
                case SDL_FINGERDOWN:
                    stage.pointerDown(fingerToStage(w.window, ev.tfinger.x, ev.tfinger.y));
                    break;
                case SDL_FINGERUP:
                    stage.pointerUp(fingerToStage(w.window, ev.tfinger.x, ev.tfinger.y));
                    break;
                case SDL_FINGERMOTION:
                    stage.pointerMove(fingerToStage(w.window, ev.tfinger.x, ev.tfinger.y));
                    break;
                case SDL_KEYDOWN:
                    if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK)
                        stage.fireApp(AppEvent::Back);
                    break;
                case SDL_WINDOWEVENT:
                    switch (ev.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            stage.fireApp(AppEvent::Deactivate);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            stage.fireApp(AppEvent::Activate);
                            break;
                        case SDL_WINDOWEVENT_LEAVE:
                            stage.pointerLeft();
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                            needPresent = true;
                            break;
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    stage.fireApp(AppEvent::Deactivate);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    stage.fireApp(AppEvent::Activate);
                    break;
            }
            host.update();
        } while (!host.quitRequested() && SDL_PollEvent(&ev));
    }
    return {};
}

}  // namespace bv
