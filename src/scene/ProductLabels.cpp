#include "scene/ProductLabels.h"

#include <algorithm>
#include <map>

#include "platform/render/MeshRenderer.h"
#include "platform/render/ui/TextImage.h"
#include "platform/scene/Scene.h"
#include "scene/Blocks.h"
#include "store/Product.h"

namespace
{
/// The label's texture: the name on a light card, a band of the body colour
/// along the top and the accent colour along the bottom.
TextureImage LabelImage(const std::string& name, const glm::vec4& body, const glm::vec4& accent)
{
    // Two lines when the name has a space: "Blueberry" over "Yogurt".
    std::vector<TextImageLine> lines;
    size_t cut = name.find(' ');
    glm::vec4 ink(0.12f, 0.14f, 0.18f, 1.0f);
    if (cut == std::string::npos) lines.push_back({name, 0.32f, ink, FontFace::Bold});
    else
    {
        lines.push_back({name.substr(0, cut), 0.26f, ink, FontFace::Bold});
        lines.push_back({name.substr(cut + 1), 0.22f, ink, FontFace::Regular});
    }
    TextureImage img = TextImage::Draw(128, 96, glm::vec4(0.97f, 0.96f, 0.92f, 1.0f), lines);
    auto band = [&](int y0, int y1, const glm::vec4& c) {
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width; ++x)
                for (int k = 0; k < 4; ++k)
                    img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4 +
                             static_cast<size_t>(k)] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f);
    };
    band(img.height - 12, img.height, body);  // rows run from v = 0 upwards: the top band
    band(0, 10, accent);
    return img;
}

MaterialRef LabelMaterial(const Product& p)
{
    static std::map<std::string, std::weak_ptr<Material>> cache;
    if (auto live = cache[p.objectName].lock()) return live;
    auto m = std::make_shared<Material>("ProductLabel: " + p.productName, glm::vec4(1.0f));
    std::string name = p.productName;
    glm::vec4 body = p.look.color, accent = p.look.accentColor;
    m->imageSource = [name, body, accent] { return LabelImage(name, body, accent); };
    cache[p.objectName] = m;
    return m;
}
}

namespace ProductLabels
{
void AddLabel(SceneObject& root, const Product& product)
{
    const glm::vec3 s = product.look.size;
    const float r = std::min(s.x, s.z) / 2;
    // Where the front face is and how much of it the label takes, by outline.
    float front = s.z / 2, width = s.x * 0.8f, height = s.y * 0.4f, centre = s.y * 0.45f;
    switch (product.look.shape)
    {
    case ProductShape::Bottle: front = r * 1.03f; width = r * 1.3f; height = s.y * 0.2f; centre = s.y * 0.36f; break;
    case ProductShape::Jar: front = r; width = r * 1.4f; height = s.y * 0.45f; centre = s.y * 0.42f; break;
    case ProductShape::Can: front = r; width = r * 1.4f; height = s.y * 0.55f; centre = s.y * 0.47f; break;
    case ProductShape::Tub: front = r * 0.9f; width = r * 1.3f; height = s.y * 0.55f; centre = s.y * 0.45f; break;
    case ProductShape::Carton: height = s.y * 0.3f; centre = s.y * 0.35f; width = s.x * 0.9f; break;
    case ProductShape::Bag: height = s.y * 0.3f; centre = s.y * 0.32f; break;
    case ProductShape::Tray: height = s.y * 0.3f; centre = s.y * 0.2f; break;
    case ProductShape::Box: break;
    }
    // Proportioned like its texture (4 : 3) where the face allows.
    width = std::min(width, height * 4.0f / 3.0f * 1.3f);
    Blocks::Box(root.scene(), &root, "Label", {0, centre, front + 0.003f}, {width, height, 0.004f},
                Blocks::Look{LabelMaterial(product), 0, "Untagged", false, false});
}
}
