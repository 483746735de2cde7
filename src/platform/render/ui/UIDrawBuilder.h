#pragma once
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ui/FontAtlas.h"
#include "platform/render/ui/SpriteLibrary.h"
#include "platform/render/ui/TextLayout.h"
#include "platform/render/ui/UIDrawList.h"

class Scene;
class SceneObject;
class Text;
class Image;

/// What was drawn for one Text in the last build (for checks and tests).
struct DrawnText
{
    const Text* text = nullptr;
    UIBox rect;            ///< the element's rectangle in screen pixels
    int pixelSize = 0;     ///< the size the glyphs were rasterised and drawn at
    glm::vec4 color{1.0f}; ///< final colour, tints and canvas-group alpha applied
    TextBlock block;

    /// True when a line is wider than the rect or the lines are taller than
    /// it (the text spills out of its box; a layout check for screens).
    bool Overflows() const;
};

/// Turns the scene's UI model into one triangle list: every active root
/// Canvas by sort order, its objects depth-first (children over parents),
/// each object's Image and then its Text. Colours take the Button look (a
/// darker tint while pressed, greyed while not interactable, for the button
/// and everything below it) and the product of the canvas-group alphas.
/// Image edges and text pens are snapped to whole screen pixels.
/// Headless: it needs no GL context.
class UIDrawBuilder
{
public:
    /// No glyph is drawn smaller than this, in screen pixels.
    static constexpr int minTextPixels = 12;
    /// Colour factor of a pressed button (and what it holds).
    static constexpr float pressedShade = 0.72f;
    /// How far a non-interactable button's colours move toward grey, and the alpha they keep.
    static constexpr float disabledGreyMix = 0.7f;
    static constexpr float disabledAlpha = 0.6f;
    /// Nine-slice borders in reference pixels per sprite texel.
    static constexpr float borderUnitsPerTexel = 0.5f;

    UIDrawBuilder(FontAtlas& font, const SpriteLibrary& sprites);

    /// Rebuilds `out` for the scene at a screen of `screen` pixels (which it
    /// also sets as the canvases' screen size).
    void Build(const Scene& scene, glm::vec2 screen, UIDrawList& out);
    /// Texts drawn by the last Build, in draw order.
    const std::vector<DrawnText>& texts() const { return drawnTexts; }

    /// The drawn pixel size of a text of `fontSize` reference pixels at
    /// `screenScale` screen pixels per reference pixel: rounded, at least
    /// minTextPixels (0 when the scale is 0, as for an element scaled away).
    static int DrawnFontSize(float fontSize, float screenScale);
    /// A colour with the button look applied.
    static glm::vec4 ButtonLook(glm::vec4 color, bool pressed, bool interactable);

private:
    void AddObject(const SceneObject& obj, UIDrawList& out);
    void AddImage(const SceneObject& obj, const Image& image, glm::vec4 color, UIDrawList& out);
    void AddText(const SceneObject& obj, const Text& text, glm::vec4 color, UIDrawList& out);

    FontAtlas& font;
    const SpriteLibrary& sprites;
    std::vector<DrawnText> drawnTexts;
    std::set<std::string> reportedMissing;
};
