// The tables of the engine's kinds. A kind is listed here once; the loader
// reads a row's kind only from these tables.
#include "room/kinds.h"

#include <map>

namespace bv {

// Each kind's one instance, defined in its own file under room/kinds/.
const PuzzleKind& steppedPuzzle();
const PuzzleKind& sequencePuzzle();
const PuzzleKind& keypadPuzzle();
const PuzzleKind& boardPuzzle();
const PuzzleKind& slidingPuzzle();
const PuzzleKind& pairsPuzzle();
const PuzzleKind& patternPuzzle();
const PuzzleKind& counterPuzzle();
const PuzzleKind& pressAllPuzzle();

// As with the puzzles above, each function must return an object that lives as long as the
// program, because the table stores its address. boardPuzzle does this with a static local.
const PropKind& openerProp();
const PropKind& targetProp();
const PropKind& exitProp();
const PropKind& messageProp();
const PropKind& revealProp();
const PropKind& noteProp();
const PropKind& homeProp();
const PropKind& sparkleProp();
const PropKind& spotProp();
const PropKind& mirrorProp();
const PropKind& liftProp();
const PropKind& boxProp();
const PropKind& companionProp();
const PropKind& overlayProp();

namespace {

// Built on the first call and shared from then on, so no kind is needed before the program first
// asks for one. A new kind needs its declaration above and an entry in this list.
const std::map<std::string, const PuzzleKind*>& puzzles() {
    static const std::map<std::string, const PuzzleKind*> t = [] {
        std::map<std::string, const PuzzleKind*> m;
        // Keys come from the kinds themselves: boardPuzzle() is filed under "board". Names must
        // differ, as a later entry would replace an earlier one with the same name.
        for (const PuzzleKind* k : {
                 &steppedPuzzle(),
                 &sequencePuzzle(),
                 &keypadPuzzle(),
                 &boardPuzzle(),
                 &slidingPuzzle(),
                 &pairsPuzzle(),
                 &patternPuzzle(),
                 &counterPuzzle(),
                 &pressAllPuzzle(),
             })
            m[k->name()] = k;
        return m;
    }();
    return t;
}

// Separate from the puzzles, so a prop and a puzzle may share a name without clashing.
const std::map<std::string, const PropKind*>& props() {
    static const std::map<std::string, const PropKind*> t = [] {
        std::map<std::string, const PropKind*> m;
        for (const PropKind* k : {
                 &openerProp(),
                 &targetProp(),
                 &exitProp(),
                 &messageProp(),
                 &revealProp(),
                 &noteProp(),
                 &homeProp(),
                 &sparkleProp(),
                 &spotProp(),
                 &mirrorProp(),
                 &liftProp(),
                 &boxProp(),
                 &companionProp(),
                 &overlayProp(),
             })
            m[k->name()] = k;
        return m;
    }();
    return t;
}

// The map is ordered, so the names come out sorted, not in the order listed above.
template <class M>
std::vector<std::string> keys(const M& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}

}  // namespace

// Returns null for an unknown name, which the caller must test; find leaves the table unchanged.
const PuzzleKind* puzzleKind(const std::string& name) {
    auto it = puzzles().find(name);
    return it == puzzles().end() ? nullptr : it->second;
}

const PropKind* propKind(const std::string& name) {
    auto it = props().find(name);
    return it == props().end() ? nullptr : it->second;
}

std::vector<std::string> puzzleKindNames() {
    return keys(puzzles());
}

std::vector<std::string> propKindNames() {
    return keys(props());
}

}  // namespace bv
