#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ui/SpriteCanvas.h"

/// One generated sprite design: its name, how to paint it, and the nine-slice
/// border (left, bottom, right, top in design units; zero = not sliced).
struct SpriteDesign
{
    std::string name;
    std::function<void(SpriteCanvas&)> paint;
    glm::vec4 border{0.0f};
};

/// The designs of every generated icon and sprite. Icons are painted in white
/// (with grey details) so that an Image's colour tints them; the toggle
/// images carry their own colours.
class SpriteDesigns
{
public:
    /// Every design, in atlas order.
    static std::vector<SpriteDesign> All();
};
