/*
 * Walks the canvases of a scene and emits quads for their images and texts into one draw list.
 * Build passes each object to AddObject, which finds the group alpha and the button that governs
 * it and hands tinted colours to AddImage and AddText. AddImage chooses between sliced and filled
 * geometry; AddText lays the text out through the font atlas and also records what it drew. The
 * draw list and those records start empty on each attempt, while the set of reported missing
 * sprites lasts as long as the builder.
 */
#include "platform/render/ui/UIDrawBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

bool DrawnText::Overflows() const
{
    glm::vec2 size = rect.Size();
    for (const TextLine& l : block.lines)
        if (l.width > size.x + 0.5f) return true;
    return static_cast<float>(block.lines.size()) * block.lineHeight > size.y + 0.5f;
}

UIDrawBuilder::UIDrawBuilder(FontAtlas& fontAtlas, const SpriteLibrary& spriteLibrary)
    : font(fontAtlas), sprites(spriteLibrary)
{
}

int UIDrawBuilder::DrawnFontSize(float fontSize, float screenScale)
{
    // Zero means "do not draw" and must be returned before the clamp, which would raise it to the
    // minimum. A size of 20 at scale 0.5 rounds to 10 and is drawn at 12.
    if (screenScale <= 0.0f || fontSize <= 0.0f) return 0;
    int px = static_cast<int>(std::lround(fontSize * screenScale));
    return std::clamp(px, minTextPixels, FontAtlas::maxPixelSize);
}

glm::vec4 UIDrawBuilder::ButtonLook(glm::vec4 color, bool pressed, bool interactable)
{
    if (!interactable)
    {
        // The weights add up to 1, so greys keep their brightness. Pure red has grey 0.299 and
        // becomes about (0.51, 0.21, 0.21).
        float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        glm::vec3 rgb = glm::mix(glm::vec3(color), glm::vec3(grey), disabledGreyMix);
        return {rgb, color.a * disabledAlpha};
    }
    if (pressed) return {glm::vec3(color) * pressedShade, color.a};
    return color;
}

void UIDrawBuilder::Build(const Scene& scene, glm::vec2 screen, UIDrawList& out)
{
    Canvas::SetScreenSize(screen);
    // A full glyph atlas is cleared while glyphs are added; when that happens
    // the quads built before it point at stale places, so build once more.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        uint64_t generation = font.isLoaded() ? font.generation() : 0;
        out.Clear();
        drawnTexts.clear();
        for (Canvas* canvas : Canvas::RootCanvases(scene))
            for (SceneObject* obj : canvas->ObjectsInDrawOrder()) AddObject(*obj, out);
        // An unchanged generation means the atlas coordinates in the list still hold. Without a
        // font there are no glyph quads that could go stale.
        if (!font.isLoaded() || font.generation() == generation) return;
    }
}

void UIDrawBuilder::AddObject(const SceneObject& obj, UIDrawList& out)
{
    const Image* image = obj.GetComponent<Image>();
    const Text* text = obj.GetComponent<Text>();
    if (!(image && image->enabled()) && !(text && text->enabled())) return;

    float alpha = std::clamp(CanvasGroup::AlphaOf(obj), 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    const Button* button = obj.GetComponentInParent<Button>();
    // Disabled buttons are passed over, so the nearest enabled one above governs the look. The
    // search resumes at the parent, or it would find the same button again.
    while (button && !button->enabled())
    {
        const Transform* up = button->transform().parent();
        button = up ? up->gameObject().GetComponentInParent<Button>() : nullptr;
    }
    auto look = [&](glm::vec4 c) {
        if (button) c = ButtonLook(c, button->pressed, button->IsInteractable());
        c.a *= alpha;
        return c;
    };
    if (image && image->enabled()) AddImage(obj, *image, look(image->color), out);
    if (text && text->enabled()) AddText(obj, *text, look(text->color), out);
}

void UIDrawBuilder::AddImage(const SceneObject& obj, const Image& image, glm::vec4 color, UIDrawList& out)
{
    if (color.a <= 0.0f) return;
    // Edges on whole pixels keep panels and icons crisp at any canvas scale.
    UIBox rect = UIRect::ScreenRectOf(obj);
    // Rounding both edges, not position and size, lets neighbours that share an edge land on the
    // same pixel, without a gap or overlap.
    rect.min = glm::round(rect.min);
    rect.max = glm::round(rect.max);
    const SpriteInfo* sprite = nullptr;
    if (!image.sprite.empty())
    {
        sprite = sprites.Find(image.sprite);
        // insert reports true only for a new name, so a missing sprite is logged once and not on
        // every build.
        if (!sprite && reportedMissing.insert(image.sprite).second)
            Log::Error("UI sprite not found: " + image.sprite + " (drawn as a plain rectangle)");
    }
    if (!sprite)
    {
        UIGeometry::AddFilled(out, rect, sprites.White(), image.fillMethod, image.fillAmount, color);
        return;
    }
    if (sprite->sliced() && image.fillMethod == FillMethod::None)
    {
        // A border of 16 texels at screen scale 1.5 is 16 * 0.75 = 12 screen pixels wide.
        float scale = UIRect::ScreenScaleOf(obj).y * borderUnitsPerTexel;
        UIGeometry::AddSliced(out, rect, sprite->region, glm::vec2(sprite->pixels), sprite->border, scale, color);
        return;
    }
    UIGeometry::AddFilled(out, rect, sprite->region, image.fillMethod, image.fillAmount, color);
}

void UIDrawBuilder::AddText(const SceneObject& obj, const Text& text, glm::vec4 color, UIDrawList& out)
{
    if (text.text.empty() || color.a <= 0.0f || !font.isLoaded()) return;
    const glm::vec2 scale = UIRect::ScreenScaleOf(obj);
    // A label under a scaled piece (a card growing or shrinking) is laid out
    // at the canvas's own scale and then shrunk with the piece about the
    // rectangle's centre, so that it keeps its lines and stays on the card.
    glm::vec2 shrink{1.0f};
    if (const Canvas* canvas = obj.GetComponentInParent<Canvas>())
    {
        const glm::vec2 canvasScale = UIRect::ScreenScaleOf(canvas->gameObject());
        // The object's scale relative to its canvas: 1 under a canvas at 2 gives 0.5. The check
        // keeps the division from meeting zero.
        if (canvasScale.x > 0.0f && canvasScale.y > 0.0f) shrink = glm::abs(scale / canvasScale);
    }
    const bool scaled = std::abs(shrink.x - 1.0f) > 1e-3f || std::abs(shrink.y - 1.0f) > 1e-3f;
    // Text shrunk to 2 percent or less is dropped, which also keeps the divisions by shrink below
    // away from zero.
    if (scaled && (shrink.x <= 0.02f || shrink.y <= 0.02f)) return;
    // Dividing by shrink gives back the canvas's scale, so the font size stays put while a piece
    // grows or shrinks. Size 20 at scale 1 under a canvas at 2 is laid out at 40 pixels and then
    // halved.
    int px = DrawnFontSize(text.fontSize, scaled ? std::abs(scale.y) / shrink.y : scale.y);
    if (px <= 0) return;
    DrawnText d;
    d.text = &text;
    d.rect = UIRect::ScreenRectOf(obj);
    d.pixelSize = px;
    d.color = color;
    UIBox layoutRect = d.rect;
    const glm::vec2 centre = d.rect.Center();
    if (scaled)
    {
        // Undoes the shrink for the layout: a rect 50 wide at shrink 0.5 is laid out 100 wide
        // about the same centre.
        const glm::vec2 half = d.rect.Size() * 0.5f / shrink;
        layoutRect = {centre - half, centre + half};
    }
    d.block = TextLayout::Layout(font, text.bold ? FontFace::Bold : FontFace::Regular, px, text.text, layoutRect,
                                 text.alignment);
    if (scaled)
        for (PlacedGlyph& g : d.block.glyphs)
        {
            g.min = centre + (g.min - centre) * shrink;
            g.max = centre + (g.max - centre) * shrink;
        }
    for (const PlacedGlyph& g : d.block.glyphs)
        out.AddQuad(g.min, g.max, g.uvTopLeft, g.uvBottomRight, color, UITexture::Glyphs);
    drawnTexts.push_back(std::move(d));
}
