#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class Scene;

/// The roads as a graph: points on the roads and which join which.
struct RoadGraph
{
    struct Node
    {
        std::string name;
        glm::vec3 point{0.0f};
        std::vector<std::string> links;
    };
    std::vector<Node> nodes;
};

/// Drives a vehicle through the driving input (the named buttons
/// "Accelerate", "TurnLeft", "TurnRight", "Brake" of the touch-control
/// package, through the scripted-input entry as a script presses them) along a road graph to a target, and
/// stops it at rest inside the target's trigger volume. One Tick per frame.
class RoadAutopilot
{
public:
    enum class Status
    {
        Running,
        Arrived,
        Failed,
    };

    RoadAutopilot(RoadGraph roads, SceneObject& vehicle, SceneObject& target);
    /// One frame of driving; `failure` says why when it fails (stuck, no way).
    Status Tick(Scene& scene);
    /// Lets every driving button go.
    static void Release(Scene& scene);
    std::string failure;
    /// The road nodes from a vehicle at `here` facing `heading` to the road
    /// point nearest `goal`, never turning back nor sharper than a vehicle
    /// turns at a node (an address behind is reached round a block).
    /// `direct` when the goal lies just ahead on the vehicle's stretch of road;
    /// empty with `why` when there is no such way.
    static std::vector<int> Route(const RoadGraph& roads, glm::vec2 here, glm::vec2 heading, glm::vec2 goal, bool& direct,
                                  std::string& why);

private:
    bool Plan();
    bool Inside(const glm::vec3& p) const;

    RoadGraph roads;
    Ref<SceneObject> vehicle, target;
    std::vector<glm::vec2> points;
    size_t next = 0;
    bool joining = false;  ///< the vehicle started off the road: its first node is reached close by
    double start = -1.0;
    float best = 1e9f;
    double bestTime = 0.0;
    int restFrames = 0;
    bool stopping = false;  ///< inside the target, braking to rest
};
