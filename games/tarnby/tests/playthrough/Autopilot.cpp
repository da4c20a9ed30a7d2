/*
 * Plays the game without a display from the title to the exit by holding and releasing keys, and
 * logs each stage or the reason it stopped. The level is a fixed route of legs, each a list of
 * moves; before a leg starts, copies of the robots are run forward against a modelled player until
 * a clear moment turns up. Frames are run through Step, which also keeps the watchdogs and the
 * robot bookkeeping. A move that returns false has met either a derailment, after which RunLeg may
 * bring the player back and repeat the leg, or a failure, which ends the run.
 */
#include "Autopilot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "GameStateManager.h"

namespace {

// RunMove carries out all of these, but LegIsSafe gives time and distance only to walks, climbs
// and leaps. In its model kCheckpoint and kHasGun take no frames, and kTalk or kSwitch ends the
// check.
enum MoveKind { kWalk, kClimbUp, kClimbDown, kLeap, kTalk, kSwitch, kCheckpoint, kHasGun };

// A robot's patrol played forward without the player: the robot's own state machine.
struct Ghost {
  int state;
  bool facingLeft;
  float x;
  float startX;
  // Half the width of the patrol: with startX 500 and range 100 the robot turns back at about 400
  // and 600.
  float range;
  float speed;
  float timer;
  float waitTime;
  int kind;
  int level;

  // Copies what Step and Threatens read, so that looking ahead moves the ghost and leaves the real
  // robot where it is.
  explicit Ghost(const Robot& robot)
      : state(robot.state),
        facingLeft(robot.facingLeft),
        x(robot.x),
        startX(robot.startX),
        range(robot.range),
        speed(robot.speed),
        timer(robot.timer),
        waitTime(robot.waitTime),
        kind(robot.kind),
        level(robot.level) {}

  // Advances the ghost by one frame. At the end of its beat a robot stands for waitTime and turns
  // only when it sets off again, so facingLeft still points outwards during the wait. A
  // switched-off robot reaches the default case and stays put.
  void Step(float dt) {
    switch (state) {
      case Robot::kIdle:
        timer -= dt;
        if (timer <= 0) {
          state = Robot::kWalk;
          facingLeft = !facingLeft;
        }
        break;
      case Robot::kWalk:
        // The bound is tested before the move, so x may pass it by part of a step: with the bound
        // at 600 and 1 px a frame, 599.5 becomes 600.5, and the next frame starts the wait.
        if (!facingLeft ? x < startX + range : x > startX - range) {
          x += (facingLeft ? -dt : dt) * speed;
        } else {
          timer = waitTime;
          state = Robot::kIdle;
        }
        break;
      case Robot::kPunch:
      case Robot::kKnockedDown:
      case Robot::kBlast:
        timer -= dt;
        if (timer <= 0) {
          // After a punch, a blast or a knock-down comes one more second of idling, and like any
          // idle spell it ends with a turn.
          timer = 1.0f;
          state = Robot::kIdle;
        }
        break;
      default:
        break;
    }
  }

  // Whether it can punch a player at playerX on its floor. With the gun only the shield kind
  // is a threat: the others are knocked down first (a blaster's shot only costs time).
  bool Threatens(float playerX, bool gun) const {
    if (state == Robot::kKnockedDown || state == Robot::kSwitchedOff) {
      return false;
    }
    const float dx = playerX - x;
    if (gun && kind != Robot::kShield) {
      return false;
    }
    // The reach counts on both sides, whichever way the robot faces: with the robot at 400, a
    // player at 455 is threatened and one at 456 is not.
    return std::fabs(dx) < 56;
  }
};

// Where the player stands in the guard's model of a leg, frame by frame.
struct Track {
  int x;
  int floor;
  bool immune;  // climbing
};

// Agrees with the 60 frames to a second that the frame limits further down are counted in.
const float kFrame = 1.0f / 60;

}  // namespace

struct Autopilot::Move {
  MoveKind kind;
  int x;          // walk target, or leap direction
  int tolerance;  // walk
  int floor;      // the floor a climb leads to
  // Whom to talk to, which relay to switch or what to call a checkpoint; null for the other kinds,
  // for which RunMove does not read it.
  const char* name;
  // A leap takes off from the first place in [low, high] the walk towards it passes.
  int low;
  int high;
};

struct Autopilot::Leg {
  // Goes into the log and into the failure messages, so it should tell the legs apart.
  const char* name;
  // Starts only when the robots' patrols leave the whole leg clear.
  bool guarded;
  std::vector<Move> moves;
};

Autopilot::Autopilot(HeadlessTarnby* game, const Options& options)
    : game(game),
      options(options),
      progressFrame(0),
      lastProgressX(0),
      lastProgressFloor(0),
      waitedFrames(0),
      awaited("the title"),
      robotsAtStart(0),
      knockedDown(0) {}

// Goes straight through game->Level(), so this, PlayerX and Floor may be called only while there
// is a level.
Player& Autopilot::ThePlayer() const {
  return game->Level()->GetPlayer();
}

int Autopilot::PlayerX() const {
  return static_cast<int>(ThePlayer().GetX());
}

int Autopilot::Floor() const {
  return game->Level()->GetLevel();
}

// For mishaps the route can recover from. It leaves failure empty, which keeps Step running, and
// RunLeg reads derailed to tell this case from a real failure. The keys are released so that no
// held arrow carries on into the way back.
bool Autopilot::Derail(const std::string& why) {
  derailed = why;
  game->ReleaseAll();
  return false;
}

// Ends the run for good: once failure is set, Step refuses to run another frame. Only the first
// reason is kept, so callers higher up may call Fail again without hiding the cause.
bool Autopilot::Fail(const std::string& why) {
  if (failure.empty()) {
    failure = why + "\n  " + game->Describe() + RobotsNear();
    if (!log.empty()) {
      failure += "\n  last event: " + log.back();
    }
  }
  game->ReleaseAll();
  return false;
}

// Logs an event with the game's own time and, by resetting progressFrame, tells the watchdog in
// Step that the run is getting on. A stretch without a Note or a wait in WaitUntilSafe must
// therefore stay shorter than options.stuckSeconds.
void Autopilot::Note(const std::string& event) {
  char text[32];
  std::snprintf(text, sizeof(text), " %.1f s", game->VirtualSeconds());
  if (GameState_Ingame* level = game->Level()) {
    // The music stretches start on their own as the player passes their places.
    for (const char* music : {"loop2", "loop3", "loop4"}) {
      const std::string name = std::string("data/sound/") + music + ".ogg";
      // Hides the parameter of the same name inside this loop only; the last push_back logs the
      // parameter again. The music line carries the time of the Note that first noticed it, which
      // can be later than its start.
      const std::string event = std::string("music ") + music;
      bool noted = false;
      for (const std::string& line : log) {
        // Only the beginning is compared, because the logged line goes on with its time.
        noted = noted || line.compare(0, event.size(), event) == 0;
      }
      if (!noted && level->GetSoundPlayCount(StringId(name.c_str())) > 0) {
        log.push_back(event + text);
      }
    }
  }
  log.push_back(event + text);
  progressFrame = game->Frames();
}

// Does nothing without a folder, and lists only the names that were really written. A write that
// does not succeed leaves the run going.
void Autopilot::Checkpoint(const std::string& name) {
  if (options.checkpointFolder.empty()) {
    return;
  }
  if (game->WriteCheckpoint(options.checkpointFolder, name)) {
    checkpoints.push_back(name);
  }
}

// Lists robots on every floor, not just the player's. The level is checked before PlayerX is
// asked, since Fail also calls this after the level has ended.
std::string Autopilot::RobotsNear() const {
  GameState_Ingame* level = game->Level();
  if (!level) {
    return "";
  }
  std::string text;
  const int px = PlayerX();
  Array<Robot>& robots = level->GetRobots();
  for (int32_t i = 0; i < robots.GetCount(); i++) {
    const Robot& robot = robots.Get(i);
    if (std::fabs(robot.x - px) < 250) {
      char line[160];
      std::snprintf(line, sizeof(line),
                    "\n  robot %d: kind %d floor %d x %.0f (start %.0f range %.0f) state %d %s "
                    "timer %.2f",
                    static_cast<int>(i) + 1, robot.kind, robot.level, robot.x, robot.startX,
                    robot.range, robot.state, robot.facingLeft ? "left" : "right", robot.timer);
      text += line;
    }
  }
  return text;
}

// Runs one frame and then the checks on it. Unless levelMayEnd is set, a level that disappears
// during the frame is a failure, so after a true result from a plain Step inside the level the
// callers can go on using the player.
bool Autopilot::Step(bool levelMayEnd) {
  if (!failure.empty()) {
    return false;
  }
  // A finished program runs no more frames: the clock would stand still and every wait
  // below would wait for ever.
  if (game->IsFinished()) {
    return Fail("the program ended before " + awaited + "; its states: " + StateTrail());
  }
  // Taken before the frame so that a level ending in this very frame can be told from there having
  // been none, as on the title.
  GameState_Ingame* before = game->Level();
  game->Frame();
  NoteFrame();
  if (before && !game->Level() && !levelMayEnd) {
    return Fail("the level ended before " + awaited + "; its states: " + StateTrail());
  }
  if (game->VirtualSeconds() > options.limitSeconds) {
    return Fail("out of time");
  }
  // Counts from the last Note or safe-moment wait: with stuckSeconds at 30, for example, the run
  // fails after more than 1800 frames without either.
  if (game->Frames() - progressFrame > options.stuckSeconds * 60) {
    return Fail("no progress");
  }
  return true;
}

// Holds the key for exactly one frame and releases it even when that frame fails. Since it runs a
// frame itself, callers need no Step of their own for it.
bool Autopilot::Press(int key, bool levelMayEnd) {
  game->Hold(key);
  const bool stepped = Step(levelMayEnd);
  game->Release(key);
  return stepped;
}

// Called after each frame to add to the trail of game states, where repeats are dropped, and to
// count knock-downs.
void Autopilot::NoteFrame() {
  const StringId state = game->CurrentState();
  const std::string name = state.IsNull() ? "" : state.GetString();
  if (!name.empty() && (states.empty() || states.back() != name)) {
    states.push_back(name);
  }
  GameState_Ingame* level = game->Level();
  if (!level) {
    // Forgets the robots along with the level, so that the next one starts with a fresh list.
    robotStates.clear();
    return;
  }
  Array<Robot>& robots = level->GetRobots();
  if (robotStates.size() != static_cast<size_t>(robots.GetCount())) {
    robotStates.assign(static_cast<size_t>(robots.GetCount()), Robot::kIdle);
  }
  for (int32_t i = 0; i < robots.GetCount(); i++) {
    const int state = robots.Get(i).state;
    // Only the change into the state counts: a robot that lies for 100 frames adds one, and one
    // that is knocked down again later adds another.
    if (state == Robot::kKnockedDown && robotStates[static_cast<size_t>(i)] != state) {
      knockedDown++;
    }
    robotStates[static_cast<size_t>(i)] = state;
  }
}

std::string Autopilot::StateTrail() const {
  std::string text;
  for (const std::string& state : states) {
    text += (text.empty() ? "" : " -> ") + state;
  }
  return text.empty() ? "none" : text;
}

bool Autopilot::Play() {
  progressFrame = 0;
  if (!PlayTitle() || !PlayLevel() || !PlayEnding()) {
    return false;
  }
  return true;
}

// Waits out the title's fade, starts the level and stays until the arrival and its dialogue are
// over, so that PlayLevel begins with a player who can be steered.
bool Autopilot::PlayTitle() {
  while (!game->IsIn("GameState_Title") || GameStateManager::GetInstance()->IsFading()) {
    if (!Step()) {
      return false;
    }
  }
  Checkpoint("title");
  Note("title");
  awaited = "the level";
  if (!Press(kTarnbySpace)) {
    return false;
  }
  while (!game->Level()) {
    if (!Step()) {
      return false;
    }
  }
  Note("level");
  robotsAtStart = static_cast<int>(game->Level()->GetRobots().GetCount());
  awaited = "the end of the arrival";
  // The arrival runs its course; then its two lines.
  while (game->Level() && ThePlayer().GetAppearTimer() > 0) {
    if (!Step()) {
      return false;
    }
  }
  return CloseDialogue();
}

// Waits for the ending page to finish fading in, then presses space. The last loop asks IsFinished
// before each Step, because Step treats a finished program as a failure.
bool Autopilot::PlayEnding() {
  awaited = "the ending page";
  while (!game->IsIn("GameState_Win") || GameStateManager::GetInstance()->IsFading()) {
    if (!Step()) {
      return false;
    }
  }
  Checkpoint("win");
  Note("win");
  awaited = "the end of the program";
  if (!Press(kTarnbySpace)) {
    return false;
  }
  while (!game->IsFinished()) {
    if (!Step()) {
      return false;
    }
  }
  Note("exit");
  return true;
}

// Runs the legs in order. Each must end where the next can start, on the right floor. Some walks
// leave the upper floor on purpose: after the blue relay at 3497, walk(3300) goes over the edge of
// the gap just leapt, walk(2938) follows the ground below, and up(1) climbs back.
bool Autopilot::PlayLevel() {
  // The default of 20 px fits WalkTo, whose shortest correction is a tap of about 38 px; smaller
  // tolerances are met only if the player happens to stop that close.
  auto walk = [](int x, int tolerance = 20) { return Move{kWalk, x, tolerance, 0, nullptr, 0, 0}; };
  auto up = [](int floor) { return Move{kClimbUp, 0, 0, floor, nullptr, 0, 0}; };
  auto down = [](int floor) { return Move{kClimbDown, 0, 0, floor, nullptr, 0, 0}; };
  // Take-off windows: the landing 126 px on (the step of the take-off frame and 41 of the
  // leap) lies on the floor beyond the gap.
  auto leap = [](int direction, int low, int high) {
    return Move{kLeap, direction, 0, 0, nullptr, low, high};
  };
  auto talk = [](const char* who) { return Move{kTalk, 0, 0, 0, who, 0, 0}; };
  auto flip = [](const char* relay) { return Move{kSwitch, 0, 0, 0, relay, 0, 0}; };
  auto shot = [](const char* name) { return Move{kCheckpoint, 0, 0, 0, name, 0, 0}; };
  const Move gun = {kHasGun, 0, 0, 0, nullptr, 0, 0};
  // Ground from the start; the up point at 856 lies between the first two robots, so the way
  // there goes below the second one and back.
  const std::vector<Leg> route = {
      {"to the lantern", true, {walk(404), shot("ground"), talk("lantern")}},
      {"down at 505", true, {walk(505), down(-1)}},
      {"up at 1164", true, {walk(1160), up(0)}},
      {"up at 856", true, {walk(858), up(1)}},
      {"to the gap at 1191", true, {walk(1140)}},
      {"to the gun", true, {leap(1, 1163, 1185), walk(1395, 8), gun, shot("upper"), walk(1240)}},
      {"to the yellow relay", true, {walk(1612), flip("yellow")}},
      {"down at 1692", true, {walk(1692), down(-1)}},
      {"up at 2057", true, {walk(2053), up(0)}},
      {"up at 2272", true, {walk(2272), up(1)}},
      {"to the jester", true, {walk(2612), talk("jester")}},
      {"over two gaps", true, {leap(1, 2949, 2975), leap(1, 3223, 3249), walk(3497), flip("blue")}},
      {"back below the gaps", true, {walk(3300), walk(2938), up(1)}},
      {"down at 2272", true, {walk(2272), down(0)}},
      {"down at 2613", true, {walk(2613), down(-1)}},
      {"to the croc", true, {walk(3480), shot("lower"), talk("croc")}},
      {"up at 4122", true, {walk(4118), up(0)}},
      {"before the shields", true, {walk(4770)}},
      {"over the first shield", true, {walk(4876), up(1), walk(5245, 8)}},
      {"over the next three",
       true,
       {walk(5430), up(1), leap(1, 5468, 5489), walk(5670), down(0), walk(5860)}},
      {"up at 5939", true, {walk(5932), up(1), leap(1, 5943, 5966)}},
      {"to the last gap", true, {walk(6200)}},
      {"onto the last stretch", true, {leap(1, 6225, 6248), walk(6462), flip("red")}},
      {"down at 6808", true, {walk(6600, 20), walk(6808), down(-1)}},
      {"to the brain", true, {walk(6975), talk("brain")}},
  };
  // CloseDialogue also returns true when the level ends, so this has to be checked before the
  // first leg touches the player.
  if (!game->Level()) {
    return Fail("the level ended during the arrival; its states: " + StateTrail());
  }
  for (const Leg& leg : route) {
    awaited = std::string("the end of the leg \"") + leg.name + "\"";
    if (!WaitUntilSafe(leg) || !RunLeg(leg)) {
      return false;
    }
    // The last conversation may take the level away while its leg still runs; that is the
    // successful end.
    if (!game->Level()) {
      return true;
    }
  }
  // The last conversation fades the level out.
  awaited = "the end of the level";
  // Gives the fade 600 frames, ten seconds. Step(true) is needed here because the level is now
  // expected to go.
  for (int i = 0; i < 10 * 60 && game->Level(); i++) {
    if (!Step(true)) {
      return false;
    }
  }
  return game->Level() ? Fail("the route ended in the level") : true;
}

// Plays the leg in the model, with all robots moving one frame for each frame of the player, and
// returns false at the first frame in which one could punch him. It changes nothing in the game,
// so WaitUntilSafe can ask again every round.
bool Autopilot::LegIsSafe(const Leg& leg) const {
  GameState_Ingame* level = game->Level();
  std::vector<Ghost> ghosts;
  Array<Robot>& robots = level->GetRobots();
  for (int32_t i = 0; i < robots.GetCount(); i++) {
    ghosts.push_back(Ghost(robots.Get(i)));
  }
  // Read once, for the whole leg: on the leg that fetches the gun the robots still count as
  // threats on the way back from it.
  const bool gun = ThePlayer().HasGun();
  Track at = {PlayerX(), Floor(), false};
  bool safe = true;
  // The ghosts move even while the player is immune, since their patrols go on during a climb.
  auto frame = [&](const Track& track) {
    for (Ghost& ghost : ghosts) {
      ghost.Step(kFrame);
      if (!track.immune && ghost.level == track.floor && ghost.Threatens(track.x, gun)) {
        safe = false;
      }
    }
  };
  auto fallIfNoFloor = [&]() {
    // Where the upper floor gives out the modelled player drops to the ground at once, and from
    // then on the robots of floor 0 matter. The fall itself takes no time.
    if (at.floor == 1 && GameState_Ingame::UpperFloorHeight(at.x) == 392) {
      at.floor = 0;
    }
  };
  for (const Move& move : leg.moves) {
    switch (move.kind) {
      case kWalk:
        // The walk stops within a few pixels of its target.
        while (safe && std::abs(move.x - at.x) > 2) {
          // The 3 px step and the margin of 2 px fit together, so the loop cannot swing round the
          // target: from 100 to 110 it goes 103, 106, 109 and stops 1 px short.
          at.x += move.x > at.x ? 3 : -3;
          fallIfNoFloor();
          frame(at);
        }
        break;
      case kLeap: {
        // The model takes off at the near edge of the window, whereas the real leap may start
        // anywhere inside it.
        const int takeOff = move.x > 0 ? move.low : move.high;
        while (safe && (at.x - takeOff) * move.x < 0) {
          at.x += 3 * move.x;
          frame(at);
        }
        for (int i = 0; i < 42 && safe; i++) {
          // 42 frames of 3 px make the 126 px of a leap. Starting at 1140 with low at 1163, eight
          // steps reach 1164 and the leap ends at 1290. The floor is looked at only after the
          // landing, as the gap is crossed in the air.
          at.x += 3 * move.x;
          frame(at);
        }
        fallIfNoFloor();
        break;
      }
      case kClimbUp:
      case kClimbDown: {
        // Each point serves both directions: up points join floors 0 and 1, down points floors 0
        // and -1. Climbing down from 1 therefore searches the up points, and climbing up from -1
        // the down points.
        const Array<int>& points = (at.floor == 0) == (move.kind == kClimbUp)
                                       ? level->GetUpPoints()
                                       : level->GetDownPoints();
        for (int32_t i = 0; i < points.GetCount(); i++) {
          if (std::abs(at.x - points.Get(i)) < 34) {
            // The modelled player is moved to the climbing place, as later walks start from there:
            // at 858 with a point at 856 he goes on from 860.
            at.x = points.Get(i) + 4;
          }
        }
        for (int i = 0; i < 30 && safe; i++) {
          // Half a second of climbing, in which he cannot be hit but the patrols move on. The
          // floor changes only afterwards.
          frame({at.x, at.floor, true});
        }
        at.floor = move.floor;
        break;
      }
      default:
        break;
    }
    if (!safe) {
      return false;
    }
    if (move.kind == kTalk || move.kind == kSwitch) {
      // Talking stops the robots; a relay switched off makes its kind safe.
      return true;
    }
  }
  // The end of a leg is a place to wait: clear for a while longer.
  for (int i = 0; i < 90 && safe; i++) {
    // Another 1.5 seconds of standing still, which leaves time to find a clear moment for the next
    // leg.
    frame(at);
  }
  return safe;
}

// Stands still, one frame a round, until LegIsSafe finds the way clear. With the gun it also
// shoots at robots in front, which can bring that moment nearer.
bool Autopilot::WaitUntilSafe(const Leg& leg) {
  if (!leg.guarded) {
    return true;
  }
  const int start = game->Frames();
  game->Release(kTarnbyLeft);
  game->Release(kTarnbyRight);
  while (!LegIsSafe(leg)) {
    // 28800 frames at 60 a second. options.limitSeconds still applies during the wait and may end
    // it sooner.
    if (game->Frames() - start > 8 * 60 * 60) {
      return Fail(std::string("no safe moment for the leg \"") + leg.name + "\" in 8 minutes");
    }
    if (ThePlayer().HasGun()) {
      // Passing the direction he already faces meets ShootAhead's test on facing. If the shot's
      // frame fails, the Step below returns false because failure is set.
      ShootAhead(ThePlayer().IsFacingLeft() ? -1 : 1);
    }
    // Waiting is not being stuck, so the watchdog is put off in every round.
    progressFrame = game->Frames();
    waitedFrames++;
    if (!Step()) {
      return false;
    }
  }
  return true;
}

// Tries the leg, and after a derailment walks the player back and starts it again from its first
// move. Thrown to 3000 on the ground during "over two gaps", he walks to 2938, climbs to floor 1
// and is short of the window at 2949 again.
bool Autopilot::RunLeg(const Leg& leg) {
  // Where a robot may throw the player off the route, and the way back to where the leg can
  // be tried again.
  struct Recovery {
    int floor;
    int low;
    int high;
    std::vector<Move> moves;
  };
  const std::vector<Recovery> recoveries = {
      // The ground below the two gaps of the blasters' upper floor.
      {0, 2915, 3607, {{kWalk, 2938, 20, 0, nullptr, 0, 0}, {kClimbUp, 0, 0, 1, nullptr, 0, 0}}},
      // The ground below the west end of that floor.
      {0, 2061, 2654, {{kWalk, 2272, 20, 0, nullptr, 0, 0}, {kClimbUp, 0, 0, 1, nullptr, 0, 0}}},
      // The two narrow stretches of ground between shield robots.
      {0, 5190, 5300, {{kWalk, 5245, 8, 0, nullptr, 0, 0}}},
      {0, 5500, 5640, {{kWalk, 5547, 6, 0, nullptr, 0, 0}}},
  };
  for (int attempt = 0; attempt < 50; attempt++) {
    derailed.clear();
    // The first attempt skips this because PlayLevel has just waited; after a way back the robots
    // stand elsewhere and the old answer is worthless.
    if (attempt > 0 && !WaitUntilSafe(leg)) {
      return false;
    }
    if (RunLegOnce(leg)) {
      return true;
    }
    // An empty derailed means that Fail was called, and that is final.
    if (derailed.empty() || !game->Level()) {
      return false;
    }
    const Recovery* found = nullptr;
    for (const Recovery& recovery : recoveries) {
      // The ranges do not overlap, so at most one fits. All lie on floor 0: a derailment that
      // leaves the player on another floor has no way back and becomes a failure.
      if (Floor() == recovery.floor && PlayerX() >= recovery.low && PlayerX() <= recovery.high) {
        found = &recovery;
      }
    }
    if (!found) {
      return Fail(derailed + ", with no way back");
    }
    Note(std::string("thrown off (") + derailed + ") to " + std::to_string(PlayerX()));
    if (std::getenv("TARNBY_AUTOPILOT_TRACE")) {
      std::fprintf(stderr, "thrown off: %s%s\n", game->Describe().c_str(), RobotsNear().c_str());
    }
    for (const Move& move : found->moves) {
      // Cleared before each move so that a mishap on the way back shows up here. It is turned into
      // a failure rather than recovered from in its turn.
      derailed.clear();
      if (!RunMove(move)) {
        return derailed.empty() ? false : Fail(derailed + " on the way back");
      }
    }
  }
  return Fail(std::string("the leg \"") + leg.name + "\" failed fifty times");
}

bool Autopilot::RunLegOnce(const Leg& leg) {
  // TARNBY_AUTOPILOT_TRACE=1 lists where each leg starts, with the robots near.
  if (std::getenv("TARNBY_AUTOPILOT_TRACE")) {
    std::fprintf(stderr, "leg %s at %s%s\n", leg.name, game->Describe().c_str(),
                 RobotsNear().c_str());
  }
  for (const Move& move : leg.moves) {
    if (!RunMove(move)) {
      return false;
    }
    // Only a conversation may end the level and still succeed; the leg then counts as done,
    // without its Note.
    if (!game->Level()) {
      return true;
    }
  }
  Note(leg.name);
  return true;
}

bool Autopilot::RunMove(const Move& move) {
  switch (move.kind) {
    case kWalk:
      return WalkTo(move.x, move.tolerance);
    case kClimbUp:
      return Climb(kTarnbyUp, move.floor);
    case kClimbDown:
      return Climb(kTarnbyDown, move.floor);
    case kLeap:
      return Leap(move.x, move.low, move.high);
    case kTalk:
      return Talk(move.name);
    case kSwitch:
      return Switch(move.name);
    case kCheckpoint:
      Checkpoint(move.name);
      return true;
    case kHasGun:
      if (!ThePlayer().HasGun()) {
        return Fail("the gun was not picked up");
      }
      Note("gun");
      return true;
  }
  return true;
}

// Looks at the player's own floor and to both sides. Switched-off shield robots no longer count.
bool Autopilot::ShieldRobotWithin(int distance) const {
  GameState_Ingame* level = game->Level();
  Array<Robot>& robots = level->GetRobots();
  for (int32_t i = 0; i < robots.GetCount(); i++) {
    const Robot& robot = robots.Get(i);
    if (robot.kind == Robot::kShield && robot.state != Robot::kSwitchedOff &&
        robot.level == level->GetLevel() && std::fabs(robot.x - PlayerX()) < distance) {
      return true;
    }
  }
  return false;
}

// Presses Z for one frame if a robot that can be knocked down is in range ahead. True means that a
// frame has already been run, so the caller should not add a Step; a failure in that frame stays
// in failure.
bool Autopilot::ShootAhead(int direction) {
  Player& player = ThePlayer();
  GameState_Ingame* level = game->Level();
  const int state = player.GetState();
  // The player must be free to act and already face the robot, and no earlier shot may still be
  // flying, so there is one shot at a time.
  if (!player.HasGun() || player.GetHitTimer() > 0 || player.IsLocked() ||
      (state != Player::kIdle && state != Player::kWalk) || player.IsClimbing() ||
      level->GetPlayerMissiles().GetCount() > 0 || player.IsFacingLeft() != (direction < 0)) {
    return false;
  }
  const int px = PlayerX();
  Array<Robot>& robots = level->GetRobots();
  for (int32_t i = 0; i < robots.GetCount(); i++) {
    const Robot& robot = robots.Get(i);
    if (robot.level != level->GetLevel() || robot.kind == Robot::kShield ||
        robot.state == Robot::kKnockedDown || robot.state == Robot::kSwitchedOff) {
      continue;
    }
    // Positive in front of the player whichever way he goes: at 1000 heading left, a robot at 900
    // is 100 ahead and is shot at, while one at 1010 gives -10 and is left alone.
    const float ahead = (robot.x - px) * direction;
    if (ahead >= 30 && ahead <= 158) {
      Press(kTarnbyZ);
      return true;
    }
  }
  return false;
}

// Steers towards x frame by frame and returns once the player stands there, shooting what is in
// the way. It checks neither the floor nor edges: a fall is accepted unless the player was hurt,
// since some legs walk off an edge on purpose.
bool Autopilot::WalkTo(int x, int tolerance) {
  const int startFrame = game->Frames();
  const int startFloor = Floor();
  bool hurt = false;
  for (;;) {
    if (!game->Level()) {
      return Fail("the level ended on the way");
    }
    Player& player = ThePlayer();
    const bool knocked = player.GetState() == Player::kKnockedBack;
    // Stays set for the rest of the walk, because the fall may come some frames after the blow.
    hurt = hurt || knocked;
    if (hurt && startFloor == 1 && Floor() != 1) {
      return Derail("knocked off the upper floor");
    }
    // A shield robot cannot be knocked down: walking on into it only earns the next punch.
    if (knocked && ShieldRobotWithin(60)) {
      // Waits until the blow is over, so that RunLeg looks up the way back from the place where
      // the player comes to rest.
      while (ThePlayer().GetState() == Player::kKnockedBack) {
        game->ReleaseAll();
        if (!Step()) {
          return false;
        }
      }
      return Derail("punched by a shield robot");
    }
    const int dx = x - PlayerX();
    const int direction = dx < 0 ? -1 : 1;
    const bool busy = player.GetState() == Player::kKnockedBack || player.GetHitTimer() > 0 ||
                      player.IsLocked() || player.GetState() == Player::kShoot;
    // The shot has used up a frame, so everything is read afresh before steering on.
    if (!busy && ShootAhead(direction)) {
      continue;
    }
    // Being near is not enough: while he still moves he may run past, and the next move would
    // start from the wrong place.
    const bool still =
        player.GetState() == Player::kIdle && !player.IsAirborne() && !player.IsClimbing();
    if (std::abs(dx) <= tolerance && still) {
      game->Release(kTarnbyLeft);
      game->Release(kTarnbyRight);
      return true;
    }
    const int key = direction < 0 ? kTarnbyLeft : kTarnbyRight;
    const int other = direction < 0 ? kTarnbyRight : kTarnbyLeft;
    game->Release(other);
    // Within 37 px the arrow is let go, as the player does not stop on the spot but walks on by
    // himself.
    if (std::abs(dx) > 37) {
      game->Hold(key);
    } else {
      game->Release(key);
      // Standing short of the target: a tap walks about 38 px on, which only helps from 19
      // px away.
      if (still && std::abs(dx) > tolerance) {
        // Half of the 38 px of a tap: from 12 px short a tap would end some 26 px past, so he
        // stays, even if the tolerance was 8. From 25 px short it ends about 13 px past, which is
        // nearer.
        if (std::abs(dx) < 19) {
          game->Release(key);
          return true;
        }
        if (!Press(key)) {
          return false;
        }
      }
    }
    if (game->Frames() - startFrame > 60 * 60) {
      return Fail("walking to " + std::to_string(x) + " takes more than a minute");
    }
    if (!Step()) {
      return false;
    }
  }
}

// Waits up to 600 frames for the player to be free to act, presses the key once and follows the
// climb to its end. The caller must already have brought him near a point.
bool Autopilot::Climb(int key, int expectedFloor) {
  const int from = Floor();
  for (int tries = 0; tries < 600; tries++) {
    Player& player = ThePlayer();
    const int state = player.GetState();
    if ((state == Player::kIdle || state == Player::kWalk) && player.GetHitTimer() <= 0 &&
        !player.IsLocked() && !player.IsAirborne()) {
      if (!Press(key)) {
        return false;
      }
      break;
    }
    if (!Step()) {
      return false;
    }
  }
  // Reached when the key had no effect or the player never became free. A climb that did start
  // shows either in IsClimbing or in a changed floor.
  if (!ThePlayer().IsClimbing() && Floor() == from) {
    return Derail("no floor change here");
  }
  while (ThePlayer().IsClimbing() || ThePlayer().IsAirborne()) {
    if (!Step()) {
      return false;
    }
  }
  // Unlike a climb that never began, this is a failure: the rest of the leg would run on the wrong
  // floor.
  if (Floor() != expectedFloor) {
    return Fail("the climb ended on floor " + std::to_string(Floor()) + ", not " +
                std::to_string(expectedFloor));
  }
  return true;
}

// Gets the player walking through the window in the right direction, presses Ctrl for one frame
// there and waits until he stands again. Each round that misses the window or the take-off starts
// over, up to ten times.
bool Autopilot::Leap(int direction, int low, int high) {
  if (Floor() != 1) {
    return Derail("not on the upper floor for a leap");
  }
  const int key = direction < 0 ? kTarnbyLeft : kTarnbyRight;
  // 40 px of run-up before the near edge: for the window 1163 to 1185 it starts at about 1123.
  const int before = direction < 0 ? high + 40 : low - 40;
  for (int tries = 0; tries < 10; tries++) {
    // Walking towards the window, and from far enough back to be walking in it.
    const int x = PlayerX();
    // Goes back when he is beyond the near edge, unless he is walking inside the window already.
    // Standing at 1170 in the window above sends him back; at 1140 he simply walks on.
    if ((x - (direction < 0 ? high : low)) * direction > 0 &&
        !(x >= low && x <= high && ThePlayer().GetState() == Player::kWalk)) {
      if (!WalkTo(before, 10)) {
        return false;
      }
    }
    game->Release(direction < 0 ? kTarnbyRight : kTarnbyLeft);
    game->Hold(key);
    for (;;) {
      // Checked each frame, since a blow may throw him to the ground, where he could walk on below
      // the window for ever.
      if (Floor() != 1) {
        return Derail("knocked off the upper floor before a leap");
      }
      const int at = PlayerX();
      if (ThePlayer().GetState() == Player::kWalk && at >= low && at <= high &&
          ThePlayer().IsFacingLeft() == (direction < 0) && !ThePlayer().IsAirborne()) {
        break;
      }
      if ((at - (direction < 0 ? low : high)) * direction > 0) {
        // Past the window: turn at once rather than walk on over the edge.
        game->Release(key);
        game->Hold(direction < 0 ? kTarnbyRight : kTarnbyLeft);
        if (!Step()) {
          return false;
        }
        game->ReleaseAll();
        break;
      }
      // No shot close to the window: the shot's pose would stop the player in it.
      const bool farFromWindow = (direction > 0 ? low - at : at - high) > 30;
      const bool shot = farFromWindow && ShootAhead(direction);
      // ShootAhead returns true even if its frame failed, so failure is looked at as well. After a
      // shot no Step is added.
      if (!failure.empty() || (!shot && !Step())) {
        return false;
      }
    }
    const int at = PlayerX();
    // Also catches the round that turned back past the window, and sends it to the next try.
    if (at < low || at > high || ThePlayer().GetState() != Player::kWalk) {
      continue;
    }
    game->Hold(kTarnbyCtrl);
    if (!Step()) {
      return false;
    }
    game->Release(kTarnbyCtrl);
    // The take-off must show after this single frame; otherwise the key was not taken and the
    // approach is repeated.
    if (ThePlayer().GetState() != Player::kLeap) {
      continue;
    }
    // Let go of the arrow in time for the leap to end standing.
    for (int frame = 0; ThePlayer().GetState() == Player::kLeap; frame++) {
      // Counted from the frame after the take-off. Holding the arrow to the end would keep him
      // walking after the landing, perhaps towards the next edge.
      if (frame == 30) {
        game->Release(key);
      }
      if (!Step()) {
        return false;
      }
    }
    game->Release(key);
    while (ThePlayer().IsAirborne() || ThePlayer().GetState() == Player::kWalk) {
      if (!Step()) {
        return false;
      }
    }
    return true;
  }
  return Derail("no leap from " + std::to_string(low) + "-" + std::to_string(high));
}

// Waits up to ten seconds for the speech hint, opens the conversation with X and presses Enter
// through its lines. The level may end on the way, which counts as success.
bool Autopilot::Talk(const char* who) {
  GameState_Ingame* level = game->Level();
  for (int i = 0; i < 600 && !level->GetSpeechIcon().GetVisible(); i++) {
    if (!Step()) {
      return false;
    }
  }
  if (!level->GetSpeechIcon().GetVisible()) {
    return Fail(std::string("no speech hint near the ") + who);
  }
  if (!Press(kTarnbyX)) {
    return false;
  }
  // A conversation shows either as a line on display or as lines queued, so only the lack of both
  // is a failure.
  if (level->GetDialogueQueue().GetCount() == 0 && level->GetDialogueTimer() <= 0) {
    return Fail(std::string("the ") + who + " says nothing");
  }
  bool shotPlayer = false;
  bool shotCharacter = false;
  // The conversation, with the first line of each speaker kept.
  for (;;) {
    // Fetched anew each round, because the frames below may end the level and leave the old
    // pointer invalid.
    level = game->Level();
    if (!level) {
      break;
    }
    // All three are needed: between two lines the timer has run out while the gap or the queue
    // still holds the conversation open.
    if (level->GetDialogueTimer() <= 0 && level->GetDialogueGap() <= 0 &&
        level->GetDialogueQueue().GetCount() == 0) {
      break;
    }
    if (level->GetDialogueTimer() > 0 && level->GetDialogueTimer() < 6.7f) {
      // Comes before Enter, which may take the line away. Each side is captured once, at its first
      // visible line.
      if (!shotPlayer && level->GetPlayerText().GetVisible()) {
        Checkpoint(std::string("talk-") + who + "-player");
        shotPlayer = true;
      }
      if (!shotCharacter && level->GetNpcText().GetVisible()) {
        Checkpoint(std::string("talk-") + who);
        shotCharacter = true;
      }
      if (!Press(kTarnbyEnter, true)) {
        return false;
      }
    }
    if (!Step(true)) {
      return false;
    }
  }
  Note(who);
  return true;
}

// Skips through lines as Talk does, but without checkpoints, and returns true at once if nothing
// is being said.
bool Autopilot::CloseDialogue() {
  for (;;) {
    GameState_Ingame* level = game->Level();
    if (!level) {
      return true;
    }
    if (level->GetDialogueTimer() <= 0 && level->GetDialogueGap() <= 0 &&
        level->GetDialogueQueue().GetCount() == 0) {
      return true;
    }
    if (level->GetDialogueTimer() > 0 && level->GetDialogueTimer() < 6.7f) {
      if (!Press(kTarnbyEnter, true)) {
        return false;
      }
    }
    if (!Step(true)) {
      return false;
    }
  }
}

// Works the relay beside the player, then checks both the relay and the robots it governs. Any
// name other than yellow or blue is taken as red.
bool Autopilot::Switch(const char* which) {
  GameState_Ingame* level = game->Level();
  auto isOff = [&]() {
    const std::string name = which;
    return name == "yellow" ? level->IsYellowRelayOff()
           : name == "blue" ? level->IsBlueRelayOff()
                            : level->IsRedRelayOff();
  };
  for (int i = 0; i < 600 && !level->GetSwitchIcon().GetVisible(); i++) {
    if (!Step()) {
      return false;
    }
  }
  if (!level->GetSwitchIcon().GetVisible()) {
    // A derailment rather than a failure, since the player may only have been pushed away from the
    // relay.
    return Derail(std::string("not at the ") + which + " relay");
  }
  if (!Press(kTarnbyX)) {
    return false;
  }
  // Checked straight after the one frame of X, so the relay has to react within it.
  if (!isOff()) {
    return Fail(std::string("the ") + which + " relay did not switch off");
  }
  // Goes by the first letter alone: y, b, and anything else for the shield kind. LegIsSafe ends
  // its check at a relay on the strength of what is verified here, that no robot of the kind is
  // left on.
  const int kind = which[0] == 'y'   ? Robot::kOrdinary
                   : which[0] == 'b' ? Robot::kBlaster
                                     : Robot::kShield;
  Array<Robot>& robots = level->GetRobots();
  for (int32_t i = 0; i < robots.GetCount(); i++) {
    if (robots.Get(i).kind == kind && robots.Get(i).state != Robot::kSwitchedOff) {
      return Fail("robot " + std::to_string(i + 1) + " is still on after the " + which + " relay");
    }
  }
  Note(std::string(which) + " relay");
  return true;
}
