// The room's 30-slot inventory: takes, pages, names, inner views, drags and
// drops, compaction and the slot records of the save record.
#include <algorithm>

#include "room/names.h"
#include "room/room_runtime.h"
#include "runtime/stage.h"
#include "runtime/symbols.h"

namespace bv {

namespace {

// Keeps the slots in memory, draws them and copies their state into the save record. A slot is an
// item number with a count: item 0 is free, an item with count 0 is reserved for a copy still in
// flight, and a count above 0 is held. A take reserves a slot and counts the item on landing; a
// press opens the item's view or starts a drag that dropAt settles against the level's rules.
// Removals end in rearrange, which closes gaps and rewrites the records. buildInventory must come
// first, because the other methods use the visuals it makes.
Shape box(double x, double y, double w, double h, double r, const char* fill, const char* stroke,
          double sw) {
    Shape s;
    s.kind = r > 0 ? Shape::Kind::RoundRect : Shape::Kind::Rect;
    s.box = {x, y, w, h};
    s.radius = r;
    s.fill.kind = Paint::Kind::Solid;
    Color::parse(fill, s.fill.color);
    if (stroke) Color::parse(stroke, s.stroke);
    s.strokeWidth = sw;
    return s;
}

// The triangle has a fixed size and is only centred in w by h. For 60 by 80 the centre is (30,
// 40), so a right arrow runs through (20, 22), (42, 40) and (20, 58).
Shape arrow(bool right, double w, double h) {
    Shape s;
    s.kind = Shape::Kind::Polygon;
    double cx = w / 2, cy = h / 2;
    if (right)
        s.points = {{cx - 10, cy - 18}, {cx + 12, cy}, {cx - 10, cy + 18}};
    else
        s.points = {{cx + 10, cy - 18}, {cx - 12, cy}, {cx + 10, cy + 18}};
    s.fill.kind = Paint::Kind::Solid;
    Color::parse("#f2c14e", s.fill.color);
    Color::parse("#1f2a36", s.stroke);
    s.strokeWidth = 2;
    return s;
}

}  // namespace

void RoomRuntime::buildInventory() {
    const InventoryGeometry& g = ctx_.inventory;
    const double kSlotSize = g.slotSize, kSlotGap = g.gap, kBarY = g.slotY, kFirstPlaceX = g.slotX;
    inventory_mc_ = Visual::make("inventory_mc");
    // The bar spans five slots and their four gaps, plus a margin of 88 on either side, which
    // makes the 176.
    inventory_mc_->setShapes({box(kFirstPlaceX - 88, kBarY - 12, 5 * kSlotSize + 4 * kSlotGap + 176,
                                  120, 16, "#2f3e4e", "#1f2a36", 3)});
    clip_->addChild(inventory_mc_);
    for (int n = 1; n <= kSlotCount; ++n) {
        Slot& s = slots_[n];
        s.view = Visual::make("pos" + std::to_string(n));
        s.view->setShapes({box(0, 0, kSlotSize, kSlotSize, 12, "#3d4f63", "#c9a24a", 2)});
        // The slot takes touches as a whole.
        s.view->setChildrenTakePointer(false);
        s.view->setHandCursor(true);
        s.icon = ctx_.classes.getClass(def_.settings.items, "icon");
        // An empty visual stands in when the symbol is not found, so refreshSlot can use the icon
        // without a null test.
        if (!s.icon) s.icon = Visual::make("icon");
        s.icon->setPos(kSlotSize / 2, kSlotSize / 2);
        s.icon->setTakesPointer(false);
        s.view->addChild(s.icon);
        s.txt = Visual::make("txt");
        TextField f;
        f.style.size = 22;
        f.style.bold = true;
        Color::parse("#f2c14e", f.style.color);
        f.style.align = TextAlign::Right;
        f.style.width = 40;
        // Right-aligned in a field 40 wide that starts 46 before the slot's right edge, so the
        // number ends 6 inside it.
        f.at = {kSlotSize - 46, kSlotSize - 32};
        s.txt->setTextField(f);
        s.txt->setTakesPointer(false);
        s.view->addChild(s.txt);
        // The hint's slot glow goes here, over the slot's centre.
        s.mj = Visual::make("mj");
        s.mj->setPos(kSlotSize / 2, kSlotSize / 2);
        s.mj->setTakesPointer(false);
        s.mj->setChildrenTakePointer(false);
        s.view->addChild(s.mj);
        inventory_mc_->addChild(s.view);
        refreshSlot(n);
    }
    // One zone over each shown place: the item hint reads which slot shows
    // where by overlap. Drawn as nothing and never touched.
    for (int p = 1; p <= kSlotsShown; ++p) {
        VisualPtr& z = Hhit_[p];
        z = Visual::make("Hhit" + std::to_string(p));
        Shape zone;
        zone.kind = Shape::Kind::Rect;
        // Zones belong to places, not slots, and stay put when the page turns. With slotX 100,
        // size 80 and gap 10, place 3 starts at 100 + 2 * 90 = 280.
        zone.box = {kFirstPlaceX + (p - 1) * (kSlotSize + kSlotGap), kBarY, kSlotSize, kSlotSize};
        zone.hitOnly = true;
        z->setShapes({zone});
        z->setTakesPointer(false);
        inventory_mc_->addChild(z);
    }
    auto makeArrow = [&](const char* name, bool right, double cx) {
        VisualPtr a = Visual::make(name);
        a->setShapes({box(0, 0, g.arrowW, g.arrowH, 12, "#1f2a36", "#9aa4ad", 2),
                      arrow(right, g.arrowW, g.arrowH)});
        a->setChildrenTakePointer(false);
        a->setHandCursor(true);
        // The shapes are drawn from the visual's own corner, so half the size is taken off to
        // centre the arrow on its point.
        a->setPos(cx - g.arrowW / 2, g.arrowY - g.arrowH / 2);
        clip_->addChild(a);
        return a;
    };
    upbtn_ = makeArrow("upbtn", false, g.leftArrowX);
    downbtn_ = makeArrow("downbtn", true, g.rightArrowX);
    layoutSlots();
}

// ---- reading the slots --------------------------------------------------------------

int RoomRuntime::slotItem(int n) const {
    // A reserved slot reads as 0 here, the same as a free one; slotReserved tells the two apart.
    if (n < 1 || n > kSlotCount || slots_[n].count == 0) return 0;
    return slots_[n].item;
}

int RoomRuntime::slotCount(int n) const {
    return n < 1 || n > kSlotCount ? 0 : slots_[n].count;
}

bool RoomRuntime::slotReserved(int n) const {
    return n >= 1 && n <= kSlotCount && slots_[n].item != 0 && slots_[n].count == 0;
}

VisualPtr RoomRuntime::slotView(int n) const {
    return n < 1 || n > kSlotCount ? nullptr : slots_[n].view;
}

// Finds the slot that holds the item. Slots count from 1, so 0 can mean none; a reservation does
// not match.
int RoomRuntime::slotOf(int item) const {
    for (int n = 1; n <= kSlotCount; ++n)
        if (slots_[n].count > 0 && slots_[n].item == item) return n;
    return 0;
}

// Reads one slot only, which is the whole count as long as an item never occupies two slots.
int RoomRuntime::countOf(int item) const {
    int n = slotOf(item);
    return n ? slots_[n].count : 0;
}

// Gives the name buildInventory put on the slot's view: 7 becomes "pos7", and 0 becomes the empty
// text.
std::string RoomRuntime::lastobj() const {
    return lastobj_ ? "pos" + std::to_string(lastobj_) : "";
}

int RoomRuntime::getspace(int item) const {
    // A slot reserved for a flight of the same item counts, so a stack never splits.
    for (int n = 1; n <= kSlotCount; ++n)
        if (slots_[n].item == item) return n;
    return 0;
}

// Not a mere lookup: it writes the item into the first free slot with count 0. That reservation
// keeps the slot from being given to another item before the flight lands.
int RoomRuntime::getfreespace(int item) {
    for (int n = 1; n <= kSlotCount; ++n) {
        if (slots_[n].item == 0) {
            slots_[n].item = item;
            slots_[n].count = 0;
            return n;
        }
    }
    return 0;
}

// ---- drawing the slots --------------------------------------------------------------

void RoomRuntime::layoutSlots() {
    const InventoryGeometry& g = ctx_.inventory;
    for (int n = 1; n <= kSlotCount; ++n) {
        Slot& s = slots_[n];
        // Place within the current page, from 0. With five places shown and invcnt_ at 1, slot 7
        // gets 7 - 1 - 5 = 1, the second place, while slot 3 gets -3 and is hidden.
        int place = n - 1 - invcnt_ * kSlotsShown;
        bool shown = place >= 0 && place < kSlotsShown;
        s.view->setVisible(shown);
        if (shown)
            s.view->setPos(g.slotX + place * (g.slotSize + g.gap), g.slotY);
        else
            s.view->setPos(0, -220);  // the hidden place
    }
}

void RoomRuntime::refreshSlot(int n) {
    Slot& s = slots_[n];
    // The icon's last picture serves as the empty one; the others are addressed by item number.
    int empty = s.icon->totalFrames();
    bool shows = s.count > 0 && !s.blank;
    s.icon->gotoAndStop(shows ? s.item : empty);
    const ItemDef* item = def_.item(s.item);
    // A single item shows its number only when its definition stacks; from two up the number
    // always shows. The null test covers item 0 and unknown items.
    bool counted = s.count > 0 && (s.count > 1 || (item && item->stack));
    s.txt->setText(counted ? std::to_string(s.count) : "");
    s.txt->setVisible(!s.blank);
}

// A reserved slot is written as an empty list, so an item still in flight is not in the record
// until it lands.
void RoomRuntime::writeSlotRecord(int n) {
    const Slot& s = slots_[n];
    std::string key = "inv" + std::to_string(n);
    if (s.count > 0) {
        Value list = record_.get(key);
        if (!list.isList()) {
            list = Value::newList();
            record_.put(key, list);
        }
        // Slot 3 holding two of item 7 becomes [true, 3, 7, 2]. arrangeinventary reads back places
        // 2 and 3, so these positions must stay as they are.
        list.set(0, Value(true));
        list.set(1, Value(int64_t(n)));
        list.set(2, Value(int64_t(s.item)));
        list.set(3, Value(int64_t(s.count)));
    } else {
        record_.put(key, Value::newList());
    }
}

// Gives stage coordinates; a caller placing something on the overlay must convert them, as
// clickFunction does.
Point RoomRuntime::slotStagePoint(int n) const {
    const Slot& s = slots_[n];
    const InventoryGeometry& g = ctx_.inventory;
    if (s.view->visible()) return s.view->localToGlobal({g.slotSize / 2, g.slotSize / 2});
    // A slot on another page: the copy goes to the page arrow.
    return downbtn_->localToGlobal({g.arrowW / 2, g.arrowH / 2});
}

// The copy flies or follows the pointer above the room, so it takes no touches that are meant for
// what lies beneath. The caller adds it to a parent and removes it.
VisualPtr RoomRuntime::itemCopy(int item) {
    VisualPtr v = ctx_.classes.getClass(def_.settings.items, "tweenMc");
    if (!v) v = Visual::make("tweenMc");
    v->gotoAndStop(item);
    v->setTakesPointer(false);
    v->setChildrenTakePointer(false);
    return v;
}

// ---- building from the record ---------------------------------------------------------

void RoomRuntime::arrangeinventary() {
    // Without the "saved" key the record counts as new: every slot starts empty and gets an empty
    // list. subtakeinv puts the key in at the first landing.
    bool saved = record_.has("saved");
    for (int n = 1; n <= kSlotCount; ++n) {
        Slot& s = slots_[n];
        // Clears the slot's state but carries over the visuals made by buildInventory.
        s = Slot{0, 0, false, s.view, s.icon, s.txt, s.mj};
        std::string key = "inv" + std::to_string(n);
        if (!saved) {
            record_.put(key, Value::newList());
        } else {
            Value r = record_.get(key);
            // The empty list of an unused slot fails the size test here and leaves the slot free.
            if (r.isList() && r.size() >= 4 && r.at(2).isInt() && r.at(3).isInt()) {
                int item = int(r.at(2).asInt());
                // Kept at 64 bits until the range test has passed, so a huge count cannot wrap
                // into a valid one when narrowed.
                int64_t count = r.at(3).asInt();
                // A damaged record never breaks the rule of one slot per item.
                if (def_.item(item) && count >= 1 && count <= 9999 && !slotOf(item)) {
                    s.item = item;
                    s.count = int(count);
                }
            }
        }
    }
    // A landing that still comes in finds its flight gone from the list, and subtakeinv then does
    // nothing.
    flights_.clear();
    invcnt_ = 0;
    lastobj_ = 0;
    bool gaps = false;
    // Stops one short because it looks at n + 1. With slots 1 and 3 held, n = 2 is empty before a
    // held slot, so there is a gap to close.
    for (int n = 1; n < kSlotCount; ++n)
        if (slots_[n].count == 0 && slots_[n + 1].count > 0) gaps = true;
    for (int n = 1; n <= kSlotCount; ++n) refreshSlot(n);
    if (saved && gaps) rearrange();
    layoutSlots();
}

// Removes items whose view has been spent according to the flags. It works on the filled slots, so
// it has no effect before arrangeinventary; items not held are passed over.
void RoomRuntime::inerwindowfun() {
    for (const auto& d : def_.views)
        if (!d.spent.empty() && data_.flag(d.spent)) visiblefalse(d.item);
}

// ---- takes ------------------------------------------------------------------------------

void RoomRuntime::take(Visual& object) {
    int n = objectNumber(object.name());
    if (n <= 0) return;
    int item = def_.itemForObject(n);
    if (!item) return;
    // Object 12 uses the flag "obj_taken12". It is set on landing, not here, so this test alone
    // does not stop a second tap during the flight.
    std::string flag = "obj_taken" + std::to_string(n);
    if (data_.flag(flag)) return;
    // One take at a time, also when an animation gave the input back mid-flight.
    if (!flights_.empty()) return;
    // Each take reserves its own slot; with no room the take is refused.
    int slot = getspace(item);
    // Tried only after getspace found no slot with this item, since getfreespace reserves at once
    // and would split the stack.
    if (!slot) slot = getfreespace(item);
    if (!slot) {
        log("no free slot for item " + std::to_string(item));
        return;
    }
    // Nothing has changed for the player up to this point, so a refused take leaves the object in
    // the room.
    playsound1("itemcollect");
    object.setVisible(false);
    GlowVisFalseFun();
    clickFunction(item, flag, slot);
    recount();
    reomvFin_ = false;
}

// Starts the flight of an item whose slot is already reserved or stacked. The flight is shared by
// flights_ and the tween's callback, and subtakeinv finds it again by pointer.
void RoomRuntime::clickFunction(int item, const std::string& flag, int slot) {
    lockBy(false);
    auto f = std::make_shared<Flight>();
    f->item = item;
    f->flag = flag;
    f->slot = slot;
    f->copy = itemCopy(item);
    overlay_->addChild(f->copy);
    // The copy is a child of the overlay, so both ends of the path are converted to the overlay's
    // coordinates.
    Point from = overlay_->globalToLocal(ctx_.stage.pointer());
    f->copy->setPos(from.x, from.y);
    flights_.push_back(f);
    Point to = overlay_->globalToLocal(slotStagePoint(slot));
    TweenTarget t;
    t.x = to.x;
    t.y = to.y;
    ctx_.stage.tween(f->copy, t, 500, moduleOwner(), guard([this, f] { subtakeinv(f); }));
}

// Lands a flight: sets its flag, counts the item and writes the slot's record. Taking the flight
// off the list first makes each one count at most once.
void RoomRuntime::subtakeinv(const std::shared_ptr<Flight>& f) {
    auto it = std::find(flights_.begin(), flights_.end(), f);
    if (it == flights_.end()) return;
    flights_.erase(it);
    data_.enabletrue();
    data_.set(f->flag, Value(true));
    f->copy->removeFromParent();
    // Read from the flight at landing, because rearrange may have moved the slot meanwhile.
    Slot& s = slots_[f->slot];
    if (s.count > 0 && s.item == f->item) {
        ++s.count;
    } else {
        s.item = f->item;
        s.count = 1;
    }
    writeSlotRecord(f->slot);
    refreshSlot(f->slot);
    // Marks the record as one to load; without this key arrangeinventary would empty every slot.
    record_.put("saved", Value("saved"));
    // Tested after the flag and the slot are written, so the condition is judged on the finished
    // take.
    if (def_.settings.mission1 && !data_.flag("task1") && holds(*def_.settings.mission1))
        mission(1);
    if (def_.settings.recountOnLanding) recount();
}

// ---- pages and names ----------------------------------------------------------------------

void RoomRuntime::down_Fun() {
    playsound1("but1");
    // First slot of the next page: with five shown, page 0 gives 6. Held slots are kept closed up,
    // so if that one is empty the page has nothing to show. The bound is tested before the slot is
    // read, as the last page gives a number past the end.
    int k = invcnt_ * kSlotsShown + kSlotsShown + 1;
    if (k <= kSlotCount && slots_[k].count > 0) {
        if (invcnt_ < kSlotCount / kSlotsShown - 1) ++invcnt_;
        layoutSlots();
    }
    OncompleteFunctionend();
}

void RoomRuntime::up_Fun() {
    playsound1("but1");
    if (invcnt_ > 0) {
        --invcnt_;
        layoutSlots();
    }
    // Runs even when the page stayed the same, as in down_Fun.
    OncompleteFunctionend();
}

void RoomRuntime::OncompleteFunctionend() {
    // An item hint that waits for its item's page is drawn again for the new page.
    if (reomvFin_) InventoryDisplay();
}

void RoomRuntime::zoomin(int n) {
    const Slot& s = slots_[n];
    // A blank slot has its item on the pointer or in an open view, so it gets no name; nor do
    // items numbered above the level's bound.
    if (s.count == 0 || s.blank || s.item > def_.settings.tooltipBound) return;
    VisualPtr box = hud("textbox");
    box->setVisible(true);
    std::string str3 = parentContainer ? parentContainer->str3 : "";
    part(box, "name_txt")->setText(def_.itemName(s.item, str3));
    // Registered under a key so that zoomout can take off exactly this handler.
    s.view->on(EventType::Out, "zoomout", guard([this, n](Event&) { zoomout(n); }));
}

// Also called by downFun when a view opens, whether or not the name was showing. n must be a real
// slot, as it is not checked.
void RoomRuntime::zoomout(int n) {
    hud("textbox")->setVisible(false);
    slots_[n].view->off(EventType::Out, "zoomout");
}

// ---- pressing, dragging and dropping --------------------------------------------------------

void RoomRuntime::downFun(int n) {
    reomvFin_ = false;
    GlowVisFalseFun();
    clicked_ = false;
    Slot& s = slots_[n];
    if (s.count == 0) {
        dumobj_ = 0;
        return;
    }
    // Remembers the pressed slot for the release: dropAt, cancelDrag and rearrange1 all work from
    // it.
    dumobj_ = n;
    inventory_mc_->addChild(s.view);  // drawn above the other slots
    // Hides the item in its slot while it is dragged or viewed; item and count stay, so the slot
    // is still held.
    s.blank = true;
    refreshSlot(n);
    const ViewDef* d = def_.viewOf(s.item);
    if (d) {
        const SceneDef* here = def_.scene(current_);
        // A view opens only from outside another inner scene. The scene and slot left behind are
        // noted before showScene changes the scene.
        if (!here || here->kind != SceneKind::Inner) {
            lastFrame_ = current_;
            lastobj_ = n;
            // The name box goes with the room: no pointer need leave the
            // slot (a touch never does) for the view to show uncovered.
            zoomout(n);
            showScene(d->view);
        } else if (!def_.settings.innerSlotStaysBlank || n != lastobj_) {
            // Pressed inside an inner scene, the item reappears in its slot, unless the level
            // keeps the slot of the opened view blank and this is that slot.
            s.blank = false;
            refreshSlot(n);
        }
        return;
    }
    // Only an item without a view gets here. The flag is what makes dropAt act on the release.
    clicked_ = true;
    dropCopy();
    dragMc_ = itemCopy(s.item);
    overlay_->addChild(dragMc_);
    ctx_.stage.startDrag(dragMc_, true);
}

// Can be called with no copy. The stage's drag is stopped only if it is this copy's, and before
// the copy is let go.
void RoomRuntime::dropCopy() {
    if (!dragMc_) return;
    if (ctx_.stage.dragging() == dragMc_.get()) ctx_.stage.stopDrag();
    dragMc_->removeFromParent();
    dragMc_ = nullptr;
}

void RoomRuntime::cancelDrag() {
    // With no drag on, the blank mark is left alone, so the slot of an open view stays blank.
    if (!clicked_) {
        dropCopy();
        return;
    }
    clicked_ = false;
    dropCopy();
    if (dumobj_ >= 1 && dumobj_ <= kSlotCount) {
        slots_[dumobj_].blank = false;
        refreshSlot(dumobj_);
    }
    dumobj_ = 0;
}

void RoomRuntime::leavefun() {
    if (def_.settings.leaveClearsGlows) GlowVisFalseFun();
    // A drag that leaves the window always goes back to its slot.
    cancelDrag();
}

void RoomRuntime::upfun(Event& e) {
    dropAt(e);
}

// Settles a drag with the first rule in the level's order that passes every test, and returns
// whether one fired. A rule whose hit flag is set is skipped, so it does not fire again.
bool RoomRuntime::dropAt(Event&) {
    if (!clicked_) return false;
    clicked_ = false;
    int n = dumobj_;
    if (n < 1 || n > kSlotCount || slots_[n].count == 0) {
        dropCopy();
        return false;
    }
    // Copied out because using the item up may empty or move its slot while the rule is still
    // being applied.
    int item = slots_[n].item;
    slots_[n].blank = false;
    refreshSlot(n);
    // A panel over the room: the item goes back to its slot.
    if (covered()) {
        dropCopy();
        return false;
    }
    // A local watch on the room's lifetime. Steps run below may end the room, so after each such
    // call this is tested first, before unloaded_ or any other member is read.
    std::weak_ptr<int> alive = life_;
    for (const auto& r : def_.drops) {
        if (r.scene != current_) continue;
        if (std::find(r.items.begin(), r.items.end(), item) == r.items.end()) continue;
        if (data_.flag(r.hit)) continue;
        VisualPtr target = findOnScene(r.target);
        if (!target || !target->visibleOnStage()) continue;
        if (r.wait && target->currentFrame() != r.wait) continue;
        // The count is the model's, never the slot's text.
        if (r.count && slots_[n].count != r.count) continue;
        if (r.when && !holds(*r.when)) continue;
        if (r.contact && !(dragMc_ && dragMc_->overlaps(*target))) continue;
        playsound1("fit");
        // Hidden rather than dropped, since the contact test above needed it; dropCopy removes it
        // once the rule is done.
        if (dragMc_) dragMc_->setVisible(false);
        // Flags are set before the item is used and the steps run, so those already see the drop
        // as made.
        data_.set(r.hit, Value(true));
        for (const auto& f : r.sets) data_.set(f, Value(true));
        // All removes the whole stack, One takes a single item from the pressed slot, and any
        // other use leaves the item in its slot.
        if (r.use == DropRule::Use::All)
            visiblefalse(item);
        else if (r.use == DropRule::Use::One)
            rearrange1();
        if (r.gotoPicture) {
            target->gotoAndStop(r.gotoPicture);
        } else if (r.play) {
            VisualPtr who = r.playChild.empty() ? target : findNear(target.get(), r.playChild);
            if (who) who->gotoAndPlay(r.play);
        }
        if (alive.expired() || unloaded_) return true;
        run(r.steps, target.get());
        if (alive.expired() || unloaded_) return true;
        // The target's kind hears of it (sockets that fill, a stage that follows).
        std::vector<BoundProp> bound = props_;
        // Walks a copy of the list, so a handler that changes props_ does not upset the loop.
        for (const BoundProp& bp : bound)
            if (bp.v.lock() == target) bp.def->kind->dropped(*this, target, *bp.def);
        if (alive.expired() || unloaded_) return true;
        // The condition is judged now, not when the delay ends. The later call does nothing if the
        // scene has changed, and the weak pointer keeps the clock from holding the target alive.
        // steps points into def_, which must outlast the wait.
        if (r.thenWhen && holds(*r.thenWhen)) {
            std::weak_ptr<Visual> wt = target;
            const Actions* steps = &r.thenDo;
            uint64_t gen = sceneGen_;
            ctx_.clock.after(r.thenAfter, sceneOwner(), guard([this, wt, steps, gen] {
                                 if (sceneGen_ != gen) return;
                                 VisualPtr t = wt.lock();
                                 run(*steps, t.get());
                             }));
        }
        dropCopy();
        if (def_.settings.recountOnDrop) recount();
        return true;
    }
    // No rule fired. The slot was already shown again above, so only the copy is left to remove.
    dropCopy();
    return false;
}

// True when every numbered flag is set: 1 to 3 with prefix "a" tests a1, a2 and a3. An empty range
// gives false, not true.
bool RoomRuntime::checkvariables(int from, int to, const std::string& prefix) const {
    if (from > to) return false;
    for (int i = from; i <= to; ++i)
        if (!data_.flag(prefix + std::to_string(i))) return false;
    return true;
}

// ---- using items up ---------------------------------------------------------------------------

void RoomRuntime::rearrange1() {
    useOne(dumobj_);
}

// Takes one from the slot: a count of 2 becomes 1, and a count of 1 frees the slot. rearrange runs
// in both cases because it also writes the records.
void RoomRuntime::useOne(int n) {
    if (n < 1 || n > kSlotCount || slots_[n].count == 0) return;
    Slot& s = slots_[n];
    if (s.count > 1) {
        --s.count;
        refreshSlot(n);
    } else {
        s.item = 0;
        s.count = 0;
        s.blank = false;
        refreshSlot(n);
        if (dumobj_ == n) dumobj_ = 0;
    }
    rearrange();
}

// Removes the item with its whole stack, however many it counts, and returns whether it was held.
bool RoomRuntime::visiblefalse(int item) {
    int n = slotOf(item);
    if (!n) return false;
    Slot& s = slots_[n];
    s.item = 0;
    s.count = 0;
    s.blank = false;
    refreshSlot(n);
    rearrange();
    return true;
}

void RoomRuntime::rearrange() {
    clicked_ = false;
    // The occupied slots (and those reserved for a flight) close up from slot 1.
    int to = 1;
    // to never passes from, so the slot written to is already free. With 1, 3 and 4 held, 3 moves
    // to 2 and 4 to 3. Only the state moves; the visuals stay with their slots and are redrawn
    // below.
    for (int from = 1; from <= kSlotCount; ++from) {
        if (slots_[from].item == 0) continue;
        if (from != to) {
            Slot& a = slots_[to];
            Slot& b = slots_[from];
            a.item = b.item;
            a.count = b.count;
            a.blank = b.blank;
            b.item = 0;
            b.count = 0;
            b.blank = false;
            // Flights, the opened view and the pressed slot are known by slot number, so they must
            // follow the move or they would point at another item.
            for (auto& f : flights_)
                if (f->slot == from) f->slot = to;
            if (lastobj_ == from) lastobj_ = to;
            if (dumobj_ == from) dumobj_ = to;
        }
        ++to;
    }
    for (int n = 1; n <= kSlotCount; ++n) refreshSlot(n);
    restore();
}

// Copies the slots into the record, not the other way round; free and reserved slots become empty
// lists.
void RoomRuntime::restore() {
    for (int n = 1; n <= kSlotCount; ++n) writeSlotRecord(n);
}

}  // namespace bv
