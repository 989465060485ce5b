/*
 * Turns script text into pointer, key and clock actions on a running game, and compares the result
 * with what the script expects. A line loses its comment, is split into words, passes lineKnown,
 * and then goes through runNumbered to runLine. That order matters, because runLine indexes words
 * and converts numbers on the strength of the earlier check. Handlers registered by other layers
 * sit in three maps that both the check and the run consult. Failures travel back as text, with an
 * empty string meaning the line held, and become exit codes in run and runLines.
 */
#include "app/core/runner.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "runtime/clock.h"
#include "runtime/stage.h"
#include "runtime/symbols.h"

namespace bv {

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

namespace {

// The text of the line after its first n words, without surrounding blanks.
std::string restAfter(const std::string& line, size_t n) {
    // Inner spacing survives, which joining the split words again would lose: for "expect text
    // title  Big  door " and n = 3 the result is "Big  door". With fewer than n words, i reaches
    // the end and the result is empty.
    size_t i = 0;
    auto skipBlank = [&] {
        while (i < line.size() && std::isspace((unsigned char)line[i])) ++i;
    };
    for (size_t k = 0; k < n; ++k) {
        skipBlank();
        while (i < line.size() && !std::isspace((unsigned char)line[i])) ++i;
    }
    skipBlank();
    size_t end = line.size();
    while (end > i && std::isspace((unsigned char)line[end - 1])) --end;
    return line.substr(i, end - i);
}

// The whole word must be a number: for "12x" strtoll stops at the x, so *end is not zero and the
// word is refused. out is left untouched on failure.
bool parseInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale value would
    // reject a good number.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end) return false;
    out = v;
    return true;
}

bool parseReal(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (*end) return false;
    out = v;
    return true;
}

// Topmost first: later children are drawn over earlier ones, and a visual's
// children over the visual itself.
VisualPtr topmostNamed(const VisualPtr& v, const std::string& name, bool wantVisible) {
    // A hidden visual ends the search of its whole subtree, so a child that is itself visible is
    // not found under a hidden parent.
    if (wantVisible && !v->visible()) return nullptr;
    const auto& kids = v->children();
    // The test comes before the decrement, so three children are visited as 2, 1, 0 and an empty
    // list is skipped without the unsigned index wrapping.
    for (size_t i = kids.size(); i-- > 0;)
        if (auto f = topmostNamed(kids[i], name, wantVisible)) return f;
    if (v->name() == name) return v;
    return nullptr;
}

// Parts that would say nothing are left out; a full line looks like: door [Door] frame 3/10 'open'
// playing (40, 25).
std::string describe(const Visual& v) {
    std::ostringstream s;
    s << v.name();
    if (v.symbol()) s << " [" << v.symbol()->name << "]";
    if (v.totalFrames() > 1) {
        s << " frame " << v.currentFrame() << "/" << v.totalFrames();
        std::string l = v.currentLabel();
        if (!l.empty()) s << " '" << l << "'";
        if (v.isPlaying()) s << " playing";
    }
    if (!v.visible()) s << " hidden";
    s << " (" << v.x() << ", " << v.y() << ")";
    if (v.alpha() < 1) s << " alpha " << v.alpha();
    std::string t = v.textField() ? v.textField()->text : "";
    if (!t.empty()) s << " text \"" << t << "\"";
    return s.str();
}

}  // namespace

// Parents come before children and siblings in drawing order, so the last sibling printed is the
// topmost, the reverse of the order resolve searches in. Hidden visuals are printed too.
void printTree(const Visual& v, std::ostream& out, int depth) {
    out << std::string(size_t(depth) * 2, ' ') << describe(v) << "\n";
    for (const auto& c : v.children()) printTree(*c, out, depth + 1);
}

ScriptRunner::ScriptRunner(RunnerHost& host) : host_(host) {}

// Adding a name again replaces the earlier handler; the same holds for expectations and printers.
void ScriptRunner::addCommand(const std::string& name, Command c) {
    commands_[name] = std::move(c);
}

void ScriptRunner::addExpectation(const std::string& what, Command c) {
    expectations_[what] = std::move(c);
}

void ScriptRunner::addPrinter(const std::string& what, Command c) {
    printers_[what] = std::move(c);
}

VisualPtr ScriptRunner::resolve(const std::string& target) const {
    const VisualPtr& root = host_.stage().root();
    if (size_t slash = target.find('/'); slash != std::string::npos) {
        if (auto v = root->path(target)) return v;
        // Else a path from the topmost visible visual named by its first part.
        auto first = topmostNamed(root, target.substr(0, slash), true);
        // For "menu/play" the first part is "menu" and the path followed below it is "play".
        // Unlike a plain name, this route has no second search among hidden visuals.
        return first ? first->path(target.substr(slash + 1)) : nullptr;
    }
    // A visible visual wins over a hidden one of the same name. The second search lets "expect
    // hidden" find its target instead of failing with no visual named.
    if (auto v = topmostNamed(root, target, true)) return v;
    return topmostNamed(root, target, false);
}

void ScriptRunner::wait(int64_t ms) {
    Clock& clock = host_.clock();
    // A negative wait counts as 0: the loop is skipped, but the update at the end still happens.
    int64_t end = clock.now() + std::max<int64_t>(ms, 0);
    while (clock.now() < end && !stopRequested()) {
        host_.update();
        // With 100 ms left and a task due in 30, the step is 30, or 10 while the network is busy.
        // A task already due gives a step of 1, not 0, so the loop keeps moving.
        int64_t step = end - clock.now();
        // Stop at each due task, so a request it starts gets its real time.
        if (auto due = clock.untilNextDue()) step = std::min(step, std::max<int64_t>(*due, 1));
        if (host_.networkBusy()) {
            // Let the replies of servers on this machine arrive, no more real
            // time than the virtual time being waited.
            step = std::min<int64_t>(step, 10);
            host_.pumpNetwork(int(step));
        }
        clock.advance(step);
    }
    // The loop updates before each advance, so the effects of the last advance need this one. It
    // also runs when a stop cut the wait short.
    host_.update();
    if (host_.networkBusy()) host_.pumpNetwork(0);
}

namespace {

// Only the form is checked. Targets are not looked up, since a visual may appear only once earlier
// lines have run.
bool knownSimple(const std::string& cmd, const std::vector<std::string>& w) {
    size_t n = w.size();
    if (cmd == "wait") {
        int64_t ms;
        return n == 2 && parseInt(w[1], ms) && ms >= 0;
    }
    if (cmd == "tap" || cmd == "press" || cmd == "release" || cmd == "move") return n == 2;
    if (cmd == "tapat") {
        double x, y;
        return n == 3 && parseReal(w[1], x) && parseReal(w[2], y);
    }
    if (cmd == "drag") return n == 3;
    if (cmd == "key") return n == 2 && w[1] == "back";
    if (cmd == "deactivate" || cmd == "activate" || cmd == "quit") return n == 1;
    if (cmd == "shot") return n == 2;
    if (cmd == "print") return n >= 2 && w[1] == "tree" && n <= 3;
    return false;
}

}  // namespace

namespace {

// This is the type a signal handler may write. The flag is shared by all runners in the process
// and is not set back to 0, so a run begun after a stop request executes no line.
volatile std::sig_atomic_t stopAsked = 0;

// The line without its comment.
std::string bodyOf(const std::string& line) {
    // The first '#' cuts the line wherever it stands, even inside the text of an expectation.
    size_t hash = line.find('#');
    return hash == std::string::npos ? line : line.substr(0, hash);
}

}  // namespace

void ScriptRunner::requestStop() {
    stopAsked = 1;
}

bool ScriptRunner::stopRequested() {
    return stopAsked != 0;
}

bool ScriptRunner::lineKnown(const std::vector<std::string>& w) {
    // w must not be empty; both callers skip blank lines first.
    const std::string& cmd = w[0];
    if (cmd == "expect") {
        if (w.size() < 3) return false;
        const std::string& what = w[1];
        if (what == "visible" || what == "hidden") return w.size() == 3;
        // "expect text title" with nothing after it is valid and expects empty text, whereas a
        // label must be given.
        if (what == "label" || what == "text") return what == "text" || w.size() >= 4;
        if (what == "frame") {
            int64_t f;
            return w.size() == 4 && parseInt(w[3], f);
        }
        if (auto it = expectations_.find(what); it != expectations_.end())
            return !it->second.check ||
                   it->second.check(std::vector<std::string>(w.begin() + 2, w.end()));
        return false;
    }
    if (cmd == "print" && w.size() >= 2 && printers_.count(w[1])) {
        // The count test above keeps operator[] from inserting an empty printer for an unknown
        // name.
        auto& c = printers_[w[1]];
        return !c.check || c.check(std::vector<std::string>(w.begin() + 2, w.end()));
    }
    if (auto it = commands_.find(cmd); it != commands_.end())
        return !it->second.check ||
               it->second.check(std::vector<std::string>(w.begin() + 1, w.end()));
    return knownSimple(cmd, w);
}

std::string ScriptRunner::runNumbered(int no, const std::string& body, std::ostream& out,
                                      bool& stop) {
    std::string failure = runLine(splitWords(body), body, out, stop);
    // Each line ends a frame: what it changed is saved before the next one.
    host_.update();
    if (failure.empty()) return "";
    return "line " + std::to_string(no) + ": " + restAfter(body, 0) + "\n  " + failure;
}

RunResult ScriptRunner::run(const std::string& script, std::ostream& out) {
    // Check every line before running any, so a typo never half-runs a script.
    std::vector<std::pair<int, std::string>> lines;
    {
        std::istringstream in(script);
        std::string line;
        int no = 0;
        while (std::getline(in, line)) {
            // Blank and comment lines count too, so reported numbers match the script as written.
            ++no;
            std::string body = bodyOf(line);
            auto w = splitWords(body);
            if (w.empty()) continue;
            if (!lineKnown(w)) {
                RunResult r{2, "line " + std::to_string(no) + ": bad command: " + line};
                out << r.message << "\n";
                return r;
            }
            lines.push_back({no, body});
        }
    }
    for (const auto& [no, body] : lines) {
        // Ending through a stop request or quit is no failure: the exit code stays 0 and the
        // remaining lines are not run.
        if (stopRequested()) break;
        bool stop = false;
        std::string failure = runNumbered(no, body, out, stop);
        if (!failure.empty()) {
            RunResult r{1, failure};
            out << "FAILED " << r.message << "\n";
            return r;
        }
        if (stop) break;
    }
    return {};
}

RunResult ScriptRunner::runLines(const std::function<bool(std::string& line)>& next,
                                 std::ostream& out) {
    std::string line;
    int no = 0;
    // The stop flag is tested first, so no further line is asked for, and perhaps waited on, once
    // a stop is requested.
    while (!stopRequested() && next(line)) {
        ++no;
        // Splitting already treats a carriage return as a blank; removing it keeps it out of the
        // bad command message.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string body = bodyOf(line);
        auto w = splitWords(body);
        if (w.empty()) continue;
        if (!lineKnown(w)) {
            RunResult r{2, "line " + std::to_string(no) + ": bad command: " + line};
            out << r.message << std::endl;
            return r;
        }
        bool stop = false;
        std::string failure = runNumbered(no, body, out, stop);
        if (!failure.empty()) {
            RunResult r{1, failure};
            out << "FAILED " << r.message << std::endl;
            return r;
        }
        // A tool at the other end of a pipe may need this output before it sends its next line.
        out.flush();
        if (stop) break;
    }
    return {};
}

std::string ScriptRunner::runLine(const std::vector<std::string>& w, const std::string& line,
                                  std::ostream& out, bool& stop) {
    const std::string& cmd = w[0];
    Stage& stage = host_.stage();
    auto target = [&](const std::string& name, VisualPtr& v) -> std::string {
        v = resolve(name);
        if (!v) return "no visual named " + name;
        return "";
    };
    // Gives the middle of the visual's bounds. The stage receives only this point, not the visual
    // that was named. Empty bounds have no usable middle, so they fail the line.
    auto centre = [&](const std::string& name, Point& p) -> std::string {
        VisualPtr v;
        if (auto e = target(name, v); !e.empty()) return e;
        Rect b = v->bounds();
        if (b.empty()) return name + " has nothing drawn to point at";
        p = b.centre();
        return "";
    };

    if (cmd == "wait") {
        // stoll cannot throw here, because knownSimple has already parsed this word within range.
        wait(std::stoll(w[1]));
    } else if (cmd == "tap" || cmd == "press" || cmd == "release" || cmd == "move") {
        Point p;
        if (auto e = centre(w[1], p); !e.empty()) return e;
        if (cmd == "tap") {
            stage.pointerDown(p);
            stage.pointerUp(p);
        } else if (cmd == "press") {
            stage.pointerDown(p);
        } else if (cmd == "release") {
            stage.pointerUp(p);
        } else {
            stage.pointerMove(p);
        }
        host_.update();
    } else if (cmd == "tapat") {
        Point p{std::stod(w[1]), std::stod(w[2])};
        stage.pointerDown(p);
        stage.pointerUp(p);
        host_.update();
    } else if (cmd == "drag") {
        // Both ends are found before the press, so a missing drop target fails without leaving the
        // pointer down. The end point is fixed here and does not follow a target that moves during
        // the drag.
        Point a, b;
        if (auto e = centre(w[1], a); !e.empty()) return e;
        if (auto e = centre(w[2], b); !e.empty()) return e;
        stage.pointerDown(a);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            // The division gives 33 ms, so eight steps take 264 ms of virtual time. From x = 100
            // to x = 180 the moves go to 110, 120 and so on up to 180, with the game updated in
            // between.
            wait(1000 / 30);
            double t = double(i) / steps;
            stage.pointerMove({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
        stage.pointerUp(b);
        host_.update();
    } else if (cmd == "key") {
        stage.fireApp(AppEvent::Back);
    } else if (cmd == "deactivate") {
        stage.fireApp(AppEvent::Deactivate);
    } else if (cmd == "activate") {
        stage.fireApp(AppEvent::Activate);
    } else if (cmd == "quit") {
        host_.quit();
        stop = true;
    } else if (cmd == "shot") {
        Status s = host_.screenshot(w[1]);
        if (!s) return "could not write " + w[1] + ": " + s.error();
    } else if (cmd == "print" && w[1] != "tree") {
        auto& c = printers_[w[1]];
        // The arguments start at the third word but the rest starts after it, so a handler gets
        // its first argument apart from the unsplit text that follows.
        out << c.run(std::vector<std::string>(w.begin() + 2, w.end()), restAfter(line, 3)) << "\n";
    } else if (cmd == "print") {
        if (w.size() == 3) {
            VisualPtr v;
            if (auto e = target(w[2], v); !e.empty()) return e;
            printTree(*v, out);
        } else {
            printTree(*stage.root(), out);
        }
    } else if (cmd == "expect") {
        const std::string& what = w[1];
        // Registered expectations go before the target lookup, as their first argument need not
        // name a visual.
        if (auto it = expectations_.find(what); it != expectations_.end())
            return it->second.run(std::vector<std::string>(w.begin() + 2, w.end()),
                                  restAfter(line, 3));
        VisualPtr v;
        // A visual that does not exist fails "expect hidden" as well; it has to be present and not
        // shown.
        if (auto e = target(w[2], v); !e.empty()) return e;
        if (what == "visible") {
            if (!v->visibleOnStage()) return "expected visible, found hidden";
        } else if (what == "hidden") {
            if (v->visibleOnStage()) return "expected hidden, found visible";
        } else if (what == "label") {
            std::string want = restAfter(line, 3);
            if (v->currentLabel() != want)
                return "expected label '" + want + "', found '" + v->currentLabel() + "'";
        } else if (what == "frame") {
            int64_t want = std::stoll(w[3]);
            if (v->currentFrame() != want)
                return "expected frame " + std::to_string(want) + ", found " +
                       std::to_string(v->currentFrame());
        } else if (what == "text") {
            std::string want = restAfter(line, 3);
            std::string found = v->shownText();
            if (found != want) return "expected text \"" + want + "\", found \"" + found + "\"";
        }
    } else if (auto it = commands_.find(cmd); it != commands_.end()) {
        // For "drag-item 7 door" the arguments are "7" and "door", and the rest is "door".
        return it->second.run(std::vector<std::string>(w.begin() + 1, w.end()), restAfter(line, 2));
    }
    return "";
}

}  // namespace bv
