#include "scene/ProductLabels.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/ui/TextImage.h"
#include "store/Product.h"

namespace
{
using ProductLabels::kHeight;
constexpr int kLabelWidth = 192;  // kLabelU × kWidth
// The label's rows, from its bottom: the accent band, the picture, the name, the body band.
constexpr int kAccentBand = 10;
constexpr int kPictureTop = 44;
constexpr int kNameTop = 114;
const glm::vec4 kPaper(0.97f, 0.96f, 0.92f, 1.0f);
constexpr int kEdge = 6;  // the body colour down the label's left and right edges
const glm::vec4 kInk(0.12f, 0.14f, 0.18f, 1.0f);
const glm::vec4 kLeaf(0.22f, 0.58f, 0.24f, 1.0f);

void Put(TextureImage& img, int x, int y, const glm::vec4& c)
{
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
    for (int k = 0; k < 4; ++k)
        img.rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
}

void Fill(TextureImage& img, int x0, int y0, int x1, int y1, const glm::vec4& c)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Put(img, x, y, c);
}

float Luma(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Which colour the picture shows at (x, y) of its strip (192 × 34 pixels, y up):
// 0 the card, 1 the first ink, 2 the second, 3 a leaf's green.
int PictureAt(LabelPicture picture, float x, float y)
{
    constexpr float w = kLabelWidth, h = kPictureTop - kAccentBand;
    auto inCircle = [](float px, float py, float cx, float cy, float r) {
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    };
    switch (picture)
    {
    case LabelPicture::Plain: return 0;
    case LabelPicture::Stripes:
        if (y < 6 || y > h - 6) return 0;
        return static_cast<int>(std::floor((x + y) / 10.0f)) % 2 == 0 ? 1 : 0;
    case LabelPicture::Dots:
        for (int i = 0; i < 7; ++i)
        {
            const float cx = 24.0f + 24.0f * static_cast<float>(i), cy = h / 2 + (i % 2 == 0 ? 3.0f : -3.0f);
            if (inCircle(x, y, cx, cy, 7.5f)) return i % 2 == 0 ? 1 : 2;
        }
        return 0;
    case LabelPicture::Wave:
    {
        const float a = h / 2 + 7.0f * std::sin(x / 13.0f), b = h / 2 - 6.0f * std::sin(x / 13.0f + 1.2f);
        if (std::abs(y - a) < 3.5f) return 1;
        if (std::abs(y - b) < 2.0f) return 2;
        return 0;
    }
    case LabelPicture::Fruit:
        for (int i = 0; i < 3; ++i)
        {
            const float cx = w / 2 + 30.0f * static_cast<float>(i - 1), cy = 13.0f;
            if (inCircle(x, y, cx, cy, 11.0f)) return 1;
            // A leaf leaning off the top of each fruit.
            const float lx = x - (cx + 6.0f), ly = y - (cy + 14.0f);
            const float u = 0.8f * lx + 0.6f * ly, v = -0.6f * lx + 0.8f * ly;
            if ((u * u) / 36.0f + (v * v) / 6.0f <= 1.0f) return 3;
        }
        return 0;
    case LabelPicture::Drop:
        for (int i = 0; i < 4; ++i)
        {
            const float cx = 42.0f + 36.0f * static_cast<float>(i), cy = 11.0f, r = 8.0f, tip = h - 3.0f;
            const bool in = inCircle(x, y, cx, cy, r) || (y > cy && y < tip && std::abs(x - cx) < r * (tip - y) / (tip - cy));
            if (in) return i % 2 == 0 ? 1 : 2;
        }
        return 0;
    case LabelPicture::Checks:
    {
        if (y < 5 || y >= h - 5) return 0;
        const int cx = static_cast<int>(x / 12.0f), cy = static_cast<int>((y - 5.0f) / 12.0f);
        return (cx + cy) % 2 == 0 ? 1 : 2;
    }
    }
    return 0;
}

TextureImage Draw(const std::string& name, const ProductLook& look)
{
    TextureImage img;
    img.width = ProductLabels::kWidth;
    img.height = kHeight;
    img.rgba.resize(static_cast<size_t>(img.width) * kHeight * 4);
    const glm::vec4 body = look.color, accent = look.accentColor;
    const glm::vec4 card = ProductLabels::CardColor(look);
    Fill(img, 0, 0, kLabelWidth, kHeight, card);
    Fill(img, 0, 0, kLabelWidth, kAccentBand, accent);
    Fill(img, 0, kNameTop, kLabelWidth, img.height, body);

    // The picture in the colour that stands out more on the card, the other colour second.
    const bool accentFirst = std::abs(Luma(accent) - Luma(card)) > std::abs(Luma(body) - Luma(card));
    glm::vec4 first = accentFirst ? accent : body, second = accentFirst ? body : accent;
    if (std::abs(Luma(second) - Luma(card)) < 0.12f) second = first * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f);
    if (std::abs(Luma(first) - Luma(card)) < 0.12f) first = kInk;
    const glm::vec4 inks[4] = {card, first, second, kLeaf};
    for (int y = kAccentBand; y < kPictureTop; ++y)
        for (int x = 0; x < kLabelWidth; ++x)
        {
            // Four samples a pixel, for smooth edges.
            glm::vec4 c(0.0f);
            for (int s = 0; s < 4; ++s)
                c += inks[PictureAt(look.picture, static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2),
                                    static_cast<float>(y - kAccentBand) + 0.25f + 0.5f * static_cast<float>(s / 2))];
            Put(img, x, y, c * 0.25f);
        }

    // The name, on two lines when it has a space: "Blueberry" over "Yogurt".
    std::vector<TextImageLine> lines;
    const size_t cut = name.find(' ');
    if (cut == std::string::npos) lines.push_back({name, 0.46f, kInk, FontFace::Bold});
    else
    {
        lines.push_back({name.substr(0, cut), 0.38f, kInk, FontFace::Bold});
        lines.push_back({name.substr(cut + 1), 0.31f, kInk, FontFace::Regular});
    }
    const TextureImage text = TextImage::Draw(kLabelWidth, kNameTop - kPictureTop, card, lines);
    for (int y = 0; y < text.height; ++y)
        for (int x = 0; x < text.width; ++x) Put(img, x, kPictureTop + y, text.Pixel(x, y));

    // Its edges in the body colour: what a round pack shows behind its label.
    Fill(img, 0, 0, kEdge, kHeight, body);
    Fill(img, kLabelWidth - kEdge, 0, kLabelWidth, kHeight, body);

    // The two swatches beside the label.
    Fill(img, kLabelWidth, kHeight / 2, img.width, kHeight, body);
    Fill(img, kLabelWidth, 0, img.width, kHeight / 2, accent);
    return img;
}
}

namespace ProductLabels
{
glm::vec2 LabelUv(const glm::vec2& at)
{
    const glm::vec2 t = glm::clamp(at, 0.0f, 1.0f);
    return {(0.5f + t.x * (kLabelWidth - 1.0f)) / kWidth, (0.5f + t.y * (kHeight - 1.0f)) / kHeight};
}

glm::vec4 CardColor(const ProductLook& look) { return glm::mix(kPaper, look.color, 0.3f); }

glm::vec2 BodyUv() { return {(kLabelWidth + kWidth) * 0.5f / kWidth, 0.75f}; }

glm::vec2 AccentUv() { return {(kLabelWidth + kWidth) * 0.5f / kWidth, 0.25f}; }

TextureImage PackImage(const Product& product) { return Draw(product.productName, product.look); }

MaterialRef PackMaterial(const Product& product)
{
    static std::map<std::string, std::weak_ptr<Material>> cache;
    if (auto live = cache[product.objectName].lock()) return live;
    auto m = std::make_shared<Material>("Pack: " + product.productName, glm::vec4(1.0f));
    // Drawn from copies: the record may be gone by the time the texture is first needed.
    m->imageSource = [name = product.productName, look = product.look] { return Draw(name, look); };
    cache[product.objectName] = m;
    return m;
}
}
