// The four characters of the level, standing where they talk, and their portraits. They face
// left, towards a traveller who comes from the start of the level.
#include <cmath>

#include "SpriteArt.h"

namespace {

// The rows the characters' bases end on: the floor under each, counted from the anchor row.
constexpr int kLanternBase = 149;
// Rows in the figures are written as this base minus an offset, so changing a base moves its
// figure up or down as a whole. The lantern's glow is an exception: its centre row is a literal.
constexpr int kJesterBase = 144;
constexpr int kCrocBase = 153;
constexpr int kBrainBase = 143;

const uint32_t kInk = Rgb(24, 20, 40);

// ---- Lantern: an old iron lantern with a living flame.

void DrawLanternBody(Canvas& canvas, float cx, float top, float scale, bool face) {
  // The parts are stacked downwards from top, each position passing through s(). At scale 1 with
  // top 116 the roof starts on row 122, the body on 127 and ends on 143.
  const Ramp iron = MakeRamp(88, 84, 104);
  const Ramp brass = MakeRamp(184, 136, 56);
  const uint32_t glass = Rgb(255, 216, 120);
  const uint32_t glassDeep = Rgb(248, 160, 64);
  auto s = [&](float v) { return v * scale; };
  const float ringY = top + s(3);
  // The ring is drawn twice. The dark pass is 1 px larger in both measures, so what the lighter
  // pass leaves uncovered reads as an outline. That 1 px stays outside s(), which keeps the
  // outline equally thin in the portrait.
  canvas.Ring(cx, ringY, s(3.2f) + 1, s(1.2f) + 1.0f, iron.line);
  canvas.Ring(cx, ringY, s(3.2f), s(1.2f), iron.light);
  // Roof: a stepped cap.
  const float roofTop = top + s(6);
  // The number of roof rows follows the scale but the widening of 1.2 px a row does not. Scale 1
  // gives 5 rows with half widths from 2 to 6.8; scale 2 gives 10 rows from 4 to 14.8. In both
  // cases the last row reaches past the body, whose half width is 6 or 12.
  for (int i = 0; i < static_cast<int>(s(5)); i++) {
    const float half = s(2) + i * 1.2f;
    canvas.Rect(static_cast<int>(cx - half) - 1, static_cast<int>(roofTop) + i,
                static_cast<int>(cx + half), static_cast<int>(roofTop) + i,
                i == 0 ? iron.line : iron.base);
    // The outline and the lit edge overwrite pixels of the row just filled, so they have to follow
    // the fill.
    canvas.Plot(static_cast<int>(cx - half) - 1, static_cast<int>(roofTop) + i, iron.line);
    canvas.Plot(static_cast<int>(cx + half), static_cast<int>(roofTop) + i, iron.line);
    canvas.Plot(static_cast<int>(cx - half), static_cast<int>(roofTop) + i, iron.light);
  }
  const int bodyTop = static_cast<int>(roofTop + s(5));
  // Measured from the already truncated bodyTop, so the body keeps the same whole number of rows
  // wherever top falls between pixels.
  const int bodyBottom = static_cast<int>(bodyTop + s(16));
  const int left = static_cast<int>(cx - s(6));
  const int right = static_cast<int>(cx + s(6));
  canvas.ShadedRect(left - 1, bodyTop - 1, right + 1, bodyTop, brass);
  // Filled with ink one column wider on each side than the panes and one row lower. The panes
  // leave that margin uncovered, and it becomes the outline.
  canvas.Rect(left - 1, bodyTop + 1, right + 1, bodyBottom, kInk);
  // Glass panes with the glow, brighter in the middle.
  for (int y = bodyTop + 1; y < bodyBottom; y++) {
    for (int x = left; x <= right; x++) {
      // The distance of the pixel's centre from the axis, as a share of the half width. At scale 1
      // with cx 99.5, columns 96 to 102 fall below 0.55 and are bright, while the rest of 93 to
      // 105 gets the deeper colour.
      const float d = std::fabs(x + 0.5f - cx) / s(6);
      canvas.Plot(x, y, d < 0.55f ? glass : glassDeep);
    }
  }
  // The flame.
  const float fy = bodyBottom - s(5);
  canvas.Ellipse(cx, fy, s(2.6f), s(4.0f), Rgb(255, 168, 48));
  canvas.Ellipse(cx, fy + s(0.8f), s(1.6f), s(2.6f), Rgb(255, 240, 184));
  // Bars of the cage.
  for (float bx : {-6.0f, -2.0f, 2.0f, 6.0f}) {
    // The bars come after the flame so that the cage stands in front of it. The outer two land on
    // the columns left and right: 93 and 105 in the level picture, with 97 and 101 between them.
    const int x = static_cast<int>(cx + s(bx));
    canvas.Rect(x, bodyTop + 1, x, bodyBottom, iron.dark);
  }
  if (face) {
    // Eyes in the glass and a small smile.
    const int ey = static_cast<int>(bodyTop + s(5));
    // The offsets -3.5 and 0.5 are uneven on purpose of the gaze: the pair sits left of the axis,
    // which turns the face left.
    const int e1 = static_cast<int>(cx - s(3.5f));
    const int e2 = static_cast<int>(cx + s(0.5f));
    // At least one pixel, or the eyes would vanish below scale 1. Scale 1 gives eyes of 1 by 2 px,
    // scale 2 gives 2 by 4.
    const int w = std::max(1, static_cast<int>(s(1)));
    canvas.Rect(e1, ey, e1 + w - 1, ey + 2 * w - 1, kInk);
    canvas.Rect(e2, ey, e2 + w - 1, ey + 2 * w - 1, kInk);
    // The mouth is a row between the eyes' inner edges with one pixel at either end set a row
    // higher, which bends it into a smile.
    const int my = ey + static_cast<int>(s(4));
    canvas.Rect(e1 + w, my, e2 - 1, my, kInk);
    canvas.Plot(e1, my - 1, kInk);
    canvas.Plot(e2, my - 1, kInk);
  }
  canvas.ShadedRect(left - 2, bodyBottom + 1, right + 2, bodyBottom + static_cast<int>(s(2)),
                    brass);
}

// Paints the halo first and the lantern over it. The halo is a disc of radius 20 around (99.5,
// 136); that row is fixed, so it has to be changed by hand whenever kLanternBase or the body's
// height changes.
void DrawLantern(Canvas& canvas) {
  canvas.SetLowestRow(kLanternBase);
  // The disc would reach row 156, but the loop ends at the base row, so the light is cut off at
  // the floor.
  for (int y = kLanternBase - 40; y <= kLanternBase; y++) {
    for (int x = 78; x <= 121; x++) {
      const float dx = x + 0.5f - 99.5f;
      const float dy = y + 0.5f - 136;
      // Scaled so that 1 is the rim. The alpha falls with the square of what remains: 90 at the
      // centre, 22 halfway out, 0 at the rim, which leaves no visible edge.
      const float d = std::sqrt(dx * dx + dy * dy) / 20;
      if (d < 1)
        canvas.Blend(x, y, WithAlpha(Rgb(255, 208, 112), static_cast<int>(90 * (1 - d) * (1 - d))));
    }
  }
  // The half in 99.5 is the middle of pixel column 99, so the truncated sides 93 and 105 lie
  // equally far from it.
  DrawLanternBody(canvas, 99.5f, kLanternBase - 33, 1.0f, true);
  // Feet of the base plate.
  const Ramp iron = MakeRamp(88, 84, 104);
  canvas.ShadedRect(91, kLanternBase - 1, 93, kLanternBase - 1, iron);
  canvas.ShadedRect(106, kLanternBase - 1, 108, kLanternBase - 1, iron);
}

void DrawLanternPortrait(Canvas& canvas) {
  DrawPortraitPanel(canvas, Rgb(96, 64, 40), Rgb(40, 24, 32));
  canvas.Glow(28, 40, 26, Rgb(255, 200, 96), 110);
  DrawLanternBody(canvas, 28.5f, 3, 2.0f, true);
}

// ---- Jester: motley, a two-pointed hat with bells, a bauble stick.

struct JesterRamps {
  // left and right name the sides of the hat. Lower down the two ramps change places: the leg on
  // the left takes right and its shoe takes left, which makes the motley.
  Ramp left = MakeRamp(152, 64, 184);
  Ramp right = MakeRamp(72, 176, 88);
  Ramp skin = MakeRamp(240, 200, 168);
  Ramp bell = MakeRamp(240, 200, 48);
  Ramp ruff = MakeRamp(232, 232, 240);
  Ramp stick = MakeRamp(144, 96, 56);
};

// Draws the head around (cx, cy) with offsets in units of s, so the level figure at 1 and the
// portrait at 2.6 share one layout. The order matters: hat points, bells, left cap, face, right
// cap, then the features on the skin.
void DrawJesterHead(Canvas& canvas, float cx, float cy, float s, const JesterRamps& r) {
  // Hat points fall to each side, bells at the ends.
  canvas.ShadedCapsule(cx - 1 * s, cy - 4 * s, cx - 7 * s, cy - 3 * s, 1.6f * s, r.left);
  // Starts where the first piece of the point ended, so the two capsules join into one bent horn.
  // The other side does the same.
  canvas.ShadedCapsule(cx - 7 * s, cy - 3 * s, cx - 9 * s, cy + 1 * s, 1.2f * s, r.left);
  canvas.ShadedCapsule(cx + 1 * s, cy - 4 * s, cx + 7 * s, cy - 5 * s, 1.6f * s, r.right);
  canvas.ShadedCapsule(cx + 7 * s, cy - 5 * s, cx + 9 * s, cy - 1 * s, 1.2f * s, r.right);
  canvas.ShadedEllipse(cx - 9 * s, cy + 2 * s, 1.4f * s, 1.4f * s, r.bell);
  canvas.ShadedEllipse(cx + 9 * s, cy, 1.4f * s, 1.4f * s, r.bell);
  canvas.ShadedEllipse(cx, cy - 3 * s, 4.5f * s, 2.5f * s, r.left);
  canvas.ShadedEllipse(cx, cy + 1 * s, 3.8f * s, 4.2f * s, r.skin);
  // Drawn after the face, unlike the left half of the cap, so that it lies over the brow.
  canvas.ShadedEllipse(cx + 1.5f * s, cy - 3 * s, 3.2f * s, 2.0f * s, r.right);
  // Face, looking left: eyes, a painted tear, a wide grin.
  const int w = std::max(1, static_cast<int>(s));
  // The features use whole pixels. w is 1 at scale 1 and 2 at scale 2.6, so an eye is 1 by 2 or 2
  // by 4 px.
  const int ey = static_cast<int>(cy + 0.5f * s);
  for (float ex : {-2.2f, 0.6f}) {
    const int x = static_cast<int>(cx + ex * s);
    canvas.Rect(x, ey, x + w - 1, ey + 2 * w - 1, kInk);
  }
  // The tear repeats the x of the second eye and starts on the row right below it. Moving that eye
  // means changing 0.6 here as well.
  canvas.Rect(static_cast<int>(cx + 0.6f * s), ey + 2 * w, static_cast<int>(cx + 0.6f * s) + w - 1,
              ey + 3 * w - 1, Rgb(88, 136, 232));
  const int my = static_cast<int>(cy + 3.2f * s);
  canvas.Rect(static_cast<int>(cx - 2.5f * s), my, static_cast<int>(cx + 1.5f * s), my + w - 1,
              Rgb(184, 40, 64));
  canvas.Plot(static_cast<int>(cx - 3 * s), my - w, Rgb(184, 40, 64));
  canvas.Plot(static_cast<int>(cx + 2 * s), my - w, Rgb(184, 40, 64));
  canvas.Ellipse(cx - 3 * s, cy + 2 * s, 0.9f * s, 0.6f * s, Rgb(248, 144, 152));
}

void DrawJester(Canvas& canvas) {
  canvas.SetLowestRow(kJesterBase);
  const JesterRamps r;
  const float base = kJesterBase;
  // Legs in parti-colour, curled shoes.
  canvas.ShadedCapsule(98, base - 10, 97, base - 2, 1.6f, r.right);
  canvas.ShadedCapsule(102, base - 10, 103, base - 2, 1.6f, r.left);
  canvas.ShadedCapsule(94, base - 1, 98, base - 1, 1.2f, r.left);
  canvas.ShadedCapsule(102, base - 1, 106, base - 1, 1.2f, r.right);
  canvas.ShadedEllipse(93.5f, base - 2.5f, 1.0f, 1.0f, r.bell);
  canvas.ShadedEllipse(106.5f, base - 2.5f, 1.0f, 1.0f, r.bell);
  // Body in diamonds.
  canvas.ShadedCapsule(100, base - 12, 100, base - 18, 4.2f, r.left);
  // The diamonds recolour the body just drawn. This must run before the stick, arms and collar,
  // which reach into the same rows and would be patterned too.
  for (int y = static_cast<int>(base) - 22; y <= static_cast<int>(base) - 9; y++) {
    for (int x = 96; x <= 104; x++) {
      // A checker of 3 px cells. The 40s keep both dividends positive, since integer division
      // rounds towards zero and would make a wider cell around it. At row 122, columns 96 to 98
      // give 12 + 54, even and left alone; columns 99 to 101 give 13 + 54, odd and repainted.
      if (((x - 100 + 40) / 3 + (y + 40) / 3) % 2 == 0) continue;
      const uint32_t c = canvas.Get(x, y);
      // Empty pixels and the body's outline are kept, so the pattern cannot spill past the
      // silhouette or eat its edge.
      if ((c >> 24) == 0 || c == r.left.line) continue;
      canvas.Plot(x, y, x < 100 ? r.right.base : r.right.light);
    }
  }
  // The stick with its bauble head, held out in front (to the left).
  canvas.Line(91, base - 22, 94, base - 10, r.stick.line);
  canvas.Line(92, base - 22, 95, base - 10, r.stick.base);
  canvas.ShadedEllipse(91, base - 24, 2.0f, 2.0f, r.bell);
  // Arm and hand follow the stick so that the hand closes over it.
  canvas.ShadedCapsule(97, base - 19, 94, base - 14, 1.3f, r.right);
  canvas.ShadedEllipse(94, base - 14, 1.3f, 1.3f, r.skin);
  canvas.ShadedCapsule(103, base - 19, 105, base - 13, 1.3f, r.left);
  canvas.ShadedEllipse(105, base - 12.5f, 1.3f, 1.3f, r.skin);
  // Ruff collar and head.
  canvas.ShadedEllipse(100, base - 21.5f, 5.0f, 1.8f, r.ruff);
  canvas.Rect(96, static_cast<int>(base) - 22, 104, static_cast<int>(base) - 22, r.ruff.dark);
  // The head goes on last: its chin reaches down to about row 121 and overlaps the upper edge of
  // the collar.
  DrawJesterHead(canvas, 100, base - 28, 1.0f, r);
}

void DrawJesterPortrait(Canvas& canvas) {
  DrawPortraitPanel(canvas, Rgb(80, 48, 112), Rgb(32, 24, 56));
  const JesterRamps r;
  canvas.ShadedEllipse(28, 66, 20, 10, r.left);
  canvas.ShadedEllipse(28, 56, 16, 4, r.ruff);
  // The bells reach 10.4 units from the centre, about 27 px at 2.6, so the hat spans columns 1 to
  // 55. A larger scale would push them further out on both sides.
  DrawJesterHead(canvas, 28, 34, 2.6f, r);
}

// ---- Croc: a crocodile standing on its hind legs, a bow tie and a long snout.

struct CrocRamps {
  Ramp hide = MakeRamp(72, 152, 64);
  Ramp belly = MakeRamp(200, 208, 120);
  Ramp tie = MakeRamp(200, 48, 56);
  Ramp tooth = MakeRamp(248, 248, 232);
  uint32_t eye = Rgb(248, 216, 48);
};

// (cx, cy) is the middle of the skull, not of the whole head: the snout runs 12.6 units to the
// left of it, against 6 for the skull on the right. Callers place cx right of the centre for that
// reason.
void DrawCrocHead(Canvas& canvas, float cx, float cy, float s, const CrocRamps& r) {
  // Head to the right of the snout; the snout points left.
  canvas.ShadedCapsule(cx - 10 * s, cy + 1.5f * s, cx, cy + 1.5f * s, 2.6f * s, r.hide);
  canvas.ShadedEllipse(cx + 1 * s, cy, 5 * s, 4.5f * s, r.hide);
  // Jaw line and teeth.
  canvas.Rect(static_cast<int>(cx - 12 * s), static_cast<int>(cy + 2.5f * s),
              static_cast<int>(cx - 1 * s), static_cast<int>(cy + 2.5f * s), r.hide.line);
  // Gives four teeth, at -11, -8.5, -6 and -3.5; the next value, -1, ends the loop. The step of
  // 2.5 is exact in a float, so the count does not drift.
  for (float tx = -11; tx < -2; tx += 2.5f) {
    canvas.Plot(static_cast<int>(cx + tx * s), static_cast<int>(cy + 2.5f * s) + 1, r.tooth.base);
    // One pixel is a whole tooth in the level. At the portrait's 2.4 it would look like a speck,
    // so a second column and a darker tip are added.
    if (s > 1.5f) {
      canvas.Plot(static_cast<int>(cx + tx * s) + 1, static_cast<int>(cy + 2.5f * s) + 1,
                  r.tooth.base);
      canvas.Plot(static_cast<int>(cx + tx * s), static_cast<int>(cy + 2.5f * s) + 2, r.tooth.dark);
    }
  }
  // Nostril bump, eye ridge and eye.
  canvas.ShadedEllipse(cx - 10 * s, cy - 0.5f * s, 1.4f * s, 1.0f * s, r.hide);
  canvas.ShadedEllipse(cx - 1 * s, cy - 4 * s, 2.4f * s, 2.0f * s, r.hide);
  canvas.Ellipse(cx - 1.3f * s, cy - 4.2f * s, 1.3f * s, 1.1f * s, r.eye);
  // A slit pupil. The second term is the extra width: 0 at scale 1 for a single column, 1 at scale
  // 2.4 for two.
  canvas.Rect(static_cast<int>(cx - 1.5f * s), static_cast<int>(cy - 5 * s),
              static_cast<int>(cx - 1.5f * s) + std::max(0, static_cast<int>(s) - 1),
              static_cast<int>(cy - 3.5f * s), kInk);
  // Scutes along the top of the head.
  for (int i = 0; i < 3; i++) {
    // Each scute lies further back and one unit lower than the one before, following the curve of
    // the skull.
    canvas.Plot(static_cast<int>(cx + (2 + i * 1.5f) * s), static_cast<int>(cy - 4.5f * s + i * s),
                r.hide.dark);
  }
}

// Paints from far to near: tail, legs, body, belly, tie, arm, head. The tail and the left leg use
// the shadowed hide to set them behind the body.
void DrawCroc(Canvas& canvas) {
  canvas.SetLowestRow(kCrocBase);
  const CrocRamps r;
  const float base = kCrocBase;
  // Tail curling behind on the floor.
  canvas.ShadedCapsule(104, base - 8, 112, base - 3, 3.0f, Shadowed(r.hide));
  // Each piece of the tail begins at the end of the previous one while the radius falls from 3 to
  // 2 to 1.2, which gives one tapering tail.
  canvas.ShadedCapsule(112, base - 3, 120, base - 1.5f, 2.0f, Shadowed(r.hide));
  canvas.ShadedCapsule(120, base - 1.5f, 125, base - 1.5f, 1.2f, Shadowed(r.hide));
  // Stout hind legs with claws.
  canvas.ShadedCapsule(97, base - 10, 96, base - 2, 2.4f, Shadowed(r.hide));
  canvas.ShadedCapsule(103, base - 10, 104, base - 2, 2.4f, r.hide);
  canvas.ShadedRect(92, static_cast<int>(base) - 1, 98, static_cast<int>(base) - 1, r.hide);
  canvas.ShadedRect(101, static_cast<int>(base) - 1, 107, static_cast<int>(base) - 1, r.hide);
  // Body with a ridged back and a banded belly.
  canvas.ShadedCapsule(100, base - 13, 100.5f, base - 25, 6.5f, r.hide);
  for (int i = 0; i < 6; i++) {
    const int y = static_cast<int>(base) - 28 + i * 3;
    // The two lowest ridges stand one column further out than the four above them.
    const int x = 106 + (i > 3 ? 1 : 0);
    canvas.Rect(x, y, x + 1, y + 1, r.hide.line);
    canvas.Plot(x, y + 1, r.hide.dark);
  }
  // Narrower than the body and set to the left, the side the croc faces, so a strip of hide
  // remains on the right as its back.
  canvas.ShadedCapsule(98.5f, base - 12, 99, base - 25, 3.5f, r.belly);
  for (int y = static_cast<int>(base) - 22; y <= static_cast<int>(base) - 12; y += 2) {
    canvas.Rect(96, y, 101, y, r.belly.dark);
  }
  // A bow tie at the neck.
  canvas.ShadedEllipse(97.5f, base - 28, 1.6f, 1.4f, r.tie);
  canvas.ShadedEllipse(101.5f, base - 28, 1.6f, 1.4f, r.tie);
  canvas.Rect(99, static_cast<int>(base) - 29, 100, static_cast<int>(base) - 28, r.tie.light);
  // Little arms held together in front.
  canvas.ShadedCapsule(101, base - 26, 95, base - 21, 1.5f, r.hide);
  canvas.ShadedEllipse(94.5f, base - 21, 1.6f, 1.4f, r.hide);
  DrawCrocHead(canvas, 102, base - 36, 1.0f, r);
}

void DrawCrocPortrait(Canvas& canvas) {
  DrawPortraitPanel(canvas, Rgb(40, 88, 96), Rgb(16, 40, 48));
  const CrocRamps r;
  canvas.ShadedEllipse(34, 64, 19, 14, r.hide);
  canvas.ShadedEllipse(30, 62, 7, 12, r.belly);
  canvas.ShadedCapsule(36, 44, 36, 52, 8, r.hide);
  canvas.ShadedEllipse(25, 53, 4, 3, r.tie);
  canvas.ShadedEllipse(34, 53, 4, 3, r.tie);
  canvas.ShadedRect(28, 52, 30, 54, r.tie);
  // The snout needs 12.6 * 2.4, about 30 px, so from column 37 its tip comes to about column 7.
  DrawCrocHead(canvas, 37, 36, 2.4f, r);
}

// ---- Brain: a brain in a jar of fluid on a humming machine.

struct BrainRamps {
  Ramp brain = MakeRamp(232, 136, 168);
  Ramp machine = MakeRamp(104, 112, 136);
  Ramp brass = MakeRamp(184, 144, 64);
  uint32_t fluid = WithAlpha(Rgb(120, 232, 200), 110);
  uint32_t glass = WithAlpha(Rgb(216, 248, 255), 170);
};

// Draws the jar standing on row bottom, 26 units high. The contents come first, then the wall and
// glare, and the lid last over the open top.
void DrawBrainJar(Canvas& canvas, float cx, float bottom, float s, const BrainRamps& r, bool eyes) {
  const float jarTop = bottom - 26 * s;
  const float midY = (jarTop + bottom) / 2;
  // Fluid and glass as a rounded column.
  canvas.Capsule(cx, jarTop + 7 * s, cx, bottom - 6 * s, 9 * s, r.fluid);
  // The brain: two lobes with folds.
  canvas.ShadedEllipse(cx, midY + 1 * s, 7.5f * s, 5.5f * s, r.brain);
  // Five slanted folds, 2.5 units apart, centred on cx.
  for (int i = 0; i < 5; i++) {
    const float fx = cx - 5 * s + i * 2.5f * s;
    canvas.Line(fx, midY - 2 * s, fx + 1.2f * s, midY + 3 * s, r.brain.dark);
  }
  // The brain is a single ellipse; this line over the folds is what divides it into two lobes.
  canvas.Line(cx, midY - 4 * s, cx, midY + 6 * s, r.brain.line);
  canvas.Line(cx - 6 * s, midY + 1 * s, cx - 2 * s, midY, r.brain.dark);
  canvas.Line(cx + 2 * s, midY + 2 * s, cx + 6 * s, midY + 1 * s, r.brain.dark);
  if (eyes) {
    // Two eye stalks looking left.
    const int w = std::max(1, static_cast<int>(s * 0.8f));
    for (float ex : {-4.0f, -0.5f}) {
      canvas.Line(cx + ex * s, midY - 3 * s, cx + (ex - 0.5f) * s, midY - 7 * s, r.brain.dark);
      // The eyeball covers the end of its stalk. The pupil then sits one unit left of the
      // eyeball's centre, which gives the look to the left.
      canvas.Ellipse(cx + (ex - 0.5f) * s, midY - 8 * s, 1.6f * s, 1.6f * s, Rgb(248, 248, 240));
      canvas.Rect(static_cast<int>(cx + (ex - 1.5f) * s), static_cast<int>(midY - 8.5f * s),
                  static_cast<int>(cx + (ex - 1.5f) * s) + w - 1,
                  static_cast<int>(midY - 8.5f * s) + w, kInk);
    }
  }
  // Bubbles.
  canvas.Ellipse(cx + 5 * s, jarTop + 6 * s, 0.9f * s, 0.9f * s, r.glass);
  canvas.Ellipse(cx + 6.5f * s, jarTop + 10 * s, 0.7f * s, 0.7f * s, r.glass);
  canvas.Ellipse(cx - 6 * s, bottom - 7 * s, 0.8f * s, 0.8f * s, r.glass);
  // Glass rim and highlight.
  for (int y = static_cast<int>(jarTop); y <= static_cast<int>(bottom); y++) {
    for (int x = static_cast<int>(cx - 10 * s); x <= static_cast<int>(cx + 10 * s); x++) {
      // Together with dx this measures the distance to the upright axis of the fluid capsule. dy
      // is 0 beside the axis, where the wall is straight, and grows above and below it, where the
      // wall curves in. The 7 and 6 must match the capsule above.
      const float dy =
          std::max(0.0f, std::max(jarTop + 7 * s - (y + 0.5f), (y + 0.5f) - (bottom - 6 * s)));
      const float dx = x + 0.5f - cx;
      const float d = std::sqrt(dx * dx + dy * dy);
      // A band just outside the fluid's radius of 9 units, at least 1 px thick. At scale 1 around
      // column 100 the straight part of the wall is columns 90 and 109.
      if (d > 9 * s && d <= 9 * s + std::max(1.0f, s * 0.8f)) canvas.Blend(x, y, r.glass);
    }
  }
  canvas.Line(cx - 6 * s, jarTop + 4 * s, cx - 6.5f * s, midY, WithAlpha(Rgb(255, 255, 255), 200));
  // Brass lid.
  canvas.ShadedRect(static_cast<int>(cx - 5 * s), static_cast<int>(jarTop - 2 * s),
                    static_cast<int>(cx + 5 * s), static_cast<int>(jarTop), r.brass);
}

void DrawBrain(Canvas& canvas) {
  canvas.SetLowestRow(kBrainBase);
  const BrainRamps r;
  const int base = kBrainBase;
  // The machine: a console with lamps and dials.
  canvas.ShadedRect(86, base - 13, 114, base - 1, r.machine);
  canvas.ShadedRect(84, base - 16, 116, base - 14, r.brass);
  const uint32_t lamps[] = {Rgb(248, 72, 72), Rgb(72, 232, 120), Rgb(248, 216, 64),
                            Rgb(96, 176, 255)};
  for (int i = 0; i < 4; i++) {
    canvas.Rect(89 + i * 4, base - 10, 90 + i * 4, base - 9, lamps[i]);
  }
  canvas.ShadedEllipse(109, base - 7, 2.5f, 2.5f, MakeRamp(224, 224, 216));
  canvas.Line(109, base - 7, 110.5f, base - 8.5f, kInk);
  canvas.Rect(88, base - 5, 104, base - 5, r.machine.dark);
  canvas.Rect(88, base - 3, 104, base - 3, r.machine.dark);
  // Tubes from the machine into the jar.
  canvas.ShadedCapsule(87, base - 17, 84, base - 26, 1.2f, MakeRamp(200, 72, 88));
  canvas.ShadedCapsule(113, base - 17, 116, base - 24, 1.2f, MakeRamp(64, 160, 184));
  // The jar's bottom row is the one right above the brass top, which begins at base - 16.
  DrawBrainJar(canvas, 100, base - 17, 1.0f, r, true);
}

void DrawBrainPortrait(Canvas& canvas) {
  DrawPortraitPanel(canvas, Rgb(72, 40, 88), Rgb(24, 16, 40));
  const BrainRamps r;
  canvas.ShadedRect(6, 56, 49, 64, r.brass);
  // At scale 2 the jar is 52 px high: it starts on row 5 and its lid on row 1, so there is hardly
  // room for a larger scale.
  DrawBrainJar(canvas, 28, 57, 2.0f, r, true);
}

// Registers one character under word, which becomes part of both paths. The world strip has a
// single cel, so the cel number is dropped.
void AddCharacter(PictureSet& set, const char* word, void (*draw)(Canvas&),
                  void (*portrait)(Canvas&)) {
  // The lambda holds draw by reference to this call's parameter, so it may be used during the call
  // but not kept afterwards.
  AddWorldStrip(set, std::string("data/npcs/") + word, 1,
                [&](Canvas& canvas, int) { draw(canvas); });
  set.Add(std::string("data/portraits/") + word + ".zlm", PictureKind::AlphaCrop,
          DrawPortrait(portrait));
}

}  // namespace

void DrawCharacterArt(PictureSet& set) {
  AddCharacter(set, "lantern", DrawLantern, DrawLanternPortrait);
  AddCharacter(set, "jester", DrawJester, DrawJesterPortrait);
  AddCharacter(set, "croc", DrawCroc, DrawCrocPortrait);
  AddCharacter(set, "brain", DrawBrain, DrawBrainPortrait);
}
