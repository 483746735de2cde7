#include "shop/GridLayout.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/ui/UIRect.h"

void GridLayout::Arrange()
{
    const int cols = std::max(1, columns);
    int i = 0;
    for (Transform* child : transform().children())
    {
        SceneObject& o = child->gameObject();
        if (!o.activeSelf() || o.isMarkedForDestroy()) continue;
        UIRect* rect = o.GetComponent<UIRect>();
        if (!rect) continue;
        rect->Pin({0, 1}, cellSize, {static_cast<float>(i % cols) * (cellSize.x + spacing.x),
                                     -static_cast<float>(i / cols) * (cellSize.y + spacing.y)});
        ++i;
    }
}
