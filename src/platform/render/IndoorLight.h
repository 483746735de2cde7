#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

/// A room under a roof: an upright box of space centred on its object, where
/// the sun does not reach. Surfaces inside it are lit by the room's own lamps
/// (overhead, so floors and tops get the most) and an even ambient light
/// instead of by the directional light and the sky. The renderer uses the
/// first `kMaxRooms` enabled ones.
class IndoorLight : public Component
{
public:
    static constexpr int kMaxRooms = 4;

    /// Size of the room in metres along world x, y and z (the box is not rotated).
    glm::vec3 size{1.0f};
    /// Light from the ceiling lamps, reaching a surface that faces straight up.
    glm::vec3 lampColor{0.45f, 0.44f, 0.4f};
    /// Light reaching every surface inside regardless of direction.
    glm::vec3 ambient{0.58f, 0.58f, 0.57f};

    /// The room's lower and upper world corners.
    glm::vec3 Min() const;
    glm::vec3 Max() const;
    /// Whether a world point lies inside the room (its faces count as inside).
    bool Contains(const glm::vec3& world) const;

    void OnEnable() override;
    void OnDisable() override;
};
