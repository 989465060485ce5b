#pragma once
// The display tree. A Visual is a named node with a transform, visibility,
// pointer flags, optional drawn shapes and text, ordered children and, when it
// comes from a symbol, a timeline of numbered pictures (1..N) with labels.
//
// Timeline rules (the game relies on them):
//  - scripts attach to pictures and run every time the playhead arrives on
//    their picture, by playing or by a jump, after that picture's placed
//    children exist;
//  - a jump runs only the target picture's script (also when jumping to the
//    picture already shown);
//  - playing advances one picture per frame tick and runs each picture's
//    script once as it arrives; at the last picture it wraps to the first;
//  - children placed by the symbol live over their picture ranges and keep
//    their identity (and handlers) while the playhead stays in range.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/shape.h"

namespace bv {

class Stage;
struct Symbol;
class Visual;
using VisualPtr = std::shared_ptr<Visual>;

enum class EventType {
    Press,    // pointer down
    Release,  // pointer up
    Tap,      // press and release on the same visual
    Move,     // pointer moved
    Over,     // pointer entered the visual (for the hand cursor)
    Out,      // pointer left the visual
};

struct Event {
    EventType type = EventType::Tap;
    Visual* target = nullptr;         // deepest visual hit
    Visual* currentTarget = nullptr;  // the visual whose handler runs
    Point stage;                      // pointer in stage coordinates
    bool stopped = false;
    void stopPropagation() { stopped = true; }
    // The pointer went down on `v` or on something inside it: how one handler
    // on a panel tells its buttons apart.
    bool hits(const Visual* v) const;
};

using Handler = std::function<void(Event&)>;
using FrameScript = std::function<void(Visual&)>;

// A text field: text set by code (counters, names) drawn with a style.
struct TextField {
    std::string text;
    TextStyle style;
    Point at;
};

class Visual : public std::enable_shared_from_this<Visual> {
public:
    static VisualPtr make(std::string name = {});
    virtual ~Visual();
    Visual(const Visual&) = delete;
    Visual& operator=(const Visual&) = delete;

    // --- identity and tree
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Visual* parent() const { return parent_; }
    const std::vector<VisualPtr>& children() const { return children_; }
    // Adds on top (or moves to the top if already a child); removes it from
    // any previous parent first.
    void addChild(const VisualPtr& child);
    void addChildAt(const VisualPtr& child, size_t index);
    void removeChild(const VisualPtr& child);
    void removeChild(Visual* child);
    void removeFromParent();
    void removeAllChildren();
    // First direct child of that name, or null.
    VisualPtr child(const std::string& name) const;
    // First descendant of that name, depth first in drawing order.
    VisualPtr find(const std::string& name) const;
    // Walks "a/b/c" from this visual through direct children.
    VisualPtr path(const std::string& slashPath) const;
    size_t childIndex(const Visual* child) const;
    Visual* root();
    Stage* stage() const;  // the stage whose tree holds this visual, or null

    // --- display properties
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }
    double rotation() const { return rot_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPos(double x, double y);
    void setScale(double s) { setScaleXY(s, s); }
    void setScaleXY(double sx, double sy);
    void setRotation(double degrees);
    void setAlpha(double a);
    void setVisible(bool v);
    // Visible itself and every ancestor up to the root.
    bool visibleOnStage() const;

    // --- pointer
    bool takesPointer() const { return takesPointer_; }
    bool childrenTakePointer() const { return childrenTakePointer_; }
    bool handCursor() const { return handCursor_; }
    void setTakesPointer(bool v) { takesPointer_ = v; }
    void setChildrenTakePointer(bool v) { childrenTakePointer_ = v; }
    void setHandCursor(bool v) { handCursor_ = v; }

    // Keyed handlers: adding the same key twice keeps one registration (the
    // first); off() removes exactly that key.
    void on(EventType type, const std::string& key, Handler fn);
    void off(EventType type, const std::string& key);
    bool hasHandler(EventType type, const std::string& key) const;
    void clearHandlers();
    // Runs this visual's handlers of the event's type (currentTarget = this).
    void fire(Event& e);

    // --- drawing
    // Shapes of this visual that are not part of a timeline picture. The
    // writable form counts as a change of what is drawn.
    std::vector<Shape>& ownShapes();
    const std::vector<Shape>& ownShapes() const { return shapes_; }
    void setShapes(std::vector<Shape> s);
    // The shapes to draw now: own shapes, then the current picture's.
    std::vector<const Shape*> drawnShapes() const;
    const TextField* textField() const { return text_.get(); }
    void setText(const std::string& t);  // makes a text field if there is none
    void setTextField(TextField f);
    // The language its localised texts show: its label when it is a
    // language-variant visual, otherwise the current language.
    std::string language() const;
    // The text shown: the text field's, else the current picture's text
    // shapes (localised), joined by newlines.
    std::string shownText() const;

    // Transform to the parent, and to the stage root.
    Matrix localMatrix() const;
    Matrix stageMatrix() const;
    Point globalToLocal(Point p) const;
    Point localToGlobal(Point p) const;
    // Bounds of what is drawn (shapes, text, visible children) in the
    // coordinates of `space` (null = stage). Hidden visuals have none.
    Rect bounds(const Visual* space = nullptr) const;
    // Bounding-box overlap of the two visuals on the stage.
    bool overlaps(const Visual& other) const;
    // Deepest visual under the stage point that takes the pointer, honouring
    // visibility and the children-take-pointer flag; null when none.
    Visual* hitTest(Point stagePoint);

    // --- timeline
    const Symbol* symbol() const { return symbol_.get(); }
    int currentFrame() const;
    int totalFrames() const;
    std::string currentLabel() const;  // label of the current picture or the last before it
    int frameOfLabel(const std::string& label) const;  // 0 when unknown
    bool isPlaying() const;
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void play();
    void stop();
    void nextFrame();
    void prevFrame();
    // A script for a picture of this instance (replaces an earlier one).
    void addFrameScript(int frame, FrameScript fn);
    void addFrameScript(const std::string& label, FrameScript fn);
    // The script set on a picture, or null.
    const FrameScript* frameScript(int frame) const {
        auto it = scripts_.find(frame);
        return it == scripts_.end() ? nullptr : &it->second;
    }
    // Advances a playing timeline by one picture (called by the frame tick).
    void tick();
    // A playing timeline that nobody can see or hear need not tick: not drawn
    // (hidden, or off the stage), no picture scripts, and pictures that only
    // differ in their shapes. Its frames are counted instead and caught up
    // when it is looked at or shown, so what it reports is the same.
    bool canSleep() const;
    void sleep(int64_t lastFrame);
    // Applies the frames counted while asleep; wake() also ends the sleep.
    void catchUp() const;
    void wake();
    bool asleep() const { return sleptAt_ >= 0; }
    // Visible itself and up to the root of a stage's tree.
    bool drawnOnStage() const;

    // Made by ClassSpace::make from a symbol.
    void attachSymbol(std::shared_ptr<const Symbol> symbol, int startFrame = 1);

    // Arbitrary per-instance data the game keeps on a visual (like the
    // room's props remembering a state).
    std::map<std::string, std::string>& tags() { return tags_; }

    // --- what the retained renderer (render/) keeps of the last frame. A
    // change to what a visual draws marks it, and its ancestors as holding a
    // change, unless it is neither drawn now nor was at the last frame: so a
    // hidden or off-stage visual never causes a redraw.
    enum DrawMark : uint8_t { kChanged = 1, kChildChanged = 2, kMoved = 4 };
    struct DrawState {
        Rect drawn;  // stage pixels the subtree covered; empty when not drawn
        Rect own;    // stage pixels of its own shapes and text
        uint8_t marks = 0;
        bool upright = true;    // not turned or slanted on the stage
        bool clean = true;      // its own drawing comes out the same cut anywhere by a clip
        bool floating = false;  // drawn over the kept layers, not into them
        Rect text;              // stage pixels of its text (which a clip must not cut through)
    };
    DrawState& drawState() const { return draw_; }
    // Areas of subtrees taken off this root's tree since the last frame.
    std::vector<Rect>& removedAreas() const { return removed_; }

protected:
    Visual() = default;

private:
    void enterFrame(int frame, bool runScript);
    void syncPlacements();
    void applyKeyframes();
    void setPlaying(bool p);
    void collectBounds(const Matrix& toSpace, BoundsBuilder& bb) const;
    Visual* hitTestLocal(const Matrix& toStage, Point stagePoint);
    // Something this visual draws changed (see DrawState).
    void changed(uint8_t extra = 0);
    bool picturesDiffer(int a, int b) const;

    std::string name_;
    Visual* parent_ = nullptr;
    std::vector<VisualPtr> children_;
    double x_ = 0, y_ = 0, sx_ = 1, sy_ = 1, rot_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool takesPointer_ = true, childrenTakePointer_ = true, handCursor_ = false;
    struct Keyed {
        std::string key;
        Handler fn;
    };
    std::map<EventType, std::vector<Keyed>> handlers_;
    std::vector<Shape> shapes_;
    std::unique_ptr<TextField> text_;

    std::shared_ptr<const Symbol> symbol_;
    mutable int frame_ = 1;
    mutable bool playing_ = false;
    mutable int64_t sleptAt_ = -1;  // asleep: the last frame number applied
    std::map<int, FrameScript> scripts_;
    // Placed children alive now, by placement index in the symbol.
    std::map<size_t, VisualPtr> placed_;
    std::map<std::string, std::string> tags_;
    Stage* stage_ = nullptr;  // set on the root visual by Stage
    mutable DrawState draw_;
    mutable std::vector<Rect> removed_;

    friend class Stage;
};

}  // namespace bv
