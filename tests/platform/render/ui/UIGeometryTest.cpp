/*
 * Checks the triangles UIGeometry appends to a UIDrawList by what they cover, not by how the shape
 * was cut. The helpers read the vertices as consecutive triples, one triangle each, and accept
 * either winding. The first test samples points inside and outside partial fills, the second
 * compares total areas, and the third looks for the slice lines of a nine-slice. Point sampling
 * catches a fill on the wrong side, while the area sum also exposes overlaps that sampling would
 * miss.
 */
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "platform/render/ui/UIGeometry.h"

namespace
{
// Off-origin and half-size on both axes, with u from 0.25 to 0.75 and v from 0.5 to 1.0, so a
// mapping that ignored the offset or the scale would miss the expected coordinates.
const AtlasRegion region{{0.25f, 0.5f}, {0.75f, 1.0f}};
const glm::vec4 white{1.0f};

// Twice the signed area of triangle abc: positive when counter-clockwise with y up, zero when the
// points are collinear. For (0,0), (1,0), (0,1) it gives 1.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Sums absolute areas, so mixed windings cannot cancel and overlapping triangles count twice. The
// i + 2 < size form also keeps an empty list from wrapping the unsigned subtraction that size - 2
// would need.
float Area(const UIDrawList& list)
{
    float area = 0.0f;
    const auto& v = list.vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) area += std::abs(Cross(v[i].position, v[i + 1].position, v[i + 2].position)) * 0.5f;
    return area;
}

// A point is inside a triangle when it lies on the same side of all three edges. Zeros belong to
// neither sign, so points exactly on an edge count as covered.
bool Covered(const UIDrawList& list, glm::vec2 p)
{
    const auto& v = list.vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3)
    {
        float d1 = Cross(v[i].position, v[i + 1].position, p);
        float d2 = Cross(v[i + 1].position, v[i + 2].position, p);
        float d3 = Cross(v[i + 2].position, v[i].position, p);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

// Angle of p about c, clockwise from straight up (y up), in [0, 2pi).
float ClockAngle(glm::vec2 c, glm::vec2 p)
{
    // The arguments are x then y, swapped from the usual order, which measures from +y towards +x.
    // A point to the right gives pi/2; one to the left gives -pi/2, wrapped to 3pi/2.
    float a = std::atan2(p.x - c.x, p.y - c.y);
    return a < 0.0f ? a + glm::two_pi<float>() : a;
}
}

TEST(UIGeometryTest, FillMethodsCoverTheRightPart)
{
    struct Case
    {
        FillMethod method;
        float amount;
        UIBox rect;
    };
    const UIBox square{{100, 100}, {300, 300}};
    const UIBox wide{{10, 40}, {410, 140}};
    std::vector<Case> cases;
    // 3 methods, 7 amounts and 2 rects make 42 cases. The 4:1 rect matters for the radial fill,
    // where equal angles do not sweep equal areas.
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360})
        for (float a : {0.1f, 0.25f, 0.4f, 0.5f, 0.625f, 0.75f, 0.9f})
            for (const UIBox& r : {square, wide}) cases.push_back({m, a, r});

    for (const auto& c : cases)
    {
        UIDrawList list;
        UIGeometry::AddFilled(list, c.rect, region, c.method, c.amount, white);
        glm::vec2 size = c.rect.Size();
        // The filled region, sampled on a grid away from its edges.
        int checked = 0;
        // Starting at 1 and stopping at 39 keeps samples off the rect's border, leaving 39 x 39 =
        // 1521 points.
        for (int j = 1; j < 40; ++j)
            for (int i = 1; i < 40; ++i)
            {
                glm::vec2 f{static_cast<float>(i) / 40.0f, static_cast<float>(j) / 40.0f};
                glm::vec2 p = c.rect.min + f * size;
                bool expected = false;
                float margin = 0.0f;
                switch (c.method)
                {
                case FillMethod::Horizontal:
                    expected = f.x < c.amount;
                    margin = std::abs(f.x - c.amount);
                    break;
                case FillMethod::Vertical:
                    expected = f.y < c.amount;
                    margin = std::abs(f.y - c.amount);
                    break;
                default:
                {
                    // The angle is taken from real positions, not from f, so the cut stays a true
                    // angle when the rect is not square.
                    float a = ClockAngle(c.rect.Center(), p) / glm::two_pi<float>();
                    expected = a < c.amount;
                    // A radial fill has two edges: the moving cut and the seam at twelve o'clock,
                    // where a jumps from 1 to 0. The centre sample has a = 0, so it falls to the
                    // seam's margin.
                    margin = std::min(std::abs(a - c.amount), std::min(a, 1.0f - a));
                    break;
                }
                }
                // Rounding may put a point this near the cut on either side, so it proves nothing.
                if (margin < 0.01f) continue;
                ++checked;
                EXPECT_EQ(Covered(list, p), expected)
                    << "method " << static_cast<int>(c.method) << " amount " << c.amount << " at " << f.x << "," << f.y;
            }
        // Keeps the margin from quietly emptying the test. At amount 0.25 the column i = 10 sits
        // on the horizontal cut, leaving 1521 - 39 = 1482 samples.
        EXPECT_GT(checked, 1000);
        // Every vertex stays in the rect and its atlas coordinate follows its position.
        for (const UIVertex& v : list.vertices())
        {
            EXPECT_GE(v.position.x, c.rect.min.x - 1e-3f);
            EXPECT_LE(v.position.x, c.rect.max.x + 1e-3f);
            EXPECT_GE(v.position.y, c.rect.min.y - 1e-3f);
            EXPECT_LE(v.position.y, c.rect.max.y + 1e-3f);
            glm::vec2 f = (v.position - c.rect.min) / size;
            EXPECT_NEAR(v.uv.x, 0.25f + 0.5f * f.x, 1e-4f);
            EXPECT_NEAR(v.uv.y, 0.5f + 0.5f * (1.0f - f.y), 1e-4f);  // v grows downwards
        }
    }
}

TEST(UIGeometryTest, FilledAreaIsTheAmountOfTheRect)
{
    // Horizontal and vertical cuts: exactly amount x area. A radial cut of a
    // square from twelve o'clock: each eighth of the turn covers one of the
    // eight triangles between the centre, the edge midpoints and the corners.
    const UIBox square{{0, 0}, {80, 80}};
    const UIBox wide{{0, 0}, {300, 60}};
    struct Case
    {
        FillMethod method;
        UIBox rect;
        float amount;
        float fraction;
    };
    // None ignores its amount, 1.5 acts as full and -0.5 as empty. The wide rect gets only quarter
    // turns in the radial rows: an eighth there would cover 30 x 30 / 2 = 450 of 18000, a fraction
    // of 0.025.
    const std::vector<Case> cases = {
        {FillMethod::Horizontal, wide, 0.3f, 0.3f}, {FillMethod::Vertical, wide, 0.7f, 0.7f},
        {FillMethod::Radial360, square, 0.125f, 0.125f}, {FillMethod::Radial360, square, 0.375f, 0.375f},
        {FillMethod::Radial360, square, 0.875f, 0.875f},
        // Quarter turns of any rect are its quadrants.
        {FillMethod::Radial360, wide, 0.25f, 0.25f}, {FillMethod::Radial360, wide, 0.5f, 0.5f},
        {FillMethod::Radial360, wide, 0.75f, 0.75f},
        {FillMethod::None, wide, 0.2f, 1.0f}, {FillMethod::Horizontal, wide, 1.0f, 1.0f},
        {FillMethod::Radial360, square, 1.5f, 1.0f}, {FillMethod::Radial360, square, 0.0f, 0.0f},
        {FillMethod::Vertical, wide, -0.5f, 0.0f},
    };
    for (const auto& c : cases)
    {
        UIDrawList list;
        UIGeometry::AddFilled(list, c.rect, region, c.method, c.amount, white);
        float area = c.rect.Size().x * c.rect.Size().y;
        EXPECT_NEAR(Area(list), c.fraction * area, area * 1e-4f) << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST(UIGeometryTest, NineSliceKeepsCornersAndShrinksThemWhenTight)
{
    const AtlasRegion r{{0.0f, 0.0f}, {1.0f, 1.0f}};
    struct Case
    {
        UIBox rect;
        float scale;
        float corner;  // expected screen size of each border
    };
    // A 128-texel region with 32-texel borders, at half a pixel per texel: 16 px corners.
    const std::vector<Case> cases = {
        {{{0, 0}, {200, 100}}, 0.5f, 16.0f},
        {{{0, 0}, {200, 100}}, 1.0f, 32.0f},
        {{{0, 0}, {40, 20}}, 1.0f, 10.0f},  // too small: the height sets one factor for all four
    };
    // In the last row two 32 px borders need 64 px of a 20 px height, a factor of 0.3125, while
    // the width would allow 0.625. The smaller one wins, giving 10 px.
    for (const auto& c : cases)
    {
        UIDrawList list;
        UIGeometry::AddSliced(list, c.rect, r, {128, 128}, glm::vec4(32.0f), c.scale, white);
        std::vector<float> xs, ys;
        for (const UIVertex& v : list.vertices())
        {
            xs.push_back(v.position.x);
            ys.push_back(v.position.y);
            // Inner edges sample the region at its border texels.
            if (std::abs(v.position.x - (c.rect.min.x + c.corner)) < 1e-3f)
            {
                // 32 / 128 = 0.25 holds even for the shrunken corners, so a tight border is
                // squeezed rather than cropped.
                EXPECT_NEAR(v.uv.x, 0.25f, 1e-5f);
            }
        }
        auto has = [](const std::vector<float>& vals, float want) {
            for (float v : vals)
                if (std::abs(v - want) < 1e-3f) return true;
            return false;
        };
        EXPECT_TRUE(has(xs, c.rect.min.x + c.corner));
        EXPECT_TRUE(has(xs, c.rect.max.x - c.corner));
        // In the 20 px high case this line and the one below it both lie at y = 10, because the
        // middle row has no height left.
        EXPECT_TRUE(has(ys, c.rect.min.y + c.corner));
        EXPECT_TRUE(has(ys, c.rect.max.y - c.corner));
        float area = c.rect.Size().x * c.rect.Size().y;
        // The pieces must tile the rect: a gap would lower the sum and an overlap would raise it.
        EXPECT_NEAR(Area(list), area, 1e-2f);
    }
}
