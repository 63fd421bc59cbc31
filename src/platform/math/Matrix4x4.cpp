/*
 * Builds projection matrices and computes the determinant, inverse and text form of a 4x4 matrix.
 * Both projections are laid out for column vectors, with translation in column 3, and map the near
 * and far planes to depths -1 and 1. The determinant and the inverse start from the same set of
 * 2x2 minors, worked out in double and narrowed to float only at the end.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>

namespace sg {

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // Cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives a larger
    // scale.
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    float depth = zFar - zNear;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // After the divide by w, zNear lands on -1 and zFar on 1. With planes 1 and 3 the two terms
    // are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = -2.0f * zFar * zNear / depth;
    r(3, 2) = 1.0f;  // w = view depth along +Z
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 r = identity();
    // Each axis is scaled to a length of 2, then shifted to centre on 0. For left 0 and right 10
    // the scale is 0.2 and the shift -1, so x = 10 gives 1. The identity's last row keeps w at 1.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

namespace {

// 2x2 minors of the top two and bottom two rows, shared by the determinant and the inverse
// (Laplace expansion by complementary minors). Computed in double: the products cancel badly
// in float for the far-away, large-scale transforms a scene can hold.
struct Minors {
    // s comes from rows 0 and 1, c from rows 2 and 3. In both, indices 0 to 5 stand for the column
    // pairs 01, 02, 03, 12, 13 and 23.
    double s[6];
    double c[6];
};

Minors ComputeMinors(const Matrix4x4& a) {
    // Widens each element before it is multiplied, so the products themselves are formed in
    // double.
    auto e = [&](int row, int col) { return static_cast<double>(a(row, col)); };
    Minors n{};
    n.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    n.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    n.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    n.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    n.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    n.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    n.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    n.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    n.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    n.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    n.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    n.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return n;
}

// Pairs s[i] with c[5 - i], the minor over the two remaining columns; the signs are those of the
// Laplace expansion.
double Determinant(const Minors& n) {
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
           n.s[5] * n.c[0];
}

}  // namespace

float Matrix4x4::determinant() const {
    // A tiny determinant can round to 0 here while inverse(), which tests the double, still
    // succeeds: a uniform scale of 1e-16 gives about 1e-48, below float range.
    return static_cast<float>(Determinant(ComputeMinors(*this)));
}

Matrix4x4 Matrix4x4::inverse() const {
    Minors n = ComputeMinors(*this);
    double det = Determinant(n);
    // Only an exact zero or a non-finite determinant yields the zero matrix; a nearly singular
    // matrix is still inverted.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    double k = 1.0 / det;
    auto e = [&](int row, int col) { return static_cast<double>((*this)(row, col)); };
    const double* s = n.s;
    const double* c = n.c;
    double b[4][4];
    // Adjugate times 1 / det: b[row][col] is the signed cofactor of element (col, row), indices
    // swapped. Columns 0 and 1 use the c minors, columns 2 and 3 the s minors. For diag(2, 1, 1,
    // 1), det is 2 and b[0][0] = 1 * 1 * 0.5 = 0.5.
    b[0][0] = (e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]) * k;
    b[0][1] = (-e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]) * k;
    b[0][2] = (e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]) * k;
    b[0][3] = (-e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]) * k;
    b[1][0] = (-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]) * k;
    b[1][1] = (e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]) * k;
    b[1][2] = (-e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]) * k;
    b[1][3] = (e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]) * k;
    b[2][0] = (e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]) * k;
    b[2][1] = (-e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]) * k;
    b[2][2] = (e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]) * k;
    b[2][3] = (-e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]) * k;
    b[3][0] = (-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]) * k;
    b[3][1] = (e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]) * k;
    b[3][2] = (-e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]) * k;
    b[3][3] = (e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]) * k;
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = static_cast<float>(b[row][col]);
    return r;
}

std::string Matrix4x4::ToString() const {
    std::string out;
    char buf[96];
    for (int row = 0; row < 4; ++row) {
        // One line per row with tabs between columns; the last row ends in a newline too.
        std::snprintf(buf, sizeof buf, "%.5f\t%.5f\t%.5f\t%.5f\n", (*this)(row, 0), (*this)(row, 1),
                      (*this)(row, 2), (*this)(row, 3));
        out += buf;
    }
    return out;
}

}  // namespace sg
