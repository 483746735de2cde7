#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class IndoorLight;
class SceneObject;

/// Keeps the shop's shell whole around the two movable walls: floor,
/// ceiling, the other walls, bands and lamps are stretched or moved by how
/// far each wall stands from its authored place, every late frame in which
/// a wall has moved (so they follow the walls' tweens).
class ExpansionShell : public Component
{
public:
    /// How one part follows the walls. "Stretch" grows its size by the wall's
    /// offset and moves its centre by half of it; "follow" moves it by the
    /// whole offset; "centre" moves it by half (lamps stay spread over the room).
    struct Part
    {
        Ref<SceneObject> part;
        bool stretchX = false, followX = false, centreX = false;
        bool stretchZ = false, followZ = false, centreZ = false;
        glm::vec3 basePosition{0.0f};  ///< local, taken at creation
        glm::vec3 baseScale{1.0f};     ///< local, taken at creation
    };

    Ref<SceneObject> wallX;  ///< the wall that moves along local x
    Ref<SceneObject> wallZ;  ///< the wall that moves along local z
    std::vector<Part> parts;
    Ref<IndoorLight> room;   ///< the room's light: its box grows with the floor (its object is a centred part)

    /// Takes the authored places and sizes of the walls and parts.
    void OnCreate() override;
    /// Follows the walls when they have moved since the last frame.
    void OnLateUpdate() override;
    /// Places every part for the walls' current offsets now.
    void Apply();
    /// How far each wall stands from its authored place: (x wall along x, z wall along z).
    glm::vec2 Offsets() const;

private:
    glm::vec3 wallXBase{0.0f}, wallZBase{0.0f};
    glm::vec3 roomBaseSize{1.0f};
    glm::vec2 applied{0.0f};
};
