#ifndef TARNBY_TESTS_AUTOPILOT_H
#define TARNBY_TESTS_AUTOPILOT_H

#include <functional>
#include <string>
#include <vector>

#include "HeadlessTarnby.h"

// A player for the whole episode that looks at the game every frame and presses keys: from
// the title through the level to the ending page and the end of the program.
//
// It follows a route of legs, each a short list of moves (walk to x, climb, leap, shoot,
// talk, switch a relay). A leg starts only from a place no robot reaches, and only when the
// robots' patrols, played forward from their present state, keep every robot of the player's
// floor clear of the player along the whole leg (climbing is safe from them); otherwise the
// player waits where it is. Once it holds the gun it knocks down any ordinary robot or blaster
// that comes into range ahead of it instead of waiting for it. A leg hit by a robot after all
// is walked again from where the player ended up.
class Autopilot {
 public:
  struct Options {
    // Written at the route's checkpoints when not empty.
    std::string checkpointFolder;
    // Virtual seconds without progress before the run is given up.
    double stuckSeconds = 60;
    double limitSeconds = 20 * 60;
  };

  Autopilot(HeadlessTarnby* game, const Options& options);

  // Plays from the title to the end of the program. False with Failure() set when it got
  // stuck, ran out of time or the game did not do what the route expects.
  bool Play();
  const std::string& Failure() const { return failure; }
  // The route's events in order, with their virtual times ("gun 83.2 s", ...).
  const std::vector<std::string>& Log() const { return log; }
  const std::vector<std::string>& Checkpoints() const { return checkpoints; }
  double WaitedSeconds() const { return waitedFrames / 60.0; }
  // The robots of the level when it first showed, and how often one was knocked down.
  int RobotsAtStart() const { return robotsAtStart; }
  int RobotsKnockedDown() const { return knockedDown; }

 private:
  struct Move;
  struct Leg;

  bool PlayTitle();
  bool PlayLevel();
  bool PlayEnding();
  // Tries the leg again after a robot threw the player off it, from the way back of the place
  // where it landed.
  bool RunLeg(const Leg& leg);
  bool RunLegOnce(const Leg& leg);
  bool RunMove(const Move& move);
  bool WaitUntilSafe(const Leg& leg);
  bool LegIsSafe(const Leg& leg) const;

  bool WalkTo(int x, int tolerance);
  bool Climb(int key, int expectedFloor);
  // From the first place in [low, high] passed walking that way.
  bool Leap(int direction, int low, int high);
  bool Talk(const char* who);
  bool Switch(const char* which);
  bool ShieldRobotWithin(int distance) const;
  // Shoots an ordinary robot or blaster ahead in range; true when it fired.
  bool ShootAhead(int direction);
  // Closes every line queued; false when the level ended in between (the last conversation).
  bool CloseDialogue();

  // One frame, with the checks of the run: the program still runs, the level is still there
  // (unless it may end here), time, progress.
  bool Step(bool levelMayEnd = false);
  // Down for one checked frame, up before the next.
  bool Press(int key, bool levelMayEnd = false);
  // Keeps the states passed through and counts the robots knocked down.
  void NoteFrame();
  std::string StateTrail() const;
  bool Fail(const std::string& why);
  // A move that cannot go on from where the player is; the leg may be tried again.
  bool Derail(const std::string& why);
  void Note(const std::string& event);
  void Checkpoint(const std::string& name);
  std::string RobotsNear() const;
  Player& ThePlayer() const;
  int PlayerX() const;
  int Floor() const;

  HeadlessTarnby* game;
  Options options;
  std::string failure;
  std::string derailed;
  std::vector<std::string> log;
  std::vector<std::string> checkpoints;
  int progressFrame;
  int lastProgressX;
  int lastProgressFloor;
  int waitedFrames;
  // What the run waits for, for the message when the program or the level ends first.
  std::string awaited;
  std::vector<std::string> states;
  std::vector<int> robotStates;
  int robotsAtStart;
  int knockedDown;
};

#endif
