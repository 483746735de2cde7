#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

/// A square RGBA drawing surface for one generated sprite. Shapes are given
/// as signed-distance fields over a design space of `designSize` units
/// (x right, y down, origin at the top-left), whatever the pixel size, and
/// are drawn with one pixel of antialiasing.
class SpriteCanvas
{
public:
    /// A signed distance (design units, negative inside) at a design-space point.
    using Field = std::function<float(glm::vec2)>;

    explicit SpriteCanvas(int pixels, float designSize = 64.0f);

    /// Paints `color` (straight alpha) over the canvas where the field is inside.
    void Fill(const Field& field, glm::vec4 color);
    /// Makes the canvas transparent where the field is inside.
    void Cut(const Field& field);

    /// Side length in pixels.
    int size() const { return pixelSize; }
    /// Straight-alpha RGBA pixels, row 0 at the top.
    const std::vector<glm::vec4>& pixels() const { return texels; }

private:
    template <class Fn>
    void Each(const Field& field, Fn fn);

    int pixelSize;
    float unitsPerPixel;
    std::vector<glm::vec4> texels;
};
