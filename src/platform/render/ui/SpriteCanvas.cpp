/*
 * Samples a distance field at pixel centres, turns it into coverage and blends or erases with it.
 * Fill and Cut share that walk through Each and act at once, so their call order decides what
 * stays visible.
 */
#include "platform/render/ui/SpriteCanvas.h"

#include <algorithm>

SpriteCanvas::SpriteCanvas(int pixels, float designSize)
    : pixelSize(pixels),
      unitsPerPixel(designSize / static_cast<float>(pixels)),
      // Transparent white, so filtering at shape edges does not darken them.
      texels(static_cast<size_t>(pixels) * static_cast<size_t>(pixels), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f))
{
}

template <class Fn>
void SpriteCanvas::Each(const Field& field, Fn fn)
{
    for (int y = 0; y < pixelSize; ++y)
        for (int x = 0; x < pixelSize; ++x)
        {
            glm::vec2 p{(static_cast<float>(x) + 0.5f) * unitsPerPixel, (static_cast<float>(y) + 0.5f) * unitsPerPixel};
            float dPixels = field(p) / unitsPerPixel;
            // An edge through the pixel centre gives 0.5; a quarter pixel outside gives 0.25, half
            // a pixel or more gives 0.
            float coverage = std::clamp(0.5f - dPixels, 0.0f, 1.0f);
            if (coverage > 0.0f) fn(texels[static_cast<size_t>(y) * static_cast<size_t>(pixelSize) + static_cast<size_t>(x)], coverage);
        }
}

void SpriteCanvas::Fill(const Field& field, glm::vec4 color)
{
    Each(field, [&](glm::vec4& dst, float coverage) {
        float a = color.a * coverage;
        float outA = a + dst.a * (1.0f - a);
        // Nothing painted on nothing would divide by zero below.
        if (outA <= 0.0f) return;
        glm::vec3 rgb = (glm::vec3(color) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
        dst = glm::vec4(rgb, outA);
    });
}

void SpriteCanvas::Cut(const Field& field)
{
    // Colour is kept; half coverage halves the alpha.
    Each(field, [&](glm::vec4& dst, float coverage) { dst.a *= 1.0f - coverage; });
}
