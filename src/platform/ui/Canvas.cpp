#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"

namespace
{
glm::vec2 screenSize{1920.0f, 1080.0f};

void Collect(SceneObject& obj, std::vector<SceneObject*>& out)
{
    if (!obj.activeInHierarchy()) return;
    out.push_back(&obj);
    for (Transform* child : obj.transform.children()) Collect(child->gameObject(), out);
}
}

void Canvas::SetScreenSize(glm::vec2 pixels) { screenSize = glm::max(pixels, glm::vec2(1.0f)); }

glm::vec2 Canvas::ScreenSize() { return screenSize; }

float Canvas::Scale() const
{
    glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    float sx = screenSize.x / ref.x;
    float sy = screenSize.y / ref.y;
    if (scaleMode == CanvasScaleMode::Fit) return std::min(sx, sy);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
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

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene)
{
    std::vector<Canvas*> out;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>())
        if (c->enabled() && c->IsRoot()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}
