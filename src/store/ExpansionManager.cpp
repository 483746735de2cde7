/*
 * Sells shop expansions one tier at a time and turns the saved step counts into wall positions.
 * The two wall indices are the real state: their sum selects the tier on offer, and each wall's
 * target is computed from its own index. At creation the authored positions are recorded, then the
 * indices are loaded, the panel filled and the walls moved. A purchase charges the cash, advances
 * one index, moves that wall, refreshes the panel and saves.
 */
#include "store/ExpansionManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "core/GameManager.h"
#include "day/DayStatsManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void ExpansionManager::OnCreate()
{
    // Must run before CheckExpansion moves the walls, or the bases would include steps already
    // taken. A missing wall gets a zero entry, so the indices still match `walls`.
    authored.clear();
    for (const ExpansionClass& w : walls)
        authored.push_back(w.wall ? w.wall->transform.localPosition() : glm::vec3(0.0f));
    CheckExpansion();
}

void ExpansionManager::CheckExpansion()
{
    LoadData();
    SetupUI();
    MoveWall(0, wallAIndex);
    MoveWall(1, wallBIndex);
}

void ExpansionManager::LoadData()
{
    // Without a data manager the indices keep their present values, which are 0 at first.
    if (DataManager* data = DataManager::instance.Get())
    {
        wallAIndex = data->playerData.expansionIndexA;
        wallBIndex = data->playerData.expansionIndexB;
    }
}

void ExpansionManager::SaveData()
{
    DataManager* data = DataManager::instance.Get();
    if (!data) return;
    data->playerData.expansionIndexA = wallAIndex;
    data->playerData.expansionIndexB = wallBIndex;
    DataManager::SaveData(SaveFileType::PlayerData, data->playerData);
}

// With expansionLimit 5, 2 + 1 steps give 4 and another tier can be sold; 2 + 2 give 5, which
// SetupUI and ExpandWalls treat as sold out. For a positive limit the cap (10 here) lies above
// that threshold and does not change the outcome.
int ExpansionManager::GetTierNumber() const { return std::min(wallAIndex + wallBIndex + 1, 2 * expansionLimit); }

void ExpansionManager::SetupUI()
{
    currentIndex = wallAIndex + wallBIndex;
    // The tier also needs an authored entry: with limit 5 but three expansions, the offer ends at
    // currentIndex 3.
    const bool offered = GetTierNumber() < expansionLimit && currentIndex >= 0 &&
                         currentIndex < static_cast<int>(expansions.size());
    for (size_t i = 0; i < tierStateTexts.size(); ++i)
        if (Text* t = tierStateTexts[i].Get())
        {
            const int tier = static_cast<int>(i);
            // With currentIndex 2, labels 0 and 1 read "Bought", label 2 reads "Next" if a tier is
            // offered, and later ones are blank.
            t->text = tier < currentIndex ? "Bought" : (offered && tier == currentIndex) ? "Next" : "";
        }
    if (!offered)
    {
        if (Text* t = tierText.Get()) t->text = "Tier. Max\nExpansion";
        if (Text* t = priceText.Get()) t->text = "Fully Bought";
        if (Button* b = buyButton.Get()) b->interactable = false;
        return;
    }
    const ExpansionList& tier = expansions[static_cast<size_t>(currentIndex)];
    if (Text* t = tierText.Get()) t->text = tier.expansionName + "\nExpansion";
    if (Text* t = priceText.Get()) t->text = fmt::format("Buy Upgrade for\n${}", tier.expansionPrice);
    if (Button* b = buyButton.Get()) b->interactable = true;
}

void ExpansionManager::ExpandWalls()
{
    if (GetTierNumber() >= expansionLimit || currentIndex < 0 || currentIndex >= static_cast<int>(expansions.size()))
    {
        Log::Info("Expansion: every tier is bought");
        return;
    }
    const ExpansionList& tier = expansions[static_cast<size_t>(currentIndex)];
    GameManager* game = GameManager::instance.Get();
    if (!game || game->playerCash < tier.expansionPrice)
    {
        FPS_Constaints::newAlert.Raise("You do not have enough CASH to expand.");
        return;
    }
    const float price = tier.expansionPrice;
    const WallAxisChange axis = tier.wallAxisChange;
    // The cash is changed through the event, with a negative amount for spending; the day's
    // otherCost takes the same price as a positive sum.
    FPS_Constaints::updateCash.Raise(-price);
    if (DayStatsManager* stats = DayStatsManager::instance.Get()) stats->otherCost += price;
    // The tier's axis picks the wall: ChangeX advances wall 0, anything else wall 1.
    if (axis == WallAxisChange::ChangeX)
    {
        wallAIndex += 1;
        MoveWall(0, wallAIndex);
    }
    else
    {
        wallBIndex += 1;
        MoveWall(1, wallBIndex);
    }
    currentIndex = wallAIndex + wallBIndex;
    SetupUI();
    // Saved once the index has advanced. The tween need not have finished, since a reload computes
    // the position from the index.
    SaveData();
}

// Measured from the authored position, not the current one, so repeated calls never add up. A base
// x of 4 with rate 0.5 and 3 steps gives 5.5. An index out of range gives 0.
float ExpansionManager::WallTarget(int wallIndex, int steps) const
{
    if (wallIndex < 0 || wallIndex >= static_cast<int>(walls.size()) || wallIndex >= static_cast<int>(authored.size()))
        return 0.0f;
    const glm::vec3& base = authored[static_cast<size_t>(wallIndex)];
    const float rate = walls[static_cast<size_t>(wallIndex)].expansionRate;
    return (wallIndex == 0 ? base.x : base.z) + rate * static_cast<float>(steps);
}

void ExpansionManager::MoveWall(int wallIndex, int steps)
{
    if (wallIndex < 0 || wallIndex >= static_cast<int>(walls.size())) return;
    SceneObject* wall = walls[static_cast<size_t>(wallIndex)].wall.Get();
    if (!wall) return;
    const float to = WallTarget(wallIndex, steps);
    if (wallIndex == 0)
        Tweens::LocalMoveX(wall->transform, to, wallSmoothing);
    else
        Tweens::LocalMoveZ(wall->transform, to, wallSmoothing);
}
