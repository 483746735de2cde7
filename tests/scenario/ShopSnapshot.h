#pragma once
// What a player finds in the shop, read from a running game: the cash, the
// clock, the day's figures, the walls, the van, every unit with what stands
// on each of its levels, every crate and carton and where it stands; and
// the check that a restart found all of it where it was.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

class GameRun;

class ShopSnapshot
{
public:
    /// Reads the shop of a running game.
    static ShopSnapshot Take(GameRun& run);
    /// Adds a test failure for everything `after` (taken after a restart)
    /// does not find as it was; the clock may have run `clockMinutesMore`
    /// game minutes since (the loading and the start panel).
    static void ExpectSame(const ShopSnapshot& before, const ShopSnapshot& after, double clockMinutesMore);

    /// Products by name on the shelves (standing or held for a parcel) and in cartons.
    static std::map<std::string, int> Shelved(GameRun& run);
    static std::map<std::string, int> InCartons(GameRun& run);

    int64_t cash = 0;
    int boxes = 0;  ///< parcel boxes the player has
    nlohmann::json day, stats, expansion, cargo, crates;
    std::vector<std::string> units;    ///< kind, place and turn of each unit
    std::vector<std::string> levels;   ///< product and count of each level, unit by unit
    std::vector<std::string> cartons;  ///< count and product of each carton
    std::vector<std::pair<std::string, glm::vec3>> cartonPlaces;  ///< each carton and where it stands
    glm::vec3 van{0.0f};
};
