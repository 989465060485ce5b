/*
 * Keeps the display tree in order, steps each visual's timeline through its pictures and answers
 * questions of bounds and pointer hits. Ticks and jumps both end in enterFrame, which sets the
 * picture, brings placed children and keyframes in line with it and then runs scripts. Changes to
 * what is drawn go through changed(), which leaves marks on the visual and its ancestors for the
 * renderer. While a playing timeline sleeps, frame_ and playing_ lag behind the clock, so code
 * that reads them calls catchUp() first. Parents own their children through shared pointers; the
 * link back up is a raw pointer that has to be cleared on removal and destruction.
 */
#include "runtime/visual.h"

#include <algorithm>

#include "runtime/stage.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "runtime/text.h"

namespace bv {

namespace {
// Visual's constructor is protected, which std::make_shared cannot reach; this derived type gives
// it a public one.
struct MakeShared : Visual {
    MakeShared() = default;
};
}  // namespace

VisualPtr Visual::make(std::string name) {
    auto v = std::make_shared<MakeShared>();
    v->name_ = std::move(name);
    return v;
}

Visual::~Visual() {
    // Children may outlive their parent when someone else holds a reference, so their raw link
    // upwards must not be left dangling.
    for (auto& c : children_) c->parent_ = nullptr;
    // Pairs with the notePlaying() sent by setPlaying(). The raw pointer is needed because
    // shared_from_this() no longer works in a destructor.
    if (playing_) {
        if (Stage* s = Stage::current()) s->forgetPlaying(this);
    }
}

// ---- change tracking

void Visual::changed(uint8_t extra) {
    // Neither drawn at the last frame nor drawable now: nothing to redraw.
    if (draw_.drawn.empty()) {
        for (const Visual* v = this; v; v = v->parent_)
            if (!v->visible_) return;
    }
    draw_.marks |= kChanged | extra;
    // An ancestor that already carries the mark is taken to have marked everything above it, so
    // the climb can end there.
    for (Visual* p = parent_; p && !(p->draw_.marks & kChildChanged); p = p->parent_)
        p->draw_.marks |= kChildChanged;
}

// Stricter than visibleOnStage(): the root must also belong to a stage, so a visible but detached
// tree gives false.
bool Visual::drawnOnStage() const {
    const Visual* v = this;
    for (; v->parent_; v = v->parent_)
        if (!v->visible_) return false;
    return v->visible_ && v->stage_;
}

// ---- tree

void Visual::addChild(const VisualPtr& child) {
    addChildAt(child, SIZE_MAX);
}

// The index is applied after the child has left its old parent. With children A, B, C, moving A to
// index 2 gives B, C, A. An index past the end means on top. The child must not be an ancestor of
// this visual, since the walks to the root need a tree without loops.
void Visual::addChildAt(const VisualPtr& child, size_t index) {
    if (!child || child.get() == this) return;
    VisualPtr keep = child;  // removing from the old parent may drop the last reference
    if (child->parent_) child->parent_->removeChild(child.get());
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + index, keep);
    keep->parent_ = this;
    // What it covered was reported when it left its old tree; what it covers
    // now is drawn afresh.
    keep->removed_.clear();
    keep->changed(kMoved);
    // Timelines inside the added subtree may have been asleep while off the stage; being drawn
    // ends their right to sleep (see canSleep).
    if (keep->visible_) {
        if (Stage* s = keep->stage()) s->wakeShown();
    }
}

void Visual::removeChild(const VisualPtr& child) {
    removeChild(child.get());
}

void Visual::removeChild(Visual* child) {
    if (!child) return;
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const VisualPtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // Holds the child through the erase, which may drop the last other reference while it is still
    // used below.
    VisualPtr keep = *it;
    children_.erase(it);
    keep->parent_ = nullptr;
    // A placed child that leaves is no longer driven by keyframes. While its range still covers
    // the picture, the next syncPlacements() places a fresh child for that entry.
    for (auto p = placed_.begin(); p != placed_.end(); ++p) {
        if (p->second.get() == child) {
            placed_.erase(p);
            break;
        }
    }
    if (Stage* s = Stage::current()) s->visualRemoved(keep.get());
    if (!keep->draw_.drawn.empty()) {
        // The frame still shows it there: the root's renderer redraws that area.
        root()->removed_.push_back(keep->draw_.drawn);
        // Emptied so the area is reported once and changed() no longer takes the child to be on
        // the screen.
        keep->draw_.drawn = {};
        for (Visual* p = this; p && !(p->draw_.marks & kChildChanged); p = p->parent_)
            p->draw_.marks |= kChildChanged;
    }
}

void Visual::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Visual::removeAllChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

VisualPtr Visual::child(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so with children A (holding a B)
// and B, find("B") returns the one inside A.
VisualPtr Visual::find(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c;
        if (auto f = c->find(name)) return f;
    }
    return nullptr;
}

// Empty parts are skipped, so "/a//b/" means the same as "a/b"; a path with no names in it gives
// null.
VisualPtr Visual::path(const std::string& slashPath) const {
    VisualPtr cur;
    const Visual* at = this;
    size_t start = 0;
    // For "a/b" start goes 0, 2, 4 and the loop ends once it passes the size, 3. The <= lets a
    // trailing slash end in a harmless empty part.
    while (start <= slashPath.size()) {
        size_t end = slashPath.find('/', start);
        if (end == std::string::npos) end = slashPath.size();
        std::string part = slashPath.substr(start, end - start);
        if (!part.empty()) {
            cur = at->child(part);
            if (!cur) return nullptr;
            at = cur.get();
        }
        start = end + 1;
    }
    return cur;
}

size_t Visual::childIndex(const Visual* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return i;
    return SIZE_MAX;
}

Visual* Visual::root() {
    Visual* v = this;
    while (v->parent_) v = v->parent_;
    return v;
}

Stage* Visual::stage() const {
    const Visual* v = this;
    while (v->parent_) v = v->parent_;
    return v->stage_;
}

// ---- properties

void Visual::setX(double v) {
    // Setting an equal value leaves no mark. applyKeyframes() counts on this, as it sets the whole
    // transform on each picture entered.
    if (x_ != v) x_ = v, changed();
}
void Visual::setY(double v) {
    if (y_ != v) y_ = v, changed();
}
void Visual::setPos(double x, double y) {
    setX(x);
    setY(y);
}
void Visual::setScaleXY(double sx, double sy) {
    if (sx_ != sx || sy_ != sy) sx_ = sx, sy_ = sy, changed();
}
void Visual::setRotation(double degrees) {
    if (rot_ != degrees) rot_ = degrees, changed();
}
void Visual::setAlpha(double a) {
    // Clamped before the comparison, so setAlpha(2) on an opaque visual is no change.
    a = std::clamp(a, 0.0, 1.0);
    if (alpha_ != a) alpha_ = a, changed();
}
void Visual::setVisible(bool v) {
    if (visible_ == v) return;
    // Set before changed() is called: a visual being shown must pass its visibility test. One
    // being hidden is still marked, because its drawn area from the last frame is not empty.
    visible_ = v;
    changed();
    if (v) {
        if (Stage* s = stage()) s->wakeShown();
    }
}

bool Visual::visibleOnStage() const {
    for (const Visual* v = this; v; v = v->parent_)
        if (!v->visible_) return false;
    return true;
}

// ---- handlers

void Visual::on(EventType type, const std::string& key, Handler fn) {
    auto& list = handlers_[type];
    for (const auto& k : list)
        if (k.key == key) return;
    list.push_back({key, std::move(fn)});
}

void Visual::off(EventType type, const std::string& key) {
    auto it = handlers_.find(type);
    if (it == handlers_.end()) return;
    // Can be called from inside a handler, because fire() walks a copy of the list.
    std::erase_if(it->second, [&](const Keyed& k) { return k.key == key; });
}

bool Visual::hasHandler(EventType type, const std::string& key) const {
    auto it = handlers_.find(type);
    if (it == handlers_.end()) return false;
    for (const auto& k : it->second)
        if (k.key == key) return true;
    return false;
}

// Climbs from the target to the root, so v counts as hit when it is the target itself; a null v
// never is.
bool Event::hits(const Visual* v) const {
    for (const Visual* t = target; v && t; t = t->parent())
        if (t == v) return true;
    return false;
}

void Visual::clearHandlers() {
    handlers_.clear();
}

void Visual::fire(Event& e) {
    auto it = handlers_.find(e.type);
    if (it == handlers_.end() || it->second.empty()) return;
    // A handler may add or remove handlers (or drop this visual): run a copy.
    auto keepAlive = shared_from_this();
    // Handlers added during the run are not in the copy and wait for the next event. The stopped
    // flag is not read here, so it does not hold back the other handlers of this same visual.
    std::vector<Keyed> copy = it->second;
    e.currentTarget = this;
    for (auto& k : copy) {
        if (!hasHandler(e.type, k.key)) continue;  // removed by an earlier handler
        k.fn(e);
    }
}

// ---- drawing

void Visual::setShapes(std::vector<Shape> s) {
    shapes_ = std::move(s);
    changed();
}

// The mark is set when the reference is handed out, not when it is written through. Call this
// again for each round of edits rather than keeping the reference across frames.
std::vector<Shape>& Visual::ownShapes() {
    changed();
    return shapes_;
}

// The pointers lead into shapes_ and the symbol, so they hold only until the own shapes are
// changed or the symbol is replaced.
std::vector<const Shape*> Visual::drawnShapes() const {
    catchUp();
    std::vector<const Shape*> out;
    out.reserve(shapes_.size() + (symbol_ ? symbol_->shapes.size() : 0));
    for (const auto& s : shapes_) out.push_back(&s);
    if (symbol_) {
        for (const auto& rs : symbol_->shapes)
            if (frame_ >= rs.from && frame_ <= rs.to) out.push_back(&rs.shape);
    }
    return out;
}

// Once a field exists, even an empty one, shownText() reports it in place of the texts in the
// picture.
void Visual::setText(const std::string& t) {
    if (!text_) text_ = std::make_unique<TextField>();
    if (text_->text != t) {
        text_->text = t;
        changed();
    }
}

void Visual::setTextField(TextField f) {
    text_ = std::make_unique<TextField>(std::move(f));
    changed();
}

std::string Visual::language() const {
    // On a variant symbol the labels are language names, so the label of the current picture is
    // the language.
    if (symbol_ && symbol_->variants) return currentLabel();
    return strings().current();
}

std::string Visual::shownText() const {
    if (text_) return text_->text;
    std::string out;
    std::string lang = language();
    for (const Shape* s : drawnShapes()) {
        if (s->kind != Shape::Kind::Text) continue;
        // The newline depends on what has been gathered so far: "" then "A" gives "A", while "A"
        // then "" gives "A" and a newline.
        if (!out.empty()) out += "\n";
        out += s->textKey.empty() ? s->text : strings().get(s->textKey, lang);
    }
    return out;
}

Matrix Visual::localMatrix() const {
    return Matrix::compose(x_, y_, sx_, sy_, rot_);
}

Matrix Visual::stageMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor is multiplied on the left, so a point meets the visual's own transform first
    // and the root's last.
    for (const Visual* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Point Visual::globalToLocal(Point p) const {
    return stageMatrix().inverse().apply(p);
}
Point Visual::localToGlobal(Point p) const {
    return stageMatrix().apply(p);
}

void Visual::collectBounds(const Matrix& toSpace, BoundsBuilder& bb) const {
    // Hidden parts are left out from this visual down; a hidden ancestor does not empty the
    // result.
    if (!visible_) return;
    std::string lang;
    bool langKnown = false;
    for (const Shape* s : drawnShapes()) {
        if (!langKnown && s->kind == Shape::Kind::Text) lang = language(), langKnown = true;
        Rect r = s->bounds(lang);
        // A flat or upright line can have a box with no area and still be drawn, so lines pass.
        // The next step gives such a box a thickness: 10 by 0 becomes 10 by 1e-9.
        if (r.empty() && s->kind != Shape::Kind::Line) continue;
        Rect t = toSpace.apply(Rect{r.x, r.y, std::max(r.w, 1e-9), std::max(r.h, 1e-9)});
        bb.add({t.x, t.y});
        bb.add({t.right(), t.bottom()});
    }
    if (text_ && !text_->text.empty()) {
        TextMetrics m = measureText(text_->text, text_->style);
        // A width above zero in the style is a fixed box; otherwise the measured text decides.
        // hitRec() uses the same rule, so bounds and pointer area agree.
        double w = text_->style.width > 0 ? text_->style.width : m.width;
        Rect t = toSpace.apply(Rect{text_->at.x, text_->at.y, w, m.height});
        bb.add({t.x, t.y});
        bb.add({t.right(), t.bottom()});
    }
    for (const auto& c : children_) c->collectBounds(toSpace * c->localMatrix(), bb);
}

Rect Visual::bounds(const Visual* space) const {
    Matrix toSpace = stageMatrix();
    // Goes up to the stage and from there down into the other visual's coordinates, so neither
    // needs to be an ancestor of the other.
    if (space) toSpace = space->stageMatrix().inverse() * toSpace;
    BoundsBuilder bb;
    collectBounds(toSpace, bb);
    return bb.rect();
}

bool Visual::overlaps(const Visual& other) const {
    return bounds().intersects(other.bounds());
}

namespace {
// The two answers are separate because a child may be under the point yet take no pointer: its
// parent can still claim the hit through `any`.
struct Hit {
    bool any = false;          // some drawn thing of the subtree is under the point
    Visual* target = nullptr;  // what takes the pointer there
};
}  // namespace

// Tries children from the topmost down and then the visual's own drawing, which lies beneath them.
// The matrix maps the visual's own coordinates to the stage.
static Hit hitRec(Visual& v, const Matrix& m, Point p) {
    if (!v.visible()) return {};
    const auto& kids = v.children();
    for (size_t i = kids.size(); i-- > 0;) {
        Visual& c = *kids[i];
        Hit h = hitRec(c, m * c.localMatrix(), p);
        if (!h.any) continue;
        // The parent stands in for its children here, even for a child that takes no pointer
        // itself.
        if (!v.childrenTakePointer()) return {true, v.takesPointer() ? &v : nullptr};
        if (h.target) return h;
        // A child that takes no pointer is transparent: look further down.
    }
    Point local = m.inverse().apply(p);
    bool hit = false;
    std::string lang;
    for (const Shape* s : v.drawnShapes()) {
        if (s->kind == Shape::Kind::Text && lang.empty()) lang = v.language();
        if (shapeContains(*s, local, lang)) {
            hit = true;
            break;
        }
    }
    // A text field is hit anywhere in its box, between the letters too.
    if (!hit && v.textField() && !v.textField()->text.empty()) {
        const TextField& f = *v.textField();
        TextMetrics tm = measureText(f.text, f.style);
        double w = f.style.width > 0 ? f.style.width : tm.width;
        hit = Rect{f.at.x, f.at.y, w, tm.height}.contains(local);
    }
    if (!hit) return {};
    return {true, v.takesPointer() ? &v : nullptr};
}

Visual* Visual::hitTest(Point stagePoint) {
    Matrix m = parent_ ? parent_->stageMatrix() * localMatrix() : localMatrix();
    return hitRec(*this, m, stagePoint).target;
}

// ---- timeline

int Visual::totalFrames() const {
    return symbol_ ? symbol_->frames : 1;
}

int Visual::currentFrame() const {
    catchUp();
    return frame_;
}

bool Visual::isPlaying() const {
    catchUp();
    return playing_;
}

std::string Visual::currentLabel() const {
    catchUp();
    return symbol_ ? symbol_->labelAt(frame_) : "";
}

int Visual::frameOfLabel(const std::string& label) const {
    if (!symbol_) return 0;
    auto it = symbol_->labels.find(label);
    return it == symbol_->labels.end() ? 0 : it->second;
}

// Playing is switched off before the picture is entered, so a script there that calls play() has
// the last word. Frames counted during a sleep are dropped, as the target does not depend on them.
void Visual::gotoAndStop(int frame) {
    setPlaying(false);
    enterFrame(frame, true);
}

void Visual::gotoAndStop(const std::string& label) {
    // Pictures count from 1, so 0 means an unknown label; the call then does nothing and a playing
    // timeline plays on.
    if (int f = frameOfLabel(label)) gotoAndStop(f);
}

// A jump does not look at the symbol's stops, which tick() and catchUp() check, so jumping onto a
// stop picture keeps playing.
void Visual::gotoAndPlay(int frame) {
    setPlaying(true);
    enterFrame(frame, true);
}

void Visual::gotoAndPlay(const std::string& label) {
    if (int f = frameOfLabel(label)) gotoAndPlay(f);
}

void Visual::play() {
    if (totalFrames() > 1) setPlaying(true);
}

void Visual::stop() {
    // Without this the frames counted while asleep would be lost and the timeline would halt on an
    // old picture.
    catchUp();
    setPlaying(false);
}

void Visual::nextFrame() {
    catchUp();
    setPlaying(false);
    // Does not wrap: on the last picture it just stops the timeline.
    if (frame_ < totalFrames()) enterFrame(frame_ + 1, true);
}

void Visual::prevFrame() {
    catchUp();
    setPlaying(false);
    if (frame_ > 1) enterFrame(frame_ - 1, true);
}

// A script set on the picture already shown waits for the next arrival there. An empty function
// removes the script.
void Visual::addFrameScript(int frame, FrameScript fn) {
    if (fn) {
        scripts_[frame] = std::move(fn);
        // A script must run on time: a sleeping timeline ticks again.
        if (asleep()) {
            if (Stage* s = Stage::current()) s->wakeShown();
        }
    } else {
        scripts_.erase(frame);
    }
}

void Visual::addFrameScript(const std::string& label, FrameScript fn) {
    if (int f = frameOfLabel(label)) addFrameScript(f, std::move(fn));
}

void Visual::tick() {
    if (!playing_) return;
    int total = totalFrames();
    if (total <= 1) {
        setPlaying(false);
        return;
    }
    int next = frame_ >= total ? 1 : frame_ + 1;
    // Stopped before entering, so a script on the stop picture can call play() and keep the
    // timeline going.
    if (symbol_ && symbol_->stops.count(next)) setPlaying(false);
    enterFrame(next, true);
}

bool Visual::canSleep() const {
    // Scripts of the instance and actions of the symbol must run on time, which counting frames
    // cannot do.
    if (!playing_ || !symbol_ || !scripts_.empty() || !symbol_->actions.empty()) return false;
    // Children that come, go or move with the pictures would be missed.
    for (const Placement& p : symbol_->children)
        if (p.from > 1 || p.to < symbol_->frames || p.keys.size() > 1) return false;
    return !drawnOnStage();
}

// lastFrame is the frame number whose step is already in frame_: with 100 here and the clock at
// 103, catchUp() applies three steps. The caller has to ask canSleep() first, as it is not checked
// here.
void Visual::sleep(int64_t lastFrame) {
    if (playing_) sleptAt_ = lastFrame;
}

// Const, on mutable fields, so that plain readers can call it. With no current stage there is no
// clock, and the count is left for later.
void Visual::catchUp() const {
    if (sleptAt_ < 0) return;
    Stage* s = Stage::current();
    if (!s) return;
    int64_t now = s->clock().frameNumber();
    int64_t n = now - sleptAt_;
    // Moved up at once, so a second call within the same frame adds nothing.
    sleptAt_ = now;
    int total = totalFrames();
    if (n <= 0 || total <= 1) return;
    // The same steps tick() takes, without their effects on the screen.
    const auto& stops = symbol_->stops;
    if (stops.empty()) {
        // With 10 pictures, on picture 8 after 5 frames: (7 + 5) % 10 + 1 = 3, the same as
        // stepping 9, 10, 1, 2, 3.
        frame_ = int((int64_t(frame_ - 1) + n) % total) + 1;
        return;
    }
    // A whole round visits every picture: a stop not met by then never is.
    int64_t steps = std::min<int64_t>(n, total);
    for (int64_t i = 0; i < steps; ++i) {
        frame_ = frame_ >= total ? 1 : frame_ + 1;
        // The count ends at a stop and the remaining frames are dropped. With 5 pictures and a
        // stop on 4, picture 2 after 9 frames ends on 4.
        if (stops.count(frame_)) {
            playing_ = false;
            sleptAt_ = -1;
            return;
        }
    }
    // A full round has brought the playhead back to where it began, so just the frames beyond it
    // are added.
    if (n > steps) frame_ = int((int64_t(frame_ - 1) + (n - steps)) % total) + 1;
}

void Visual::wake() {
    // Has to come before the reset, since it counts from sleptAt_.
    catchUp();
    sleptAt_ = -1;
}

void Visual::attachSymbol(std::shared_ptr<const Symbol> symbol, int startFrame) {
    symbol_ = std::move(symbol);
    changed();
    if (symbol_) {
        // The symbol's pointer flags replace those set earlier, while the hand cursor is only ever
        // switched on.
        takesPointer_ = symbol_->takesPointer;
        childrenTakePointer_ = symbol_->childrenTakePointer;
        if (symbol_->hand) handCursor_ = true;
        // The instance gets its own copy, so setText() leaves the shared symbol as it is.
        if (symbol_->field) text_ = std::make_unique<TextField>(*symbol_->field);
    }
    // The first picture's data scripts run like any arrival; instance
    // scripts can only be added after this.
    enterFrame(startFrame, true);
    if (symbol_ && symbol_->autoplay) play();
}

void Visual::setPlaying(bool p) {
    if (playing_ == p) return;
    playing_ = p;
    // Both starting and stopping end a sleep. Callers that need the frames counted so far call
    // catchUp() before this.
    sleptAt_ = -1;
    if (Stage* s = Stage::current()) {
        if (p)
            s->notePlaying(shared_from_this());
        else
            s->forgetPlaying(this);
    }
}

// Compares which shapes are in range, not the numbers. For a shape on pictures 2 to 5, pictures 3
// and 4 are alike but 5 and 6 differ.
bool Visual::picturesDiffer(int a, int b) const {
    if (a == b || !symbol_) return false;
    for (const auto& rs : symbol_->shapes)
        if ((a >= rs.from && a <= rs.to) != (b >= rs.from && b <= rs.to)) return true;
    return false;
}

void Visual::enterFrame(int frame, bool runScript) {
    int before = frame_;
    // Out of range jumps land on the nearest end: with 10 pictures, 99 gives 10 and 0 gives 1.
    frame_ = std::clamp(frame, 1, totalFrames());
    // gotoAndPlay() on a sleeping timeline leaves it asleep, so the count restarts from now. If it
    // slept at frame 100 and jumps at 160, the 60 old frames must not be added to the new picture.
    if (asleep()) {
        if (Stage* s = Stage::current()) sleptAt_ = s->clock().frameNumber();
    }
    // Placed children that come and go mark themselves; the same shapes on
    // the new picture draw the same.
    syncPlacements();
    if (picturesDiffer(before, frame_)) changed();
    if (!runScript) return;
    // A script may remove this visual from the tree and drop the last reference to it.
    auto keepAlive = shared_from_this();
    int f = frame_;
    auto it = scripts_.find(f);
    if (it != scripts_.end()) {
        FrameScript fn = it->second;  // the script may replace itself
        fn(*this);
    }
    // If the script moved the playhead, the inner call has already dealt with the new picture, and
    // the action of the old one is skipped.
    if (symbol_ && frame_ == f) {
        auto a = symbol_->actions.find(f);
        if (a != symbol_->actions.end() && symbol_->runner && *symbol_->runner)
            (*symbol_->runner)(*this, a->second);
    }
}

void Visual::syncPlacements() {
    if (!symbol_) return;
    const auto& places = symbol_->children;
    // Children out of range leave; their identity ends with their range.
    for (auto it = placed_.begin(); it != placed_.end();) {
        const Placement& p = places[it->first];
        if (frame_ < p.from || frame_ > p.to) {
            VisualPtr gone = it->second;
            // Erased before removeChild(), whose own search of placed_ then finds nothing and
            // cannot invalidate the iterator.
            it = placed_.erase(it);
            removeChild(gone.get());
        } else {
            ++it;
        }
    }
    for (size_t i = 0; i < places.size(); ++i) {
        const Placement& p = places[i];
        if (frame_ < p.from || frame_ > p.to || placed_.count(i)) continue;
        VisualPtr c = Visual::make(p.name);
        // Insert below the first placed child that comes later in the symbol,
        // so depth follows the symbol and code-added children stay on top.
        size_t at = 0;
        bool found = false;
        // With children P0, P2, X, where X was added by code, placing entry 1 sets the spot to 1
        // after P0 and stops at P2, giving P0, P1, P2, X. With no placed child alive the spot is
        // 0, below those added by code.
        for (size_t k = 0; k < children_.size() && !found; ++k) {
            for (const auto& [idx, v] : placed_) {
                if (v == children_[k]) {
                    if (idx > i) {
                        at = k;
                        found = true;
                    } else {
                        at = k + 1;
                    }
                    break;
                }
            }
        }
        // Recorded before attachSymbol(), which may run actions: if one moves this timeline, the
        // nested sync finds the entry taken and does not place it twice.
        placed_[i] = c;
        addChildAt(c, at);
        c->setVisible(p.visible);
        if (p.symbol) {
            // An explicit start picture wins, then the current language's picture for a variant
            // symbol, then 1.
            int start = p.startFrame > 0     ? p.startFrame
                        : p.symbol->variants ? p.symbol->variantFrame(strings().current())
                                             : 1;
            c->attachSymbol(p.symbol, start);
        }
        if (p.play) c->play();
        // Its starting transform; animated placements follow their keys below.
        const Keyframe& k = p.keys.front();
        // Needs at least one key in the placement. It comes after attachSymbol(), so it overrides
        // a transform set by the child's first action.
        c->setPos(k.x, k.y);
        c->setScaleXY(k.sx, k.sy);
        c->setRotation(k.rotation);
        c->setAlpha(k.alpha);
    }
    applyKeyframes();
}

void Visual::applyKeyframes() {
    if (!symbol_) return;
    for (const auto& [i, c] : placed_) {
        const Placement& p = symbol_->children[i];
        // A single key was applied when the child was placed, so code may move that child
        // afterwards. With two or more keys, each picture entered sets its transform again.
        if (p.keys.size() < 2) continue;
        const Keyframe* before = &p.keys.front();
        const Keyframe* after = nullptr;
        // The keys must be in rising frame order, because the search ends at the first one beyond
        // the current picture.
        for (const auto& k : p.keys) {
            if (k.frame <= frame_)
                before = &k;
            else {
                after = &k;
                break;
            }
        }
        Keyframe v = *before;
        // The later key says whether to glide towards it; otherwise the earlier one holds. Before
        // the first key both pointers name that key, so the frame test fails and it is used as it
        // stands.
        if (after && after->tween && after->frame > before->frame) {
            // With x = 0 at picture 1 and x = 100 at picture 5, picture 2 gives t = 1/4 and x =
            // 25.
            double t = double(frame_ - before->frame) / double(after->frame - before->frame);
            auto lerp = [t](double a, double b) { return a + (b - a) * t; };
            v.x = lerp(before->x, after->x);
            v.y = lerp(before->y, after->y);
            v.sx = lerp(before->sx, after->sx);
            v.sy = lerp(before->sy, after->sy);
            v.rotation = lerp(before->rotation, after->rotation);
            v.alpha = lerp(before->alpha, after->alpha);
        }
        c->setPos(v.x, v.y);
        c->setScaleXY(v.sx, v.sy);
        c->setRotation(v.rotation);
        c->setAlpha(v.alpha);
    }
}

}  // namespace bv
