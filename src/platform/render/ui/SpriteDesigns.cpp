/*
 * Builds the list of named paint functions from which the sprite atlas is made. Designs collects
 * them without drawing; a design is painted when its function is called with a canvas, and its
 * shapes then go down in call order, later ones covering earlier ones. Small helpers supply
 * polygons, arcs, arrows and wheels, while the signed-distance functions supply the rest. Parts of
 * one colour are mostly joined into one field, and details follow in a darker grey.
 */
#include "platform/render/ui/SpriteDesigns.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/render/ui/SignedDistance.h"

// Design space: 64 x 64 units, x right, y down, centre (32, 32).
namespace
{
using SD = SignedDistance;
using V = glm::vec2;
using Pts = std::vector<glm::vec2>;

const glm::vec4 white{1.0f};
const glm::vec4 shade{0.72f, 0.72f, 0.72f, 1.0f};  // details that read darker once tinted
const glm::vec4 dark{0.45f, 0.45f, 0.45f, 1.0f};

// The points are moved into the closure, so the returned field owns them and can outlive the call;
// the span that Polygon receives refers to that stored copy.
SpriteCanvas::Field Poly(Pts pts)
{
    return [pts = std::move(pts)](V p) { return SD::Polygon(p, pts); };
}

// The part of a ring between two angles (radians, clockwise from straight up).
float Arc(V p, V c, float r, float halfWidth, float from, float to)
{
    // Both limits are expected in 0..2 pi, the range a is brought into below. When from is greater
    // than to, the arc passes through straight up: 4.71 to 1.57 covers the upper half, from left
    // over the top to right.
    float ring = SD::Ring(p, c, r, halfWidth);
    V d = p - c;
    // Swapping the usual arguments puts zero at the top: an offset of (1, 0) gives a quarter turn,
    // (0, 1) gives pi, and (-1, 0) gives minus a quarter turn, which the next line lifts to three
    // quarters.
    float a = std::atan2(d.x, -d.y);  // clockwise from up, y down
    if (a < 0.0f) a += glm::two_pi<float>();
    bool inside = from <= to ? (a >= from && a <= to) : (a >= from || a <= to);
    if (inside) return ring;
    // Outside the angular range: distance to the nearer end cap.
    auto end = [&](float ang) { return c + V(std::sin(ang), -std::cos(ang)) * r; };
    // Measuring to a point at the middle of the line's end and taking off halfWidth gives round
    // caps, which reach slightly past the two angles.
    return std::min(glm::length(p - end(from)), glm::length(p - end(to))) - halfWidth;
}

void Arrow(SpriteCanvas& c, float angle)
{
    // An arrow pointing up, turned clockwise by `angle`.
    float s = std::sin(angle), co = std::cos(angle);
    // With y down this matrix turns clockwise on screen. For a quarter turn the tip (32, 6) has
    // offset (0, -26), which becomes (26, 0), so the tip lands at (58, 32).
    auto rot = [&](V p) {
        V d = p - V(32, 32);
        return V(32, 32) + V(d.x * co - d.y * s, d.x * s + d.y * co);
    };
    c.Fill(Poly({rot({32, 6}), rot({56, 32}), rot({41, 32}), rot({41, 58}), rot({23, 58}), rot({23, 32}), rot({8, 32})}),
           white);
}

void TurnArrow(SpriteCanvas& c, bool clockwise)
{
    // Most of a circle, open at the upper right, ending at the top in an
    // arrow head that points along the turn; anticlockwise is the mirror image.
    auto mirror = [clockwise](V p) { return clockwise ? p : V(64.0f - p.x, p.y); };
    // The arc stops at 6.2, just short of a full turn, near (30, 14), where the head's flat back
    // begins. Here the sample point is mirrored, while the head below has its corners mirrored;
    // both give the same picture because the mirror is its own inverse.
    c.Fill([mirror](V p) { return Arc(mirror(p), {32, 34}, 20, 4.5f, 1.0f, 6.2f); }, white);
    c.Fill(Poly({mirror({30, 3}), mirror({45, 14}), mirror({30, 25})}), white);
}

// Paints a dark tyre with a white hub on top, so it must come after the body it overlaps. A radius
// of 7 gives a hub of 3.15.
void Wheel(SpriteCanvas& c, V at, float r)
{
    c.Fill([=](V p) { return SD::Circle(p, at, r); }, dark);
    c.Fill([=](V p) { return SD::Circle(p, at, r * 0.45f); }, white);
}

std::vector<SpriteDesign> Designs()
{
    // The position in this list decides the sprite's atlas cell, and names must be unique because
    // the library throws on a repeat. RoundedRect spans 0.5 to 63.5 with corners ending 14.5 units
    // in, so its border of 16 keeps the curves out of the stretched slices.
    std::vector<SpriteDesign> d;
    // Shapes for panels, buttons and the on-screen controls.
    d.push_back({"RoundedRect", [](SpriteCanvas& c) { c.Fill([](V p) { return SD::Box(p, {32, 32}, {31.5f, 31.5f}, 14); }, white); },
                 glm::vec4(16.0f)});
    // The keyboard and controller focus: a rounded frame, sliced like the panels it surrounds.
    d.push_back({"FocusFrame", [](SpriteCanvas& c) {
                     // Taking the absolute distance turns the filled box into an outline 5 units
                     // wide. The box edge lies at 3, so the line covers 0.5 to 5.5 and its outer
                     // edge matches that of RoundedRect.
                     c.Fill([](V p) { return std::abs(SD::Box(p, {32, 32}, {29.0f, 29.0f}, 14)) - 2.5f; }, white);
                 },
                 glm::vec4(16.0f)});
    // The radius stops half a unit short of the canvas edge, which leaves room for the antialiased
    // rim.
    d.push_back({"Circle", [](SpriteCanvas& c) { c.Fill([](V p) { return SD::Circle(p, {32, 32}, 31.5f); }, white); }});
    // The line runs from radius 25.5 to 31.5, giving the same outer edge as Circle.
    d.push_back({"Ring", [](SpriteCanvas& c) { c.Fill([](V p) { return SD::Ring(p, {32, 32}, 28.5f, 3.0f); }, white); }});
    d.push_back({"CrosshairDot", [](SpriteCanvas& c) {
                     // The translucent black disc goes first; the white one leaves 4 units of it
                     // showing as a rim, which keeps the dot visible on bright scenes.
                     c.Fill([](V p) { return SD::Circle(p, {32, 32}, 14); }, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f));
                     c.Fill([](V p) { return SD::Circle(p, {32, 32}, 10); }, white);
                 }});
    d.push_back({"ArrowUp", [](SpriteCanvas& c) { Arrow(c, 0.0f); }});
    d.push_back({"ArrowRight", [](SpriteCanvas& c) { Arrow(c, glm::half_pi<float>()); }});
    d.push_back({"ArrowDown", [](SpriteCanvas& c) { Arrow(c, glm::pi<float>()); }});
    // A negative angle turns anticlockwise, taking the tip to (6, 32).
    d.push_back({"ArrowLeft", [](SpriteCanvas& c) { Arrow(c, -glm::half_pi<float>()); }});
    d.push_back({"TurnClockwise", [](SpriteCanvas& c) { TurnArrow(c, true); }});
    d.push_back({"TurnAnticlockwise", [](SpriteCanvas& c) { TurnArrow(c, false); }});
    d.push_back({"Hand", [](SpriteCanvas& c) {
                     c.Fill([](V p) {
                         // Palm, fingers and thumb are united into one field before painting.
                         // Separate fills would blend their soft edges twice: two half-covered
                         // layers give 0.75 alpha, where the union gives 0.5. The fingers start
                         // below the palm's top edge at y 28, so no gap opens.
                         float palm = SD::Box(p, {32, 42}, {15, 14}, 7);
                         float f = SD::Union(SD::Segment(p, {21, 36}, {21, 14}, 4.2f), SD::Segment(p, {29, 34}, {29, 8}, 4.2f));
                         f = SD::Union(f, SD::Segment(p, {37, 34}, {37, 9}, 4.2f));
                         f = SD::Union(f, SD::Segment(p, {44, 36}, {44, 16}, 4.0f));
                         float thumb = SD::Segment(p, {20, 46}, {9, 32}, 4.5f);
                         return SD::Union(SD::Union(palm, f), thumb);
                     }, white);
                 }});
    d.push_back({"Coin", [](SpriteCanvas& c) {
                     c.Fill([](V p) { return SD::Circle(p, {32, 32}, 31); }, white);
                     c.Fill([](V p) { return SD::Ring(p, {32, 32}, 26, 1.5f); }, shade);
                     // The dollar sign: two bowls of an S and a bar through them.
                     c.Fill([](V p) {
                         // The upper bowl runs from its bottom over the left and top to the upper
                         // right; the lower one from its top over the right and bottom to the
                         // lower left. They meet at (32, 32.5), since 25 + 7.5 equals 40 - 7.5.
                         float upper = Arc(p, {32, 25}, 7.5f, 2.5f, glm::pi<float>(), 1.2f);
                         float lower = Arc(p, {32, 40}, 7.5f, 2.5f, 0.0f, glm::pi<float>() + 1.2f);
                         return SD::Union(SD::Union(upper, lower), SD::Segment(p, {32, 13}, {32, 52}, 1.8f));
                     }, dark);
                 }});
    d.push_back({"Clock", [](SpriteCanvas& c) {
                     c.Fill([](V p) { return SD::Circle(p, {32, 32}, 30); }, white);
                     c.Fill([](V p) { return SD::Ring(p, {32, 32}, 26.5f, 2.0f); }, shade);
                     c.Fill([](V p) {
                         // The long hand points straight up and the shorter one a little before
                         // four.
                         return SD::Union(SD::Segment(p, {32, 32}, {32, 13}, 2.6f), SD::Segment(p, {32, 32}, {45, 38}, 2.6f));
                     }, dark);
                 }});
    d.push_back({"Calendar", [](SpriteCanvas& c) {
                     c.Fill([](V p) { return SD::Box(p, {32, 36}, {25, 23}, 5); }, white);
                     // p.y - 25 is negative above that height, so the intersection keeps the
                     // page's top strip, y 13 to 25, with the same rounded corners.
                     c.Fill([](V p) { return SD::Intersect(SD::Box(p, {32, 36}, {25, 23}, 5), p.y - 25.0f); }, shade);
                     c.Fill([](V p) { return SD::Union(SD::Segment(p, {21, 8}, {21, 18}, 3), SD::Segment(p, {43, 8}, {43, 18}, 3)); }, dark);
                     for (int row = 0; row < 2; ++row)
                         for (int col = 0; col < 3; ++col)
                         {
                             // Day squares are centred at x 20, 32 and 44 and at y 36 and 47,
                             // below the header strip.
                             V at{20.0f + 12.0f * static_cast<float>(col), 36.0f + 11.0f * static_cast<float>(row)};
                             c.Fill([at](V p) { return SD::Box(p, at, {3.5f, 3.5f}, 1); }, dark);
                         }
                 }});
    d.push_back({"Cart", [](SpriteCanvas& c) {
                     c.Fill([](V p) {
                         float handle = SD::Union(SD::Segment(p, {4, 12}, {13, 12}, 2.5f), SD::Segment(p, {13, 12}, {20, 42}, 2.5f));
                         float base = SD::Segment(p, {20, 42}, {50, 42}, 2.5f);
                         // The Pts temporary lives until Polygon returns, which is as long as the
                         // span needs it.
                         float basket = SD::Polygon(p, Pts{{15, 18}, {58, 18}, {52, 36}, {19, 36}});
                         return SD::Union(SD::Union(handle, base), basket);
                     }, white);
                     // The wheels start at y 46.5 and the base ends at 44.5, leaving a 2-unit gap.
                     c.Fill([](V p) { return SD::Circle(p, {24, 52}, 5.5f); }, white);
                     c.Fill([](V p) { return SD::Circle(p, {46, 52}, 5.5f); }, white);
                 }});
    d.push_back({"Box", [](SpriteCanvas& c) {
                     c.Fill(Poly({{8, 22}, {56, 22}, {56, 56}, {8, 56}}), white);
                     c.Fill(Poly({{8, 22}, {16, 10}, {48, 10}, {56, 22}}), shade);
                     // The tape starts at y 22, the seam between lid and front, and must follow
                     // both fills to stay visible.
                     c.Fill([](V p) { return SD::Box(p, {32, 30}, {5, 8}); }, dark);
                 }});
    d.push_back({"Bag", [](SpriteCanvas& c) {
                     // This is the upper half of a ring; it ends near (22, 22) and (42, 22), where
                     // the two straight pieces carry the handle down into the body at y 24.
                     c.Fill([](V p) { return Arc(p, {32, 22}, 10, 2.8f, 4.71f, 1.57f); }, white);
                     c.Fill([](V p) { return SD::Segment(p, {22, 22}, {22, 26}, 2.8f); }, white);
                     c.Fill([](V p) { return SD::Segment(p, {42, 22}, {42, 26}, 2.8f); }, white);
                     c.Fill(Poly({{12, 24}, {52, 24}, {56, 58}, {8, 58}}), white);
                     // The holes must come after the body, or its fill would close them again.
                     // Being cut rather than painted, they show whatever lies behind the sprite.
                     c.Cut([](V p) { return SD::Circle(p, {22, 32}, 2.2f); });
                     c.Cut([](V p) { return SD::Circle(p, {42, 32}, 2.2f); });
                 }});
    d.push_back({"Bike", [](SpriteCanvas& c) {
                     c.Fill([](V p) { return SD::Union(SD::Ring(p, {15, 42}, 11, 2.5f), SD::Ring(p, {49, 42}, 11, 2.5f)); }, white);
                     c.Fill([](V p) {
                         float f = SD::Union(SD::Segment(p, {15, 42}, {27, 24}, 2.3f), SD::Segment(p, {27, 24}, {45, 24}, 2.3f));
                         f = SD::Union(f, SD::Segment(p, {45, 24}, {32, 42}, 2.3f));
                         f = SD::Union(f, SD::Segment(p, {32, 42}, {15, 42}, 2.3f));
                         // The fork passes about (44.5, 24), so it joins the frame's front corner
                         // at (45, 24) on its way up to the handlebar.
                         f = SD::Union(f, SD::Segment(p, {49, 42}, {42, 14}, 2.3f));
                         f = SD::Union(f, SD::Segment(p, {38, 14}, {47, 14}, 2.3f));
                         f = SD::Union(f, SD::Segment(p, {25, 18}, {29, 26}, 2.0f));
                         return SD::Union(f, SD::Segment(p, {20, 17}, {30, 17}, 2.6f));
                     }, white);
                 }});
    d.push_back({"Van", [](SpriteCanvas& c) {
                     c.Fill([](V p) {
                         // The body reaches x 48 and the cab starts at 46; the overlap hides the
                         // body's rounded corners at the join.
                         float body = SD::Box(p, {26, 33}, {22, 15}, 3);
                         float cab = SD::Polygon(p, Pts{{46, 24}, {54, 24}, {61, 36}, {61, 48}, {46, 48}});
                         return SD::Union(body, cab);
                     }, white);
                     c.Fill(Poly({{48, 27}, {53, 27}, {58, 36}, {48, 36}}), dark);
                     Wheel(c, {16, 49}, 7);
                     Wheel(c, {49, 49}, 7);
                 }});
    d.push_back({"Gear", [](SpriteCanvas& c) {
                     c.Fill([](V p) {
                         float g = SD::Circle(p, {32, 32}, 20);
                         for (int i = 0; i < 8; ++i)
                         {
                             float a = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
                             V dir{std::sin(a), -std::cos(a)};
                             V q = p - V(32, 32);
                             // Rather than turning the tooth, the sample is expressed in the
                             // tooth's own axes: sideways first, outward second. For i = 0, the
                             // point (32, 9) becomes (0, 23), the tooth's centre. Teeth span 17 to
                             // 29 outward, so they sink 3 units into the disc.
                             V local{glm::dot(q, V(dir.y * -1.0f, dir.x)), glm::dot(q, dir)};
                             g = SD::Union(g, SD::Box(local, {0, 23}, {5, 6}, 1.5f));
                         }
                         return SD::Subtract(g, SD::Circle(p, {32, 32}, 8));
                     }, white);
                 }});
    d.push_back({"Check", [](SpriteCanvas& c) {
                     c.Fill([](V p) { return SD::Union(SD::Segment(p, {10, 34}, {25, 49}, 5), SD::Segment(p, {25, 49}, {54, 16}, 5)); }, white);
                 }});
    d.push_back({"Cross", [](SpriteCanvas& c) {
                     c.Fill([](V p) { return SD::Union(SD::Segment(p, {13, 13}, {51, 51}, 5), SD::Segment(p, {51, 13}, {13, 51}, 5)); }, white);
                 }});
    d.push_back({"ToggleOn", [](SpriteCanvas& c) {
                     // A corner radius equal to the half height makes a pill from x 2 to 62. Its
                     // right end is centred at 46, where the knob sits with a 3.5-unit margin;
                     // ToggleOff uses the left end at 18.
                     c.Fill([](V p) { return SD::Box(p, {32, 32}, {30, 16}, 16); }, glm::vec4(0.30f, 0.76f, 0.38f, 1.0f));
                     c.Fill([](V p) { return SD::Circle(p, {46, 32}, 12.5f); }, white);
                 }});
    d.push_back({"ToggleOff", [](SpriteCanvas& c) {
                     c.Fill([](V p) { return SD::Box(p, {32, 32}, {30, 16}, 16); }, glm::vec4(0.62f, 0.64f, 0.67f, 1.0f));
                     c.Fill([](V p) { return SD::Circle(p, {18, 32}, 12.5f); }, white);
                 }});

    // One icon per product kind.
    d.push_back({"ProductBottle", [](SpriteCanvas& c) {
                     c.Fill([](V p) {
                         float body = SD::Box(p, {32, 42}, {12, 18}, 5);
                         // The shoulder's base overlaps the body's top by 4 units, and the neck
                         // box reaches down to y 20, past the shoulder's top at 18, so the outline
                         // has no breaks.
                         float shoulder = SD::Polygon(p, Pts{{20, 28}, {27, 18}, {37, 18}, {44, 28}});
                         return SD::Union(SD::Union(body, shoulder), SD::Box(p, {32, 12}, {5, 8}, 1));
                     }, white);
                     c.Fill([](V p) { return SD::Box(p, {32, 6}, {6, 3}, 1); }, dark);
                     c.Fill([](V p) { return SD::Box(p, {32, 42}, {12, 6}); }, shade);
                 }});
    d.push_back({"ProductJar", [](SpriteCanvas& c) {
                     c.Fill([](V p) { return SD::Box(p, {32, 38}, {18, 21}, 7); }, white);
                     c.Fill([](V p) { return SD::Box(p, {32, 12}, {16, 6}, 2); }, dark);
                     // The label has the body's half width of 18 and lies below its rounded
                     // corners, so it ends flush with the sides.
                     c.Fill([](V p) { return SD::Box(p, {32, 40}, {18, 8}); }, shade);
                 }});
    d.push_back({"ProductCarton", [](SpriteCanvas& c) {
                     c.Fill(Poly({{16, 24}, {48, 24}, {48, 60}, {16, 60}}), white);
                     c.Fill(Poly({{16, 24}, {24, 10}, {40, 10}, {48, 24}}), shade);
                     c.Fill([](V p) { return SD::Box(p, {32, 7}, {8, 3}); }, shade);
                     c.Fill([](V p) { return SD::Circle(p, {32, 42}, 7); }, shade);
                 }});
    d.push_back({"ProductCan", [](SpriteCanvas& c) {
                     c.Fill([](V p) { return SD::Box(p, {32, 33}, {16, 25}, 5); }, white);
                     // The two square-cornered rims are as wide as the body and cover its rounded
                     // ends.
                     c.Fill([](V p) { return SD::Box(p, {32, 10}, {16, 2}); }, shade);
                     c.Fill([](V p) { return SD::Box(p, {32, 56}, {16, 2}); }, shade);
                     c.Fill([](V p) { return SD::Box(p, {32, 33}, {16, 9}); }, shade);
                 }});
    d.push_back({"ProductBox", [](SpriteCanvas& c) {
                     c.Fill([](V p) { return SD::Box(p, {32, 33}, {18, 27}, 2.5f); }, white);
                     c.Fill(Poly({{14, 18}, {50, 18}, {50, 30}, {14, 30}}), shade);
                     c.Fill([](V p) { return SD::Circle(p, {32, 44}, 7); }, shade);
                 }});
    d.push_back({"ProductTub", [](SpriteCanvas& c) {
                     c.Fill(Poly({{8, 26}, {56, 26}, {50, 56}, {14, 56}}), white);
                     c.Fill([](V p) { return SD::Box(p, {32, 22}, {26, 5}, 2); }, dark);
                     // The label's sides move in 2 units over 10, the same slope as the tub's 6
                     // over 30, which keeps an even margin of 1.4 at both sides.
                     c.Fill(Poly({{11, 34}, {53, 34}, {51, 44}, {13, 44}}), shade);
                 }});
    d.push_back({"ProductBag", [](SpriteCanvas& c) {
                     c.Fill([](V p) {
                         float body = SD::Polygon(p, Pts{{14, 12}, {50, 12}, {54, 32}, {50, 54}, {14, 54}, {10, 32}});
                         // The crimps touch the body exactly at y 12 and 54. With two pixels per
                         // unit, the nearest pixel centres lie half a pixel inside either shape
                         // and get full coverage, so no seam shows.
                         float crimpTop = SD::Box(p, {32, 9}, {18, 3});
                         float crimpBottom = SD::Box(p, {32, 57}, {18, 3});
                         return SD::Union(body, SD::Union(crimpTop, crimpBottom));
                     }, white);
                     c.Fill([](V p) { return SD::Circle(p, {32, 33}, 9); }, shade);
                 }});
    d.push_back({"ProductFruit", [](SpriteCanvas& c) {
                     c.Fill([](V p) { return SD::Union(SD::Circle(p, {24, 38}, 17), SD::Circle(p, {40, 38}, 17)); }, white);
                     // The stem's rounded foot reaches y 24.2 and covers the notch at y 23 where
                     // the two circles meet.
                     c.Fill([](V p) { return SD::Segment(p, {32, 22}, {35, 10}, 2.2f); }, dark);
                     c.Fill([](V p) { return SD::Box(p, {42, 13}, {6, 3}, 3); }, shade);
                 }});
    return d;
}
}

std::vector<SpriteDesign> SpriteDesigns::All() { return Designs(); }
