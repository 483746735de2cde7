#include "vehicles/RoadAutopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <queue>

#include <fmt/format.h>

#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "vehicles/IGetCurrentSpeed.h"

namespace
{
constexpr float kCruise = 7.0f;        ///< m/s along the road
constexpr float kCornering = 3.0f;     ///< m/s while turning hard
/// The steering aims this far along the way ahead of the vehicle, metres, and at least a second's travel.
constexpr float kLookAhead = 6.0f;
constexpr float kHeadway = 0.3f;
constexpr float kSteerLead = 0.4f;  ///< seconds of the heading error's change the steering acts on ahead  ///< metres along the way that count as getting on
/// Room left between the vehicle's side and a vehicle standing in the street, metres.
constexpr float kRoom = 0.8f;
/// Metres before the goal at which the way into it runs along the road.
constexpr float kApproach = 8.0f;
constexpr float kOnRoad = 2.5f;  ///< metres from a road's middle line that are still on the road (its lanes are 3 m)
constexpr float kCrawl = 0.3f;         ///< m/s below which a vehicle stopping in its target lets go of the brake
constexpr int kSettledFrames = 10;     ///< frames at rest that count as stopped there
constexpr double kStuckSeconds = 6.0;
constexpr float kGiveWayRoom = 0.6f;       ///< metres beyond the vehicle's side and nose in which someone is in its way
constexpr double kGiveWaySeconds = 12.0;   ///< the longest it waits for someone in its way
constexpr float kGiveWayGap = 2.0f;        ///< metres it stops short of someone in its way
constexpr float kGiveWayBraking = 2.5f;    ///< m/s², the braking it counts on when looking ahead for someone  ///< no headway for this long fails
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

/// Whether the stretch from `p` to `q` runs through the box of half sizes `half` round the origin.
bool Crosses(glm::vec2 p, glm::vec2 q, glm::vec2 half)
{
    float t0 = 0.0f, t1 = 1.0f;
    const glm::vec2 d = q - p;
    for (int i = 0; i < 2; ++i)
    {
        if (std::abs(d[i]) < 1e-6f)
        {
            if (std::abs(p[i]) >= half[i]) return false;
            continue;
        }
        float a = (-half[i] - p[i]) / d[i], b = (half[i] - p[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 >= t1) return false;
    }
    return true;
}

bool InsideBox(glm::vec2 p, glm::vec2 half) { return std::abs(p.x) < half.x && std::abs(p.y) < half.y; }

/// How far `p` lies from the nearest stretch of road's middle line, metres.
float FromRoad(const RoadGraph& g, glm::vec2 p)
{
    float best = std::numeric_limits<float>::max();
    for (const RoadGraph::Node& n : g.nodes)
        for (const std::string& l : n.links)
            for (const RoadGraph::Node& m : g.nodes)
                if (m.name == l)
                {
                    const glm::vec2 a = Flat(n.point), b = Flat(m.point);
                    best = std::min(best, glm::distance(p, a + (b - a) * Along(a, b, p)));
                }
    return best;
}

/// The direction of the stretch of road nearest `p`, the way nearer `towards`; zero without roads.
glm::vec2 RoadDirectionAt(const RoadGraph& g, glm::vec2 p, glm::vec2 towards)
{
    float best = std::numeric_limits<float>::max();
    glm::vec2 dir(0.0f);
    for (const RoadGraph::Node& n : g.nodes)
        for (const std::string& l : n.links)
            for (const RoadGraph::Node& m : g.nodes)
                if (m.name == l)
                {
                    const glm::vec2 a = Flat(n.point), b = Flat(m.point);
                    if (glm::distance(a, b) < 1e-3f) continue;
                    const float d = glm::distance(p, a + (b - a) * Along(a, b, p));
                    const glm::vec2 u = glm::normalize(b - a);
                    // Of two stretches as near, the one that goes the way of `towards`.
                    if (d < best - 1e-3f || (d < best + 1e-3f && glm::dot(u, towards) > glm::dot(dir, towards)))
                        best = d, dir = glm::dot(u, towards) < 0.0f ? -u : u;
                }
    return dir;
}

float LengthOf(const std::vector<glm::vec2>& line)
{
    float l = 0.0f;
    for (size_t i = 1; i < line.size(); ++i) l += glm::distance(line[i - 1], line[i]);
    return l;
}
}

bool RoadAutopilot::OutlineOf(const SceneObject& object, Outline& out)
{
    const glm::vec3 f = object.transform.forward();
    glm::vec2 axis(f.x, f.z);
    if (glm::length(axis) < 1e-4f) axis = {1.0f, 0.0f};
    axis = glm::normalize(axis);
    const glm::vec2 across(-axis.y, axis.x);
    const glm::vec2 origin = Flat(object.transform.position());
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    bool any = false;
    for (const BoxCollider* box : object.GetComponentsInChildren<BoxCollider>())
    {
        if (box->isTrigger() || !box->enabled()) continue;
        const Transform& t = box->gameObject().transform;
        const glm::vec3 h = box->size() * 0.5f;
        for (int c = 0; c < 8; ++c)
        {
            const glm::vec3 corner = box->center() + glm::vec3(c & 1 ? h.x : -h.x, c & 2 ? h.y : -h.y, c & 4 ? h.z : -h.z);
            const glm::vec2 rel = Flat(t.TransformPoint(corner)) - origin;
            const glm::vec2 local(glm::dot(rel, axis), glm::dot(rel, across));
            lo = glm::min(lo, local);
            hi = glm::max(hi, local);
            any = true;
        }
    }
    if (!any) return false;
    const glm::vec2 mid = (lo + hi) * 0.5f;
    out.centre = origin + axis * mid.x + across * mid.y;
    out.axis = axis;
    out.half = (hi - lo) * 0.5f;
    return true;
}

std::vector<glm::vec2> RoadAutopilot::AroundAll(const RoadGraph& roads, std::vector<glm::vec2> line, const std::vector<Outline>& outlines,
                                                float room)
{
    for (const Outline& o : outlines)
    {
        const glm::vec2 across(-o.axis.y, o.axis.x);
        auto toLocal = [&](glm::vec2 p) {
            const glm::vec2 r = p - o.centre;
            return glm::vec2(glm::dot(r, o.axis), glm::dot(r, across));
        };
        auto toWorld = [&](glm::vec2 l) { return o.centre + o.axis * l.x + across * l.y; };
        const glm::vec2 half = o.half + glm::vec2(room);
        // A detour's corners stand a little outside the widened box, so that
        // the stretches between them run clear of it.
        const glm::vec2 out = half + glm::vec2(0.05f);
        const std::array<glm::vec2, 4> corner = {glm::vec2(-out.x, -out.y), glm::vec2(out.x, -out.y), glm::vec2(out.x, out.y),
                                                 glm::vec2(-out.x, out.y)};
        std::vector<glm::vec2> next;
        for (size_t i = 0; i + 1 < line.size(); ++i)
        {
            next.push_back(line[i]);
            const glm::vec2 a = toLocal(line[i]), b = toLocal(line[i + 1]);
            // A start or goal inside the room round it is left as it is: there is no way round from there.
            if (InsideBox(a, half) || InsideBox(b, half) || !Crosses(a, b, half)) continue;
            std::vector<glm::vec2> bestWay;
            float bestLength = std::numeric_limits<float>::max();
            auto consider = [&](std::vector<glm::vec2> via) {
                std::vector<glm::vec2> way = {a};
                way.insert(way.end(), via.begin(), via.end());
                way.push_back(b);
                for (size_t k = 0; k + 1 < way.size(); ++k)
                    if (Crosses(way[k], way[k + 1], half)) return;
                // A way round that leaves the road (up a kerb) is taken only when there is no other.
                float l = LengthOf(way);
                for (glm::vec2 v : via)
                    if (FromRoad(roads, toWorld(v)) > kOnRoad) l += 1000.0f;
                if (l < bestLength) bestLength = l, bestWay = via;
            };
            for (size_t k = 0; k < 4; ++k)
            {
                consider({corner[k]});
                consider({corner[k], corner[(k + 1) % 4]});
                consider({corner[(k + 1) % 4], corner[k]});
            }
            for (glm::vec2 v : bestWay) next.push_back(toWorld(v));
        }
        next.push_back(line.back());
        line = std::move(next);
    }
    return line;
}

RoadAutopilot::RoadAutopilot(RoadGraph r, SceneObject& v, SceneObject& t, std::vector<SceneObject*> keepClear)
    : roads(std::move(r)), vehicle(&v), target(&t)
{
    for (SceneObject* o : keepClear)
        if (o && o != &v) clearOf.emplace_back(o);
}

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
    points = {here};
    for (int i : path) points.push_back(Flat(roads.nodes[static_cast<size_t>(i)].point));
    points.push_back(goal);
    // Room round what stands in the street, as wide as the vehicle's own half width and some.
    if (!OutlineOf(*vehicle, own)) own.half = glm::vec2(1.0f, 0.5f);
    room = own.half.y + kRoom;
    outlines.clear();
    for (const Ref<SceneObject>& o : clearOf)
        if (Outline ol; o && o->activeInHierarchy() && OutlineOf(*o, ol)) outlines.push_back(ol);
    // The last stretch into the goal runs along the road, so that the vehicle
    // stands there facing the way the road goes, free to drive off again (cut
    // in from the middle line, a van ends up nosed at the kerb).
    const glm::vec2 before = points[points.size() - 2];
    if (const glm::vec2 along = RoadDirectionAt(roads, goal, goal - before); glm::length(along) > 0.5f)
    {
        const glm::vec2 approach = goal - along * kApproach;
        // Not where it would have to squeeze past something standing there.
        if (glm::dot(approach - before, along) > 1.0f && Clear(approach, goal, room) && Clear(approach, approach, room))
            points.insert(points.end() - 1, approach);
    }
    points = AroundAll(roads, std::move(points), outlines, room);
    lengths = {0.0f};
    for (size_t i = 1; i < points.size(); ++i) lengths.push_back(lengths.back() + glm::distance(points[i - 1], points[i]));
    return true;
}

glm::vec2 RoadAutopilot::AlongWay(float at) const
{
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (at < lengths[i + 1])
        {
            const float l = lengths[i + 1] - lengths[i];
            return l < 1e-4f ? points[i + 1] : points[i] + (points[i + 1] - points[i]) * ((at - lengths[i]) / l);
        }
    return points.back();
}

bool RoadAutopilot::Clear(glm::vec2 a, glm::vec2 b, float margin) const
{
    for (const Outline& o : outlines)
    {
        const glm::vec2 across(-o.axis.y, o.axis.x);
        auto local = [&](glm::vec2 p) { return glm::vec2(glm::dot(p - o.centre, o.axis), glm::dot(p - o.centre, across)); };
        if (Crosses(local(a), local(b), o.half + glm::vec2(margin))) return false;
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
    const glm::vec2 goal = points.back();
    const float total = lengths.back();

    // Where the vehicle is along the way: the nearest of the next few stretches, never back.
    {
        float nearest = std::numeric_limits<float>::max();
        size_t on = leg;
        float at = progress;
        for (size_t i = leg; i + 1 < points.size() && i < leg + 3; ++i)
        {
            const glm::vec2 a = points[i], b = points[i + 1];
            const float u = Along(a, b, here);
            const float d = glm::distance(here, a + (b - a) * u);
            if (d < nearest - 1e-3f) nearest = d, on = i, at = lengths[i] + u * (lengths[i + 1] - lengths[i]);
        }
        leg = on;
        progress = std::max(progress, at);
    }
    // Aim along the way, a second's travel ahead, nearer where the straight
    // line there would brush what stands in the street (round a detour's corner).
    float ahead = std::max(kLookAhead, 1.2f * ground);
    while (ahead > 1.0f && !Clear(here, AlongWay(progress + ahead), room - kRoom * 0.5f)) ahead *= 0.7f;
    const bool last = total - progress <= ahead;
    const glm::vec2 aim = AlongWay(progress + ahead);
    const float toGoal = glm::distance(here, goal);

    // Into the volume up to its middle (or past it), then stop there: a vehicle
    // braking at the volume's edge may settle just outside it.
    if (last && Inside(t.position()))
    {
        const glm::vec3 fw = t.forward();
        if (toGoal < 1.0f || glm::dot(glm::vec2(fw.x, fw.z), goal - here) < 0.0f) stopping = true;
    }
    else
        stopping = false;
    if (stopping)
    {
        // Brake to a crawl, then let go of everything (a brake held at rest backs
        // the bike up) and stay until it counts as at rest, settled, as a player
        // who stopped there and let go would be.
        Set(s, "Accelerate", false);
        Set(s, "TurnLeft", false);
        Set(s, "TurnRight", false);
        Set(s, "Brake", ground > kCrawl);
            if (ground < 0.15f && std::abs(speed->GetSpeedKmph()) <= 0.1f)
        {
            if (++restFrames >= kSettledFrames) return Status::Arrived;
        }
        else
            restFrames = 0;
        return Status::Running;
    }
    // Someone in the way ahead (a pedestrian on the crossing): brake and wait
    // for them to walk on, a while at most (they wait for a vehicle that
    // stands in their own way).
    if (giveWayTo.value != 0)
    {
        const glm::vec3 fw = t.forward();
        const glm::vec2 flat = glm::length(glm::vec2(fw.x, fw.z)) > 1e-4f ? glm::normalize(glm::vec2(fw.x, fw.z)) : glm::vec2(1, 0);
        // Far enough ahead to stop short of them, and with room to spare: a
        // pedestrian waits for a vehicle just in front of them, as it would
        // wait for them.
        const float radius = own.half.y + kGiveWayRoom;
        const float reach = kGiveWayGap + ground * ground / (2.0f * kGiveWayBraking);
        bool someone = false;
        for (float d = radius; !someone && d < reach + radius + 0.5f * radius; d += radius)
        {
            const glm::vec2 probe = here + flat * (own.half.x + d);
            someone = Physics::CheckSphere({probe.x, t.position().y + 1.0f, probe.y}, radius, giveWayTo);
        }
        if (!someone)
            waitingSince = -1.0;
        else if (waitingSince < 0.0)
            waitingSince = now;
        if (someone && now - waitingSince < kGiveWaySeconds)
        {
            Set(s, "Accelerate", false);
            Set(s, "TurnLeft", false);
            Set(s, "TurnRight", false);
            Set(s, "Brake", ground > kCrawl);
            bestTime = now;
            return Status::Running;
        }
    }
    // Headway: further along the way, or (on the last stretch) nearer the goal.
    const float gained = last ? total + std::max(0.0f, ahead - toGoal) : progress;
    if (gained > best + kHeadway)
    {
        best = gained;
        bestTime = now;
    }
    if (now - bestTime > kStuckSeconds || now - start > kTimeout)
    {
        failure = fmt::format("{} at ({:.2f}, {:.2f}), {:.1f} of {:.1f} m along the way, {:.2f} m from the goal",
                              now - start > kTimeout ? "out of time" : "stuck", here.x, here.y, progress, total, toGoal);
        failure += "; the way:";
        for (glm::vec2 p : points) failure += fmt::format(" ({:.1f}, {:.1f})", p.x, p.y);
        Release(s);
        return Status::Failed;
    }
    // Steering: the buttons toward the aim, by the heading error.
    const glm::vec3 f = t.forward();
    const glm::vec2 heading = glm::normalize(glm::vec2(f.x, f.z) + glm::vec2(1e-6f));
    const float dist = glm::distance(here, aim);
    const glm::vec2 to = (aim - here) / std::max(dist, 1e-3f);
    // Positive: the aim lies to the right (yaw turns right, from +z toward +x).
    const float err = glm::degrees(std::atan2(heading.y * to.x - heading.x * to.y, glm::dot(heading, to)));
    // The steering swings over in its own time: steer by where the error is
    // going as well as where it is, or the vehicle weaves along the way.
    const double dt = now - lastTime;
    const float rate = lastTime >= 0.0 && dt > 1e-6 ? static_cast<float>((err - lastErr) / dt) : 0.0f;
    lastErr = err;
    lastTime = now;
    const float steer = err + kSteerLead * std::clamp(rate, -90.0f, 90.0f);
    Set(s, "TurnRight", steer > 4.0f);
    Set(s, "TurnLeft", steer < -4.0f);
    float want = std::abs(err) > 35.0f ? kCornering : kCruise;
    // Slow before a sharp corner of the way ahead.
    for (size_t i = leg + 1; i + 1 < points.size() && lengths[i] < progress + kSlowBefore; ++i)
        if (TurnAngle(points[i] - points[i - 1], points[i + 1] - points[i]) > 45.0f) want = std::min(want, kCornering);
    if (last) want = std::min(want, std::max(1.5f, 0.6f * toGoal));
    Set(s, "Accelerate", ground < want);
    Set(s, "Brake", ground > want + 1.5f);
    return Status::Running;
}
