/*
 * Builds and combines 4 x 4 float matrices kept as 16 floats in column-major order, so element
 * (row, col) sits at 4 * col + row and a translation fills 12 to 14. Vectors are columns on the
 * right. The rotations, the translation and the scale multiply their step onto the right of the
 * matrix passed in, so the step added last acts on a vector first. Nothing is shared between
 * calls, and a result may overwrite its own input array.
 */
#include "Matrix.h"

#include <cmath>
#include <cstring>

namespace velloch {

void matIdentity(float* out) {
  std::memset(out, 0, 16 * sizeof(float));
  out[0] = out[5] = out[10] = out[15] = 1.0f;
}

// Computes a * b: a vector goes through b first, then a. The product is gathered in a local array
// because out may be a or b, whose elements are still needed for later sums.
void matMultiply(float* out, const float* a, const float* b) {
  float r[16];
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a[4 * k + row] * b[4 * c + k];
      r[4 * c + row] = sum;
    }
  }
  std::memcpy(out, r, sizeof r);
}

// Inverts by cofactors: inv receives the transposed cofactor matrix, which is then divided by the
// determinant. Works for any invertible matrix, not only rotations and translations.
bool matInverse(float* out, const float* m) {
  float inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // Expands along the first column, reusing the cofactors already in inv.
  float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  // The test is for exactly zero, so a nearly singular matrix still gets an inverse with huge
  // elements. NaN and overflow fail the finite test. On failure out becomes all zeros, which also
  // wipes m when both are the same array.
  if (det == 0.0f || !std::isfinite(det)) {
    std::memset(out, 0, 16 * sizeof(float));
    return false;
  }
  float invDet = 1.0f / det;
  for (int i = 0; i < 16; ++i) out[i] = inv[i] * invDet;
  return true;
}

// fovY is the full vertical angle in radians, and aspect is width over height. The view looks down
// negative z; aspect must not be zero, nor nearZ equal farZ.
void matPerspective(float* out, float fovY, float aspect, float nearZ, float farZ) {
  float f = 1.0f / std::tan(fovY / 2.0f);
  std::memset(out, 0, 16 * sizeof(float));
  out[0] = f / aspect;
  out[5] = f;
  // Depth runs from -1 at nearZ to 1 at farZ after the divide by w. With 1 and 3, elements 10 and
  // 14 are -2 and -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3.
  out[10] = -(farZ + nearZ) / (farZ - nearZ);
  // Makes w equal to -z; element 15 has to stay 0 for that.
  out[11] = -1.0f;
  out[14] = -(2.0f * farZ * nearZ) / (farZ - nearZ);
}

void matRotateX(float* out, const float* in, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  // Each group of four is a column, so a positive angle turns y towards z.
  float r[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
  matMultiply(out, in, r);
}

void matRotateZ(float* out, const float* in, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  float r[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  matMultiply(out, in, r);
}

void matRotateY(float* out, const float* in, float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  // The minus sign is in the first column here, unlike in the X and Z rotations: a positive angle
  // turns z towards x.
  float r[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
  matMultiply(out, in, r);
}

void matTranslate(float* out, const float* in, float tx, float ty, float tz) {
  if (out != in) std::memcpy(out, in, 16 * sizeof(float));
  // Only the last column changes. The offset passes through in's own axes: if in scales by 2, a tx
  // of 3 moves by 6.
  for (int r = 0; r < 4; ++r)
    out[12 + r] = in[12 + r] + tx * in[r] + ty * in[4 + r] + tz * in[8 + r];
}

// Scales the first three columns and leaves the translation as it was.
void matScale(float* out, const float* in, float sx, float sy, float sz) {
  if (out != in) std::memcpy(out, in, 16 * sizeof(float));
  for (int r = 0; r < 4; ++r) {
    out[r] = in[r] * sx;
    out[4 + r] = in[4 + r] * sy;
    out[8 + r] = in[8 + r] * sz;
  }
}

// Takes all four components of v and does not divide by w: 1 in v[3] applies the translation, 0
// leaves it out.
void matTransform(float* out, const float* m, const float* v) {
  float r[4];
  for (int row = 0; row < 4; ++row) {
    r[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
  }
  std::memcpy(out, r, sizeof r);
}

}  // namespace velloch
