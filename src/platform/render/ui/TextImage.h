#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ProceduralTexture.h"
#include "platform/render/ui/FontAtlas.h"

/// One line of text to draw into an image.
struct TextImageLine
{
    std::string text;               ///< UTF-8
    float height = 0.3f;            ///< glyph size as a share of the image height
    glm::vec4 color{0, 0, 0, 1};
    FontFace face = FontFace::Bold;
};

/// Draws lines of text into RGBA images for textures (signs, labels, tags):
/// the lines are stacked and centred; a line too wide for the image is made
/// smaller until it fits inside the margins.
class TextImage
{
public:
    /// A `width` × `height` image of `background` with the lines on it,
    /// rows from v = 0 upwards (as textures are). Without a font, the background only.
    static TextureImage Draw(int width, int height, const glm::vec4& background,
                             const std::vector<TextImageLine>& lines);
};
