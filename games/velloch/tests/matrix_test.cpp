// The game's matrix functions: layout, products, inverse and the projection.
#include "Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velloch;

namespace {

// The tolerance is absolute, not relative, so comparisons of inverses of strongly scaled matrices
// pass a wider one than the default.
void ExpectNear(const float* a, const float* b, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

TEST(Matrix, TranslationAndScalingWorkOnColumns) {
  float m[16];
  matIdentity(m);
  matTranslate(m, m, 1, 2, 3);
  // Column-major: the translation sits in elements 12, 13, 14.
  float point[4] = {0, 0, 0, 1}, out[4];
  matTransform(out, m, point);
  EXPECT_FLOAT_EQ(out[0], 1);
  EXPECT_FLOAT_EQ(out[1], 2);
  EXPECT_FLOAT_EQ(out[2], 3);
  EXPECT_FLOAT_EQ(m[12], 1);
  // After this m is T x S, so (1, 1, 1) becomes (2 + 1, 3 + 2, 4 + 3). The other order would give
  // (4, 9, 16), which is how the test tells them apart.
  matScale(m, m, 2, 3, 4);  // M x S: scales the point before translating it
  float p[4] = {1, 1, 1, 1};
  matTransform(out, m, p);
  EXPECT_FLOAT_EQ(out[0], 3);
  EXPECT_FLOAT_EQ(out[1], 5);
  EXPECT_FLOAT_EQ(out[2], 7);
}

TEST(Matrix, RotationsTurnTheAxesTheRightWay) {
  struct Case {
    void (*rotate)(float*, const float*, float);
    float in[4];
    float expected[4];
  };
  // A quarter turn carries each axis exactly onto another. The inputs have w = 0, so they are
  // directions and no translation could affect them.
  const float q = 1.5707963f;
  const Case cases[] = {
      {matRotateX, {0, 1, 0, 0}, {0, 0, 1, 0}},  // y goes to z
      {matRotateZ, {1, 0, 0, 0}, {0, 1, 0, 0}},  // x goes to y
      {matRotateY, {0, 0, 1, 0}, {1, 0, 0, 0}},  // z goes to x
  };
  for (const Case& c : cases) {
    float m[16], out[4];
    matIdentity(m);
    c.rotate(m, m, q);
    matTransform(out, m, c.in);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-6f);
  }
}

TEST(Matrix, MultiplyMayWriteOverEitherInput) {
  float a[16], b[16], expected[16];
  for (int i = 0; i < 16; ++i) {
    // Within each matrix all elements differ (1 to 16, and 8 down to 0.5), so a swapped index
    // changes the result.
    a[i] = float(i + 1);
    b[i] = float(16 - i) * 0.5f;
  }
  matMultiply(expected, a, b);
  float a2[16], b2[16];
  std::copy(a, a + 16, a2);
  std::copy(b, b + 16, b2);
  // The destination is the left operand here and the right one in the next call. A product written
  // straight into its destination would read elements it had already replaced.
  matMultiply(a2, a2, b);
  matMultiply(b2, a, b2);
  ExpectNear(a2, expected);
  ExpectNear(b2, expected);
  // Element of row 0, column 0: a's row 0 (1, 5, 9, 13) times b's column 0 (8, 7.5, 7, 6.5).
  EXPECT_FLOAT_EQ(expected[0], 8 + 37.5f + 63 + 84.5f);
}

TEST(Matrix, InverseUndoesTheGameMatrices) {
  float m[16], inverse[16], product[16], identity[16];
  matIdentity(identity);
  matIdentity(m);
  matRotateX(m, m, -0.1570795f);
  matScale(m, m, 100, 100, 100);
  // Points meet this step first: (0.5, 0.5, 0) moves to the origin, then comes the scaling by 100,
  // then the tilt of about 9 degrees.
  matTranslate(m, m, -0.5f, -0.5f, 0);
  ASSERT_TRUE(matInverse(inverse, m));
  matMultiply(product, m, inverse);
  ExpectNear(product, identity, 1e-4f);
  matPerspective(m, 0.628318f, 1, 0.01f, 2000);
  ASSERT_TRUE(matInverse(inverse, m));
  matMultiply(product, inverse, m);
  ExpectNear(product, identity, 1e-4f);
}

TEST(Matrix, InverseReportsMatricesWithoutOne) {
  float zero[16] = {}, singular[16], huge[16], out[16];
  matIdentity(singular);
  singular[5] = 0;  // a flat y axis
  matIdentity(huge);
  huge[0] = huge[5] = huge[10] = 1e30f;  // the determinant overflows
  float nan[16];
  matIdentity(nan);
  nan[3] = NAN;
  for (const float* m : {zero, singular, huge, nan}) {
    // Filling the output with 7 first shows that a failed inverse still writes it, leaving zeros
    // and not old values.
    std::fill(out, out + 16, 7.0f);
    EXPECT_FALSE(matInverse(out, m));
    for (float v : out) EXPECT_EQ(v, 0.0f);
  }
}

TEST(Matrix, PerspectiveHasItsElements) {
  float p[16];
  matPerspective(p, 0.628318f, 1.0f, 0.01f, 2000.0f);
  // Half of the 0.628318 field of view goes into the tangent, giving f of about 3.078. The aspect
  // ratio of 1 makes elements 0 and 5 equal.
  float f = 1.0f / std::tan(0.314159f);
  EXPECT_FLOAT_EQ(p[0], f);
  EXPECT_FLOAT_EQ(p[5], f);
  EXPECT_FLOAT_EQ(p[10], -(2000.01f) / (1999.99f));
  EXPECT_FLOAT_EQ(p[11], -1);
  EXPECT_FLOAT_EQ(p[14], -(2 * 2000 * 0.01f) / 1999.99f);
  for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15}) EXPECT_EQ(p[i], 0.0f) << i;
}

}  // namespace
