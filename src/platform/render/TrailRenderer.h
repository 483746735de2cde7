#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

/// A ribbon along the recent path of its object. While `emitting`, a point is
/// added each time the object has moved `minVertexDistance` metres; each point
/// fades out and is dropped `time` game seconds after it was laid.
class TrailRenderer : public Component
{
public:
    struct Point
    {
        glm::vec3 position{0.0f};
        double born = 0.0;  ///< game time, seconds
    };

    bool emitting = true;
    float time = 1.5f;               ///< seconds a point lives
    float startWidth = 0.12f;        ///< metres at the object
    float endWidth = 0.04f;          ///< metres at the oldest point
    float minVertexDistance = 0.1f;  ///< metres
    glm::vec4 color{0.15f, 0.15f, 0.15f, 0.8f};

    /// Removes every point.
    void Clear() { points.clear(); }
    /// Laid points from oldest to newest (the ribbon also reaches the object while emitting).
    const std::vector<Point>& Points() const { return points; }

    void OnLateUpdate() override;
    /// Adds or drops points for the object's position at game time `now` (OnLateUpdate calls it).
    void Advance(double now);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Point> points;
};
