/*
 * Paints the designs one by one on a fresh canvas and copies them into a grid of padded cells in
 * one atlas, recording where each landed. All of this happens in the constructor; afterwards the
 * lookups just read the stored list, name index and texels.
 */
#include "platform/render/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/render/ui/SpriteDesigns.h"

namespace
{
constexpr float designSize = 64.0f;

// Rounds to nearest, so 0.5 becomes 128; clamping first keeps the cast in range.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}

SpriteLibrary::SpriteLibrary() : atlas(static_cast<size_t>(atlasSize) * atlasSize * 4, 0)
{
    const int stride = cellPixels + cellPadding * 2;
    // 1024 / 132 gives 7 whole cells per row, so 49 in all.
    const int perRow = atlasSize / stride;
    auto designs = SpriteDesigns::All();
    // One extra cell at the end holds the white block for plain rectangles.
    if (static_cast<int>(designs.size()) + 1 > perRow * perRow) throw std::logic_error("sprite atlas too small");

    auto write = [&](int x, int y, glm::vec4 c) {
        size_t i = (static_cast<size_t>(y) * atlasSize + static_cast<size_t>(x)) * 4;
        // Canvas pixels have straight alpha; multiplying here turns the canvas's transparent white
        // into all zeros.
        atlas[i + 0] = ToByte(c.r * c.a);
        atlas[i + 1] = ToByte(c.g * c.a);
        atlas[i + 2] = ToByte(c.b * c.a);
        atlas[i + 3] = ToByte(c.a);
    };
    auto regionOf = [](glm::ivec2 origin, glm::ivec2 size) {
        // Half a texel in, so bilinear sampling never reaches a neighbour.
        glm::vec2 a = (glm::vec2(origin) + 0.5f) / static_cast<float>(atlasSize);
        glm::vec2 b = (glm::vec2(origin + size) - 0.5f) / static_cast<float>(atlasSize);
        return AtlasRegion{a, b};
    };

    for (size_t i = 0; i < designs.size(); ++i)
    {
        const SpriteDesign& d = designs[i];
        // The padding stays transparent around the sprite. Design 8 goes to column 1, row 1, with
        // its origin at (134, 134).
        glm::ivec2 origin{static_cast<int>(i) % perRow * stride + cellPadding, static_cast<int>(i) / perRow * stride + cellPadding};
        SpriteCanvas canvas(cellPixels, designSize);
        d.paint(canvas);
        const auto& px = canvas.pixels();
        for (int y = 0; y < cellPixels; ++y)
            for (int x = 0; x < cellPixels; ++x)
                write(origin.x + x, origin.y + y, px[static_cast<size_t>(y) * cellPixels + static_cast<size_t>(x)]);

        SpriteInfo info;
        info.name = d.name;
        info.origin = origin;
        info.pixels = {cellPixels, cellPixels};
        info.region = regionOf(origin, info.pixels);
        // Design units become texels: 16 * 128 / 64 = 32.
        info.border = d.border * (static_cast<float>(cellPixels) / designSize);
        if (byName.count(info.name)) throw std::logic_error("duplicate sprite name " + info.name);
        // Stores an index, which stays right when the vector grows, and must run before the push
        // and move below.
        byName.emplace(info.name, sprites.size());
        sprites.push_back(std::move(info));
    }

    size_t w = designs.size();
    glm::ivec2 origin{static_cast<int>(w) % perRow * stride, static_cast<int>(w) / perRow * stride};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) write(origin.x + x, origin.y + y, glm::vec4(1.0f));
    // Uses the middle 4 x 4 of the 8 x 8 block, so filtering meets white on all sides.
    white = regionOf(origin + glm::ivec2(2), glm::ivec2(4));
}

const SpriteInfo* SpriteLibrary::Find(const std::string& name) const
{
    // The constructor alone fills sprites, so the returned pointer is not disturbed by later
    // lookups.
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &sprites[it->second];
}

std::vector<std::string> SpriteLibrary::Names() const
{
    std::vector<std::string> out;
    for (auto& s : sprites) out.push_back(s.name);
    return out;
}

glm::u8vec4 SpriteLibrary::Texel(int x, int y) const
{
    // Both coordinates must lie in 0..atlasSize - 1.
    size_t i = (static_cast<size_t>(y) * atlasSize + static_cast<size_t>(x)) * 4;
    return {atlas[i], atlas[i + 1], atlas[i + 2], atlas[i + 3]};
}
