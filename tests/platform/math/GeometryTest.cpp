/*
 * Checks the ray, rectangle and box types on small hand-computed shapes. The rules at the edges
 * differ: a Rect leaves out its far edges, while a Bounds counts its surface as inside.
 */
#include <gtest/gtest.h>

#include "MathTestUtil.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

namespace sg {
namespace {

using sgtest::Near;

TEST(Ray, DirectionIsNormalised) {
    Ray ray({1, 0, 0}, {0, 0, 5});
    EXPECT_TRUE(Near(ray.direction(), Vector3::forward));
    // With unit direction the parameter is a distance, so z is 2.5; the raw direction would give
    // 12.5.
    EXPECT_TRUE(Near(ray.GetPoint(2.5f), {1, 0, 2.5f}));
    ray.SetDirection({0, -3, 0});
    EXPECT_TRUE(Near(ray.direction(), Vector3::down));
    EXPECT_TRUE(Near(Ray().direction(), Vector3::forward));
}

TEST(Rect, EdgesAndHalfOpenContains) {
    Rect r(2, 1, 10, 5);
    EXPECT_EQ(r.xMin(), 2.0f);
    EXPECT_EQ(r.yMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 12.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_EQ(r.center(), Vector2(7, 3.5f));
    struct Case {
        Vector2 p;
        bool inside;
    };
    // The lower edges belong to the rectangle and the upper ones, x = 12 and y = 6, do not, so a
    // point on an edge shared by two adjoining rectangles is in just one.
    const Case cases[] = {
        {{2, 1}, true},  {{7, 3}, true},     {{11.9f, 5.9f}, true}, {{12, 3}, false},
        {{7, 6}, false}, {{1.9f, 3}, false}, {{7, 0.9f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.ToString();
    // Negative sizes make this span 6 to 10 on both axes; it contains points only when the flag
    // allows inversion.
    Rect inverted(10, 10, -4, -4);
    EXPECT_FALSE(inverted.Contains({8, 8}));
    EXPECT_TRUE(inverted.Contains({8, 8}, true));
    EXPECT_TRUE(r.Overlaps(Rect(11, 5, 3, 3)));
    EXPECT_FALSE(r.Overlaps(Rect(12, 1, 3, 3)));  // touching only
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(Bounds, ContainsEncapsulatesAndIntersects) {
    // Takes the centre and the full size; extents are half of it.
    Bounds b({0, 1, 0}, {2, 4, 6});
    EXPECT_TRUE(Near(b.extents, {1, 2, 3}));
    EXPECT_TRUE(Near(b.min(), {-1, -1, -3}));
    EXPECT_TRUE(Near(b.max(), {1, 3, 3}));
    EXPECT_TRUE(b.Contains({1, 3, 3}));  // on the corner
    EXPECT_TRUE(b.Contains({0, 0, 0}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));

    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_TRUE(Near(b.min(), {-1, -1, -3}));
    EXPECT_TRUE(Near(b.max(), {5, 3, 3}));
    b.Encapsulate(Bounds({0, -10, 0}, {1, 1, 1}));
    // The added box reaches down to -10 - 0.5 = -10.5; the other axes already cover it.
    EXPECT_TRUE(Near(b.min(), {-1, -10.5f, -3}));

    Bounds unit(Vector3::zero, Vector3::one);
    EXPECT_TRUE(unit.Intersects(Bounds({1, 0, 0}, Vector3::one)));  // touching faces
    EXPECT_TRUE(unit.Intersects(Bounds({0.2f, 0.2f, 0.2f}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(unit.Intersects(Bounds({1.01f, 0, 0}, Vector3::one)));
    EXPECT_FALSE(unit.Intersects(Bounds({0, 0, -2}, Vector3::one)));
    // Each coordinate is clamped on its own to -0.5..0.5, so 0.2 stays.
    EXPECT_TRUE(Near(unit.ClosestPoint({3, 0.2f, -4}), {0.5f, 0.2f, -0.5f}));
    // The gap is 2.5 - 0.5 = 2, squared 4.
    EXPECT_FLOAT_EQ(unit.SqrDistance({2.5f, 0, 0}), 4);
}

}  // namespace
}  // namespace sg
