/*
 * Loads the authored bounds, then brings restored data within them: record lists are shortened in
 * place and stray positions moved to a spot inside the town. Each Apply works from the outer list
 * inwards, so nothing is checked inside elements already dropped, and it returns report lines
 * rather than failing. Load likewise never fails outright: it reports through `errors` and hands
 * back usable limits.
 */
#include "core/SaveLimits.h"

#include <algorithm>
#include <cmath>

#include "core/RecordJson.h"
#include "platform/storage/Storage.h"

#ifndef PR_SOURCE_DIR
// Without a definition from the build, the assets folder is looked up relative to the working
// directory.
#define PR_SOURCE_DIR "."
#endif

namespace
{
template <class T>
std::string Cut(std::vector<T>& list, int max, const std::string& what, const std::string& where)
{
    // A negative `max` means no limit, while 0 empties the list. The empty string tells the
    // callers that nothing was cut.
    if (max < 0 || list.size() <= static_cast<size_t>(max)) return {};
    const size_t had = list.size();
    list.resize(static_cast<size_t>(max));
    // With max 500 and 503 cartons this reads "holds 503 cartons, more than a shop can hold (500);
    // the first 500 are restored".
    return where + "holds " + std::to_string(had) + " " + what + ", more than a shop can hold (" + std::to_string(max) +
           "); the first " + std::to_string(max) + " are restored";
}
}

std::string SaveLimits::DefaultFolder() { return std::string(PR_SOURCE_DIR) + "/assets"; }

SaveLimits SaveLimits::Load(const std::string& folder, std::vector<std::string>& errors)
{
    SaveLimits limits;
    const std::string path = folder + "/save_limits.json";
    auto text = Storage::ReadText(path);
    if (!text)
    {
        errors.push_back(path + ": the limits file is missing or unreadable");
        return limits;
    }
    std::string error;
    // Parsed into a second object, so a file that fails halfway cannot leave a mix of authored and
    // default values in the result.
    SaveLimits read;
    if (!RecordJson::Read(*text, read, error, true))
    {
        errors.push_back(path + ": " + error);
        return limits;
    }
    return read;
}

std::vector<std::string> SaveLimits::Apply(BoxData& record) const
{
    std::vector<std::string> lines;
    if (auto l = Cut(record.boxes, maxCartons, "cartons", ""); !l.empty()) lines.push_back(l);
    for (size_t i = 0; i < record.boxes.size(); ++i)
        if (auto l = Cut(record.boxes[i].itemTransforms, maxProductsPerCarton, "products",
                         "carton " + std::to_string(i) + " ");
            !l.empty())
            lines.push_back(l);
    return lines;
}

std::vector<std::string> SaveLimits::Apply(ShelvingSystemData& record) const
{
    std::vector<std::string> lines;
    if (auto l = Cut(record.shelvingSystems, maxUnits, "shelving units", ""); !l.empty()) lines.push_back(l);
    for (size_t u = 0; u < record.shelvingSystems.size(); ++u)
    {
        auto& levels = record.shelvingSystems[u].shelvingComponents;
        const std::string unit = "unit " + std::to_string(u) + " ";
        if (auto l = Cut(levels, maxLevelsPerUnit, "levels", unit); !l.empty()) lines.push_back(l);
        for (size_t i = 0; i < levels.size(); ++i)
            if (auto l = Cut(levels[i].shelfItems, maxSlotsPerLevel, "slots", unit + "level " + std::to_string(i) + " ");
                !l.empty())
                lines.push_back(l);
    }
    return lines;
}

std::vector<std::string> SaveLimits::Apply(CrateData& record) const
{
    std::vector<std::string> lines;
    if (auto l = Cut(record.crates, maxCrates, "crates", ""); !l.empty()) lines.push_back(l);
    return lines;
}

std::vector<std::string> SaveLimits::Apply(DayHistory& record) const
{
    // The chart keeps the newest days: the oldest are dropped.
    if (record.days.size() <= DayHistory::maxDays) return {};
    // The erase from the front relies on `days` running from oldest to newest; with two days over
    // the maximum, the first two go.
    const size_t extra = record.days.size() - DayHistory::maxDays;
    record.days.erase(record.days.begin(), record.days.begin() + static_cast<std::ptrdiff_t>(extra));
    return {std::to_string(extra) + " oldest days dropped (the history keeps " + std::to_string(DayHistory::maxDays) + ")"};
}

size_t SaveLimits::LongestList() const
{
    const int longest = std::max({maxCartons, maxProductsPerCarton, maxUnits, maxLevelsPerUnit, maxSlotsPerLevel, maxCrates,
                                  static_cast<int>(DayHistory::maxDays)});
    // The floor of 0 keeps a negative value from wrapping to a huge size_t. If 500 is the largest
    // limit, the result is 501.
    return static_cast<size_t>(std::max(longest, 0)) + 1;  // one past, so a cut is still seen and reported
}

bool SaveLimits::InTown(const glm::vec3& p) const
{
    // The bounds are inclusive, and a NaN coordinate fails its comparisons, so it counts as
    // outside.
    return p.x >= townMin.x && p.x <= townMax.x && p.y >= townMin.y && p.y <= townMax.y && p.z >= townMin.z &&
           p.z <= townMax.z;
}

glm::vec3 SaveLimits::NearestFreeFloor(const glm::vec3& p, const std::vector<glm::vec3>& taken) const
{
    glm::vec3 at(std::clamp(p.x, townMin.x, townMax.x), floorHeight, std::clamp(p.z, townMin.z, townMax.z));
    // Clamping already brings infinities to the town's edge, but NaN passes through it and is
    // replaced here.
    if (!std::isfinite(at.x)) at.x = 0.0f;
    if (!std::isfinite(at.z)) at.z = 0.0f;
    auto free = [&](const glm::vec3& q) {
        return std::none_of(taken.begin(), taken.end(), [&](const glm::vec3& t) {
            // Distance is measured on the floor plane only, and a spot exactly `freeSpacing` away
            // is free.
            return std::hypot(t.x - q.x, t.z - q.z) < freeSpacing;
        });
    };
    if (free(at) || freeSpacing <= 0.0f) return at;
    // Rings of candidate spots around the clamped point, nearest first.
    for (int ring = 1; ring < 64; ++ring)
        for (int k = 0; k < 8 * ring; ++k)
        {
            // Ring r has 8r spots at radius r times the spacing, which keeps neighbours about 0.79
            // spacings apart on every ring. At 0.5 m, ring 1 tries 8 spots and ring 2 tries 16 at
            // 1 m.
            const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(8 * ring);
            glm::vec3 q = at + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * (freeSpacing * static_cast<float>(ring));
            if (q.x < townMin.x || q.x > townMax.x || q.z < townMin.z || q.z > townMax.z) continue;
            if (free(q)) return q;
        }
    // With no free spot found, the clamped point is returned although it is taken.
    return at;
}
