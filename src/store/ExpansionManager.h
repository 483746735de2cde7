#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/ILoad.h"
#include "core/ISave.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "store/WallAxisChange.h"

class Button;
class SceneObject;
class Text;

/// Enlarges the shop floor in tiers bought on the store-upgrades panel: each
/// tier moves one of the two movable walls out by its step. The steps each
/// wall has taken are kept in the player file (expansionIndexA, B) and the
/// walls are put back there at start. Not a singleton; switched on by the
/// start-up sequence after the data manager.
class ExpansionManager : public Component, public ILoad, public ISave
{
public:
    /// One purchasable tier (authored).
    struct ExpansionList
    {
        std::string expansionName;
        float expansionPrice = 0.0f;  ///< dollars
        WallAxisChange wallAxisChange = WallAxisChange::ChangeX;
    };
    /// One movable wall (authored). Index 0 of `walls` is the x wall, index 1 the z wall.
    struct ExpansionClass
    {
        std::string wallName;
        float expansionRate = 0.0f;   ///< one step, local units (metres)
        float startPoint = 0.0f, endPoint = 0.0f;  ///< authored bounds (not read)
        WallAxisChange transformAxis = WallAxisChange::ChangeX;
        Ref<SceneObject> wall;
    };

    int currentIndex = 0;     ///< the tier offered next: wallAIndex + wallBIndex
    int wallAIndex = 0;       ///< steps taken by the x wall
    int wallBIndex = 0;       ///< steps taken by the z wall
    int expansionLimit = 0;   ///< at most expansionLimit - 1 tiers can be bought
    float wallSmoothing = 1.0f;  ///< game seconds a wall takes to move
    std::vector<ExpansionList> expansions;
    std::vector<ExpansionClass> walls;
    Ref<Text> tierText;
    Ref<Text> priceText;
    Ref<Button> buyButton;    ///< bound to ExpandWalls by the scene
    std::vector<Ref<Text>> tierStateTexts;  ///< the panel's list, one label per tier: "Bought", "Next" or ""

    /// CheckExpansion: the saved indices, the panel, the walls moved to them.
    void OnCreate() override;
    /// LoadData, SetupUI, then both walls tweened to their places for the indices.
    void CheckExpansion();
    /// Takes both indices from the player record.
    void LoadData() override;
    /// Writes both indices into the player record and has the player file written.
    void SaveData() override;
    /// The smaller of wallAIndex + wallBIndex + 1 and 2 × expansionLimit.
    int GetTierNumber() const;
    /// Shows the offered tier and its price, or "Tier. Max\nExpansion" / "Fully Bought" with the button off;
    /// marks each tier of the list bought, next or neither.
    void SetupUI();
    /// Buys the offered tier: refused with "You do not have enough CASH to expand." when the cash is short.
    void ExpandWalls();

    /// Local x of the x wall (index 0) or local z of the z wall (index 1) for `steps` steps.
    float WallTarget(int wallIndex, int steps) const;

private:
    void MoveWall(int wallIndex, int steps);
    std::vector<glm::vec3> authored;  ///< the walls' local positions at index 0
};
