#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

class SceneObject;

/// The roads as a graph: points on the roads' middle lines and which join which.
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

/// The roads as ground geometry (x, z): ways along the graph, the outlines of
/// what stands in the street and ways round them. The road autopilot plans with it.
namespace RoadWay
{
/// The road nodes from a vehicle at `here` facing `heading` to the road
/// point nearest `goal`, never turning back nor sharper than a vehicle
/// turns at a node (an address behind is reached round a block).
/// `direct` when the goal lies just ahead on the vehicle's stretch of road;
/// empty with `why` when there is no such way.
std::vector<int> Route(const RoadGraph& roads, glm::vec2 here, glm::vec2 heading, glm::vec2 goal, bool& direct, std::string& why);

/// An object's outline on the ground: a rectangle round `centre` along
/// `axis` (unit) and across it, `half` its half lengths along and across.
struct Outline
{
    glm::vec2 centre{0.0f}, axis{1.0f, 0.0f}, half{0.0f};
};
/// The outline of an object's solid boxes (its own and its children's), none when it has none.
bool OutlineOf(const SceneObject& object, Outline& out);
/// The way `line` with room made round each outline, widened by `room`:
/// a stretch that would cross one goes round it by the shorter side that stays on the roads.
std::vector<glm::vec2> AroundAll(const RoadGraph& roads, std::vector<glm::vec2> line, const std::vector<Outline>& outlines,
                                 float room);

/// Whether the stretch from `p` to `q` runs through the box of half sizes `half` round the origin.
bool Crosses(glm::vec2 p, glm::vec2 q, glm::vec2 half);
/// How far `p` lies from the nearest stretch of road's middle line, metres.
float FromRoad(const RoadGraph& roads, glm::vec2 p);
/// The direction of the stretch of road nearest `p`, the way nearer `towards`; zero without roads.
glm::vec2 DirectionAt(const RoadGraph& roads, glm::vec2 p, glm::vec2 towards);
/// The angle between two directions on the ground, degrees.
float TurnAngle(glm::vec2 a, glm::vec2 b);
/// Where `p` falls on the stretch from `a` to `b`: the fraction along it, clamped.
float Along(glm::vec2 a, glm::vec2 b, glm::vec2 p);
}
