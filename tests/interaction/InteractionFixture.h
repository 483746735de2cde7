#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/FPS_Constaints.h"
#include "support/HubRecorder.h"
#include "support/TutorialStandIn.h"
#include "core/UIManager.h"
#include "interaction/IBox.h"
#include "interaction/IGetObject.h"
#include "interaction/IGetParent.h"
#include "interaction/IGetUnlocked.h"
#include "interaction/IItemUI.h"
#include "interaction/IMove.h"
#include "interaction/IParcelDestination.h"
#include "interaction/IPickupOffset.h"
#include "interaction/InteractBehavior.h"
#include "interaction/Interactable.h"
#include "interaction/InteractionStateMachine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/tween/TweenRunner.h"
#include "player/PlayerStateManager.h"
#include "support/SceneFixture.h"

/// One shared, ordered record of the calls the fixture's objects receive.
using CallLog = std::vector<std::string>;

/// A behaviour that records its focus calls and its description.
class RecordingBehavior : public InteractBehavior
{
public:
    CallLog* calls = nullptr;
    void OnSelect() override
    {
        InteractBehavior::OnSelect();
        Note("select");
    }
    void OnDeselect() override
    {
        InteractBehavior::OnDeselect();
        Note("deselect");
    }

protected:
    void ShowDescription(bool show) override { Note(show ? "description on" : "description off"); }

private:
    void Note(const std::string& what)
    {
        if (calls) calls->push_back(gameObject().name + " " + what);
    }
};

/// A carried box: records the hand's calls in order; answers a configurable quantity.
class TestBox : public Component, public IBox, public IItemUI, public IPickupOffset
{
public:
    CallLog* calls = nullptr;
    int quantity = 0;            ///< answered to GetQuantity
    bool answersQuantity = false;  ///< false: the interface's default answer applies
    glm::vec3 holdPosition{0.1f, -0.2f, 0.6f};
    glm::vec3 holdRotation{10.0f, 30.0f, 0.0f};

    void OnPickUp() override { Note("OnPickUp"); }
    void OnDropOff() override { Note("OnDropOff"); }
    void PlaySound() override { Note("PlaySound"); }
    int GetQuantity() override { return answersQuantity ? quantity : IBox::GetQuantity(); }
    void SetUIButtons() override { Note("SetUIButtons"); }
    glm::vec3 GetPosition() const override { return holdPosition; }
    glm::vec3 GetRotation() const override { return holdRotation; }

protected:
    void Note(const std::string& what)
    {
        if (calls) calls->push_back(gameObject().name + " " + what);
    }
};

/// A parcel box: a box that also knows its destination.
class TestParcel : public TestBox, public IParcelDestination
{
public:
    DestinationClass* GetBoxDestination() override { return nullptr; }
    void AddToCurrentDestinations() override { Note("AddToCurrentDestinations"); }
};

/// A vehicle's cargo space.
class TestCargo : public InteractBehavior, public IGetParent, public IGetUnlocked
{
public:
    CallLog* calls = nullptr;
    bool unlocked = true;
    Ref<SceneObject> dropPoint;
    Transform* GetParent() override { return dropPoint ? &dropPoint->transform : nullptr; }
    void AccessRoot() override
    {
        if (calls) calls->push_back("cargo AccessRoot");
    }
    bool GetUnlocked() override { return unlocked; }
};

/// A shelving unit's root: placement calls and its placement volume.
class TestUnit : public Component, public IMove, public IItemUI
{
public:
    CallLog* calls = nullptr;
    Ref<Collider> volume;
    void StartMove() override
    {
        if (calls) calls->push_back("unit StartMove");
    }
    void EndMove() override
    {
        if (calls) calls->push_back("unit EndMove");
    }
    void RotateY(float) override
    {
        if (calls) calls->push_back("unit RotateY");
    }
    Collider* GetCollider() override { return volume.Get(); }
    void SetUIButtons() override
    {
        if (calls) calls->push_back("unit SetUIButtons");
    }
};

/// The unit's interact behaviour: names the root that placement moves.
class TestUnitBehavior : public InteractBehavior, public IGetObject
{
public:
    Ref<SceneObject> root;
    SceneObject* GetInteractObject() override { return root.Get(); }
};

/// The tutorial, at a step the test sets.
using TestTutorial = TutorialStandIn;

/// Records the hub events the hand raises (the shared recorder).
using HandHub = HubRecorder;

/// A small world: a floor (layer 2, top at y = 0), a view at eye height
/// looking along +Z with the state machine on it, the hand point in front of
/// it, a trash can point, and the UI manager's carrying controls, turn panel
/// and objective. Every frame is exactly one fixed step (0.02 s).
class InteractionFixture : public SceneFixture
{
protected:
    static constexpr int kFloorLayer = 2;
    static constexpr int kBoxLayer = 5;
    static constexpr int kProductLayer = 4;
    static constexpr int kCargoLayer = 11;
    static constexpr int kTrashLayer = 8;
    static constexpr int kFurnitureLayer = 7;
    static constexpr float kEye = 1.6f;

    static LayerMask Mask(std::initializer_list<int> layers)
    {
        uint32_t v = 0;
        for (int l : layers) v |= 1u << l;
        return LayerMask(v);
    }

    InteractionFixture()
    {
        frameTime = 0.02;
        scene->Service<PhysicsWorld>();
        scene->Service<TweenRunner>();

        SceneObject& floor = scene->CreateObject("Floor");
        floor.layer = kFloorLayer;
        floor.transform.SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>(glm::vec3(100, 1, 100));

        SceneObject& managers = scene->CreateObject("UIManager");
        ui = &managers.AddComponent<UIManager>();
        pickupControls = &scene->CreateObject("PickupControls");
        rotatePanel = &scene->CreateObject("RotatePanel");
        objective = &scene->CreateObject("Objective");
        pickupControls->SetActive(false);
        rotatePanel->SetActive(false);
        ui->pickupControls = pickupControls;
        ui->rotatePanel = rotatePanel;
        ui->objectiveObject = objective;

        view = &scene->CreateObject("View");
        view->transform.SetPosition({0, kEye, 0});
        camera = &view->AddComponent<Camera>();
        hand = &scene->CreateObject("Hand", view);
        hand->transform.SetLocalPosition({0, -0.3f, 0.5f});
        store = &scene->CreateObject("Store");
        trashPoint = &scene->CreateObject("TrashPoint");
        trashPoint->transform.SetPosition({3, 1, 2});

        SceneObject& driver = scene->CreateObject("PlayerStates");
        driver.SetActive(false);  // only its driving flag is read
        playerStates = &driver.AddComponent<PlayerStateManager>();

        machine = &view->AddComponent<InteractionStateMachine>();
        machine->playerCamera = camera;
        machine->interactionDistance = 5.0f;
        machine->unequippedLayer = Mask({kBoxLayer, kProductLayer, kFurnitureLayer});
        machine->pickedUpLayer = Mask({kBoxLayer, kTrashLayer});
        machine->onProductLayer = Mask({kProductLayer, kTrashLayer, kCargoLayer});
        machine->currentInteractableLayer = machine->unequippedLayer;
        machine->pickUpParent = hand;
        machine->throwStrength = 100.0f;
        machine->trashCanPoint = trashPoint;
        machine->yOffset = 0.25f;
        machine->moveLayer = Mask({kFloorLayer});
        machine->inStoreParent = store;
        machine->playerStateManager = playerStates;
        machine->removeBox = [this](SceneObject& o) { calls.push_back("removeBox " + o.name); };
        machine->removeActiveOrder = [this] { calls.push_back("removeActiveOrder"); };
        machine->loadingTutorialHint = [this] { calls.push_back("tutorial hint"); };
    }

    /// An interactable with a recording behaviour, a 1 m box collider and an outline.
    SceneObject& Target(const std::string& name, glm::vec3 position, int layer)
    {
        SceneObject& o = scene->CreateObject(name);
        o.layer = layer;
        o.transform.SetPosition(position);
        o.AddComponent<BoxCollider>(glm::vec3(1.0f));
        o.AddComponent<OutlineHighlight>();
        o.AddComponent<Interactable>();
        o.AddComponent<RecordingBehavior>().calls = &calls;
        return o;
    }

    /// A carton (or parcel) standing on the floor straight ahead: a 0.5 m box of 2 kg.
    template <class Box = TestBox>
    Box& Carton(const std::string& name, glm::vec3 position = {0, 0.25f, 2.0f}, int layer = kBoxLayer)
    {
        SceneObject& o = scene->CreateObject(name);
        o.layer = layer;
        o.transform.SetPosition(position);
        o.AddComponent<BoxCollider>(glm::vec3(0.5f));
        o.AddComponent<Rigidbody>(2.0f);
        o.AddComponent<Interactable>();
        o.AddComponent<RecordingBehavior>();
        Box& box = o.AddComponent<Box>();
        box.calls = &calls;
        return box;
    }

    /// Points the view at a world point (pitch and yaw only).
    void LookAt(glm::vec3 point)
    {
        glm::vec3 d = glm::normalize(point - view->transform.position());
        float yaw = glm::degrees(std::atan2(d.x, d.z));
        float pitch = glm::degrees(-std::asin(d.y));
        view->transform.SetEulerAngles({pitch, yaw, 0});
    }

    /// Looks at the carton and takes it in hand the way a carton's use does.
    void PickUp(SceneObject& o, InteractState as = InteractState::PickedUp)
    {
        LookAt(o.transform.position());
        Step();
        ASSERT_EQ(machine->currentInteractable.Get(), o.GetComponent<Interaction>()) << "not focused: " << o.name;
        FPS_Constaints::pickupObject.Raise(as);
    }

    Interaction* Focused() const { return machine->currentInteractable.Get(); }

    CallLog calls;
    HandHub hub;
    UIManager* ui = nullptr;
    SceneObject* pickupControls = nullptr;
    SceneObject* rotatePanel = nullptr;
    SceneObject* objective = nullptr;
    SceneObject* view = nullptr;
    Camera* camera = nullptr;
    SceneObject* hand = nullptr;
    SceneObject* store = nullptr;
    SceneObject* trashPoint = nullptr;
    PlayerStateManager* playerStates = nullptr;
    InteractionStateMachine* machine = nullptr;
};
