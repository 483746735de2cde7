/*
 * Orders the canvas's children by their position in the `entries` table, so that sibling order
 * gives the draw order.
 */
#include "scene/CanvasLayers.h"

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

int CanvasLayers::IndexOf(std::string_view name)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return static_cast<int>(i);
    return -1;
}

void CanvasLayers::Apply(SceneObject& canvas)
{
    // The children are copied first, since SetSiblingIndex changes the order being walked.
    std::vector<Transform*> children;
    for (int i = 0; i < canvas.transform.childCount(); ++i) children.push_back(canvas.transform.GetChild(i));
    const int unlisted = static_cast<int>(entries.size());
    auto rank = [&](Transform* t) {
        const int i = IndexOf(t->gameObject().name);
        return i < 0 ? unlisted : i;
    };
    for (Transform* t : children)
        if (IndexOf(t->gameObject().name) < 0)
            Log::Error("Canvas layers: no layer for \"" + canvas.name + "/" + t->gameObject().name + "\"; it is drawn on top");
    // Unlisted children share one rank past the table's end; the stable sort keeps their existing
    // order among themselves.
    std::stable_sort(children.begin(), children.end(), [&](Transform* a, Transform* b) { return rank(a) < rank(b); });
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
}
