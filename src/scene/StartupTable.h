#pragma once
#include <array>
#include <string_view>

/// The one start-up table: the manager objects under "Managers", in the order
/// the start-up sequencer switches them on (one every tenth of a game second).
///
/// The data manager comes first, since every other manager reads its part of
/// the save records at its creation; the UI manager comes before the managers
/// that show what they load (cash, day figures); the inventory ledger comes
/// before the store manager, which announces every restored shelved product
/// to it. A subsystem's builder creates its manager with CoreScene::AddManager,
/// which files it at its place here; a new manager gets its line here first.
class StartupTable
{
public:
    static constexpr std::array<std::string_view, 16> managers{
        "DataManager",      // loads the five save files (first of all)
        "UIManager",        // the screen's shared pieces
        "GameManager",      // cash and the shop's open state
        "DayStatsManager",  // the day's figures
        "AdsManager",       // the ad network (before the tutorial, whose start may begin the ad loop)
        "TutorialManager",  // tutorial progress (switched on by the start panel)
        "EffectsManager",   // sound and vibration settings, music
        "InventoryManager", // the ledger of shelved products
        "StoreManager",     // rebuilds the saved layout (after the ledger)
        "ExpansionManager", // moves the shop's walls to their saved steps
        "DestinationManager", // the town's delivery addresses
        "OrderManager",     // customers' orders (after the ledger and the addresses it draws from; switched on by the start panel)
        "NewBoxSpawner",    // the parcel-box stack (its stock is in the player file)
        "PoolingManager",   // builds the pools (the pedestrians among them)
        "NpcManager",       // starts releasing pedestrians from the pool
        "DayManager",       // the day clock (after the UI manager, whose day-end button it may show at load)
    };

    /// The managers the start panel switches on once it has gone, in place of
    /// the sequencer, so that neither the tutorial nor the orders begin while
    /// the start screen shows. They keep their lines above (their place among
    /// the loaders); the front end's builder takes them off the sequence.
    static constexpr std::array<std::string_view, 2> startPanelManagers{"TutorialManager", "OrderManager"};
    /// True for a manager of startPanelManagers.
    static bool SwitchedOnByStartPanel(std::string_view manager);

    /// The manager's position in the table, or -1 when it has no line.
    static int IndexOf(std::string_view manager);
};
