#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/ProceduralTexture.h"

/// How a surface looks: a colour, or a generated texture mixing that colour
/// with an accent colour; an emission added on top; whether the light affects it.
/// Share one material among many renderers: identical mesh + material pairs
/// are drawn together in one instanced call. After changing the texture
/// fields, call `MarkChanged()` so the GPU copy is rebuilt.
class Material : public std::enable_shared_from_this<Material>
{
public:
    explicit Material(std::string materialName = "Material", const glm::vec4& baseColor = glm::vec4(1.0f));

    std::string name;
    glm::vec4 color{1.0f};            ///< base colour, linear 0..1, alpha used for blending
    glm::vec3 emission{0.0f};         ///< added light (0..1 per channel), not shaded
    bool unlit = false;               ///< ignore lights: colour × texture + emission
    bool doubleSided = false;         ///< draw back faces too (quads seen from both sides)
    TexturePattern pattern = TexturePattern::None;
    glm::vec4 patternColor{0.0f, 0.0f, 0.0f, 1.0f};  ///< the pattern's accent colour, mixed with `color`
    int patternCells = 4;             ///< repeats across one texture
    float textureScale = 1.0f;        ///< texture repeats per mesh uv unit
    uint32_t patternSeed = 1;
    /// When set, the texture is this function's image instead of a pattern
    /// (labels, signs); it is called when the texture is first needed.
    std::function<TextureImage()> imageSource;

    /// A process-wide number identifying this material (batching keys on it).
    uint64_t id() const { return materialId; }
    /// Incremented by MarkChanged; the back end re-uploads the texture when it moves.
    uint32_t version() const { return changeCount; }
    void MarkChanged() { ++changeCount; }
    bool hasTexture() const { return pattern != TexturePattern::None || imageSource != nullptr; }
    bool isTransparent() const { return color.a < 0.999f; }
    /// The generated texture: the image source's, else the pattern of `color` and `patternColor`, 64 × 64.
    TextureImage MakeTexture() const;

    /// A plain lit material of one colour.
    static std::shared_ptr<Material> Color(const glm::vec4& c, const std::string& name = "Color");
    /// A lit material with a generated pattern mixing `c` and `accent`.
    static std::shared_ptr<Material> Patterned(const glm::vec4& c, TexturePattern p, const glm::vec4& accent,
                                               int cells = 4, const std::string& name = "Patterned");

private:
    uint64_t materialId;
    uint32_t changeCount = 0;
};

using MaterialRef = std::shared_ptr<Material>;
