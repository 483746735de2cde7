/*
 * Places the active UI children in rows, and can shrink them to fit the element's own box. Arrange
 * counts the eligible children, asks CellScale for one common scale and column count, then
 * positions the same children in order. Both passes must skip the same children, or the scale
 * would suit a different count.
 */
#include "shop/GridLayout.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"
#include "platform/ui/UIRect.h"

float GridLayout::CellScale(int count, int& usedColumns) const
{
    usedColumns = std::max(1, columns);
    const UIRect* own = GetComponent<UIRect>();
    if (!fitInside || !own || count <= 0 || cellSize.x <= 0.0f || cellSize.y <= 0.0f) return 1.0f;
    const glm::vec2 area = own->sizeDelta;
    float best = 0.0f;
    for (int cols = usedColumns; cols <= std::max(usedColumns, maxColumns); ++cols)
    {
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        const int rows = (count + cols - 1) / cols;
        const float across = (area.x - static_cast<float>(cols - 1) * spacing.x) / (static_cast<float>(cols) * cellSize.x);
        const float down = (area.y - static_cast<float>(rows - 1) * spacing.y) / (static_cast<float>(rows) * cellSize.y);
        const float s = std::min({1.0f, across, down});
        // More columns must be clearly better, so a tie keeps the smaller number.
        if (s > best + 1e-4f)
        {
            best = s;
            usedColumns = cols;
        }
    }
    // Keeps the scale positive even when the gaps alone exceed the box.
    return std::max(best, 0.05f);
}

void GridLayout::Arrange()
{
    int count = 0;
    for (Transform* child : transform().children())
    {
        const SceneObject& o = child->gameObject();
        if (o.activeSelf() && !o.isMarkedForDestroy() && o.GetComponent<UIRect>()) ++count;
    }
    int cols = 1;
    const float s = CellScale(count, cols);
    const glm::vec2 pitch = cellSize * s + spacing;
    int i = 0;
    for (Transform* child : transform().children())
    {
        SceneObject& o = child->gameObject();
        if (!o.activeSelf() || o.isMarkedForDestroy()) continue;
        UIRect* rect = o.GetComponent<UIRect>();
        if (!rect) continue;
        // Pinned at its top-left corner, so that a shrunk cell shrinks toward it.
        rect->Pin({0, 1}, cellSize, {static_cast<float>(i % cols) * pitch.x, -static_cast<float>(i / cols) * pitch.y});
        const glm::vec3 scale = o.transform.localScale();
        if (scale.x != s || scale.y != s) o.transform.SetLocalScale({s, s, scale.z});
        ++i;
    }
}
