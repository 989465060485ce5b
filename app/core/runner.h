#pragma once
// The headless script runner. One command per line; '#' starts a comment.
// Outside tools drive the game with these commands, so their meanings are
// fixed:
//   wait MS                  advance the virtual clock (real time is let pass
//                            for network requests in flight, bounded by MS)
//   tap|press|release|move TARGET
//   tapat X Y
//   drag TARGET TARGET
//   key back | deactivate | activate | quit
//   shot FILE
//   expect visible|hidden TARGET
//   expect label TARGET LABEL | expect frame TARGET N | expect text TARGET TEXT
//   print tree [TARGET]
// TARGET is a path of instance names from the stage root joined by '/', or
// one instance name: the first visible visual of that name, topmost first.
// Layers above add commands of their own (expect record, print record, ...).
//
// Exit codes: 0 every expectation held; 1 one failed; 2 bad script line or
// a refusal to start.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "runtime/result.h"
#include "runtime/visual.h"

namespace bv {

class Stage;
class Clock;

// What the runner needs of the running game.
class RunnerHost {
public:
    virtual ~RunnerHost() = default;
    virtual Stage& stage() = 0;
    virtual Clock& clock() = 0;
    // Requests in flight that want real time to pass.
    virtual bool networkBusy() { return false; }
    // Lets up to maxRealMs of real time pass for network replies.
    virtual void pumpNetwork(int maxRealMs) { (void)maxRealMs; }
    // Per-step housekeeping (sound completions and the like).
    virtual void update() {}
    virtual Status screenshot(const std::string& path) = 0;
    // The app is told to end, as when the player closes it.
    virtual void quit() {}
};

struct RunResult {
    int exitCode = 0;
    std::string message;  // what failed, for the log
};

class ScriptRunner {
public:
    // A command's handler gets the words after the command name and the rest
    // of the line after them; it returns "" when it held, otherwise what was
    // found. A handler for syntax checks returns false for a bad line.
    struct Command {
        std::function<bool(const std::vector<std::string>& args)> check;
        std::function<std::string(const std::vector<std::string>& args, const std::string& rest)>
            run;
    };

    explicit ScriptRunner(RunnerHost& host);
    void addCommand(const std::string& name, Command c);
    // "expect <what> ..." extensions, e.g. addExpectation("record", ...).
    void addExpectation(const std::string& what, Command c);
    // "print <what> ..." extensions beside `print tree`; run() returns the
    // text to print (an error is reported as a failure only by expectations).
    void addPrinter(const std::string& what, Command c);

    // Checks every line of the script before running any.
    RunResult run(const std::string& script, std::ostream& out);
    // Runs lines as `next` gives them (false: no more), each checked and run,
    // with what it prints flushed, before the next is asked for; so a script
    // from a pipe runs step by step. A bad line ends the run (status 2) after
    // the lines before it have run.
    RunResult runLines(const std::function<bool(std::string& line)>& next, std::ostream& out);

    // Asks a run to end at the next line or the next step of a wait, as when
    // the app is told to end; safe to call from a signal handler.
    static void requestStop();
    static bool stopRequested();

    // Target lookup as the script language defines it (null when none).
    VisualPtr resolve(const std::string& target) const;
    // Advances the clock by ms, letting real time pass for the network.
    void wait(int64_t ms);

private:
    // Whether a line's words make a command this runner knows (syntax only).
    bool lineKnown(const std::vector<std::string>& w);
    // Runs one checked line; the failure as the run reports it, "" if it held.
    std::string runNumbered(int no, const std::string& body, std::ostream& out, bool& stop);
    std::string runLine(const std::vector<std::string>& words, const std::string& line,
                        std::ostream& out, bool& stop);
    RunnerHost& host_;
    std::map<std::string, Command> commands_;
    std::map<std::string, Command> expectations_;
    std::map<std::string, Command> printers_;
};

// Splits a script line into words (the text after the words is kept whole
// for commands such as `expect text`).
std::vector<std::string> splitWords(const std::string& line);

// "name [symbol] frame 3 'label' hidden (x, y)" lines, indented by depth.
void printTree(const Visual& v, std::ostream& out, int depth = 0);

}  // namespace bv
