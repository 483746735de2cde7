#include "vehicles/RoadAutopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "vehicles/IGetCurrentSpeed.h"

using RoadWay::Along;
using RoadWay::Outline;
using RoadWay::TurnAngle;

namespace
{
constexpr float kCruise = 7.0f;     ///< m/s along the road
constexpr float kCornering = 3.0f;  ///< m/s while turning hard
/// The steering aims this far along the way ahead of the vehicle, metres, and at least a second's travel.
constexpr float kLookAhead = 6.0f;
constexpr float kHeadway = 0.3f;    ///< metres along the way that count as getting on
constexpr float kSteerLead = 0.4f;  ///< seconds of the heading error's change the steering acts on ahead
/// Room left between the vehicle's side and a vehicle standing in the street, metres.
constexpr float kRoom = 0.8f;
/// Metres before the goal at which the way into it runs along the road.
constexpr float kApproach = 8.0f;
constexpr float kSlowBefore = 12.0f;      ///< metres before a sharp corner at which the speed drops to cornering
constexpr float kCrawl = 0.3f;            ///< m/s below which a vehicle stopping in its target lets go of the brake
constexpr int kSettledFrames = 10;        ///< frames at rest that count as stopped there
constexpr double kStuckSeconds = 6.0;     ///< no headway for this long fails
constexpr float kGiveWayRoom = 0.6f;      ///< metres beyond the vehicle's side and nose in which someone is in its way
constexpr double kGiveWaySeconds = 12.0;  ///< the longest it waits for someone in its way
constexpr float kGiveWayGap = 2.0f;       ///< metres it stops short of someone in its way
constexpr float kGiveWayBraking = 2.5f;   ///< m/s², the braking it counts on when looking ahead for someone
constexpr double kTimeout = 240.0;        ///< game seconds for one drive at most

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

/// Through the scripted-input entry, as a script presses them (a session recorder sees them too).
void Set(Scene& s, const char* name, bool held) { ScriptedInput(s).SetButton(name, held); }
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
    std::vector<int> path = RoadWay::Route(roads, here, glm::vec2(f.x, f.z), goal, direct, failure);
    if (!direct && path.empty())
    {
        if (failure.empty()) failure = "no way along the roads";
        return false;
    }
    points = {here};
    for (int i : path) points.push_back(Flat(roads.nodes[static_cast<size_t>(i)].point));
    points.push_back(goal);
    // Room round what stands in the street, as wide as the vehicle's own half width and some.
    if (!RoadWay::OutlineOf(*vehicle, own)) own.half = glm::vec2(1.0f, 0.5f);
    room = own.half.y + kRoom;
    outlines.clear();
    for (const Ref<SceneObject>& o : clearOf)
        if (Outline ol; o && o->activeInHierarchy() && RoadWay::OutlineOf(*o, ol)) outlines.push_back(ol);
    // The last stretch into the goal runs along the road, so that the vehicle
    // stands there facing the way the road goes, free to drive off again (cut
    // in from the middle line, a van ends up nosed at the kerb).
    const glm::vec2 before = points[points.size() - 2];
    if (const glm::vec2 along = RoadWay::DirectionAt(roads, goal, goal - before); glm::length(along) > 0.5f)
    {
        const glm::vec2 approach = goal - along * kApproach;
        // Not where it would have to squeeze past something standing there.
        if (glm::dot(approach - before, along) > 1.0f && Clear(approach, goal, room) && Clear(approach, approach, room))
            points.insert(points.end() - 1, approach);
    }
    points = RoadWay::AroundAll(roads, std::move(points), outlines, room);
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
        if (RoadWay::Crosses(local(a), local(b), o.half + glm::vec2(margin))) return false;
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

