#include "vehicles/RoadAutopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <queue>

#include <fmt/format.h>

#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "vehicles/IGetCurrentSpeed.h"

namespace
{
constexpr float kCruise = 7.0f;        ///< m/s along the road
constexpr float kCornering = 3.0f;     ///< m/s while turning hard
constexpr float kPassed = 5.0f;        ///< a road node counts as reached this close, metres
constexpr double kStuckSeconds = 6.0;  ///< no headway for this long fails
constexpr double kTimeout = 240.0;     ///< game seconds for one drive at most

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

/// The nodes from `from` to `to` along the fewest metres of road.
std::vector<int> Route(const RoadGraph& g, int from, int to)
{
    const size_t n = g.nodes.size();
    std::map<std::string, int> index;
    for (size_t i = 0; i < n; ++i) index[g.nodes[i].name] = static_cast<int>(i);
    std::vector<float> dist(n, std::numeric_limits<float>::max());
    std::vector<int> prev(n, -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[static_cast<size_t>(from)] = 0.0f;
    open.push({0.0f, from});
    while (!open.empty())
    {
        auto [d, u] = open.top();
        open.pop();
        if (d > dist[static_cast<size_t>(u)]) continue;
        for (const std::string& l : g.nodes[static_cast<size_t>(u)].links)
        {
            auto it = index.find(l);
            if (it == index.end()) continue;
            int v = it->second;
            float nd = d + glm::distance(g.nodes[static_cast<size_t>(u)].point, g.nodes[static_cast<size_t>(v)].point);
            if (nd < dist[static_cast<size_t>(v)])
            {
                dist[static_cast<size_t>(v)] = nd;
                prev[static_cast<size_t>(v)] = u;
                open.push({nd, v});
            }
        }
    }
    std::vector<int> path;
    for (int v = to; v != -1; v = prev[static_cast<size_t>(v)]) path.push_back(v);
    std::reverse(path.begin(), path.end());
    return path;
}

/// Through the scripted-input entry, as a script presses them (a session recorder sees them too).
void Set(Scene& s, const char* name, bool held) { ScriptedInput(s).SetButton(name, held); }
}

RoadAutopilot::RoadAutopilot(RoadGraph r, SceneObject& v, SceneObject& t) : roads(std::move(r)), vehicle(&v), target(&t) {}

void RoadAutopilot::Release(Scene& s)
{
    for (const char* b : {"Accelerate", "Decelerate", "TurnLeft", "TurnRight", "Brake"}) Set(s, b, false);
}

bool RoadAutopilot::Plan()
{
    const Transform& t = vehicle->transform;
    const glm::vec2 here = Flat(t.position());
    const glm::vec2 goal = Flat(target->transform.position());
    const glm::vec3 f = t.forward();
    const glm::vec2 heading(f.x, f.z);
    // Onto the road at the nearest node ahead; off it at the node nearest the goal.
    int from = -1, to = -1;
    float bestFrom = 1e9f, bestTo = 1e9f;
    for (size_t i = 0; i < roads.nodes.size(); ++i)
    {
        const glm::vec2 p = Flat(roads.nodes[i].point);
        float d = glm::distance(p, here);
        if (glm::dot(p - here, heading) < 0.0f) d += 40.0f;  // behind: only if nothing is ahead
        if (d < bestFrom) bestFrom = d, from = static_cast<int>(i);
        float g = glm::distance(p, goal);
        if (g < bestTo) bestTo = g, to = static_cast<int>(i);
    }
    if (from < 0 || to < 0)
    {
        failure = "the road graph is empty";
        return false;
    }
    // Straight there when the goal is nearer than the road.
    if (glm::distance(here, goal) > glm::distance(here, Flat(roads.nodes[static_cast<size_t>(from)].point)))
        for (int i : Route(roads, from, to)) points.push_back(Flat(roads.nodes[static_cast<size_t>(i)].point));
    points.push_back(goal);
    return true;
}

bool RoadAutopilot::Inside(const glm::vec3& p) const
{
    auto* box = target->GetComponent<BoxCollider>();
    if (!box) return glm::distance(Flat(p), Flat(target->transform.position())) < 1.0f;
    glm::vec3 local = target->transform.InverseTransformPoint(p) - box->center();
    glm::vec3 half = box->size() * 0.5f - glm::vec3(0.3f, 0.0f, 0.3f);
    return std::abs(local.x) < half.x && std::abs(local.z) < half.z;
}

RoadAutopilot::Status RoadAutopilot::Tick(Scene& s)
{
    if (!vehicle || !target)
    {
        failure = "the vehicle or its target is gone";
        Release(s);
        return Status::Failed;
    }
    auto* body = vehicle->GetComponent<Rigidbody>();
    auto* speed = vehicle->GetComponent<IGetCurrentSpeed>();
    if (!body || !speed)
    {
        failure = "the vehicle has no body or speed";
        Release(s);
        return Status::Failed;
    }
    const double now = s.clock.time;
    const Transform& t = vehicle->transform;
    if (start < 0.0)
    {
        start = now;
        bestTime = now;
        if (!Plan())
        {
            Release(s);
            return Status::Failed;
        }
    }
    const glm::vec2 here = Flat(t.position());
    const glm::vec3 vel = body->velocity();
    const float ground = glm::length(glm::vec2(vel.x, vel.z));
    const bool last = next + 1 >= points.size();
    const glm::vec2 aim = points[next];
    const float dist = glm::distance(here, aim);

    if (last && Inside(t.position()))
    {
        // In the volume: stop and stay until it counts as at rest.
        Set(s, "Accelerate", false);
        Set(s, "TurnLeft", false);
        Set(s, "TurnRight", false);
        Set(s, "Brake", true);
        if (ground < 0.05f && speed->GetSpeedKmph() <= 0.1f)
        {
            if (++restFrames >= 3)
            {
                Set(s, "Brake", false);
                return Status::Arrived;
            }
        }
        else
            restFrames = 0;
        return Status::Running;
    }
    if (!last && dist < kPassed)
    {
        ++next;
        best = 1e9f;
        bestTime = now;
        return Status::Running;
    }
    if (dist < best - 0.3f)
    {
        best = dist;
        bestTime = now;
    }
    if (now - bestTime > kStuckSeconds || now - start > kTimeout)
    {
        failure = fmt::format("stuck at ({:.2f}, {:.2f}), {:.2f} m from the next point on the way", here.x, here.y, dist);
        Release(s);
        return Status::Failed;
    }
    // Steering: the buttons toward the aim, by the heading error.
    const glm::vec3 f = t.forward();
    const glm::vec2 heading = glm::normalize(glm::vec2(f.x, f.z) + glm::vec2(1e-6f));
    const glm::vec2 to = (aim - here) / std::max(dist, 1e-3f);
    // Positive: the aim lies to the right (yaw turns right, from +z toward +x).
    const float err = glm::degrees(std::atan2(heading.y * to.x - heading.x * to.y, glm::dot(heading, to)));
    Set(s, "TurnRight", err > 4.0f);
    Set(s, "TurnLeft", err < -4.0f);
    float want = std::abs(err) > 35.0f ? kCornering : kCruise;
    if (last) want = std::min(want, std::max(1.5f, 0.6f * dist));
    Set(s, "Accelerate", ground < want);
    Set(s, "Brake", ground > want + 1.5f);
    return Status::Running;
}
