// Matrix.h: the game's 4 x 4 matrices: 16 floats, column-major (row r, column c at 4c + r),
// uploaded with transposition off. Every out may alias an input.
#pragma once

namespace velloch {

void matIdentity(float* out);
// out = a x b.
void matMultiply(float* out, const float* a, const float* b);
// The general inverse by cofactors. Returns false, leaving out all zero, when the determinant
// is zero or not finite (such a matrix has no inverse to use).
bool matInverse(float* out, const float* m);
void matPerspective(float* out, float fovY, float aspect, float nearZ, float farZ);
// out = in x Rx(angle), in x Rz(angle), in x Ry(angle).
void matRotateX(float* out, const float* in, float angle);
void matRotateZ(float* out, const float* in, float angle);
void matRotateY(float* out, const float* in, float angle);
// out = in x T(tx, ty, tz) and in x S(sx, sy, sz).
void matTranslate(float* out, const float* in, float tx, float ty, float tz);
void matScale(float* out, const float* in, float sx, float sy, float sz);
// out = m x v for a column vector of four.
void matTransform(float* out, const float* m, const float* v);

}  // namespace velloch
