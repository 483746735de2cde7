#pragma once

#include "scene/CoreScene.h"
#include "scene/HudScene.h"
#include "scene/PlayerScene.h"
#include "scene/ShopScene.h"
#include "scene/Tuning.h"

class Scene;
class InteractionStateMachine;

/// The hand and the shop's fixed interactables, wired into the built world.
///
/// Puts the interaction state machine (and its keys) on "Player/Head" (its
/// reach and throw force from assets/tuning.json "hand"), the
/// view the probe and throws start from, holding at "Player/Head/HoldPoint";
/// makes "Shop/Sign" (toggles the shop open and closed; its open and closed
/// faces are the game manager's signs), "Shop/Computer"
/// (opens the shop screen; "UI/StorePanel/Close" closes it) and
/// "Shop/TrashCan" (throws the box in hand away, landing on
/// "Shop/TrashCan/TrashCanPoint") interactable; wires the carrying controls
/// "UI/PickupControls/Drop" and "/Throw" to the hand.
///
/// Probe layers: empty-handed, cartons, crates, shelving units, fixtures, the
/// parcel box spot and vehicles; with a carton or crate, shelf levels, the
/// trash can and fixtures; with a parcel box, products on shelves, the trash
/// can, cargo spaces and fixtures. Walls and floors are in every probe mask so
/// that nothing is selected through them. The hand's hooks (the store's
/// box records, the tutorial's loading hint) are wired here and nowhere else.
/// Call while the scene is loading, after the shop, player, HUD and core have
/// been built.
class InteractionScene
{
public:
    /// Creates the hand on the player's head and makes the shop's fixtures usable.
    static InteractionStateMachine& Build(Scene& scene, const CoreScene::Objects& core, const ShopScene::Objects& shop,
                                          const PlayerScene::Objects& player, const HudScene::Objects& hud,
                                          const Tuning::Hand& tuning);
};
