// The traveller: every strip of the player, its shot and its portrait.
#include <algorithm>
#include <cmath>

#include "SpriteArt.h"

namespace {

constexpr float kPi = 3.14159265f;

struct Point {
  float x;
  float y;
};

// Returns the moved point and leaves its argument as it was, so callers have to store the result.
Point Add(Point a, float dx, float dy) {
  return Point{a.x + dx, a.y + dy};
}
Point Lerp(Point a, Point b, float t) {
  return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The joints of the traveller facing right, in frame pixels.
struct Pose {
  // The defaults are the standing pose. The pose functions start from them and change what
  // differs, so an edit here also shifts the poses that leave a joint alone or move it by an
  // offset.
  Point hip{100, 133};
  Point neck{100.5f, 126};
  Point head{101, 119};
  Point backKnee{99, 137.5f};
  Point backFoot{98.5f, 141.5f};
  Point frontKnee{101.5f, 137.5f};
  Point frontFoot{101.5f, 141.5f};
  Point backElbow{98.5f, 130};
  Point backHand{98.5f, 133.5f};
  Point frontElbow{101, 130};
  Point frontHand{101.5f, 133.5f};
  float scarf = 0;  // 0 hangs, 1 streams out behind
  bool gun = false;
  bool eyesShut = false;
};

// Colours are kept apart from the joints so that one pose can be drawn in another state, as the
// frozen cels do.
struct Look {
  Ramp skin;
  Ramp hair;
  Ramp jacket;
  Ramp trousers;
  Ramp boots;
  Ramp pack;
  Ramp scarf;
  Ramp metal;
  uint32_t eye;
  uint32_t lens;
};

Look TravellerLook() {
  Look look;
  look.skin = MakeRamp(236, 176, 128);
  look.hair = MakeRamp(200, 96, 40);
  look.jacket = MakeRamp(40, 152, 168);
  look.trousers = MakeRamp(72, 80, 128);
  look.boots = MakeRamp(120, 76, 48);
  look.pack = MakeRamp(168, 124, 64);
  look.scarf = MakeRamp(216, 48, 56);
  look.metal = MakeRamp(88, 96, 120);
  look.eye = Rgb(24, 20, 40);
  look.lens = Rgb(120, 232, 240);
  return look;
}

Look IcedLook() {
  Look look = TravellerLook();
  // A ramp added to Look has to be listed here too, or it keeps its warm colours under the ice.
  // eye and lens are single colours, so they are replaced by hand below.
  for (Ramp* ramp : {&look.skin, &look.hair, &look.jacket, &look.trousers, &look.boots, &look.pack,
                     &look.scarf, &look.metal}) {
    *ramp = Iced(*ramp);
  }
  look.eye = Rgb(40, 80, 136);
  look.lens = Rgb(232, 248, 255);
  return look;
}

// The knee of a leg from hip to foot, pushed forward by bend.
Point Knee(Point hip, Point foot, float bend) {
  Point mid = Lerp(hip, foot, 0.5f);
  // Forward is +x because poses face right. The bend is simply added to the midpoint, so a strong
  // bend also lengthens the leg a little.
  return Add(mid, bend, 0);
}

// far picks the shadowed colours, which separates the limb behind the body from the one in front.
void DrawLeg(Canvas& canvas, Point hip, Point knee, Point foot, const Look& look, bool far) {
  const Ramp trousers = far ? Shadowed(look.trousers) : look.trousers;
  const Ramp boots = far ? Shadowed(look.boots) : look.boots;
  canvas.ShadedCapsule(hip.x, hip.y, knee.x, knee.y, 1.6f, trousers);
  canvas.ShadedCapsule(knee.x, knee.y, foot.x, foot.y - 0.5f, 1.4f, trousers);
  // The boot is centred 1 px ahead of the ankle so that the toes point forward, and covers the end
  // of the shin.
  canvas.ShadedEllipse(foot.x + 1, foot.y, 2.4f, 1.5f, boots);
}

void DrawArm(Canvas& canvas, Point shoulder, Point elbow, Point hand, const Look& look, bool far) {
  const Ramp jacket = far ? Shadowed(look.jacket) : look.jacket;
  const Ramp skin = far ? Shadowed(look.skin) : look.skin;
  canvas.ShadedCapsule(shoulder.x, shoulder.y, elbow.x, elbow.y, 1.3f, jacket);
  canvas.ShadedCapsule(elbow.x, elbow.y, hand.x, hand.y, 1.2f, jacket);
  canvas.ShadedEllipse(hand.x, hand.y, 1.2f, 1.2f, skin);
}

// The traveller's gun in the hand: muzzle at (hand.x + 6, hand.y - 1).
void DrawGun(Canvas& canvas, Point hand, const Look& look) {
  // The gun is snapped to whole pixels while the hand may lie between them. A hand at (108.5,
  // 128.5) gives a barrel on columns 107 to 113, rows 126 and 127.
  const int x = static_cast<int>(std::floor(hand.x));
  const int y = static_cast<int>(std::floor(hand.y));
  canvas.ShadedRect(x - 1, y - 2, x + 5, y - 1, look.metal);
  canvas.ShadedRect(x, y, x + 1, y + 1, Shadowed(look.metal));
  canvas.Plot(x + 5, y - 2, look.lens);
  canvas.Plot(x + 5, y - 1, look.lens);
  // The gun has just covered the hand drawn by DrawArm, so the hand is painted again to close
  // around the grip.
  canvas.ShadedEllipse(hand.x, hand.y, 1.2f, 1.2f, look.skin);
}

// The hair is set back and up, the face forward and down. The hair left showing behind and above
// the face turns the head to the right.
void DrawHead(Canvas& canvas, Point head, const Look& look, bool eyesShut) {
  canvas.ShadedEllipse(head.x - 0.8f, head.y - 1.2f, 4.8f, 4.6f, look.hair);
  canvas.ShadedEllipse(head.x + 1.0f, head.y + 0.9f, 3.6f, 4.0f, look.skin);
  // A tuft over the brow and the goggles pushed up on the hair.
  canvas.Rect(static_cast<int>(head.x) - 1, static_cast<int>(head.y) - 4,
              static_cast<int>(head.x) + 3, static_cast<int>(head.y) - 4, look.hair.base);
  const int gy = static_cast<int>(head.y) - 5;
  const int gx = static_cast<int>(head.x);
  canvas.Rect(gx - 4, gy, gx + 2, gy, look.boots.dark);
  canvas.Rect(gx + 1, gy - 1, gx + 3, gy, look.boots.line);
  canvas.Plot(gx + 2, gy - 1, look.lens);
  const int ex = static_cast<int>(head.x + 2.6f);
  const int ey = static_cast<int>(head.y);
  // Open, the eye is one column of three pixels; shut, it is a flat line of two pixels on the
  // lowest of those rows.
  if (eyesShut) {
    canvas.Rect(ex - 1, ey + 1, ex, ey + 1, look.eye);
  } else {
    canvas.Rect(ex, ey - 1, ex, ey + 1, look.eye);
  }
  canvas.Plot(ex - 3, ey + 2, look.skin.dark);
}

// Paints from the far side to the near one: back arm, back leg, pack, front leg, jacket, belt,
// scarf, head, front arm, gun. The front arm follows the head so that a raised hand passes in
// front of the face.
void DrawTraveller(Canvas& canvas, const Pose& pose, const Look& look) {
  // The shoulder is 1.5 px below the neck here and in each function that places arm joints from a
  // shoulder. A different value in one place would stretch or shorten the upper arm.
  const Point shoulder = Add(pose.neck, 0, 1.5f);
  DrawArm(canvas, Add(shoulder, -0.5f, 0), pose.backElbow, pose.backHand, look, true);
  DrawLeg(canvas, Add(pose.hip, -1.2f, 0), pose.backKnee, pose.backFoot, look, true);
  // The pack on the back, then the body over its straps.
  const float lean = pose.neck.x - pose.hip.x;
  // The top of the pack moves fully with the neck but its lower end takes just 0.3 of the lean, so
  // the pack tilts with the back.
  canvas.ShadedCapsule(pose.hip.x - 4.5f + lean * 0.3f, pose.hip.y - 2, pose.neck.x - 4.8f,
                       pose.neck.y + 1.5f, 2.4f, look.pack);
  DrawLeg(canvas, Add(pose.hip, 1.0f, 0), pose.frontKnee, pose.frontFoot, look, false);
  canvas.ShadedCapsule(pose.hip.x, pose.hip.y - 0.5f, pose.neck.x, pose.neck.y + 1.5f, 3.3f,
                       look.jacket);
  canvas.Rect(static_cast<int>(pose.hip.x) - 3, static_cast<int>(pose.hip.y),
              static_cast<int>(pose.hip.x) + 3, static_cast<int>(pose.hip.y), look.boots.dark);
  // The scarf: a wrap at the neck and an end that streams back with speed.
  canvas.ShadedCapsule(pose.neck.x - 1.5f, pose.neck.y + 0.5f, pose.neck.x + 2, pose.neck.y + 0.5f,
                       1.3f, look.scarf);
  // At scarf 0 the end hangs: the kink is at (-3.5, 2.5) from the neck, the tail at (-4, 5.5). At
  // 1 the kink is at (-5.5, 0.5) and the tail at (-9, -0.5), nearly level behind.
  const Point kink = Add(pose.neck, -3.5f - pose.scarf * 2.0f, 2.5f - pose.scarf * 2.0f);
  const Point tail = Add(pose.neck, -4.0f - pose.scarf * 5.0f, 5.5f - pose.scarf * 6.0f);
  canvas.ShadedCapsule(pose.neck.x - 1.5f, pose.neck.y + 1, kink.x, kink.y, 1.0f, look.scarf);
  canvas.ShadedCapsule(kink.x, kink.y, tail.x, tail.y, 0.8f, look.scarf);
  DrawHead(canvas, pose.head, look, pose.eyesShut);
  DrawArm(canvas, shoulder, pose.frontElbow, pose.frontHand, look, false);
  if (pose.gun) DrawGun(canvas, pose.frontHand, look);
}

// Moves the upper body (hip, neck, head, arms) by (dx, dy).
void ShiftUpper(Pose& pose, float dx, float dy) {
  // Knees and feet stay where they are. The knees therefore no longer fit the moved hip until
  // SetLegs works them out again, so the shift comes before SetLegs.
  for (Point* p : {&pose.hip, &pose.neck, &pose.head, &pose.backElbow, &pose.backHand,
                   &pose.frontElbow, &pose.frontHand}) {
    *p = Add(*p, dx, dy);
  }
}

// Places the feet and derives the knees from the current hip, so the hip must be final by now. The
// hip offsets -1.2 and 1 are the ones DrawTraveller draws the legs from and have to stay equal to
// them.
void SetLegs(Pose& pose, Point backFoot, Point frontFoot, float backBend, float frontBend) {
  pose.backFoot = backFoot;
  pose.frontFoot = frontFoot;
  pose.backKnee = Knee(Add(pose.hip, -1.2f, 0), backFoot, backBend);
  pose.frontKnee = Knee(Add(pose.hip, 1, 0), frontFoot, frontBend);
}

// Hands hang from the shoulder, swung by swing (-1 back .. 1 forward) and raised by lift.
void SetArms(Pose& pose, float backSwing, float frontSwing, float lift) {
  // Reads the neck, so it must be in its final place. Both arms are set afresh, which discards
  // whatever ShiftUpper did to them.
  const Point shoulder = Add(pose.neck, 0, 1.5f);
  auto arm = [&](float swing, Point* elbow, Point* hand) {
    *elbow = Add(shoulder, swing * 2.0f, 3.6f - lift * 1.5f);
    *hand = Add(shoulder, swing * 4.5f, 7.2f - lift * 4.0f - std::fabs(swing) * 1.4f);
  };
  // With no swing and no lift a hand hangs 7.2 px below the shoulder. A swing of 1 puts it 4.5 px
  // ahead and 5.8 below; a lift above 1.8 raises it over the shoulder.
  arm(backSwing, &pose.backElbow, &pose.backHand);
  arm(frontSwing, &pose.frontElbow, &pose.frontHand);
}

Pose Standing() {
  return Pose();
}

Pose Walking(int cel, int cels) {
  Pose pose;
  // One full turn over the strip. The cel after the last would equal cel 0, so the walk loops
  // without a jump.
  const float p = 2 * kPi * cel / cels;
  // y grows downwards. The body is highest as the feet pass each other, 0.3 px up at cel 0, and
  // lowest when the stride is widest, 0.7 px down at cel 2 of 8. It bobs twice per cycle, once for
  // each step.
  ShiftUpper(pose, 0.5f, std::fabs(std::sin(p)) * 1.0f - 0.3f);
  // sin moves the foot to and fro and cos is the direction of that movement. The foot is lifted
  // while it travels forward and stays on row 141.5 while it slides back, which reads as ground
  // contact. At phase 0 it is at (100.5, 139), in mid swing.
  auto foot = [&](float phase) {
    const float lift = std::max(0.0f, std::cos(phase)) * 2.5f;
    return Point{100.5f + 4.5f * std::sin(phase), 141.5f - lift};
  };
  const float backLift = std::max(0.0f, std::cos(p + kPi));
  const float frontLift = std::max(0.0f, std::cos(p));
  // The feet are half a turn apart, and a knee bends more, from 0.8 up to 2.4, while its foot is
  // off the ground.
  SetLegs(pose, foot(p + kPi), foot(p), 0.8f + backLift * 1.6f, 0.8f + frontLift * 1.6f);
  // Each arm swings against the leg on its own side, as in a natural walk.
  SetArms(pose, std::sin(p) * 0.9f, -std::sin(p) * 0.9f, 0);
  pose.scarf = 0.6f + 0.2f * std::sin(2 * p);
  return pose;
}

// depth runs from upright at 0 to a full crouch at 1; the first jump cel borrows it at 0.8. The
// hip sinks by 6 px while the feet keep their row, so the knees have to go forward.
Pose Crouching(float depth) {
  Pose pose;
  ShiftUpper(pose, 0.5f * depth, 6.0f * depth);
  // The extra lean is added before SetArms, so the shoulders go along with it.
  pose.neck = Add(pose.neck, 1.0f * depth, 0);
  pose.head = Add(pose.head, 1.2f * depth, 0);
  SetLegs(pose, Point{97.5f, 141.5f}, Point{102.5f, 141.5f}, 4.0f * depth, 4.5f * depth);
  SetArms(pose, 0.3f * depth, 0.5f * depth, 0.5f * depth);
  return pose;
}

// The strip shows the change of posture, not the height of the jump: the body rises by no more
// than 1 px in the picture. The cels are crouch, push off, tuck, open out and reach for the
// ground.
Pose Jumping(int cel) {
  switch (cel) {
    case 0:
      return Crouching(0.8f);
    case 1: {
      Pose pose;
      ShiftUpper(pose, 0, -1);
      SetLegs(pose, Point{98.5f, 142}, Point{100.5f, 142.5f}, 0.4f, 0.4f);
      SetArms(pose, -0.6f, 0.5f, 2.2f);
      pose.scarf = 0.3f;
      return pose;
    }
    case 2: {
      Pose pose;
      // The tuck: the feet are drawn up to rows 139 and 138 and the knees pushed well forward.
      SetLegs(pose, Point{98, 139}, Point{102.5f, 138}, 2.5f, 3.5f);
      SetArms(pose, -0.4f, 0.6f, 1.6f);
      pose.scarf = 0.5f;
      return pose;
    }
    case 3: {
      Pose pose;
      SetLegs(pose, Point{98.5f, 141.5f}, Point{102, 141}, 1.4f, 1.8f);
      SetArms(pose, -0.3f, 0.4f, 1.0f);
      pose.scarf = 0.8f;
      return pose;
    }
    default: {
      // Still in the air: legs reach down for the landing.
      Pose pose;
      SetLegs(pose, Point{98.5f, 142}, Point{101.5f, 142}, 1.0f, 1.2f);
      SetArms(pose, -0.5f, 0.7f, 1.4f);
      pose.scarf = 1.0f;
      return pose;
    }
  }
}

Pose Leaping(int cel) {
  // Take-off from the ground, then a long stride through the air.
  const float spread[] = {0.4f, 0.8f, 1.0f, 1.0f, 0.9f, 0.7f, 0.4f};
  // The table holds one entry for each of the 7 cels of the strip and is read without a check, so
  // a longer strip needs a longer table.
  const float s = spread[cel];
  Pose pose;
  ShiftUpper(pose, 1.0f, cel == 0 ? 1.5f : -0.5f);
  pose.head = Add(pose.head, 0.5f, 0);
  // s opens and closes the stride. At 1 the feet are at columns 93 and 107, at 0.4 about 97 and
  // 103.
  SetLegs(pose, Point{100 - 7 * s, 141 - 1.5f * s}, Point{101 + 6 * s, 140 - 2.5f * s}, 0.5f,
          2.5f * s);
  SetArms(pose, 0.9f * s, -0.8f * s, 0.8f);
  pose.scarf = 1.0f;
  return pose;
}

Pose KnockedBack(int cel) {
  const float tilt[] = {2.0f, 3.5f, 4.5f, 4.5f, 4.0f, 3.0f, 2.0f, 1.0f, 0.3f};
  // Nine entries for the nine cels. The body is thrown back quickly, holds at 4.5 for two cels and
  // comes almost upright again.
  const float t = tilt[cel];
  Pose pose;
  pose.neck = Add(pose.neck, -t, t * 0.2f);
  // The shift grows with height: none at the hip, t at the neck, 1.5 t at the head. The body thus
  // bends backwards instead of sliding. At 4.5 the head is 6.75 px behind.
  pose.head = Add(pose.head, -t * 1.5f, t * 0.35f);
  ShiftUpper(pose, 0, t * 0.25f);
  pose.neck = Add(pose.neck, 0, 0);
  const float flail = std::sin(cel * 1.7f);
  SetArms(pose, 0.8f + flail * 0.3f, 1.0f - flail * 0.3f, 1.6f + 0.4f * flail);
  // The front foot stays kicked up by 2.5 px through cel 5. Then the factor falls by thirds, 2/3,
  // 1/3 and 0, and the foot is on the floor in cel 8.
  const float kick = cel < 6 ? 1.0f : (8 - cel) / 3.0f;
  SetLegs(pose, Point{97.5f - t * 0.3f, 141.5f}, Point{103 + t * 0.4f, 141.5f - 2.5f * kick}, 0.5f,
          1.0f + kick);
  pose.eyesShut = cel >= 1 && cel <= 5;
  pose.scarf = 0.2f;
  return pose;
}

// Cel 0 is half raised, cels 1 to 5 hold the aim and cel 6 recoils. The feet stay planted
// throughout.
Pose Shooting(int cel) {
  Pose pose;
  ShiftUpper(pose, cel == 6 ? -0.5f : 0, 0);
  SetLegs(pose, Point{97.5f, 141.5f}, Point{103, 141.5f}, 0.6f, 1.2f);
  const Point shoulder = Add(pose.neck, 0, 1.5f);
  if (cel == 0) {
    pose.frontElbow = Add(shoulder, 2.5f, 2.5f);
    pose.frontHand = Add(shoulder, 5.0f, 2.5f);
  } else {
    // Adds 1 px to the half pixel the body has already gone back, so in cel 6 the gun hand jumps
    // from column 108.5 to 107.
    const float recoil = cel == 6 ? 1.0f : 0;
    pose.frontElbow = Add(shoulder, 4.0f - recoil, 0.6f);
    pose.frontHand = Add(shoulder, 8.0f - recoil, 1.0f);
  }
  pose.backElbow = Add(shoulder, 1.0f, 3.0f);
  pose.backHand = Add(shoulder, 3.5f, 3.5f);
  pose.gun = true;
  return pose;
}

// Takes no cel: the frozen strip uses this one pose throughout, so the figure stays still under
// the ice.
Pose Startled() {
  Pose pose;
  SetLegs(pose, Point{97.5f, 141.5f}, Point{102.5f, 141.5f}, 0.4f, 0.8f);
  SetArms(pose, -0.9f, 0.9f, 1.6f);
  pose.eyesShut = true;
  return pose;
}

void DrawShootCel(Canvas& canvas, int cel, const Look& look) {
  const Pose pose = Shooting(cel);
  DrawTraveller(canvas, pose, look);
  // Taken from the posed hand, so the light follows the gun through the raise and the recoil. This
  // is why the strip builds its own pose here.
  const float mx = pose.frontHand.x + 6.5f;
  const float my = pose.frontHand.y - 1.0f;
  // The gun charges, fires as the shot leaves (cel 5) and cools.
  const int glow[] = {0, 40, 90, 140, 190, 255, 90};
  // The glow goes over the finished figure. Its strength climbs to 255 at cel 5, where the radius
  // also doubles, and drops to 90 at cel 6; cel 0 has none.
  if (glow[cel] > 0) canvas.Glow(mx, my, cel == 5 ? 6.0f : 3.0f, Rgb(136, 248, 232), glow[cel]);
  if (cel == 5) canvas.Sparkle(static_cast<int>(mx), static_cast<int>(my), 3, Rgb(224, 255, 248));
}

void DrawFrozenCel(Canvas& canvas, int cel) {
  DrawTraveller(canvas, Startled(), IcedLook());
  // A block of ice around the figure with a glint running over it.
  const uint32_t ice = Rgb(176, 232, 255);
  for (int y = 111; y <= 143; y++) {
    for (int x = 91; x <= 109; x++) {
      const bool edge = x == 91 || x == 109 || y == 111 || y == 143;
      // Blended over the figure so that it shows through: faintly tinted inside at 70, with a
      // firmer rim at 170.
      canvas.Blend(x, y, WithAlpha(edge ? Rgb(232, 248, 255) : ice, edge ? 170 : 70));
    }
  }
  canvas.Line(94, 113, 94, 120, WithAlpha(Rgb(248, 252, 255), 150));
  canvas.Line(95, 113, 97, 113, WithAlpha(Rgb(248, 252, 255), 150));
  const int glintX[] = {93, 100, 106, 98};
  const int glintY[] = {115, 124, 133, 139};
  // The glint is the one thing that differs between the four cels; both tables need an entry for
  // each.
  canvas.Sparkle(glintX[cel], glintY[cel], 2, Rgb(240, 252, 255));
}

// Seen from behind, hands on the rungs, for either facing.
void DrawClimbCel(Canvas& canvas, int cel) {
  const Look look = TravellerLook();
  // Left hand up with the right foot, both level, right hand up with the left foot, level.
  const float side = cel == 0 ? 1.0f : (cel == 2 ? -1.0f : 0.0f);
  const Point hip{100, 133};
  const Point neck{100, 126};
  // A smaller row is higher. With side 1 the left hand is on row 112 and the right on 117, while
  // the right foot rises to 138.5 and the left stays on 141.5.
  const float leftFoot = 141.5f - 3.0f * std::max(0.0f, -side);
  const float rightFoot = 141.5f - 3.0f * std::max(0.0f, side);
  // The leg that carries the weight is shadowed when the other one is lifted; in the level cels
  // neither is.
  DrawLeg(canvas, Point{98.5f, hip.y}, Point{98, (hip.y + leftFoot) / 2}, Point{97.5f, leftFoot},
          look, side > 0);
  DrawLeg(canvas, Point{101.5f, hip.y}, Point{102.5f, (hip.y + rightFoot) / 2},
          Point{102, rightFoot}, look, side < 0);
  canvas.ShadedCapsule(hip.x, hip.y - 0.5f, neck.x, neck.y + 1.5f, 3.6f, look.jacket);
  const float leftHand = 114.5f - 2.5f * side;
  const float rightHand = 114.5f + 2.5f * side;
  DrawArm(canvas, Point{97, 127.5f}, Point{94.5f, (127.5f + leftHand) / 2}, Point{95, leftHand},
          look, false);
  DrawArm(canvas, Point{103, 127.5f}, Point{105.5f, (127.5f + rightHand) / 2},
          Point{105, rightHand}, look, false);
  // Hair without a face, as the head is seen from behind. The pack follows last because from this
  // side it is nearest to the viewer.
  canvas.ShadedEllipse(100, 119, 4.6f, 5.0f, look.hair);
  canvas.Rect(96, 115, 104, 115, look.boots.dark);
  canvas.ShadedCapsule(98, 126, 102, 126, 1.3f, look.scarf);
  canvas.ShadedRect(97, 127, 103, 133, look.pack);
  canvas.Rect(98, 130, 102, 130, look.pack.dark);
}

Pose Falling(int cel) {
  Pose pose;
  // Alternates from cel to cel, so the four cels are two poses shown twice. A lift of 2.6 keeps
  // both hands above the shoulders while their swing changes.
  const float flail = (cel % 2 == 0) ? 1.0f : -1.0f;
  SetArms(pose, -0.6f + 0.3f * flail, 0.6f - 0.3f * flail, 2.6f);
  SetLegs(pose, Point{98, 142}, Point{102.5f, 140.5f + 0.8f * flail}, 1.5f, 2.5f);
  pose.scarf = 0.1f;
  return pose;
}

Pose Interacting(int cel) {
  Pose pose;
  const Point shoulder = Add(pose.neck, 0, 1.5f);
  // Out, further out, full stretch, and partly back. At 1 the hand is 6.5 px ahead of the shoulder
  // and 1.5 below it; at 0.4 it is 2.6 ahead and 2.7 below.
  const float reach[] = {0.4f, 0.8f, 1.0f, 0.6f};
  pose.frontElbow = Add(shoulder, 3.0f * reach[cel], 2.5f - reach[cel]);
  pose.frontHand = Add(shoulder, 6.5f * reach[cel], 3.5f - 2.0f * reach[cel]);
  return pose;
}

// The arrival: a glimmer on the floor, a beam that grows upwards, the traveller forming inside
// it from the feet up, then the beam fading; the last cel is the traveller standing.
void DrawAppearCel(Canvas& canvas, int cel, const Image& standing) {
  const uint32_t beam = Rgb(152, 232, 255);
  const uint32_t core = Rgb(240, 252, 255);
  if (cel == 0) {
    canvas.Glow(100, 143, 5, beam, 160);
    return;
  }
  // The plain standing image without beam or tint. It is made from the same pose and colours as
  // the idle strip, so the change to idle shows no jump.
  if (cel == 14) {
    Composite(canvas, standing, 0, 0, 0, 1, 0, kFrameHeight - 1);
    return;
  }
  // Beam height and strength over the cels.
  const float grow = std::min(1.0f, cel / 4.0f);
  // Full strength up to cel 10, then 0.75, 0.5 and 0.25 for cels 11 to 13.
  const float fade = cel <= 10 ? 1.0f : (14 - cel) / 4.0f;
  const int top = static_cast<int>(143 - grow * 40);
  for (int y = top; y <= 143; y++) {
    for (int x = 90; x <= 110; x++) {
      const float d = std::fabs(x + 0.5f - 100) / 10.0f;
      // Squared, so the beam is dense along its axis, about 180, and thins out to nothing at its
      // sides.
      const float a = (1 - d) * (1 - d) * 200 * fade;
      if (a > 0) canvas.Blend(x, y, WithAlpha(beam, static_cast<int>(a)));
    }
  }
  canvas.Glow(100, 143, 9 * grow + 3, core, static_cast<int>(200 * fade));
  if (cel >= 5) {
    // Forms from the feet upwards, white at first.
    const int formed = 143 - static_cast<int>((cel - 4) * 6);
    // White at cel 5, with the own colours fully back from cel 11. Meanwhile the upper limit of
    // the visible part climbs 6 px a cel, from row 137 at cel 5 to 113 at cel 9, where the opacity
    // also reaches 1.
    const float white = std::max(0.0f, 1.0f - (cel - 5) / 6.0f);
    Composite(canvas, standing, 0, core, white, std::min(1.0f, 0.4f + (cel - 5) * 0.15f),
              std::max(formed, 0), 143);
  }
  if (cel < 11) {
    canvas.Rect(99, top, 100, 143, WithAlpha(core, static_cast<int>(255 * fade)));
  }
  const int sx[] = {0, 95, 105, 93, 107, 96, 104, 92, 108, 97, 103, 94, 106, 100};
  const int sy[] = {0, 138, 130, 124, 134, 116, 120, 128, 112, 132, 118, 108, 126, 110};
  // The second sparkle reads the same tables backwards. Cels 0 and 14 have returned above, so both
  // indices stay within 1 to 13; without those returns 14 would run past the end.
  canvas.Sparkle(sx[cel], sy[cel], cel % 3 + 1, core);
  canvas.Sparkle(sx[14 - cel], sy[14 - cel] - 4, 1, core);
}

void DrawBolt(Canvas& canvas, int cel, bool trail) {
  const uint32_t glow = Rgb(104, 240, 216);
  const uint32_t core = Rgb(240, 255, 248);
  // Two sizes in turn, so the bolt flickers through its strip.
  const float wobble = (cel % 2) * 0.5f;
  const int row = 133;
  if (trail) {
    for (int x = 84; x < 98; x++) {
      // t rises towards the bolt. The middle row goes from 40 to about 207, and the rows beside it
      // join from column 90, so the trail tapers to a point at its far end.
      const float t = (x - 84) / 14.0f;
      canvas.Blend(x, row, WithAlpha(glow, static_cast<int>(40 + 180 * t)));
      if (x > 89) {
        canvas.Blend(x, row - 1, WithAlpha(glow, static_cast<int>(100 * t)));
        canvas.Blend(x, row + 1, WithAlpha(glow, static_cast<int>(100 * t)));
      }
    }
  }
  canvas.Glow(100, row + 0.5f, 6.5f + wobble, glow, 200);
  canvas.Ellipse(100, row + 0.5f, 3.5f, 1.8f, Rgb(168, 255, 232));
  canvas.Ellipse(100.5f, row + 0.5f, 2.2f, 1.0f, core);
}

void DrawPlayerPortraitCel(Canvas& canvas) {
  DrawPortraitPanel(canvas, Rgb(56, 112, 152), Rgb(24, 48, 88));
  // The face was laid out for a panel 16 px wider on the left: moved back to the middle.
  canvas.SetOffset(kPortraitWidth / 2 - 8, 0);
  const Look look = TravellerLook();
  // Shoulders and jacket.
  canvas.ShadedEllipse(36, 66, 15, 12, look.jacket);
  canvas.ShadedCapsule(22, 58, 28, 56, 4, look.pack);
  canvas.ShadedCapsule(28, 52, 44, 52, 3.2f, look.scarf);
  canvas.ShadedCapsule(30, 54, 24, 62, 2.6f, look.scarf);
  // Head: hair behind, face, tuft, goggles, eyes.
  canvas.ShadedEllipse(35, 31, 14, 14, look.hair);
  canvas.ShadedEllipse(37, 36, 11, 13, look.skin);
  canvas.ShadedEllipse(30, 22, 9, 5, look.hair);
  canvas.ShadedEllipse(42, 23, 6, 3.5f, look.hair);
  canvas.Rect(22, 19, 50, 21, look.boots.dark);
  canvas.ShadedEllipse(30, 19, 4, 3.5f, look.metal);
  canvas.ShadedEllipse(42, 19, 4, 3.5f, look.metal);
  canvas.Ellipse(30, 19, 2.5f, 2.2f, look.lens);
  canvas.Ellipse(42, 19, 2.5f, 2.2f, look.lens);
  canvas.Plot(29, 18, Rgb(240, 252, 255));
  canvas.Plot(41, 18, Rgb(240, 252, 255));
  for (int side = 0; side < 2; side++) {
    const int ex = side == 0 ? 32 : 42;
    canvas.Rect(ex - 1, 33, ex + 1, 36, Rgb(248, 248, 240));
    // The dark part fills the right two columns and lower three rows of the white, which turns the
    // gaze right. The pixel after it puts a highlight back into its upper left corner.
    canvas.Rect(ex, 34, ex + 1, 36, look.eye);
    canvas.Plot(ex, 34, Rgb(248, 248, 240));
    canvas.Rect(ex - 2, 31, ex + 1, 31, look.hair.dark);
  }
  canvas.Rect(36, 38, 37, 40, look.skin.dark);
  canvas.Rect(34, 44, 40, 44, look.skin.line);
  canvas.Rect(35, 45, 39, 45, look.skin.dark);
  canvas.Ellipse(29, 40, 2, 1.2f, look.scarf.light);
  canvas.Ellipse(45, 40, 2, 1.2f, look.scarf.light);
  // Takes the 8 px out again, since an offset would otherwise stay on the canvas for whoever uses
  // it next.
  canvas.SetOffset(kPortraitWidth / 2, 0);
}

}  // namespace

void DrawPlayerArt(PictureSet& set) {
  const Look look = TravellerLook();
  // Turns a function from cel to pose into a painter for a strip. The inner lambda copies make and
  // look: make is a parameter that is gone once pose returns, so a reference to it would dangle.
  auto pose = [&](Pose (*make)(int)) {
    return [=](Canvas& canvas, int cel) { DrawTraveller(canvas, make(cel), look); };
  };
  // Drawn up front because DrawAppearCel builds the arrival out of this finished image.
  Image standing = DrawFacingStrip(
      1, false, [&](Canvas& canvas, int) { DrawTraveller(canvas, Standing(), look); });
  // DrawAppearCel relies on exactly 15 cels: it treats 14 as the last, and its tables end at 13.
  AddWorldStrip(set, "data/player/appear", 15,
                [&](Canvas& canvas, int cel) { DrawAppearCel(canvas, cel, standing); });
  AddFacingPair(set, "data/player/idle", 1,
                [&](Canvas& canvas, int) { DrawTraveller(canvas, Standing(), look); });
  // The 8 appears twice and must agree, or the stride would not close at the end of the strip.
  AddFacingPair(set, "data/player/walk", 8,
                [&](Canvas& canvas, int cel) { DrawTraveller(canvas, Walking(cel, 8), look); });
  // The counts here and below match the lengths of the tables the pose functions index, so they
  // have to be changed together.
  AddFacingPair(set, "data/player/fall", 9, pose(KnockedBack));
  AddFacingPair(set, "data/player/jump", 5, pose(Jumping));
  AddFacingPair(set, "data/player/leap", 7, pose(Leaping));
  AddFacingPair(set, "data/player/shoot", 7,
                [&](Canvas& canvas, int cel) { DrawShootCel(canvas, cel, look); });
  AddFacingPair(set, "data/player/frozen", 4, DrawFrozenCel);
  AddWorldStrip(set, "data/player/climb", 4, DrawClimbCel);
  AddFacingPair(set, "data/player/crouch", 1,
                [&](Canvas& canvas, int) { DrawTraveller(canvas, Crouching(1.0f), look); });
  // Shares its name with the facing pair above but shows something else: that one is KnockedBack
  // in nine cels, this one Falling in four.
  AddWorldStrip(set, "data/player/fall", 4, pose(Falling));
  AddWorldStrip(set, "data/player/interact", 4, pose(Interacting));
  AddWorldStrip(set, "data/player/missile", 4,
                [](Canvas& canvas, int cel) { DrawBolt(canvas, cel, false); });
  // The facing bolts have a trail behind them; the strip without a facing leaves it out, as a
  // trail would give it a direction.
  AddFacingPair(set, "data/player/missile", 4,
                [](Canvas& canvas, int cel) { DrawBolt(canvas, cel, true); });
  set.Add("data/portraits/player.zlm", PictureKind::AlphaCrop, DrawPortrait(DrawPlayerPortraitCel));
}
