/*
 * Works on the ground plane (x, z) and keeps nothing between calls. Route searches the road graph
 * for the nodes to drive through. OutlineOf reduces an object's boxes to a turned rectangle, and
 * AroundAll bends a line round such rectangles, testing each stretch with Crosses and pricing
 * detours with FromRoad. Distances to a road are measured to the foot point that Along gives,
 * clamped to the stretch's ends.
 */
#include "vehicles/RoadWay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <queue>

#include <fmt/format.h>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"

namespace
{
constexpr float kMaxTurn = 100.0f;  ///< degrees: a sharper change of direction at a node is not driven
constexpr float kNearRoad = 8.0f;   ///< metres: a goal this close to a stretch of road is reached from it
constexpr float kOnRoad = 2.5f;     ///< metres from a road's middle line that are still on the road (its lanes are 3 m)

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

// A point exactly on the edge counts as outside, which agrees with Crosses, where a line that only
// touches the box does not cross it.
bool InsideBox(glm::vec2 p, glm::vec2 half) { return std::abs(p.x) < half.x && std::abs(p.y) < half.y; }

float LengthOf(const std::vector<glm::vec2>& line)
{
    float l = 0.0f;
    for (size_t i = 1; i < line.size(); ++i) l += glm::distance(line[i - 1], line[i]);
    return l;
}
}

float RoadWay::TurnAngle(glm::vec2 a, glm::vec2 b)
{
    const float la = glm::length(a), lb = glm::length(b);
    // A direction without length has no angle and would divide by zero. The clamp below keeps
    // rounding from pushing the cosine past 1, where acos gives NaN. East to north is 90, a full
    // reversal 180.
    if (la < 1e-4f || lb < 1e-4f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

float RoadWay::Along(glm::vec2 a, glm::vec2 b, glm::vec2 p)
{
    const glm::vec2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    // From (0,0) to (10,0), the point (4,3) gives 0.4 and (-5,0) gives 0. A stretch without length
    // gives 0, so its foot is `a`.
    return l2 < 1e-6f ? 0.0f : std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f);
}

bool RoadWay::Crosses(glm::vec2 p, glm::vec2 q, glm::vec2 half)
{
    // t0 to t1 is the part of the stretch inside the box on the axes handled so far. From (-4,0)
    // to (4,0) with half (2,1), x leaves 0.25 to 0.75; y never changes and lies within 1, so it
    // crosses.
    float t0 = 0.0f, t1 = 1.0f;
    const glm::vec2 d = q - p;
    for (int i = 0; i < 2; ++i)
    {
        // Parallel to this pair of sides: dividing by d would blow up, and the stretch is either
        // between them all along or not at all.
        if (std::abs(d[i]) < 1e-6f)
        {
            if (std::abs(p[i]) >= half[i]) return false;
            continue;
        }
        float a = (-half[i] - p[i]) / d[i], b = (half[i] - p[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        // Equal ends mean a touch at a single point, which is let pass.
        if (t0 >= t1) return false;
    }
    return true;
}

float RoadWay::FromRoad(const RoadGraph& g, glm::vec2 p)
{
    // Stays at the largest float when no link names a node of the graph, so such a point counts as
    // off the road.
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

glm::vec2 RoadWay::DirectionAt(const RoadGraph& g, glm::vec2 p, glm::vec2 towards)
{
    float best = std::numeric_limits<float>::max();
    glm::vec2 dir(0.0f);
    for (const RoadGraph::Node& n : g.nodes)
        for (const std::string& l : n.links)
            for (const RoadGraph::Node& m : g.nodes)
                if (m.name == l)
                {
                    const glm::vec2 a = Flat(n.point), b = Flat(m.point);
                    // Coinciding nodes give no direction, and normalizing a zero vector would
                    // yield NaN.
                    if (glm::distance(a, b) < 1e-3f) continue;
                    const float d = glm::distance(p, a + (b - a) * Along(a, b, p));
                    const glm::vec2 u = glm::normalize(b - a);
                    // Of two stretches as near, the one that goes the way of `towards`.
                    if (d < best - 1e-3f || (d < best + 1e-3f && glm::dot(u, towards) > glm::dot(dir, towards)))
                        best = d, dir = glm::dot(u, towards) < 0.0f ? -u : u;
                }
    return dir;
}

std::vector<int> RoadWay::Route(const RoadGraph& g, glm::vec2 here, glm::vec2 heading, glm::vec2 goal,
                                bool& direct, std::string& why)
{
    direct = false;
    const size_t n = g.nodes.size();
    std::map<std::string, int> index;
    // Links name their nodes, the search uses positions in g.nodes. Where two nodes share a name,
    // the later one is found.
    for (size_t i = 0; i < n; ++i) index[g.nodes[i].name] = static_cast<int>(i);
    auto at = [&](int i) { return Flat(g.nodes[static_cast<size_t>(i)].point); };
    // The stretches of road: one per link, each way.
    std::vector<std::pair<int, int>> edges;
    // A link to an unknown name or to its own node is dropped. The search drives a stretch only in
    // the directions listed here, so a road used both ways needs a link at each end.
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
    // Checked before any search, since endsOn measures against goalOff and would otherwise accept
    // a stretch however far off the goal lies.
    if (goalOff > kNearRoad)
    {
        why = fmt::format("the goal is {:.1f} m from the nearest road", goalOff);
        return {};
    }
    // The half metre of slack lets stretches almost as near count too: with the nearest at 3.0 m,
    // one at 3.4 m also ends the way.
    auto endsOn = [&](int a, int b) { return offRoad(a, b) <= goalOff + 0.5f; };
    auto [startFrom, startTo] = edges[onEdge];
    // A stretch linked from one end only may still point against the heading; its ends are swapped
    // so that the search starts the way the vehicle faces.
    if (glm::dot(at(startTo) - at(startFrom), heading) < 0.0f) std::swap(startFrom, startTo);
    {
        // The goal just ahead on this stretch: straight there.
        const glm::vec2 a = at(startFrom), b = at(startTo);
        const float len = glm::distance(a, b);
        // Both are metres from startFrom. With the vehicle at 10, a goal at 13 is driven to
        // directly, while one at 11.5 is too close ahead or already passed and goes through the
        // search.
        const float tHere = Along(a, b, here) * len, tGoal = Along(a, b, goal) * len;
        if (endsOn(startFrom, startTo) && tGoal > tHere + 2.0f && tGoal < len + 0.5f)
        {
            // The empty list means success here; `why` is left untouched, so a caller has to look
            // at `direct` first.
            direct = true;
            return {};
        }
    }
    // Search over arrivals: state (u, v) is "at node v, come from u"; the next stretch
    // may not turn back nor turn sharper than the vehicle drives.
    std::map<std::pair<int, int>, float> dist;
    std::map<std::pair<int, int>, std::pair<int, int>> prev;
    using Item = std::pair<float, std::pair<int, int>>;
    // std::greater puts the cheapest arrival on top, as the shortest-way search needs.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    const std::pair<int, int> first{startFrom, startTo};
    // The first stretch costs only what is left of it, from the vehicle rather than from
    // startFrom.
    dist[first] = glm::distance(here, at(startTo));
    open.push({dist[first], first});
    float bestCost = std::numeric_limits<float>::max();
    std::pair<int, int> bestEnd{-1, -1};
    while (!open.empty())
    {
        auto [d, st] = open.top();
        open.pop();
        // A cheaper arrival is pushed without removing the older entry, so an entry dearer than
        // its recorded distance is stale. One that already costs as much as the best full way
        // cannot improve it.
        if (d > dist[st] || d >= bestCost) continue;
        const auto [u, v] = st;
        const glm::vec2 came = at(v) - at(u);
        for (const auto& [a, b] : edges)
        {
            // The next stretch has to begin where this one ended, and going straight back to u is
            // barred even at a dead end.
            if (a != v || b == u) continue;
            if (TurnAngle(came, at(b) - at(a)) > kMaxTurn) continue;
            const glm::vec2 pa = at(a), pb = at(b);
            // The goal along this stretch ends the way.
            if (endsOn(a, b))
            {
                // The cost runs to the foot of the goal on this stretch and then across to it: 40
                // m so far, 15 m along and 3 m aside make 58. The end is recorded as the arrival
                // at `a`, so the path stops at the node before the goal's stretch.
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
    // Walks from the end back to the start, taking the node each state arrives at. The test for
    // `first` comes before the step to prev, as the start has no predecessor. startFrom, behind
    // the vehicle, is not in the path.
    for (std::pair<int, int> st = bestEnd;; st = prev[st])
    {
        path.push_back(st.second);
        if (st == first) break;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

bool RoadWay::OutlineOf(const SceneObject& object, Outline& out)
{
    const glm::vec3 f = object.transform.forward();
    glm::vec2 axis(f.x, f.z);
    // An object facing straight up or down has no heading on the ground, so the x axis stands in.
    if (glm::length(axis) < 1e-4f) axis = {1.0f, 0.0f};
    axis = glm::normalize(axis);
    const glm::vec2 across(-axis.y, axis.x);
    const glm::vec2 origin = Flat(object.transform.position());
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    bool any = false;
    for (const BoxCollider* box : object.GetComponentsInChildren<BoxCollider>())
    {
        // Triggers and disabled boxes block nothing, so they do not widen the outline.
        if (box->isTrigger() || !box->enabled()) continue;
        const Transform& t = box->gameObject().transform;
        const glm::vec3 h = box->size() * 0.5f;
        for (int c = 0; c < 8; ++c)
        {
            // The bits of c pick the signs: c = 5 gives +x, -y, +z. All eight corners are needed,
            // since a tilted box may reach furthest over the ground with any of them.
            const glm::vec3 corner = box->center() + glm::vec3(c & 1 ? h.x : -h.x, c & 2 ? h.y : -h.y, c & 4 ? h.z : -h.z);
            const glm::vec2 rel = Flat(t.TransformPoint(corner)) - origin;
            const glm::vec2 local(glm::dot(rel, axis), glm::dot(rel, across));
            lo = glm::min(lo, local);
            hi = glm::max(hi, local);
            any = true;
        }
    }
    // `out` is written only on success.
    if (!any) return false;
    // The boxes need not be centred on the object: from -1 to 3 along the axis, the centre moves
    // by 1 and the half length is 2.
    const glm::vec2 mid = (lo + hi) * 0.5f;
    out.centre = origin + axis * mid.x + across * mid.y;
    out.axis = axis;
    out.half = (hi - lo) * 0.5f;
    return true;
}

std::vector<glm::vec2> RoadWay::AroundAll(const RoadGraph& roads, std::vector<glm::vec2> line, const std::vector<Outline>& outlines,
                                          float room)
{
    // The outlines are handled in turn, each on the line as the ones before left it, so corners
    // already added are tested as well.
    for (const Outline& o : outlines)
    {
        const glm::vec2 across(-o.axis.y, o.axis.x);
        // In the outline's own frame the box is upright round the origin, as InsideBox and Crosses
        // expect.
        auto toLocal = [&](glm::vec2 p) {
            const glm::vec2 r = p - o.centre;
            return glm::vec2(glm::dot(r, o.axis), glm::dot(r, across));
        };
        auto toWorld = [&](glm::vec2 l) { return o.centre + o.axis * l.x + across * l.y; };
        const glm::vec2 half = o.half + glm::vec2(room);
        // A detour's corners stand a little outside the widened box, so that
        // the stretches between them run clear of it.
        const glm::vec2 out = half + glm::vec2(0.05f);
        // Listed in order round the box, so k and (k + 1) % 4 are neighbours joined by one side.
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
            // Drops a candidate if any of its stretches still crosses the box, and keeps the
            // shortest of the rest.
            auto consider = [&](std::vector<glm::vec2> via) {
                std::vector<glm::vec2> way = {a};
                way.insert(way.end(), via.begin(), via.end());
                way.push_back(b);
                for (size_t k = 0; k + 1 < way.size(); ++k)
                    if (Crosses(way[k], way[k + 1], half)) return;
                // A way round that leaves the road (up a kerb) is taken only when there is no other.
                float l = LengthOf(way);
                // Each corner off the road adds 1000 m, so a 30 m way on the road beats a 9 m way
                // over one kerb corner, which counts as 1009.
                for (glm::vec2 v : via)
                    if (FromRoad(roads, toWorld(v)) > kOnRoad) l += 1000.0f;
                if (l < bestLength) bestLength = l, bestWay = via;
            };
            // One corner is enough to pass a box cut at a corner; passing along a whole side takes
            // two neighbours, tried in both orders because the way runs from a to b.
            for (size_t k = 0; k < 4; ++k)
            {
                consider({corner[k]});
                consider({corner[k], corner[(k + 1) % 4]});
                consider({corner[(k + 1) % 4], corner[k]});
            }
            // If no candidate was clear, bestWay is empty and the stretch stays straight.
            for (glm::vec2 v : bestWay) next.push_back(toWorld(v));
        }
        // The loop adds only the start of each stretch, so the last point follows here; this needs
        // a line with at least one point.
        next.push_back(line.back());
        line = std::move(next);
    }
    return line;
}
