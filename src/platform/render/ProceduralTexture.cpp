/*
 * Computes every pixel from its position alone: the position becomes cell coordinates, the pattern
 * turns those into a blend weight t, and t mixes the two colours into bytes. The noise comes from
 * an integer hash of lattice points and the seed, with no stored state, which is why equal
 * arguments repeat the same image.
 */
#include "platform/render/ProceduralTexture.h"

#include <algorithm>
#include <cmath>

namespace
{
// Mixes the coordinates and seed in unsigned arithmetic, where overflow wraps by definition, then
// maps the low 16 bits to 0..1 with both ends included.
float Hash(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

/// Value noise on a lattice of `period` cells, wrapping so the image tiles.
float ValueNoise(float x, float y, int period, uint32_t seed)
{
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // The remainder of a negative number is negative in C++, so the period is added before the
    // second remainder: -1 with period 4 gives -1, then 3.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    // Smoothstep flattens the blend at both ends of a cell, which hides creases along the lattice
    // lines.
    auto s = [](float t) { return t * t * (3.0f - 2.0f * t); };
    float v00 = Hash(wrap(x0), wrap(y0), seed), v10 = Hash(wrap(x0 + 1), wrap(y0), seed);
    float v01 = Hash(wrap(x0), wrap(y0 + 1), seed), v11 = Hash(wrap(x0 + 1), wrap(y0 + 1), seed);
    float top = v00 + (v10 - v00) * s(fx), bottom = v01 + (v11 - v01) * s(fx);
    return top + (bottom - top) * s(fy);
}
}

glm::vec4 TextureImage::Pixel(int x, int y) const
{
    // The coordinates are not checked, so x and y must lie inside the image.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

TextureImage ProceduralTexture::Generate(TexturePattern pattern, const glm::vec4& a, const glm::vec4& b, int size,
                                         int cells, uint32_t seed)
{
    TextureImage img;
    // Sizes and cell counts below 1 become 1, which keeps the divisions by n and the noise period
    // away from zero.
    img.width = img.height = std::max(size, 1);
    cells = std::max(cells, 1);
    img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    const float n = static_cast<float>(img.width);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            // Cell coordinates of the pixel centre.
            float u = (static_cast<float>(x) + 0.5f) / n * static_cast<float>(cells);
            float v = (static_cast<float>(y) + 0.5f) / n * static_cast<float>(cells);
            float t = 0.0f;  // 0 → a, 1 → b
            switch (pattern)
            {
            case TexturePattern::None: t = 0.0f; break;
            // Doubling u gives two bands per cell. With 64 pixels and 4 cells, x = 8 gives u =
            // 0.53, doubled 1.06, floor 1, so the second colour.
            case TexturePattern::Stripes: t = (static_cast<int>(std::floor(u * 2.0f)) % 2) ? 1.0f : 0.0f; break;
            case TexturePattern::Checker:
                t = ((static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) % 2) ? 1.0f : 0.0f;
                break;
            case TexturePattern::Tiles:
            {
                // In cell units one pixel is cells / n wide: 4 cells over 64 pixels give 0.0625,
                // which just beats the 0.06 minimum.
                float fu = u - std::floor(u), fv = v - std::floor(v);
                // At least one pixel wide, or small tiles would lose their grout.
                float grout = std::max(0.06f, static_cast<float>(cells) / n);
                t = (fu < grout || fv < grout) ? 1.0f : 0.0f;
                break;
            }
            case TexturePattern::Wood:
            {
                float wobble = ValueNoise(u * 2.0f, v * 0.5f, cells * 2, seed) * 1.5f;
                float ring = u * 2.0f + wobble;
                float f = ring - std::floor(ring);
                // The sixth power narrows the sine hump to a thin grain line at the middle of each
                // ring, and 0.8 caps the accent. At f = 0.25 the result is 0.125 × 0.8 = 0.1.
                t = std::pow(std::fabs(std::sin(f * 3.14159265f)), 6.0f) * 0.8f;
                break;
            }
            case TexturePattern::Noise:
                // The finer layer doubles both coordinates and period, so it wraps at the same
                // image edge as the coarse one. The weights add up to 1, keeping t within 0..1.
                t = 0.65f * ValueNoise(u, v, cells, seed) + 0.35f * ValueNoise(u * 2.0f, v * 2.0f, cells * 2, seed + 7);
                break;
            }
            // Clamping comes before the byte conversion, because colours outside 0..1 would not
            // fit in 8 bits.
            glm::vec4 c = glm::clamp(a + (b - a) * t, 0.0f, 1.0f);
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
            for (int k = 0; k < 4; ++k) img.rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
        }
    return img;
}
