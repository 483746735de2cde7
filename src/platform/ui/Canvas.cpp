/*
 * Turns the screen size that all canvases share into a scale for each canvas, and lists canvases
 * and their objects in draw order. Enabling and disabling maintain a file-wide list, which
 * RootCanvases filters by scene and then sorts. Both orders run from back to front, so hit testing
 * has to walk them in reverse.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"

namespace
{
glm::vec2 screenSize{1920.0f, 1080.0f};
// Enabled canvases on active objects, of every scene, in the order they were enabled.
std::vector<Canvas*> live;

void Collect(SceneObject& obj, std::vector<SceneObject*>& out)
{
    // An inactive object drops its whole subtree from the list.
    if (!obj.activeInHierarchy()) return;
    out.push_back(&obj);
    for (Transform* child : obj.transform.children()) Collect(child->gameObject(), out);
}
}

// At least one pixel per axis keeps the ratios in Scale above zero, so their logarithms stay
// finite.
void Canvas::SetScreenSize(glm::vec2 pixels) { screenSize = glm::max(pixels, glm::vec2(1.0f)); }

glm::vec2 Canvas::ScreenSize() { return screenSize; }

float Canvas::Scale() const
{
    glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    float sx = screenSize.x / ref.x;
    float sy = screenSize.y / ref.y;
    if (scaleMode == CanvasScaleMode::Fit) return std::min(sx, sy);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Averaging logarithms lets opposite ratios cancel: sx 2 and sy 0.5 with m 0.5 give exp2(0) =
    // 1, where a plain average would give 1.25.
    return std::exp2((1.0f - m) * std::log2(sx) + m * std::log2(sy));
}

glm::vec2 Canvas::CanvasSize() const { return screenSize / Scale(); }

std::vector<SceneObject*> Canvas::ObjectsInDrawOrder() const
{
    std::vector<SceneObject*> out;
    Collect(gameObject(), out);
    return out;
}

bool Canvas::IsRoot() const
{
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable()
{
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Canvas::OnDisable() { std::erase(live, this); }

// The list holds raw pointers, so a canvas must be gone from it before its memory is.
Canvas::~Canvas() { std::erase(live, this); }

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene)
{
    std::vector<Canvas*> out;
    for (Canvas* c : live)
        if (&c->scene() == &scene && c->enabled() && !c->gameObject().isMarkedForDestroy() &&
            c->gameObject().activeInHierarchy() && c->IsRoot())
            out.push_back(c);
    // Ties keep the order the canvases' objects were made in.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->gameObject().GetInstanceID() < b->gameObject().GetInstanceID();
    });
    return out;
}
