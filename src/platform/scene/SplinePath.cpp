/*
 * Turns authored points into a densely sampled curve and answers queries by distance along it. The
 * constructor fills the samples and their running lengths once; Locate then finds the span holding
 * a distance, and PositionAt and TangentAt interpolate or take the direction there. Lengths are
 * sums of straight chords between samples, so they match the polyline that is actually walked.
 */
#include "platform/scene/SplinePath.h"

#include <algorithm>
#include <cmath>

namespace
{
/// The centripetal form: knots spaced by the square root of the distances, so
/// a long straight beside a short turn neither loops nor overshoots.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t)
{
    auto next = [](float ti, const glm::vec3& a, const glm::vec3& b) {
        // Points 4 m and 1 m apart give knot gaps of 2 and 1. The minimum gap keeps coincident
        // points from causing a division by zero below.
        return ti + std::max(std::sqrt(glm::distance(a, b)), 1e-3f);
    };
    const float t0 = 0.0f, t1 = next(t0, p0, p1), t2 = next(t1, p1, p2), t3 = next(t2, p2, p3);
    // Maps `t` to the middle span: 0 gives p1 and 1 gives p2.
    const float u = t1 + (t2 - t1) * t;
    const glm::vec3 a1 = ((t1 - u) * p0 + (u - t0) * p1) / (t1 - t0);
    const glm::vec3 a2 = ((t2 - u) * p1 + (u - t1) * p2) / (t2 - t1);
    const glm::vec3 a3 = ((t3 - u) * p2 + (u - t2) * p3) / (t3 - t2);
    const glm::vec3 b1 = ((t2 - u) * a1 + (u - t0) * a2) / (t2 - t0);
    const glm::vec3 b2 = ((t3 - u) * a2 + (u - t1) * a3) / (t3 - t1);
    return ((t2 - u) * b1 + (u - t1) * b2) / (t2 - t1);
}
}

SplinePath::SplinePath(std::vector<glm::vec3> points, int samplesPerSegment) : knots(std::move(points))
{
    if (knots.empty()) return;
    samplesPerSegment = std::max(1, samplesPerSegment);
    samples.push_back(knots.front());
    const size_t n = knots.size();
    for (size_t i = 0; i + 1 < n; ++i)
    {
        // The ends are mirrored, so the curve leaves the first point and meets
        // the last one heading along their segments.
        const glm::vec3& p1 = knots[i];
        const glm::vec3& p2 = knots[i + 1];
        // With p1 at x = 1 and p2 at x = 3, the mirrored point lies at x = -1.
        const glm::vec3 p0 = i > 0 ? knots[i - 1] : 2.0f * p1 - p2;
        const glm::vec3 p3 = i + 2 < n ? knots[i + 2] : 2.0f * p2 - p1;
        // Starts at 1 because the segment's first point is already stored. Three points at 12
        // samples per segment give 25 samples.
        for (int k = 1; k <= samplesPerSegment; ++k)
            samples.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(samplesPerSegment)));
    }
    cumulative.resize(samples.size(), 0.0f);
    for (size_t i = 1; i < samples.size(); ++i) cumulative[i] = cumulative[i - 1] + glm::length(samples[i] - samples[i - 1]);
}

size_t SplinePath::Locate(float distance, float& fraction) const
{
    fraction = 0.0f;
    if (samples.size() < 2) return 0;
    distance = std::clamp(distance, 0.0f, Length());
    // With lengths {0, 2, 5}, distance 3 finds entry 2, so the span is 1 and the fraction 1/3.
    auto it = std::upper_bound(cumulative.begin(), cumulative.end(), distance);
    size_t i = it == cumulative.begin() ? 0 : static_cast<size_t>(it - cumulative.begin()) - 1;
    // At the full length the search runs off the end; this steps back to the last span, with
    // fraction 1.
    i = std::min(i, samples.size() - 2);
    const float span = cumulative[i + 1] - cumulative[i];
    fraction = span > 0.0f ? (distance - cumulative[i]) / span : 0.0f;
    return i;
}

glm::vec3 SplinePath::PositionAt(float distance) const
{
    if (samples.empty()) return glm::vec3(0.0f);
    if (samples.size() == 1) return samples.front();
    float f = 0.0f;
    const size_t i = Locate(distance, f);
    return glm::mix(samples[i], samples[i + 1], f);
}

glm::vec3 SplinePath::TangentAt(float distance) const
{
    if (samples.size() < 2) return {0, 0, 1};
    float f = 0.0f;
    size_t i = Locate(distance, f);
    // Past a zero-length span (repeated points) look on to the next real one.
    for (size_t j = i; j + 1 < samples.size(); ++j)
    {
        glm::vec3 d = samples[j + 1] - samples[j];
        if (glm::length(d) > 1e-6f) return glm::normalize(d);
    }
    return {0, 0, 1};
}
