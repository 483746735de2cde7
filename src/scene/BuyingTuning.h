#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "store/ExpansionManager.h"

/// The authored tuning of buying (assets/buying.json): the delivery points
/// and pace, and the store-expansion tiers and walls. Checked at load: every
/// field known and of its type and range, at least one delivery point, the
/// start point among them, wall axes and tier walls named "ChangeX" or
/// "ChangeZ", exactly two walls, and a tier for every purchase the limit allows.
struct BuyingTuning
{
    float spawnInterval = 0.25f;       ///< game seconds between delivered objects
    int startPoint = 0;                ///< delivery point of the first line
    std::vector<glm::vec3> points;     ///< delivery points, shop-local metres (y: the floor)
    int expansionLimit = 1;
    float wallSmoothing = 1.0f;
    std::vector<ExpansionManager::ExpansionClass> walls;   ///< `wall` left empty
    std::vector<ExpansionManager::ExpansionList> tiers;

    /// The file shipped with the game (the source tree's assets/buying.json).
    static std::string DefaultFile();
    /// Reads `file`; on a fault returns false with one line naming the file and the field.
    static bool Load(const std::string& file, BuyingTuning& out, std::string& error);
};
