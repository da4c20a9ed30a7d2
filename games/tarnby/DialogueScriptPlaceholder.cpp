// Stand-in conversations of the right shape (speakers and line counts), used only while the
// game's own script is not in the tree; the build leaves this file out once it is.
#include "DialogueScript.h"

namespace {

const DialogueLine kArrivalLines[] = {
    {"Player", "\nWow, that was an interesting ride! Well, at least I arrived here in one piece."},
    {"Player", "\n\nWherever 'here' is."},
};

const DialogueLine kLanternLines[] = {
    {"Player", "\nGreetings, friend. Could you tell me where I am?"},
    {"Lantern", "\nLantern line 2."},
    {"Lantern", "\nLantern line 3."},
    {"Lantern", "\nLantern line 4."},
    {"Player", "\nPlayer line 5."},
    {"Lantern", "\nLantern line 6."},
    {"Player", "\nPlayer line 7."},
};

// The speakers keep the full script's order, including runs by one speaker such as rows 6 to 8.
const DialogueLine kJesterLines[] = {
    {"Player", "\nHello there. Could you tell me where I am?"},
    {"Jester", "\nJester line 2."},
    {"Player", "\nPlayer line 3."},
    {"Jester", "\nJester line 4."},
    {"Player", "\nPlayer line 5."},
    {"Jester", "\nJester line 6."},
    {"Jester", "\nJester line 7."},
    {"Jester", "\nJester line 8."},
    {"Player", "\nPlayer line 9."},
    {"Player", "\nPlayer line 10."},
};

const DialogueLine kCrocLines[] = {
    {"Player", "\nOh, another one. Any chance you could tell me where I am?"},
    {"Croc", "\nCroc line 2."},
    {"Player", "\nPlayer line 3."},
    {"Croc", "\nCroc line 4."},
    {"Player", "\nPlayer line 5."},
    {"Croc", "\nCroc line 6."},
    {"Player", "\nPlayer line 7."},
    {"Croc", "\nCroc line 8."},
    {"Player", "\nPlayer line 9."},
    {"Croc", "\nCroc line 10."},
    {"Player", "\nPlayer line 11."},
};

// The two closing rows with null text are kept, so the queue ends here as it does with the full
// script.
const DialogueLine kBrainLines[] = {
    {"Player", "\nAnd what are YOU supposed to be?"},
    {"Brain", "\nBrain line 2."},
    {"Player", "\nPlayer line 3."},
    {"Brain", "\nBrain line 4."},
    {"Player", "\nPlayer line 5."},
    {"Brain", "\nBrain line 6."},
    {"Brain", "\nBrain line 7."},
    {"Player", "\nPlayer line 8."},
    {"Brain", "\nBrain line 9."},
    {"Brain", "\nBrain line 10."},
    {"Brain", "\nBrain line 11."},
    {"Player", "\nPlayer line 12."},
    {"Player", "\nPlayer line 13."},
    {"Brain", "\nBrain line 14."},
    {"Pause", nullptr},
    {"EndGame", nullptr},
};

}  // namespace

// These counts are written by hand and must equal the rows of their tables; a larger one would
// send a reader past the end of the array. The full script defines the same five names, so only
// one of the two files can be linked.
const DialogueExchange kArrivalExchange = {kArrivalLines, 2};
const DialogueExchange kLanternExchange = {kLanternLines, 7};
const DialogueExchange kJesterExchange = {kJesterLines, 10};
const DialogueExchange kCrocExchange = {kCrocLines, 11};
const DialogueExchange kBrainExchange = {kBrainLines, 16};
