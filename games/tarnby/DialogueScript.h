#ifndef TARNBY_DIALOGUE_SCRIPT_H
#define TARNBY_DIALOGUE_SCRIPT_H

// The written content of Tarnby's conversations: every exchange as the speakers and texts
// that are queued, in order, when it starts. Speakers are "Player", "Lantern", "Jester",
// "Croc", "Brain", and the two pseudo-speakers "Pause" and "EndGame", whose text is null.
// Texts begin with one or two line breaks, which move the first line down in the text box,
// and fit the box: at most five lines, those breaks included, in "data/fonts/sci_stroke.fnt"
// wrapped at the speaker's width (170 pixels for the characters, 180 for the player). No two
// texts are equal ignoring case, since texts are interned that way.

struct DialogueLine {
  const char* speaker;
  const char* text;
};

struct DialogueExchange {
  const DialogueLine* lines;
  int count;
};

extern const DialogueExchange kArrivalExchange;  // 2 lines, queued when the arrival ends
extern const DialogueExchange kLanternExchange;  // 7
extern const DialogueExchange kJesterExchange;   // 10
extern const DialogueExchange kCrocExchange;     // 11
extern const DialogueExchange kBrainExchange;    // 16, ending with "Pause" and "EndGame"

#endif
