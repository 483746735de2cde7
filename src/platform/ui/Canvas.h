#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class Scene;

/// How a canvas turns reference pixels into screen pixels.
enum class CanvasScaleMode
{
    Fit,                 ///< min(screenW / refW, screenH / refH): the whole reference area stays visible
    MatchWidthOrHeight,  ///< a logarithmic blend between the width ratio (match 0) and the height ratio (match 1)
};

/// The root of a UI tree. Every UI element is a component on an object below
/// a Canvas object; the canvas itself covers the whole screen. Layout values
/// below it are in reference pixels and are scaled to the screen by Scale().
///
/// Draw order: root canvases by ascending sortOrder (ties in creation order),
/// and inside a canvas the hierarchy in depth-first order, so later siblings
/// are drawn over earlier ones and children over their parents. Pointer
/// routing uses the reverse of the same order.
class Canvas : public Component
{
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    int sortOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::Fit;
    float matchWidthOrHeight = 0.0f;  ///< 0 = width, 1 = height (MatchWidthOrHeight only)

    /// Sets the window's drawable size in pixels; every canvas reads it (the window owns one screen).
    static void SetScreenSize(glm::vec2 pixels);
    /// The screen size in pixels (1920×1080 until the window sets it).
    static glm::vec2 ScreenSize();

    /// Screen pixels per reference pixel at the current screen size.
    float Scale() const;
    /// The canvas area in reference pixels (the screen size divided by Scale()).
    glm::vec2 CanvasSize() const;

    /// Objects of this canvas that are active in the hierarchy, in draw order
    /// (the canvas object first, then depth-first in child order).
    std::vector<SceneObject*> ObjectsInDrawOrder() const;
    /// Active, enabled root canvases of the scene in draw order (nested canvases are not roots).
    static std::vector<Canvas*> RootCanvases(const Scene& scene);
    /// True when no Canvas sits above this one in the hierarchy.
    bool IsRoot() const;

    /// Keeps the list of live canvases that RootCanvases reads (no scene scan per call).
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;
};
