#pragma once
// The stage: the root of the display tree (1280 x 720 design pixels), the
// input dispatcher, dragging, the playing timelines and tweens, and the
// application events (Back key, activate, deactivate, pointer leaving).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/visual.h"

namespace bv {

enum class AppEvent { Back, Activate, Deactivate, PointerLeft, Quit };

struct TweenTarget {
    std::optional<double> x{}, y{}, rotation{};
};

class Stage {
public:
    static constexpr double kWidth = 1280, kHeight = 720;

    explicit Stage(Clock& clock);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The stage visuals report to: the newest one alive (a game has one).
    static Stage* current();

    Clock& clock() { return clock_; }
    const VisualPtr& root() const { return root_; }
    // Owner token for things that live as long as the stage.
    Owner owner() const { return token_; }

    // --- pointer input, stage coordinates
    void pointerDown(Point p);
    void pointerUp(Point p);
    void pointerMove(Point p);
    void pointerLeft();  // the pointer left the window: a press in progress is dropped
    Point pointer() const { return pointer_; }
    bool pointerIsDown() const { return down_; }
    // Over the hand-cursor area of something that takes the pointer.
    bool wantsHandCursor() const;

    // --- application events (keyed like visual handlers)
    void onApp(AppEvent type, const std::string& key, std::function<void()> fn);
    void offApp(AppEvent type, const std::string& key);
    void fireApp(AppEvent type);

    // --- dragging: the visual follows the pointer until stopDrag.
    void startDrag(const VisualPtr& v, bool lockCentre = false);
    void stopDrag();
    Visual* dragging() const { return drag_.lock().get(); }

    // --- tweens of position and rotation; the end values are set exactly at
    // the end time, then onComplete runs. A tween dies with its owner or its
    // visual; starting a tween on a visual replaces that visual's running one.
    Clock::Id tween(const VisualPtr& v, TweenTarget to, int64_t durationMs, Owner owner,
                    std::function<void()> onComplete = {});
    void cancelTweens(const Visual* v);
    bool tweening(const Visual* v) const;

    // --- called by visuals
    void notePlaying(const VisualPtr& v);
    void forgetPlaying(Visual* v);
    void visualRemoved(Visual* v);
    // Something was shown or put on the stage: sleeping timelines that are
    // drawn now tick again.
    void wakeShown();
    // Playing timelines, ticking and asleep (for tests and the tree printer).
    size_t ticking() const { return playing_.size(); }
    size_t sleeping() const { return asleep_.size(); }

private:
    void frameTick();
    void updateFrameListener();
    Visual* targetAt(Point p);
    void dispatch(EventType type, Visual* target, Point p);

    Clock& clock_;
    VisualPtr root_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    Point pointer_;
    bool down_ = false;
    std::weak_ptr<Visual> pressed_;
    std::weak_ptr<Visual> hover_;
    std::weak_ptr<Visual> drag_;
    Point dragOffset_;
    struct AppHandler {
        std::string key;
        std::function<void()> fn;
    };
    std::map<AppEvent, std::vector<AppHandler>> app_;
    std::vector<std::weak_ptr<Visual>> playing_;
    std::vector<std::weak_ptr<Visual>> asleep_;
    Clock::Id frameListener_ = 0;
    struct Tween {
        std::weak_ptr<Visual> v;
        Clock::Id frameId = 0, endId = 0;
    };
    std::map<const Visual*, Tween> tweens_;
};

}  // namespace bv
