#pragma once
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

/// Lays the active children of its object (UI elements) out in a grid of
/// fixed cells from the top-left, row by row.
class GridLayout : public Component
{
public:
    int columns = 1;
    glm::vec2 cellSize{200.0f, 100.0f};  ///< reference pixels
    glm::vec2 spacing{10.0f, 10.0f};     ///< reference pixels between cells
    /// When the rows would run past the bottom of this element's own box, the
    /// cells shrink (their contents with them) until every one fits, over up
    /// to `maxColumns` columns if that leaves them larger.
    bool fitInside = false;
    int maxColumns = 0;  ///< with fitInside: the most columns (0: `columns`)

    /// Places the children now.
    void Arrange();
    /// Every late frame: Arrange.
    void OnLateUpdate() override { Arrange(); }
    /// The scale the cells get (1 unless fitInside shrinks them) for `count` children, and the columns used.
    float CellScale(int count, int& usedColumns) const;
};
