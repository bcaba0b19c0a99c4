// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include <climits>

#include "gtest/gtest.h"
#include "ui/gfx/geometry/insets.h"
#include "ui/gfx/geometry/point.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"

namespace gfx {
namespace {

// Negative sides become 0 both on construction and after Enlarge: -3 becomes 0, then 0 + 5 = 5 and
// 7 - 10 becomes 0. The area needs 64 bits, as INT_MAX squared does not fit in an int. Insets add
// opposite sides, so the width is 2 + 4 and the height 1 + 3.
TEST(GeometryTest, SizeClampsNegativeAndFormats) {
  Size size(-3, 7);
  EXPECT_EQ(0, size.width());
  EXPECT_TRUE(size.IsEmpty());
  size.Enlarge(5, -10);
  EXPECT_EQ("5x0", size.ToString());
  EXPECT_EQ(int64_t{INT_MAX} * INT_MAX, Size(INT_MAX, INT_MAX).GetArea());
  EXPECT_EQ("3,-4", Point(3, -4).ToString());
  EXPECT_EQ("1,2,3,4", Insets(1, 2, 3, 4).ToString());
  EXPECT_EQ(6, Insets(1, 2, 3, 4).width());
  EXPECT_EQ(4, Insets(1, 2, 3, 4).height());
}

// The left and top edges belong to the rectangle, the right and bottom ones do not. With x = 10
// and width 30, 39 is inside and 40 is outside.
TEST(GeometryTest, RectContainsIsHalfOpen) {
  const Rect r(10, 20, 30, 40);
  EXPECT_EQ("10,20 30x40", r.ToString());
  EXPECT_EQ(40, r.right());
  EXPECT_EQ(60, r.bottom());
  struct {
    int x, y;
    bool inside;
  } cases[] = {{10, 20, true},  {39, 59, true}, {40, 20, false},
               {10, 60, false}, {9, 30, false}, {25, 19, false}};
  for (const auto& c : cases)
    EXPECT_EQ(c.inside, r.Contains(c.x, c.y)) << c.x << "," << c.y;
  // An empty rectangle does not contain even its own origin.
  EXPECT_FALSE(Rect(5, 5, 0, 10).Contains(5, 5));
  EXPECT_TRUE(r.Contains(Rect(10, 20, 30, 40)));
  EXPECT_TRUE(r.Contains(Rect(15, 25, 5, 5)));
  // Starts inside, but 15 + 30 = 45 passes the right edge at 40.
  EXPECT_FALSE(r.Contains(Rect(15, 25, 30, 5)));
}

TEST(GeometryTest, RectIntersectAndUnion) {
  struct {
    Rect a, b;
    bool intersects;
    Rect intersection, united;
  } cases[] = {
      {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), true, Rect(5, 5, 5, 5),
       Rect(0, 0, 15, 15)},
      // Touching edges do not intersect.
      {Rect(0, 0, 10, 10), Rect(10, 0, 5, 5), false, Rect(),
       Rect(0, 0, 15, 10)},
      {Rect(0, 0, 10, 10), Rect(2, 2, 3, 3), true, Rect(2, 2, 3, 3),
       Rect(0, 0, 10, 10)},
      // Empty rectangles neither intersect nor extend a union.
      {Rect(0, 0, 10, 10), Rect(50, 50, 0, 0), false, Rect(),
       Rect(0, 0, 10, 10)},
      {Rect(), Rect(-5, -5, 2, 2), false, Rect(), Rect(-5, -5, 2, 2)},
  };
  // Intersects must agree in both orders. A miss must give exactly Rect(), not an empty rectangle
  // at some other position.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a.ToString() + " / " + c.b.ToString());
    EXPECT_EQ(c.intersects, c.a.Intersects(c.b));
    EXPECT_EQ(c.intersects, c.b.Intersects(c.a));
    EXPECT_EQ(c.intersection, IntersectRects(c.a, c.b));
    EXPECT_EQ(c.united, UnionRects(c.a, c.b));
  }
}

TEST(GeometryTest, RectOffsetInsetAndFit) {
  Rect r(10, 10, 100, 50);
  r.Offset(-20, 5);
  EXPECT_EQ(Rect(-10, 15, 100, 50), r);
  // The origin moves by left and top, to 0,20. The size loses both sides: 100 - 10 - 20 = 70 and
  // 50 - 5 - 15 = 30.
  r.InsetBy(Insets(5, 10, 15, 20));  // top, left, bottom, right
  EXPECT_EQ(Rect(0, 20, 70, 30), r);
  // Negative insets grow the rectangle on all sides, so each dimension gains 2.
  r.Inset(-1, -1);
  EXPECT_EQ(Rect(-1, 19, 72, 32), r);
  r.Inset(100, 100);  // Stops at an empty size rather than going negative.
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_EQ(0, r.width());

  // Moving is preferred to shrinking: the right edge at 2100 is past 1920, so x becomes 1920 - 300
  // = 1620, and y rises from -20 to 0.
  Rect window(1800, -20, 300, 200);
  window.AdjustToFit(Rect(0, 0, 1920, 1080));
  EXPECT_EQ(Rect(1620, 0, 300, 200), window);
  // Too wide to fit by moving, so the width is cut to 1920 and x becomes 0; y already fits and
  // stays.
  Rect big(100, 100, 4000, 50);
  big.AdjustToFit(Rect(0, 0, 1920, 1080));
  EXPECT_EQ(Rect(0, 100, 1920, 50), big);
}

// The right edge must stay within int. From INT_MAX - 10 there is room for 10, so the width of 100
// is cut to that.
TEST(GeometryTest, RectNeverOverflows) {
  Rect r(INT_MAX - 10, 0, 100, INT_MAX);
  EXPECT_EQ(10, r.width());
  EXPECT_EQ(INT_MAX, r.right());
  r.Offset(INT_MAX, 0);
  EXPECT_EQ(INT_MAX, r.x());
  EXPECT_EQ(INT_MAX, r.right());
  Rect u(INT_MIN, 0, 10, 10);
  // The true span is wider than an int can hold, so only the kept origin and a width that is not
  // negative are required.
  u.Union(Rect(INT_MAX - 10, 0, 10, 10));
  EXPECT_EQ(INT_MIN, u.x());
  EXPECT_GE(u.width(), 0);
}

}  // namespace
}  // namespace gfx
