// The three robot kinds: ordinary (yellow), blaster (blue) and shield (red), their shields and
// the blaster's shot.
#include <cmath>
#include <string>

#include "SpriteArt.h"

namespace {

enum class RobotKind { Ordinary, Blaster, Shield };

struct RobotLook {
  RobotKind kind;
  Ramp shell;
  Ramp metal;
  Ramp joint;
  uint32_t eye;
  uint32_t lamp;
};

RobotLook LookOf(RobotKind kind) {
  RobotLook look;
  look.kind = kind;
  switch (kind) {
    case RobotKind::Ordinary:
      look.shell = MakeRamp(232, 188, 32);
      look.lamp = Rgb(255, 240, 120);
      break;
    case RobotKind::Blaster:
      look.shell = MakeRamp(48, 104, 224);
      look.lamp = Rgb(136, 208, 255);
      break;
    case RobotKind::Shield:
      look.shell = MakeRamp(208, 40, 40);
      look.lamp = Rgb(255, 152, 136);
      break;
  }
  look.metal = MakeRamp(128, 136, 152);
  look.joint = MakeRamp(72, 76, 96);
  look.eye = Rgb(120, 248, 232);
  return look;
}

RobotLook Switched(const RobotLook& on) {
  RobotLook off = on;
  off.shell = Unlit(on.shell);
  off.metal = Unlit(on.metal);
  off.joint = Unlit(on.joint);
  off.eye = Rgb(40, 44, 56);
  off.lamp = Rgb(56, 56, 64);
  return off;
}

struct Pt {
  float x;
  float y;
};

// The robot facing right: where its parts sit in this cel.
struct RobotPose {
  Pt body{100, 127};     // centre of the barrel body
  Pt head{101, 113.5f};  // centre of the dome
  Pt backFoot{97, 141};
  Pt frontFoot{103, 141};
  Pt backHand{95, 133};
  Pt frontHand{106, 133};
  float antennaLean = 0;
  bool eyeShut = false;
  bool lampOn = true;
  bool gunArm = false;  // the front arm held out as a gun
  bool fist = false;    // the front hand closed into a large fist
};

void DrawRobotLeg(Canvas& canvas, Pt hip, Pt foot, const RobotLook& look, bool far) {
  const Ramp joint = far ? Shadowed(look.joint) : look.joint;
  const Ramp metal = far ? Shadowed(look.metal) : look.metal;
  canvas.ShadedCapsule(hip.x, hip.y, foot.x, foot.y - 1, 1.5f, joint);
  canvas.ShadedRect(static_cast<int>(foot.x) - 2, static_cast<int>(foot.y) - 1,
                    static_cast<int>(foot.x) + 3, static_cast<int>(foot.y) + 1, metal);
}

void DrawRobotArm(Canvas& canvas, Pt shoulder, Pt hand, const RobotLook& look, bool far,
                  bool fist) {
  const Ramp joint = far ? Shadowed(look.joint) : look.joint;
  const Ramp shell = far ? Shadowed(look.shell) : look.shell;
  canvas.ShadedCapsule(shoulder.x, shoulder.y, hand.x, hand.y, 1.3f, joint);
  canvas.ShadedEllipse(shoulder.x, shoulder.y, 2.2f, 2.2f, shell);
  if (fist) {
    canvas.ShadedEllipse(hand.x + 1, hand.y, 3.0f, 2.7f, far ? Shadowed(look.metal) : look.metal);
    canvas.Plot(static_cast<int>(hand.x) + 2, static_cast<int>(hand.y) - 1, look.metal.line);
  } else {
    canvas.ShadedEllipse(hand.x, hand.y, 1.8f, 1.8f, far ? Shadowed(look.metal) : look.metal);
  }
}

// The gun arm: shoulder to muzzle, the muzzle at (shoulder.x + 9, shoulder.y + 1).
void DrawGunArm(Canvas& canvas, Pt shoulder, const RobotLook& look, float recoil) {
  const float mx = shoulder.x + 9 - recoil;
  canvas.ShadedCapsule(shoulder.x, shoulder.y, mx - 5, shoulder.y + 1, 1.6f, look.joint);
  canvas.ShadedRect(static_cast<int>(mx) - 6, static_cast<int>(shoulder.y) - 1,
                    static_cast<int>(mx) - 1, static_cast<int>(shoulder.y) + 2, look.metal);
  canvas.ShadedRect(static_cast<int>(mx) - 1, static_cast<int>(shoulder.y), static_cast<int>(mx),
                    static_cast<int>(shoulder.y) + 1, look.joint);
  canvas.ShadedEllipse(shoulder.x, shoulder.y, 2.2f, 2.2f, look.shell);
}

void DrawRobot(Canvas& canvas, const RobotPose& pose, const RobotLook& look, float recoil) {
  const Pt backShoulder{pose.body.x - 4.5f, pose.body.y - 4};
  const Pt frontShoulder{pose.body.x + 4.5f, pose.body.y - 3.5f};
  DrawRobotArm(canvas, backShoulder, pose.backHand, look, true, false);
  DrawRobotLeg(canvas, Pt{pose.body.x - 2.5f, pose.body.y + 6}, pose.backFoot, look, true);
  DrawRobotLeg(canvas, Pt{pose.body.x + 2.5f, pose.body.y + 6}, pose.frontFoot, look, false);
  if (look.kind == RobotKind::Shield) {
    // The shield generator on the back.
    canvas.ShadedRect(static_cast<int>(pose.body.x) - 9, static_cast<int>(pose.body.y) - 6,
                      static_cast<int>(pose.body.x) - 6, static_cast<int>(pose.body.y) + 3,
                      look.metal);
    canvas.Rect(static_cast<int>(pose.body.x) - 8, static_cast<int>(pose.body.y) - 4,
                static_cast<int>(pose.body.x) - 7, static_cast<int>(pose.body.y) + 1, look.lamp);
  }
  // Neck, body, belly plate.
  canvas.ShadedRect(static_cast<int>(pose.head.x) - 1, static_cast<int>(pose.head.y) + 3,
                    static_cast<int>(pose.head.x) + 1, static_cast<int>(pose.body.y) - 6,
                    look.joint);
  canvas.ShadedCapsule(pose.body.x, pose.body.y - 2.5f, pose.body.x, pose.body.y + 2.5f, 6.2f,
                       look.shell);
  const int bx = static_cast<int>(pose.body.x);
  const int by = static_cast<int>(pose.body.y);
  canvas.ShadedRect(bx - 3, by - 1, bx + 2, by + 3, look.metal);
  canvas.Plot(bx - 2, by, pose.lampOn ? look.lamp : look.joint.dark);
  canvas.Plot(bx, by, look.joint.line);
  canvas.Plot(bx, by + 2, pose.lampOn ? look.eye : look.joint.dark);
  canvas.Rect(bx - 5, by + 6, bx + 5, by + 6, look.shell.dark);
  // Antenna and dome with its visor.
  const Pt tip{pose.head.x - 1 + pose.antennaLean, pose.head.y - 9};
  canvas.Line(pose.head.x - 1, pose.head.y - 4, tip.x, tip.y + 1, look.joint.line);
  canvas.ShadedEllipse(tip.x, tip.y, 1.4f, 1.4f,
                       pose.lampOn ? MakeRamp(240, 240, 240) : Shadowed(look.metal));
  if (pose.lampOn) canvas.Plot(static_cast<int>(tip.x), static_cast<int>(tip.y), look.lamp);
  canvas.ShadedEllipse(pose.head.x, pose.head.y, 5.6f, 4.6f, look.shell);
  const int hx = static_cast<int>(pose.head.x);
  const int hy = static_cast<int>(pose.head.y);
  canvas.Rect(hx, hy - 1, hx + 6, hy + 1, look.joint.line);
  if (pose.eyeShut) {
    canvas.Rect(hx + 2, hy, hx + 5, hy, look.joint.dark);
  } else {
    canvas.Rect(hx + 3, hy - 1, hx + 5, hy, look.eye);
    canvas.Plot(hx + 4, hy - 1, Rgb(240, 255, 252));
  }
  if (pose.gunArm) {
    DrawGunArm(canvas, frontShoulder, look, recoil);
  } else {
    DrawRobotArm(canvas, frontShoulder, pose.frontHand, look, false, pose.fist);
  }
}

RobotPose Idle(int cel) {
  RobotPose pose;
  const float bob = (cel == 2) ? 1.0f : 0.0f;
  pose.body.y += bob;
  pose.head.y += bob;
  pose.backHand.y += bob;
  pose.frontHand.y += bob;
  pose.antennaLean = (cel == 1) ? 0.5f : (cel == 3 ? -0.5f : 0);
  pose.eyeShut = cel == 3;
  pose.lampOn = cel != 1;
  return pose;
}

RobotPose Walk(int cel) {
  RobotPose pose;
  const float p = 2 * 3.14159265f * cel / 4;
  const float bob = (cel % 2 == 1) ? -1.0f : 0.0f;
  pose.body = Pt{100.5f, 127 + bob};
  pose.head = Pt{102, 113.5f + bob};
  auto foot = [&](float phase) {
    return Pt{100.5f + 3.5f * std::sin(phase), 141 - std::max(0.0f, std::cos(phase)) * 2};
  };
  pose.backFoot = foot(p + 3.14159265f);
  pose.frontFoot = foot(p);
  pose.backHand = Pt{95.5f + 2.5f * std::sin(p), 133 + bob};
  pose.frontHand = Pt{105.5f - 2.5f * std::sin(p), 133 + bob};
  pose.antennaLean = -0.8f;
  return pose;
}

void DrawPunch(Canvas& canvas, int cel, const RobotLook& look) {
  RobotPose pose;
  pose.body = Pt{101.5f, 127};
  pose.head = Pt{103.5f, 114};
  pose.backFoot = Pt{96, 141};
  pose.frontFoot = Pt{105, 141};
  pose.backHand = Pt{94, 128};
  const float reach = (cel % 2 == 0) ? 0.0f : -1.0f;
  pose.frontHand = Pt{115 + reach, 124};
  pose.fist = true;
  pose.antennaLean = -1.5f;
  DrawRobot(canvas, pose, look, 0);
  // Speed lines behind the fist.
  const uint32_t streak = WithAlpha(Rgb(248, 248, 232), 200);
  for (int i = 0; i < 3; i++) {
    const int y = 122 + i * 2;
    const int x = static_cast<int>(110 + reach) - (i == 1 ? 2 : 0);
    canvas.Line(static_cast<float>(x - 4), static_cast<float>(y), static_cast<float>(x - 1),
                static_cast<float>(y), streak);
  }
  if (cel % 2 == 0) canvas.Sparkle(120, 122, 2, Rgb(255, 248, 200));
}

void DrawBlast(Canvas& canvas, int cel, const RobotLook& look) {
  RobotPose pose;
  pose.body = Pt{99.5f, 127};
  pose.head = Pt{100, 113.5f};
  pose.backFoot = Pt{95.5f, 141};
  pose.frontFoot = Pt{103, 141};
  pose.backHand = Pt{96, 132};
  pose.gunArm = true;
  pose.antennaLean = 1.0f;
  const float recoil = (cel % 2 == 0) ? 1.0f : 0.0f;
  DrawRobot(canvas, pose, look, recoil);
  // The muzzle flash at the end of the barrel, where the shot starts.
  const float mx = pose.body.x + 4.5f + 9 - recoil + 1;
  const float my = pose.body.y - 3.5f + 1;
  const uint32_t flash = Rgb(255, 176, 64);
  canvas.Glow(mx, my, cel % 2 == 0 ? 6.0f : 4.5f, flash, 230);
  canvas.Ellipse(mx, my, 2.0f, 1.6f, Rgb(255, 248, 208));
  canvas.Sparkle(static_cast<int>(mx) + 1, static_cast<int>(my), 3 - cel % 2, Rgb(255, 232, 160));
}

// On its back, feet in the air, sparks over the head.
void DrawKnockedDown(Canvas& canvas, int cel, const RobotLook& look) {
  // Legs kicked up, the far one first.
  canvas.ShadedCapsule(93, 137, 89, 130, 1.5f, Shadowed(look.joint));
  canvas.ShadedRect(86, 128, 90, 129, Shadowed(look.metal));
  canvas.ShadedCapsule(96, 137, 94, 129, 1.5f, look.joint);
  canvas.ShadedRect(91, 127, 95, 128, look.metal);
  // The far arm on the floor behind the body.
  canvas.ShadedCapsule(103, 141, 108, 142, 1.2f, Shadowed(look.joint));
  // Body lying along the floor with its belly plate up.
  canvas.ShadedCapsule(97, 137.5f, 104, 137.5f, 5.0f, look.shell);
  canvas.ShadedRect(98, 133, 103, 134, look.metal);
  canvas.Plot(100, 133, look.joint.dark);
  // The head, face up on its neck: visor on top with crossed-out eyes, the antenna bent on
  // the floor.
  canvas.ShadedRect(108, 137, 110, 139, look.joint);
  canvas.Line(118, 139, 123, 141, look.joint.line);
  canvas.ShadedEllipse(124, 141, 1.3f, 1.3f, MakeRamp(200, 200, 200));
  canvas.ShadedEllipse(114.5f, 138, 4.2f, 5.0f, look.shell);
  canvas.Rect(112, 133, 117, 134, look.joint.line);
  for (int eye = 0; eye < 2; eye++) {
    const int x = 112 + eye * 3;
    canvas.Plot(x, 133, look.eye);
    canvas.Plot(x + 1, 134, look.eye);
    canvas.Plot(x + 1, 133, look.eye);
    canvas.Plot(x, 134, look.eye);
  }
  // The near arm thrown up.
  canvas.ShadedCapsule(101, 133, 105, 128.5f, 1.3f, look.joint);
  canvas.ShadedEllipse(105.5f, 128, 1.8f, 1.8f, look.metal);
  // Sparks circling above.
  const float a = cel * 3.14159265f / 2;
  for (int i = 0; i < 3; i++) {
    const float t = a + i * 2.0944f;
    canvas.Sparkle(static_cast<int>(110 + 7 * std::cos(t)), static_cast<int>(125 + 2 * std::sin(t)),
                   1 + (i == cel % 3), look.lamp);
  }
}

// Tipping over backwards (tilt 0 upright .. 1 nearly flat).
void DrawFallingOver(Canvas& canvas, int cel, const RobotLook& look) {
  const float t = (cel + 1) / 4.0f;
  RobotPose pose;
  pose.body = Pt{100 - 5 * t, 127 + 7 * t};
  pose.head = Pt{101 - 12 * t, 113.5f + 18 * t};
  pose.backFoot = Pt{98, 141};
  pose.frontFoot = Pt{104 + 3 * t, 141 - 3 * t};
  pose.backHand = Pt{96 - 5 * t, 130 + 4 * t};
  pose.frontHand = Pt{106 + 3 * t, 128 - 4 * t};
  pose.antennaLean = -3 * t;
  pose.eyeShut = true;
  DrawRobot(canvas, pose, look, 0);
}

// Switched off: sagged, dark, drawn 2 px lower because the game lifts the robot by 2 then.
void DrawDeactivated(Canvas& canvas, const RobotLook& on) {
  const RobotLook look = Switched(on);
  canvas.SetOffset(0, 2);
  canvas.SetLowestRow(kFeetRow + 2);
  RobotPose pose;
  pose.body = Pt{100, 129};
  pose.head = Pt{103, 118};
  pose.backFoot = Pt{96.5f, 141};
  pose.frontFoot = Pt{103.5f, 141};
  pose.backHand = Pt{96, 137};
  pose.frontHand = Pt{105, 138};
  pose.antennaLean = 3;
  pose.eyeShut = true;
  pose.lampOn = false;
  DrawRobot(canvas, pose, look, 0);
  canvas.SetOffset(0, 0);
}

// The shield flashes up on the side hit, then flickers and fades over the 14 cels. Drawn in
// the body's frame for the left side; the shield pictures are placed 6 px further out.
void DrawShieldCel(Canvas& canvas, int cel) {
  // Full for the first cels, then fading with a flicker.
  const float strength = cel < 4 ? 1.0f : 1.0f - (cel - 3) / 11.0f;
  const float flicker = (cel >= 4 && cel % 2 == 1) ? 0.75f : 1.0f;
  const uint32_t rim = Rgb(255, 216, 208);
  const uint32_t cellLight = Rgb(255, 136, 136);
  const uint32_t inner = Rgb(232, 48, 72);
  // It opens from the point hit to its full height in the first cels.
  const float spread = std::min(1.0f, 0.45f + cel * 0.18f);
  for (int y = 100; y <= 143; y++) {
    for (int x = 76; x <= 96; x++) {
      const float nx = (x + 0.5f - 104) / 19.0f;
      const float ny = (y + 0.5f - 124) / (21.0f * spread);
      const float d = std::sqrt(nx * nx + ny * ny);
      if (d > 1.0f || d < 0.7f || x > 95) continue;
      const bool edge = d > 0.9f;
      const bool honeycomb = ((x + (y / 3) % 2 * 2) % 4 == 0) || y % 3 == 0;
      const uint32_t colour = edge ? rim : (honeycomb ? cellLight : inner);
      const float base = edge ? 255.0f : (honeycomb ? 200.0f : 150.0f);
      canvas.Blend(x, y, WithAlpha(colour, static_cast<int>(base * strength * flicker)));
    }
  }
  if (cel < 4) {
    canvas.Glow(84, 124, 9 - cel * 1.5f, Rgb(255, 240, 232), 255 - cel * 45);
    canvas.Sparkle(84, 124, 4 - cel, Rgb(255, 255, 255));
  }
}

// The blaster's shot: a hot ball with a tail, at the barrel's height.
void DrawRobotShot(Canvas& canvas, int cel) {
  const int row = 125;
  const uint32_t hot = Rgb(255, 120, 40);
  for (int x = 86; x < 98; x++) {
    const float t = (x - 86) / 12.0f;
    canvas.Blend(x, row, WithAlpha(hot, static_cast<int>(40 + 170 * t)));
    if (x > 91) canvas.Blend(x, row + 1, WithAlpha(hot, static_cast<int>(110 * t)));
  }
  canvas.Glow(100, row + 0.5f, 6.5f + (cel % 2) * 0.5f, hot, 220);
  canvas.Ellipse(100, row + 0.5f, 3.0f, 2.4f, Rgb(255, 208, 96));
  canvas.Ellipse(100.5f, row + 0.5f, 1.8f, 1.2f, Rgb(255, 252, 232));
}

void AddRobot(PictureSet& set, RobotKind kind, const std::string& word) {
  const RobotLook look = LookOf(kind);
  const std::string stem = "data/" + word + "/";
  const bool gun = kind == RobotKind::Blaster;
  auto posed = [&](RobotPose (*make)(int)) {
    return [=](Canvas& canvas, int cel) {
      RobotPose pose = make(cel);
      pose.gunArm = false;
      DrawRobot(canvas, pose, look, 0);
      if (gun) {
        // The blaster carries its gun arm lowered when not firing.
        const int hx = static_cast<int>(pose.frontHand.x);
        const int hy = static_cast<int>(pose.frontHand.y);
        canvas.ShadedRect(hx - 1, hy - 1, hx + 4, hy, look.metal);
        canvas.Rect(hx + 5, hy - 1, hx + 5, hy, look.joint.line);
        canvas.Plot(hx + 4, hy - 1, look.lamp);
      }
    };
  };
  AddFacingPair(set, stem + "idle", 4, posed(Idle));
  AddFacingPair(set, stem + "walk", 4, posed(Walk));
  AddFacingPair(set, stem + "punch", 4,
                [&](Canvas& canvas, int cel) { DrawPunch(canvas, cel, look); });
  AddFacingPair(set, stem + "blast", 4,
                [&](Canvas& canvas, int cel) { DrawBlast(canvas, cel, look); });
  AddWorldStrip(set, stem + "fall_down", 4,
                [&](Canvas& canvas, int cel) { DrawKnockedDown(canvas, cel, look); });
  AddFacingPair(set, stem + "fall", 4,
                [&](Canvas& canvas, int cel) { DrawFallingOver(canvas, cel, look); });
  AddWorldStrip(set, stem + "deactivated", 1,
                [&](Canvas& canvas, int) { DrawDeactivated(canvas, look); });
}

}  // namespace

void DrawRobotArt(PictureSet& set) {
  AddRobot(set, RobotKind::Ordinary, "ybot");
  AddRobot(set, RobotKind::Blaster, "bbot");
  AddRobot(set, RobotKind::Shield, "rbot");
  // The shield pictures: the left one as drawn, the right one mirrored about the body; the
  // game places them 6 px from the body's anchor to either side.
  Image left(kFrameWidth, kFrameHeight, 14);
  Image right(kFrameWidth, kFrameHeight, 14);
  for (int cel = 0; cel < 14; cel++) {
    Canvas leftCanvas(left, cel);
    leftCanvas.SetOffset(-6, 0);
    DrawShieldCel(leftCanvas, cel);
    Canvas rightCanvas(right, cel);
    rightCanvas.SetOffset(-6, 0);
    rightCanvas.SetMirror(true, kAnchorX);
    DrawShieldCel(rightCanvas, cel);
  }
  set.Add("data/rbot/shield_left.zlm", PictureKind::AlphaCrop, left);
  set.Add("data/rbot/shield_right.zlm", PictureKind::AlphaCrop, right);
  AddFacingPair(set, "data/bbot/missile", 4, DrawRobotShot);
}
