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
/// The way's first node, where a vehicle that starts off the road (the bike
/// on the pavement) joins it, counts as reached only this close: cutting from
/// the kerb straight to the next node runs into whatever stands by the road
/// (the van on its spot).
constexpr float kJoined = 1.5f;
constexpr float kOffRoad = 2.5f;  ///< metres off the line of the way's first stretch at which a start is off the road
constexpr double kStuckSeconds = 6.0;  ///< no headway for this long fails
constexpr double kTimeout = 240.0;     ///< game seconds for one drive at most

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

constexpr float kMaxTurn = 100.0f;     ///< degrees: a sharper change of direction at a node is not driven
constexpr float kNearRoad = 8.0f;      ///< metres: a goal this close to a stretch of road is reached from it
constexpr float kSlowBefore = 12.0f;   ///< metres before a sharp corner at which the speed drops to cornering

/// The angle between two directions on the ground, degrees.
float TurnAngle(glm::vec2 a, glm::vec2 b)
{
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-4f || lb < 1e-4f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

/// Where `p` falls on the stretch from `a` to `b`: the fraction along it, clamped.
float Along(glm::vec2 a, glm::vec2 b, glm::vec2 p)
{
    const glm::vec2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    return l2 < 1e-6f ? 0.0f : std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f);
}
}

std::vector<int> RoadAutopilot::Route(const RoadGraph& g, glm::vec2 here, glm::vec2 heading, glm::vec2 goal,
                                      bool& direct, std::string& why)
{
    direct = false;
    const size_t n = g.nodes.size();
    std::map<std::string, int> index;
    for (size_t i = 0; i < n; ++i) index[g.nodes[i].name] = static_cast<int>(i);
    auto at = [&](int i) { return Flat(g.nodes[static_cast<size_t>(i)].point); };
    // The stretches of road: one per link, each way.
    std::vector<std::pair<int, int>> edges;
    for (size_t u = 0; u < n; ++u)
        for (const std::string& l : g.nodes[u].links)
            if (auto it = index.find(l); it != index.end() && it->second != static_cast<int>(u))
                edges.push_back({static_cast<int>(u), it->second});
    if (edges.empty())
    {
        why = "the road graph has no roads";
        return {};
    }
    // On the road: the stretch nearest the vehicle, driven the way it faces.
    size_t onEdge = 0;
    float nearest = std::numeric_limits<float>::max();
    for (size_t e = 0; e < edges.size(); ++e)
    {
        const glm::vec2 a = at(edges[e].first), b = at(edges[e].second);
        const float d = glm::distance(here, a + (b - a) * Along(a, b, here));
        // Of the two ways along the nearest stretch, the one ahead.
        if (d < nearest - 1e-3f || (d < nearest + 1e-3f && glm::dot(b - a, heading) > 0.0f))
            nearest = d, onEdge = e;
    }
    // The goal is reached from the stretches nearest it (both ways, and at a node every stretch meeting there).
    float goalOff = std::numeric_limits<float>::max();
    auto offRoad = [&](int a, int b) {
        const glm::vec2 pa = at(a), pb = at(b);
        return glm::distance(goal, pa + (pb - pa) * Along(pa, pb, goal));
    };
    for (const auto& [a, b] : edges) goalOff = std::min(goalOff, offRoad(a, b));
    if (goalOff > kNearRoad)
    {
        why = fmt::format("the goal is {:.1f} m from the nearest road", goalOff);
        return {};
    }
    auto endsOn = [&](int a, int b) { return offRoad(a, b) <= goalOff + 0.5f; };
    auto [startFrom, startTo] = edges[onEdge];
    if (glm::dot(at(startTo) - at(startFrom), heading) < 0.0f) std::swap(startFrom, startTo);
    {
        // The goal just ahead on this stretch: straight there.
        const glm::vec2 a = at(startFrom), b = at(startTo);
        const float len = glm::distance(a, b);
        const float tHere = Along(a, b, here) * len, tGoal = Along(a, b, goal) * len;
        if (endsOn(startFrom, startTo) && tGoal > tHere + 2.0f && tGoal < len + 0.5f)
        {
            direct = true;
            return {};
        }
    }
    // Search over arrivals: state (u, v) is "at node v, come from u"; the next stretch
    // may not turn back nor turn sharper than the vehicle drives.
    std::map<std::pair<int, int>, float> dist;
    std::map<std::pair<int, int>, std::pair<int, int>> prev;
    using Item = std::pair<float, std::pair<int, int>>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    const std::pair<int, int> first{startFrom, startTo};
    dist[first] = glm::distance(here, at(startTo));
    open.push({dist[first], first});
    float bestCost = std::numeric_limits<float>::max();
    std::pair<int, int> bestEnd{-1, -1};
    while (!open.empty())
    {
        auto [d, st] = open.top();
        open.pop();
        if (d > dist[st] || d >= bestCost) continue;
        const auto [u, v] = st;
        const glm::vec2 came = at(v) - at(u);
        for (const auto& [a, b] : edges)
        {
            if (a != v || b == u) continue;
            if (TurnAngle(came, at(b) - at(a)) > kMaxTurn) continue;
            const glm::vec2 pa = at(a), pb = at(b);
            // The goal along this stretch ends the way.
            if (endsOn(a, b))
            {
                const glm::vec2 foot = pa + (pb - pa) * Along(pa, pb, goal);
                const float total = d + glm::distance(pa, foot) + glm::distance(foot, goal);
                if (total < bestCost) bestCost = total, bestEnd = st;
            }
            const std::pair<int, int> nx{a, b};
            const float nd = d + glm::distance(pa, pb);
            auto it = dist.find(nx);
            if (it == dist.end() || nd < it->second)
            {
                dist[nx] = nd;
                prev[nx] = st;
                open.push({nd, nx});
            }
        }
    }
    if (bestEnd.first < 0)
    {
        why = "no way along the roads without turning back";
        return {};
    }
    std::vector<int> path;
    for (std::pair<int, int> st = bestEnd;; st = prev[st])
    {
        path.push_back(st.second);
        if (st == first) break;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

namespace
{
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
    bool direct = false;
    std::vector<int> path = Route(roads, here, glm::vec2(f.x, f.z), goal, direct, failure);
    if (!direct && path.empty())
    {
        if (failure.empty()) failure = "no way along the roads";
        return false;
    }
    for (int i : path) points.push_back(Flat(roads.nodes[static_cast<size_t>(i)].point));
    points.push_back(goal);
    if (points.size() > 2)
    {
        // How far the start lies off the line of the way's first stretch.
        const glm::vec2 ab = points[1] - points[0], ap = here - points[0];
        const float len = glm::length(ab);
        joining = len > 1e-3f && std::abs(ab.x * ap.y - ab.y * ap.x) / len > kOffRoad;
    }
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

    // Into the volume up to its middle (or past it), then stop there: a vehicle
    // braking at the volume's edge may settle just outside it.
    if (last && Inside(t.position()))
    {
        const glm::vec3 fw = t.forward();
        if (dist < 1.0f || glm::dot(glm::vec2(fw.x, fw.z), aim - here) < 0.0f) stopping = true;
    }
    else
        stopping = false;
    if (stopping)
    {
        // Stop and stay until it counts as at rest (the drop-off points read the
        // signed speed value; rolling back counts as stopped).
        Set(s, "Accelerate", false);
        Set(s, "TurnLeft", false);
        Set(s, "TurnRight", false);
        Set(s, "Brake", true);
        if (ground < 0.15f && speed->GetSpeedKmph() <= 0.1f)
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
    if (!last && dist < (next == 0 && joining ? kJoined : kPassed))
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
        failure = fmt::format("{} at ({:.2f}, {:.2f}), {:.2f} m from point {} of {} on the way", now - start > kTimeout ? "out of time" : "stuck",
                              here.x, here.y, dist, next + 1, points.size());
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
    // Slow before a sharp corner at the next point.
    if (!last && dist < kSlowBefore && TurnAngle(aim - here, points[next + 1] - aim) > 45.0f)
        want = std::min(want, kCornering);
    if (last) want = std::min(want, std::max(1.5f, 0.6f * dist));
    Set(s, "Accelerate", ground < want);
    Set(s, "Brake", ground > want + 1.5f);
    return Status::Running;
}
