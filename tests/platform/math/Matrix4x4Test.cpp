/*
 * Checks 4x4 matrices against the vector and quaternion operations they stand for, so a matrix
 * result is compared with the same transform worked out another way. Affine matrices are covered
 * for composition, inversion, transposition and storage order, and projections by where chosen
 * view points land in clip space. NearMatrix compares whole matrices element by element, and Near
 * compares the points they produce.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "MathTestUtil.h"
#include "platform/math/Matrix4x4.h"

namespace sg {
namespace {

using sgtest::Near;

// Keeps the type copyable as raw bytes; adding a custom copy constructor or destructor would stop
// the build here.
static_assert(std::is_trivially_copyable_v<Matrix4x4>);

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-4f) {
    // Stops at the first element out of tolerance in row order and prints both matrices whole.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a(r, c) - b(r, c)) > tol)
                return ::testing::AssertionFailure()
                       << "element (" << r << ", " << c << "): " << a(r, c) << " vs " << b(r, c)
                       << "\n"
                       << a.ToString() << "vs\n"
                       << b.ToString();
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Vector3 pos(1, 2, 3), scale(2, 3, 4);
    const Quaternion rot = Quaternion::Euler(30, -50, 10);
    Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p(0.5f, -1, 2);
    // Scaling comes first: p becomes (1, -3, 8), which is then rotated and moved by pos. Any other
    // order gives a different point, because the scale is not uniform.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(m.MultiplyPoint(p), m.MultiplyPoint3x4(p)));
    // Directions ignore the translation, so pos is missing from the expected value.
    EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vector3::Scale(scale, p)));
    EXPECT_TRUE(Near(m.GetPosition(), pos));
    EXPECT_TRUE(m.rotation() == rot);
    // Column-major storage: the translation sits in the last column.
    EXPECT_EQ(m.m[12], 1.0f);
    // Indexing is (row, column) while storage runs down columns, so this is m.m[13], the y of the
    // translation.
    EXPECT_EQ(m(1, 3), 2.0f);
    EXPECT_TRUE(NearMatrix(
        Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale), m));
}

TEST(Matrix4x4, InverseRoundTrips) {
    // The perspective matrix is there because its bottom row is not (0, 0, 0, 1), so an inverse
    // that handles only affine matrices would fail on it.
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, -50, 10), {2, 3, 4}),
        Matrix4x4::TRS({-100, 0, 250}, Quaternion::Euler(0, 180, 0), {0.5f, 0.5f, 0.5f}),
        Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000),
        Matrix4x4::identity(),
    };
    for (const Matrix4x4& m : cases) {
        Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(NearMatrix(inv * m, Matrix4x4::identity()));
        // Both orders are checked, since a matrix and its inverse must cancel from either side.
        EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::identity()));
    }
    Matrix4x4 m = cases[0];
    const Vector3 p(4, -5, 6);
    EXPECT_TRUE(Near(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p));
    // Rotation and translation leave the determinant alone, so it is the product of the scales: 2
    // * 3 * 4.
    EXPECT_NEAR(m.determinant(), 24.0f, 1e-3f);
}

TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    // Flattening y loses information, so no inverse exists. Callers get the zero matrix and can
    // test for that.
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_TRUE(flat.inverse() == Matrix4x4::zero());
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), Vector3::one);
    Matrix4x4 t = m.transpose();
    // Transposing only moves values, so exact equality is right here.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), m(c, r));
    EXPECT_TRUE(t.transpose() == m);
    // The bottom row of a TRS matrix is (0, 0, 0, 1); the conversion to Vector3 drops the w, which
    // is checked on the next line.
    EXPECT_TRUE(Near(Vector3(m.GetRow(3)), Vector3::zero));
    EXPECT_EQ(m.GetRow(3).w, 1.0f);
}

TEST(Matrix4x4, ProductComposesRightFirst) {
    Matrix4x4 a = Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(0, 90, 0), Vector3::one);
    Matrix4x4 b = Matrix4x4::TRS({5, 0, 0}, Quaternion::identity(), {2, 2, 2});
    const Vector3 p(1, 2, 3);
    // Working from the right, b takes (1, 2, 3) to (7, 4, 6) and a then takes that to (6, 5, -7).
    // The other order would give (11, 6, -2).
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
    // The w of 1 is what makes the translation column count.
    Vector4 h = a * Vector4(p.x, p.y, p.z, 1);
    EXPECT_TRUE(Near(Vector3(h), a.MultiplyPoint3x4(p)));
}

TEST(Matrix4x4, PerspectiveMapsTheViewFrustumToTheClipCube) {
    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 100;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the visible height at distance 1, about 0.577 for 60 degrees. At distance 10 the top
    // edge is therefore at 5.77 and, with an aspect of 2, the right edge at 11.55.
    const float halfH = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    struct Case {
        Vector3 view, ndc;
    };
    // NAN as the expected depth means that only a value strictly between the near and far planes
    // is required.
    const Case cases[] = {
        {{0, 0, 5}, {0, 0, NAN}},  // on the axis: centre of the screen
        {{0, 0, zNear}, {0, 0, -1}},
        {{0, 0, zFar}, {0, 0, 1}},
        {{0, halfH * 10, 10}, {0, 1, NAN}},           // top edge of the field of view
        {{halfH * aspect * 10, 0, 10}, {1, 0, NAN}},  // right edge (+X is right)
        {{-halfH * aspect * 4, -halfH * 4, 4}, {-1, -1, NAN}},
    };
    for (const Case& c : cases) {
        // MultiplyPoint divides by w, which is what brings points at different distances onto the
        // same screen edge.
        Vector3 n = p.MultiplyPoint(c.view);
        EXPECT_NEAR(n.x, c.ndc.x, 1e-4f) << c.view.ToString();
        EXPECT_NEAR(n.y, c.ndc.y, 1e-4f) << c.view.ToString();
        if (!std::isnan(c.ndc.z)) {
            EXPECT_NEAR(n.z, c.ndc.z, 1e-4f) << c.view.ToString();
        } else {
            EXPECT_TRUE(n.z > -1 && n.z < 1) << c.view.ToString();
        }
    }
    // Depth increases with distance.
    EXPECT_LT(p.MultiplyPoint({0, 0, 2}).z, p.MultiplyPoint({0, 0, 3}).z);
    // The box maps corner to corner: x from -2..2, y from -1..1 and depth from 0..10, each onto
    // -1..1.
    Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({2, -1, 10}), {1, -1, 1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 0}), {0, 0, -1}));
}

}  // namespace
}  // namespace sg
