#include "app/core/window.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>

#include "app/core/host.h"
#include "app/core/preparation.h"
#include "render/render.h"
#include "runtime/visual.h"

namespace bv {

namespace {

const SDL_Color kBars{0x0b, 0x10, 0x16, 0xff};  // the deepest backdrop colour

// Shows the frame in the window. The window's own surface is filled on the
// CPU and only the changed rectangles are sent on (a software GL, as under
// Xvfb, would spend many times the drawing on copying the whole window every
// frame); without one, a renderer and a texture take the whole frame.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Surface* source = nullptr;  // the frame, as SDL sees it (surface path)
    cairo_surface_t* frame = nullptr;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;

    ~Window() {
        if (source) SDL_FreeSurface(source);
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (arrow) SDL_FreeCursor(arrow);
        if (hand) SDL_FreeCursor(hand);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    Status open(cairo_surface_t* kept) {
        frame = kept;
        const int W = int(Stage::kWidth), H = int(Stage::kHeight);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Surface* ws = SDL_GetWindowSurface(window)) {
            source = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(frame), W, H,
                                                        32, cairo_image_surface_get_stride(frame),
                                                        ws->format->format == SDL_PIXELFORMAT_RGB888
                                                            ? SDL_PIXELFORMAT_RGB888
                                                            : SDL_PIXELFORMAT_ARGB8888);
            if (source) {
                SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
                return {};
            }
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) return Status::fail(std::string("no renderer: ") + SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    W, H);
        if (!texture) return Status::fail(std::string("no texture: ") + SDL_GetError());
        return {};
    }

    // The stage's place in the window, in whole pixels.
    SDL_Rect place(int ww, int wh) const {
        StageView v = stageView(ww, wh);
        return {int(v.x + 0.5), int(v.y + 0.5), int(v.w + 0.5), int(v.h + 0.5)};
    }

    // The empty stage, before the game has drawn anything.
    void showEmpty() {
        const Color& bg = Renderer::kBackground;
        if (source) {
            SDL_Surface* ws = SDL_GetWindowSurface(window);
            if (!ws) return;
            SDL_Rect dst = place(ws->w, ws->h);
            SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, kBars.r, kBars.g, kBars.b));
            SDL_FillRect(
                ws, &dst,
                SDL_MapRGB(ws->format, Uint8(bg.r * 255), Uint8(bg.g * 255), Uint8(bg.b * 255)));
            SDL_UpdateWindowSurface(window);
            return;
        }
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        SDL_Rect dst = place(ow, oh);
        SDL_SetRenderDrawColor(renderer, kBars.r, kBars.g, kBars.b, kBars.a);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, Uint8(bg.r * 255), Uint8(bg.g * 255), Uint8(bg.b * 255),
                               255);
        SDL_RenderFillRect(renderer, &dst);
        SDL_RenderPresent(renderer);
    }

    // The frame scaled smoothly into dst of a window surface cairo can draw
    // on (32-bit xRGB); false for any other.
    bool stretch(SDL_Surface* ws, const SDL_Rect& dst) {
        const SDL_PixelFormat* f = ws->format;
        if (f->BytesPerPixel != 4 || f->Rmask != 0xff0000 || f->Gmask != 0xff00 ||
            f->Bmask != 0xff ||
            ws->pitch < cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, ws->w))
            return false;
        if (SDL_MUSTLOCK(ws) && SDL_LockSurface(ws) != 0) return false;
        cairo_surface_t* target = cairo_image_surface_create_for_data(
            static_cast<unsigned char*>(ws->pixels), CAIRO_FORMAT_RGB24, ws->w, ws->h, ws->pitch);
        cairo_t* cr = cairo_create(target);
        cairo_translate(cr, dst.x, dst.y);
        cairo_scale(cr, dst.w / Stage::kWidth, dst.h / Stage::kHeight);
        cairo_set_source_surface(cr, frame, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_rectangle(cr, 0, 0, Stage::kWidth, Stage::kHeight);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        cairo_surface_destroy(target);
        if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
        return true;
    }

    // The frame's changed areas (or all of it) to the screen.
    void show(const std::vector<PixelRect>& areas, bool whole) {
        const int W = int(Stage::kWidth), H = int(Stage::kHeight);
        if (source) {
            SDL_Surface* ws = SDL_GetWindowSurface(window);
            if (!ws) return;
            SDL_Rect dst = place(ws->w, ws->h);
            bool same = dst.x == 0 && dst.y == 0 && dst.w == W && dst.h == H;
            if (same && !whole) {
                std::vector<SDL_Rect> rects;
                for (const PixelRect& r : areas) {
                    SDL_Rect a{r.x, r.y, r.w, r.h}, b = a;
                    SDL_BlitSurface(source, &a, ws, &b);
                    rects.push_back(a);
                }
                if (!rects.empty())
                    SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
                return;
            }
            SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, kBars.r, kBars.g, kBars.b));
            if (same) {
                SDL_BlitSurface(source, nullptr, ws, &dst);
            } else if (!stretch(ws, dst)) {
                SDL_BlitScaled(source, nullptr, ws, &dst);
            }
            SDL_UpdateWindowSurface(window);
            return;
        }
        const unsigned char* pixels = cairo_image_surface_get_data(frame);
        const int stride = cairo_image_surface_get_stride(frame);
        for (const PixelRect& r : areas) {
            SDL_Rect a{r.x, r.y, r.w, r.h};
            SDL_UpdateTexture(texture, &a, pixels + size_t(r.y) * stride + size_t(r.x) * 4, stride);
        }
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        SDL_Rect dst = place(ow, oh);
        SDL_SetRenderDrawColor(renderer, kBars.r, kBars.g, kBars.b, kBars.a);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);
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
    Renderer painter;
    if (Status s = w.open(painter.frame()); !s) return s;
    w.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    w.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);

    // The window shows the empty stage at once; the game loads behind it.
    w.showEmpty();
    if (start) {
        if (Status s = start(); !s) return s;
    }

    Stage& stage = host.stage();
    Clock& clock = host.clock();
    Preparation ahead(host, painter);
    const uint64_t startedAt = SDL_GetTicks64();
    bool handShown = false;
    bool needPresent = true;
    bool audioOpen = false;

    // When the loop last woke: a frame's budget runs from there, the input
    // it woke for included.
    auto woke = std::chrono::steady_clock::now();
    while (!host.quitRequested()) {
        // Sleep until the next event or the next thing due; an idle game with
        // nothing scheduled waits for input alone.
        clock.advanceTo(int64_t(SDL_GetTicks64() - startedAt));
        host.update();
        // Only what changed is drawn and shown; a still screen draws nothing.
        const std::vector<PixelRect>* areas = nullptr;
        if (painter.pending(*stage.root()))
            areas = &painter.update(*stage.root(), woke + Preparation::kDrawShare);
        if (needPresent || (areas && !areas->empty())) {
            static const std::vector<PixelRect> none;
            w.show(areas ? *areas : none, needPresent);
            needPresent = false;
            // The game's first picture is up: the sound can take its time now.
            if (areas && !areas->empty() && !audioOpen) {
                host.openAudio();
                audioOpen = true;
            }
        }
        bool wantHand = stage.wantsHandCursor();
        if (wantHand != handShown) {
            SDL_SetCursor(wantHand ? w.hand : w.arrow);
            handShown = wantHand;
        }
        // What comes next is made in what is left of the frame, never past
        // what falls due; while some is left the loop comes back for more.
        if (ahead.pending()) {
            auto until = woke + Preparation::kFrameShare;
            if (auto due = clock.untilNextDue())
                until = std::min(until, woke + std::chrono::milliseconds(*due - 1));
            ahead.run(until);
        }
        auto due = clock.untilNextDue();
        int timeout = due ? int(std::clamp<int64_t>(*due, 1, 1000 * 60)) : -1;
        // A stage held back to be drawn in pieces, or work left for later,
        // brings the loop back at once.
        if (ahead.pending() || painter.pending(*stage.root()))
            timeout = timeout < 0 ? 1 : std::min(timeout, 1);
        if (host.networkBusy()) timeout = timeout < 0 ? 10 : std::min(timeout, 10);
        SDL_Event ev;
        int got = timeout < 0 ? SDL_WaitEvent(&ev) : SDL_WaitEventTimeout(&ev, timeout);
        woke = std::chrono::steady_clock::now();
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
