// Tarnby's conversations. The traveller lands in a walled-in works run by the Brain: robots
// in three colours keep the halls, a relay on each floor switches one colour off, the
// Jester's gun deals with the rest, and the Brain, who pulled the traveller in, is the way
// home. The text box holds five lines of its wrap width, the line breaks at the start
// included.

#include "DialogueScript.h"

namespace {

// Takes the length from the array's type at compile time, so rows can be added or removed without
// a count kept by hand: kLanternLines has seven rows and gives 7. A plain pointer does not match
// the parameter and fails to compile.
template <int N>
constexpr int Count(const DialogueLine (&)[N]) {
  return N;
}

// The spoken rows take their speakers from these constants, so a misspelt constant fails to
// compile. The two pseudo-speakers are written out in the one table that uses them.
const char kSpeakerPlayer[] = "Player";
const char kSpeakerLantern[] = "Lantern";
const char kSpeakerJester[] = "Jester";
const char kSpeakerCroc[] = "Croc";
const char kSpeakerBrain[] = "Brain";

// The level queues this exchange when the player's update reports that the arrival is over. The
// second text is one short sentence, so two line breaks push it lower in the box; the longer first
// one spends a single break and keeps four lines for its words.
const DialogueLine kArrivalLines[] = {
    {kSpeakerPlayer,
     "\nWow, that was an interesting ride! Well, at least I arrived here in one piece."},
    {kSpeakerPlayer, "\n\nWherever 'here' is."},
};

// What the Lantern says has to agree with the level: the table in UpdateRelays gives each relay
// one kind of robot, and the Jester stands on floor 1.
const DialogueLine kLanternLines[] = {
    {kSpeakerPlayer, "\nGreetings, friend. Could you tell me where I am?"},
    {kSpeakerLantern,
     "\nYou stand in the works, traveller. Nobody comes here on purpose, and few find the way "
     "out."},
    {kSpeakerLantern,
     "\nMind the robots. They march the halls day and night and punch whatever is not one of "
     "them."},
    {kSpeakerLantern,
     "\nEach colour answers to its own relay. Switch a relay off and its robots drop where "
     "they stand."},
    {kSpeakerPlayer, "\n\nAnd how do I get out of here?"},
    {kSpeakerLantern,
     "\nThe Jester on the upper floor knows more than he lets on. Climb up and ask him, if you "
     "can stand the jokes."},
    {kSpeakerPlayer, "\n\nThanks. I will keep my head down."},
};

// The hints mirror the level's data and must change with it: the gun is picked up on floor 1, the
// yellow relay works on floor 0, the blue and red ones on floor 1. Neighbouring rows by one
// speaker split a longer speech into separate boxes.
const DialogueLine kJesterLines[] = {
    {kSpeakerPlayer, "\nHello there. Could you tell me where I am?"},
    {kSpeakerJester,
     "\nIn a hall! Up a ladder! Under a roof! Three answers, and all of them true. Ha!"},
    {kSpeakerPlayer, "\n\nThat is not much help, you know."},
    {kSpeakerJester,
     "\nThen here is help: somebody dropped a gun somewhere on this floor. It shoots straight and "
     "never asks why."},
    {kSpeakerPlayer, "\nA gun? The Lantern said the relays switch the robots off."},
    {kSpeakerJester,
     "\nSo they do. A shot knocks a robot flat for a moment, long enough to slip past. The red "
     "ones hide behind shields."},
    {kSpeakerJester,
     "\nYellow has its relay down on the ground floor. Blue and red keep theirs up here with "
     "me."},
    {kSpeakerJester,
     "\nAnd the way home? Ask the Brain, far down on the lowest floor. It runs the works and "
     "the robots too."},
    {kSpeakerPlayer, "\n\nThe lowest floor. Of course it is."},
    {kSpeakerPlayer, "\n\nWell, thank you. I think."},
};

// The Croc and the Brain share floor -1, at x 3500 and 7061, so the directions given here depend
// on those positions.
const DialogueLine kCrocLines[] = {
    {kSpeakerPlayer, "\nOh, another one. Any chance you could tell me where I am?"},
    {kSpeakerCroc,
     "\nDown on the lowest floor of the works, where the water drips and nobody ever visits."},
    {kSpeakerPlayer, "\n\nI am looking for the Brain."},
    {kSpeakerCroc,
     "\nEveryone is. It sits at the far end of this floor, thinking very loudly about itself."},
    {kSpeakerPlayer, "\nIs it true that the Brain sends out the robots?"},
    {kSpeakerCroc,
     "\nIt built every last one of them. It built the ride that carried you here as well, I "
     "would bet my teeth on it."},
    {kSpeakerPlayer, "\n\nSo it pulled me in on purpose?"},
    {kSpeakerCroc,
     "\nIt collects visitors. Says it gets lonely. Then it forgets them, and they wander the "
     "halls like me."},
    {kSpeakerPlayer, "\n\nThen it can send me back, too."},
    {kSpeakerCroc,
     "\nPerhaps. Talk to it politely. It likes being told how clever it is, and it is "
     "dreadfully clever."},
    {kSpeakerPlayer, "\n\nPolite and flattering. I can do that."},
};

// Fourteen spoken rows, then two whose text is null, so code that reads the text must allow for
// null. Rows are queued in order, so those two have to stay behind the farewell.
const DialogueLine kBrainLines[] = {
    {kSpeakerPlayer, "\nAnd what are YOU supposed to be?"},
    {kSpeakerBrain,
     "\nI am the Brain, the mind of the works. Every robot, relay and rivet here is mine."},
    {kSpeakerPlayer, "\n\nDid you bring me here?"},
    {kSpeakerBrain,
     "\nMy ride reaches out and gathers the interesting ones. You were the most interesting "
     "in a long while."},
    {kSpeakerPlayer, "\nYour robots punched me, shot at me and chased me across three floors."},
    {kSpeakerBrain, "\nAnd yet here you stand, still in one piece. Impressive."},
    {kSpeakerBrain, "\n\nI have not been so entertained in years."},
    {kSpeakerPlayer, "\nI am glad you enjoyed it. Now I would like to go home, please."},
    {kSpeakerBrain, "\n\nHome? Already?"},
    {kSpeakerBrain,
     "\nVery well, you have earned it. The ride runs both ways, for one who knows the switch."},
    {kSpeakerBrain, "\nStand still, and do not touch anything on the way. It tickles."},
    {kSpeakerPlayer, "\n\nWait, what do you mean by tickles?"},
    {kSpeakerPlayer, "\n\nOh well. Goodbye, then. It was an experience."},
    {kSpeakerBrain, "\n\nFarewell, traveller. Do visit again."},
    {"Pause", nullptr},
    {"EndGame", nullptr},
};

}  // namespace

// A const object at namespace scope is local to its file by default; the extern declarations in
// the header let other files link to these five. The tables they point into live for the whole
// run.
const DialogueExchange kArrivalExchange = {kArrivalLines, Count(kArrivalLines)};
const DialogueExchange kLanternExchange = {kLanternLines, Count(kLanternLines)};
const DialogueExchange kJesterExchange = {kJesterLines, Count(kJesterLines)};
const DialogueExchange kCrocExchange = {kCrocLines, Count(kCrocLines)};
const DialogueExchange kBrainExchange = {kBrainLines, Count(kBrainLines)};
