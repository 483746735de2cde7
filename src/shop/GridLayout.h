#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

/// Lays the active children of a UI holder out in rows of `columns` cells,
/// left to right and top to bottom in child order, every late frame.
/// Children on their way out (destroyed this frame) leave no gap.
class GridLayout : public Component
{
public:
    int columns = 1;
    glm::vec2 cellSize{200.0f, 100.0f};  ///< reference pixels
    glm::vec2 spacing{10.0f, 10.0f};     ///< reference pixels between cells

    /// Places the children now.
    void Arrange();
    /// Every late frame: Arrange.
    void OnLateUpdate() override { Arrange(); }
};
