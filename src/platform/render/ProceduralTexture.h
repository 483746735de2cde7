#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

/// Patterns a material can generate in code instead of loading an image.
enum class TexturePattern
{
    None,
    Stripes,   ///< vertical bands, `cells` pairs across
    Checker,   ///< `cells` × `cells` squares
    Tiles,     ///< `cells` × `cells` tiles with grout lines in the second colour
    Wood,      ///< wavy grain rings along v
    Noise,     ///< smooth value noise between the two colours
};

/// An RGBA8 image made from a pattern, rows from v = 0 upwards.
struct TextureImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< width × height × 4 bytes
    /// Colour of pixel (x, y) as 0..1 floats.
    glm::vec4 Pixel(int x, int y) const;
};

/// Generates pattern images. The pattern mixes `a` (base) and `b` (accent);
/// the same arguments always give the same image.
class ProceduralTexture
{
public:
    /// A `size` × `size` image of the pattern with `cells` repeats across it.
    static TextureImage Generate(TexturePattern pattern, const glm::vec4& a, const glm::vec4& b, int size = 64,
                                 int cells = 4, uint32_t seed = 1);
};
