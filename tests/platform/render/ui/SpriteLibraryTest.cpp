/*
 * Checks the sprite atlas by looking sprites up by name and reading their texels on the CPU, with
 * no drawing involved. The tests share one read-only library, so they depend on neither their
 * order nor each other. They cover the set of names, the pixels and placement of each sprite, and
 * the white area used for plain rectangles.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpriteTestSupport.h"

#include "platform/render/ui/SpriteLibrary.h"

namespace
{
const SpriteLibrary& Library() { return SharedSprites(); }
}

TEST(SpriteLibraryTest, EveryIconTheHudNeedsIsThere)
{
    const std::vector<std::string> needed = {
        "RoundedRect", "FocusFrame", "Circle", "Ring", "CrosshairDot", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
        "TurnClockwise", "TurnAnticlockwise", "Hand", "Coin", "Clock", "Calendar", "Cart", "Box", "Bag", "Bike", "Van", "Gear",
        "Check", "Cross", "ToggleOn", "ToggleOff", "ProductBottle", "ProductJar", "ProductCarton", "ProductCan",
        "ProductBox", "ProductTub", "ProductBag", "ProductFruit"};
    for (const auto& name : needed) EXPECT_NE(Library().Find(name), nullptr) << name;
    EXPECT_EQ(Library().Find("NoSuchSprite"), nullptr);
    // With the lookups above, the equal count ties the two lists together: a sprite added to the
    // library needs an entry here as well.
    EXPECT_EQ(Library().Names().size(), needed.size()) << "a sprite without a test entry";
}

TEST(SpriteLibraryTest, SpritesAreDistinctAntialiasedPicturesInTheirOwnCells)
{
    const auto& lib = Library();
    std::set<std::vector<uint8_t>> pictures;
    std::vector<const SpriteInfo*> all;
    // The pointers refer to entries of the shared library, and their identity is used below to
    // skip comparing a sprite with itself.
    for (const auto& name : lib.Names()) all.push_back(lib.Find(name));
    for (const SpriteInfo* s : all)
    {
        // Each texel falls into exactly one of these three counts: alpha 255, alpha 0, or anything
        // between.
        int opaque = 0, clear = 0, edge = 0;
        std::vector<uint8_t> picture;
        for (int y = 0; y < s->pixels.y; ++y)
            for (int x = 0; x < s->pixels.x; ++x)
            {
                glm::u8vec4 t = lib.Texel(s->origin.x + x, s->origin.y + y);
                opaque += t.a == 255;
                clear += t.a == 0;
                edge += t.a > 0 && t.a < 255;
                // Premultiplied: no channel above alpha.
                EXPECT_LE(std::max({t.r, t.g, t.b}), t.a) << s->name;
                picture.insert(picture.end(), {t.r, t.g, t.b, t.a});
            }
        // At least about a twentieth of the cell must be fully opaque; a 100 by 100 cell needs
        // more than 500 such texels.
        EXPECT_GT(opaque, s->pixels.x * s->pixels.y / 20) << s->name << " has almost no ink";
        EXPECT_GT(clear, 0) << s->name << " fills its whole cell";
        // Curves and slants are antialiased (edges on texel lines may stay sharp).
        EXPECT_GT(edge, 0) << s->name << " has no antialiased edge";
        // The insert reports false when an identical run of texels is already in the set, which
        // exposes a sprite painted twice under different names.
        EXPECT_TRUE(pictures.insert(picture).second) << s->name << " looks like another sprite";

        // The atlas coordinates are the cell, half a texel in.
        glm::vec2 a = (glm::vec2(s->origin) + 0.5f) / static_cast<float>(SpriteLibrary::atlasSize);
        // The half texel keeps filtered sampling from reaching into a neighbouring cell. A cell at
        // x = 100 that is 64 wide runs from 100.5 to 163.5, divided by the atlas size.
        EXPECT_FLOAT_EQ(s->region.uvTopLeft.x, a.x);
        EXPECT_FLOAT_EQ(s->region.uvTopLeft.y, a.y);
        EXPECT_FLOAT_EQ(s->region.uvBottomRight.x,
                        (static_cast<float>(s->origin.x + s->pixels.x) - 0.5f) / SpriteLibrary::atlasSize);
        // Cells do not overlap.
        for (const SpriteInfo* o : all)
        {
            if (o == s) continue;
            // Two cells are apart if one ends at or before the other's start on either axis, so
            // touching edges are allowed: a cell from 0 to 64 and one starting at 64 pass.
            bool apart = s->origin.x + s->pixels.x <= o->origin.x || o->origin.x + o->pixels.x <= s->origin.x ||
                         s->origin.y + s->pixels.y <= o->origin.y || o->origin.y + o->pixels.y <= s->origin.y;
            EXPECT_TRUE(apart) << s->name << " overlaps " << o->name;
        }
    }
    // Only the panel shape and the focus frame around panels are nine-sliced.
    for (const SpriteInfo* s : all) EXPECT_EQ(s->sliced(), s->name == "RoundedRect" || s->name == "FocusFrame") << s->name;
}

TEST(SpriteLibraryTest, PlainRectanglesSampleSolidWhite)
{
    const auto& lib = Library();
    const AtlasRegion& w = lib.White();
    // Both corners and the middle of the region are tried, since a plain rectangle may sample
    // anywhere between them.
    for (glm::vec2 uv : {w.uvTopLeft, w.uvBottomRight, (w.uvTopLeft + w.uvBottomRight) * 0.5f})
    {
        // The four texels around any sample point are white and opaque.
        glm::ivec2 t = glm::ivec2(glm::floor(uv * static_cast<float>(SpriteLibrary::atlasSize) - 0.5f));
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) EXPECT_EQ(lib.Texel(t.x + dx, t.y + dy), glm::u8vec4(255));
    }
    // Tinted icons are white where solid; the toggle images carry their own colour.
    const SpriteInfo* check = lib.Find("Check");
    const SpriteInfo* on = lib.Find("ToggleOn");
    // These offsets are tied to the painted shape and the cell size, so they must move if the
    // drawing changes.
    glm::u8vec4 checkCentre = lib.Texel(check->origin.x + 50, check->origin.y + 98);  // on the stroke's corner
    EXPECT_EQ(checkCentre, glm::u8vec4(255));
    glm::u8vec4 onTrack = lib.Texel(on->origin.x + 20, on->origin.y + 64);
    EXPECT_EQ(onTrack.a, 255);
    // The byte channels are promoted to int before the addition, so r + 60 cannot wrap around.
    EXPECT_GT(onTrack.g, onTrack.r + 60) << "the on toggle is green";
}
