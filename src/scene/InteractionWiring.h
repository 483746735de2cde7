#pragma once

class Scene;
class InteractionStateMachine;
struct ShopObjects;
struct PlayerObjects;
struct HudObjects;

/// The hand and the shop's fixed interactables, wired into the built world.
///
/// Puts the interaction state machine (and its keys) on "Player/Head", the
/// view the probe and throws start from, holding at "Player/Head/HoldPoint";
/// makes "Shop/Sign" (toggles the shop open and closed), "Shop/Computer"
/// (opens the shop screen; "UI/StorePanel/Close" closes it) and
/// "Shop/TrashCan" (throws the box in hand away, landing on
/// "Shop/TrashCan/TrashCanPoint") interactable; wires the carrying controls
/// "UI/PickupControls/Drop" and "/Throw" to the hand.
///
/// Probe layers: empty-handed, cartons, crates, shelving units, fixtures, the
/// parcel box spot and vehicles; with a carton or crate, shelf levels, the
/// trash can and fixtures; with a parcel box, products on shelves, the trash
/// can, cargo spaces and fixtures. Walls and floors are in every probe mask so
/// that nothing is selected through them. Call while the scene is loading,
/// after the shop, player, HUD and core have been built.
InteractionStateMachine& WireInteraction(Scene& scene, const ShopObjects& shop, const PlayerObjects& player,
                                         const HudObjects& hud);
