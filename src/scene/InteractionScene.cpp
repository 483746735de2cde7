/*
 * Puts the hand on the player's head and gives the shop's fixtures and the HUD's carrying buttons
 * something to do. A use runs the fixture's onInteractEvent, whose callback wired here goes to a
 * manager or back to the hand. Callbacks look the manager up when they run, or hold a checked Ref,
 * so they do nothing if their target is gone. Fixtures are found by path and passed over when
 * absent, but the player's head must exist.
 */
#include "scene/InteractionScene.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "interaction/ComputerInteractionBehavior.h"
#include "interaction/Interactable.h"
#include "interaction/InteractionKeys.h"
#include "interaction/InteractionStateMachine.h"
#include "interaction/SignInteractionBehavior.h"
#include "interaction/TrashCanInteractBehavior.h"
#include "orders/OrderManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "player/PlayerStateManager.h"
#include "scene/HudScene.h"
#include "scene/PlayerScene.h"
#include "scene/SceneLayers.h"
#include "scene/ShopScene.h"
#include "store/StoreManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMessage.h"
#include "tutorial/TutorialWaypoint.h"

namespace
{
// Sets one bit per layer number: layers 0 and 3 give 1 + 8 = 9, and an empty list gives 0. Numbers
// must be 0 to 31, as a larger shift of a 32-bit value is undefined.
LayerMask Layers(std::initializer_list<int> layers)
{
    uint32_t v = 0;
    for (int l : layers) v |= 1u << l;
    return LayerMask(v);
}

/// Interactable + behaviour + outline on `o`; the use list gets `use`.
template <class Behaviour>
void MakeInteractable(SceneObject& o, std::function<void()> use)
{
    // An outline already on the object is kept, but the Interactable and the behaviour are added
    // without a check, so call this once per object.
    if (!o.GetComponent<OutlineHighlight>()) o.AddComponent<OutlineHighlight>();
    auto& interactable = o.AddComponent<Interactable>();
    o.AddComponent<Behaviour>();
    interactable.onInteractEvent.AddWired(std::move(use));
}
}

InteractionStateMachine& InteractionScene::Build(Scene& scene, const CoreScene::Objects& core,
                                                 const ShopScene::Objects& shop, const PlayerScene::Objects& player,
                                                 const HudScene::Objects& hud, const Tuning::Hand& tuning)
{
    using namespace SceneLayers;
    SceneObject& head = *player.head;
    auto& machine = head.AddComponent<InteractionStateMachine>();
    // A missing camera is tolerated here and leaves the hand without a view; a missing head is
    // not, as it is dereferenced above.
    machine.playerCamera = player.mainCamera ? player.mainCamera->GetComponent<Camera>() : nullptr;
    machine.interactionDistance = tuning.reach;
    machine.unequippedLayer = Layers({Wall, Ground, Box, Furniture, Fixture, Parcel, Vehicle});
    machine.pickedUpLayer = Layers({Wall, Ground, Shelf, TrashCan, Fixture});
    machine.onProductLayer = Layers({Wall, Ground, SceneLayers::Product, TrashCan, Cargo, Fixture});
    // The hand starts empty, so this copies the empty-handed mask and must follow its assignment.
    machine.currentInteractableLayer = machine.unequippedLayer;
    machine.pickUpParent = player.holdPoint;
    machine.throwStrength = tuning.throwForce;  // newtons for one 0.02 s step: 400 gives 4 m/s to a 2 kg carton
    machine.yOffset = kFloorTop;
    machine.moveLayer = Layers({Ground});
    machine.releaseBlockers = Layers({Wall});
    // inStoreParent, the parent of units put down, is the stock builder's (its units' holder).
    machine.playerStateManager = player.states;
    // The hooks find their manager at each call, not now, so none is kept past its lifetime and a
    // call without one has no effect.
    machine.removeBox = [](SceneObject& box) {
        if (StoreManager* store = StoreManager::instance.Get()) store->RemoveBox(box);
    };
    machine.removeActiveOrder = [] {
        if (OrderManager* orders = OrderManager::instance.Get()) orders->RemoveActiveOrder();
    };
    // The marker and the text are independent: without a waypoint or a bike position the message
    // is still shown. The marker is set one unit above the bike.
    machine.loadingTutorialHint = [] {
        TutorialManager* t = TutorialManager::instance.Get();
        if (!t) return;
        if (TutorialWaypoint* w = t->tutorialWaypoint.Get())
            if (SceneObject* bike = t->bikePosition.Get()) w->SetWaypoint(bike->transform, {0, 1, 0});
        if (TutorialMessage* m = t->tutorialMessage.Get()) m->PopulateText("Get On The Vehicle");
    };
    // Copied into the callbacks below, which test it before use. They sit on other objects, which
    // may outlive the head, and a plain pointer would then dangle.
    Ref<InteractionStateMachine> hand(&machine);

    auto& keys = head.AddComponent<InteractionKeys>();
    keys.machine = hand;

    // The sign: one use toggles the shop between open and closed.
    if (core.gameManager)
    {
        core.gameManager->openSign = shop.openSign;
        core.gameManager->closeSign = shop.closedSign;
    }
    if (SceneObject* sign = scene.Find("Shop/Sign"))
    {
        sign->AddComponent<BoxCollider>(glm::vec3(1.1f, 0.5f, 0.1f), glm::vec3(0, 0, 0.02f));
        // The state is read at the press, so one callback serves both ways: with the shop closed
        // it asks for true, with it open for false.
        MakeInteractable<SignInteractionBehavior>(*sign, [] {
            if (GameManager* g = GameManager::instance.Get()) g->StoreStatus(!g->isStoreOpen);
        });
    }
    // The computer: opens the shop screen; its close control returns to the game.
    if (SceneObject* computer = scene.Find("Shop/Computer"))
    {
        // The centre is half the height up, so the box spans 0 to 0.7 above the computer's origin
        // instead of sinking half below it.
        computer->AddComponent<BoxCollider>(glm::vec3(0.7f, 0.7f, 0.45f), glm::vec3(0, 0.35f, 0.1f));
        MakeInteractable<ComputerInteractionBehavior>(*computer, [] {
            if (UIManager* ui = UIManager::instance.Get()) ui->OpenStore(true);
        });
    }
    // The other half of the computer's use: the same call with false. It is wired even when the
    // scene has no computer.
    if (hud.storeClose)
        hud.storeClose->onClick.AddWired([] {
            if (UIManager* ui = UIManager::instance.Get()) ui->OpenStore(false);
        });
    // The trash can: throws the box in hand away.
    if (SceneObject* trash = scene.Find("Shop/TrashCan"))
    {
        // Set before the can becomes usable, so the hand already has its landing point when a box
        // is thrown away.
        machine.trashCanPoint = scene.Find("Shop/TrashCan/TrashCanPoint");
        // The can passes no box along; the hand knows what it holds and deals with it in
        // OnDispose.
        MakeInteractable<TrashCanInteractBehavior>(*trash, [hand] {
            if (hand) hand->OnDispose();
        });
    }
    // Both carrying buttons end in the same method, and the flag tells them apart: false drops,
    // true throws.
    if (hud.dropButton)
        hud.dropButton->onClick.AddWired([hand] {
            if (hand) hand->DropThrow(false);
        });
    if (hud.throwButton)
        hud.throwButton->onClick.AddWired([hand] {
            if (hand) hand->DropThrow(true);
        });
    return machine;
}
