/*
 * Creates materials with a unique id and produces their texture on request, from the image source
 * if set, else from the pattern fields.
 */
#include "platform/render/Material.h"

#include <atomic>

namespace
{
// Atomic, so materials constructed on different threads still get distinct ids.
std::atomic<uint64_t> nextMaterialId{1};
}

Material::Material(std::string materialName, const glm::vec4& baseColor)
    : name(std::move(materialName)), color(baseColor), materialId(nextMaterialId++)
{
}

std::shared_ptr<Material> Material::Color(const glm::vec4& c, const std::string& name)
{
    return std::make_shared<Material>(name, c);
}

std::shared_ptr<Material> Material::Patterned(const glm::vec4& c, TexturePattern p, const glm::vec4& accent, int cells,
                                              const std::string& name)
{
    auto m = std::make_shared<Material>(name, c);
    m->pattern = p;
    m->patternColor = accent;
    m->patternCells = cells;
    return m;
}

TextureImage Material::MakeTexture() const
{
    if (imageSource) return imageSource();
    // The base colour goes in opaque: the alpha of `color` is left out of the texture, while
    // `patternColor` keeps its own.
    glm::vec4 base(glm::vec3(color), 1.0f);
    return ProceduralTexture::Generate(pattern, base, patternColor, 64, patternCells, patternSeed);
}
