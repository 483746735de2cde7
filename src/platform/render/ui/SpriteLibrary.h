#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ui/UIGeometry.h"

/// A generated sprite's place in the sprite atlas.
struct SpriteInfo
{
    std::string name;
    AtlasRegion region;
    glm::ivec2 origin{0};    ///< top-left texel of the sprite in the atlas
    glm::ivec2 pixels{0};    ///< texel size of the sprite
    glm::vec4 border{0.0f};  ///< nine-slice border in texels (left, bottom, right, top); zero = drawn stretched
    /// True when drawn as nine slices.
    bool sliced() const { return border != glm::vec4(0.0f); }
};

/// Every generated icon and sprite, painted in code at start-up into one
/// RGBA atlas (premultiplied alpha, row 0 at the top). Names:
/// shapes "RoundedRect" (nine-sliced), "Circle", "Ring", "CrosshairDot";
/// "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "TurnClockwise",
/// "TurnAnticlockwise"; "Hand", "Coin", "Clock", "Calendar", "Cart", "Box", "Bag",
/// "Bike", "Van", "Gear", "Check", "Cross", "ToggleOn", "ToggleOff"; and the
/// product kinds "ProductBottle", "ProductJar", "ProductCarton",
/// "ProductCan", "ProductBox", "ProductTub", "ProductBag", "ProductFruit".
/// Icons are white with grey details, so an Image's colour tints them.
class SpriteLibrary
{
public:
    static constexpr int atlasSize = 1024;
    static constexpr int cellPixels = 128;  ///< texels per sprite side
    static constexpr int cellPadding = 2;

    /// Paints every design into the atlas (a few tens of milliseconds).
    SpriteLibrary();

    /// The sprite of that name, or nullptr.
    const SpriteInfo* Find(const std::string& name) const;
    /// A region of opaque white texels for plain rectangles.
    const AtlasRegion& White() const { return white; }
    /// All sprite names, in atlas order.
    std::vector<std::string> Names() const;

    /// Premultiplied RGBA8 texels, atlasSize x atlasSize, row 0 at the top.
    const std::vector<uint8_t>& pixels() const { return atlas; }
    /// The RGBA (0..255) texel at an atlas position, for checks and tests.
    glm::u8vec4 Texel(int x, int y) const;

private:
    std::vector<SpriteInfo> sprites;
    std::unordered_map<std::string, size_t> byName;
    std::vector<uint8_t> atlas;
    AtlasRegion white;
};
