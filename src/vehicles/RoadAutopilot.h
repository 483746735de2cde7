#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "vehicles/RoadWay.h"

class Scene;

/// Drives a vehicle through the driving input (the named buttons
/// "Accelerate", "TurnLeft", "TurnRight", "Brake" of the touch-control
/// package, through the scripted-input entry as a script presses them) along a road graph to a target, and
/// stops it at rest inside the target's trigger volume. It follows the way as
/// a line (aiming a little ahead along it, so a corner is rounded, never cut
/// across a kerb) and leaves room round the objects it is told to keep clear
/// of (the vehicles standing in the street). One Tick per frame.
class RoadAutopilot
{
public:
    enum class Status
    {
        Running,
        Arrived,
        Failed,
    };

    RoadAutopilot(RoadGraph roads, SceneObject& vehicle, SceneObject& target, std::vector<SceneObject*> keepClear = {});
    /// One frame of driving; `failure` says why when it fails (stuck, no way).
    Status Tick(Scene& scene);
    /// Lets every driving button go.
    static void Release(Scene& scene);
    std::string failure;
    /// Whom it waits for when they stand in its way ahead (the pedestrians'
    /// layer): it brakes and waits rather than drive into them.
    LayerMask giveWayTo;
    /// The way as planned: from the start through the road points to the goal (after the first Tick).
    const std::vector<glm::vec2>& Way() const { return points; }

private:
    bool Plan();
    bool Inside(const glm::vec3& p) const;

    /// The point `at` metres along the way (the goal past its end).
    glm::vec2 AlongWay(float at) const;
    /// Whether the straight line from `a` to `b` runs clear of every outline, `margin` round each.
    bool Clear(glm::vec2 a, glm::vec2 b, float margin) const;

    RoadGraph roads;
    Ref<SceneObject> vehicle, target;
    std::vector<Ref<SceneObject>> clearOf;
    std::vector<RoadWay::Outline> outlines;  ///< what stands in the street, when the drive began
    float room = 0.0f;                       ///< half the vehicle's width and some: the room the way leaves round an outline
    RoadWay::Outline own;                    ///< the driven vehicle's outline, when the drive began
    std::vector<glm::vec2> points;  ///< the way, from the start to the goal
    std::vector<float> lengths;     ///< the way's length to each point
    size_t leg = 0;                 ///< the stretch of the way the vehicle is on (points[leg] to points[leg + 1])
    float progress = 0.0f;          ///< metres along the way
    double start = -1.0;
    float best = -1.0f;             ///< the furthest progress so far
    double bestTime = 0.0;
    int restFrames = 0;
    float lastErr = 0.0f;        ///< the heading error of the last frame, degrees
    double lastTime = -1.0;      ///< its time
    double waitingSince = -1.0;  ///< when it began to wait for someone in its way
    bool stopping = false;       ///< inside the target, braking to rest
};
