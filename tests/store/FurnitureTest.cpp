// Furniture crates and placement: opening a crate, the placement volume's
// free and blocked looks, turning, putting down or refusing, and crates
// saved and restored.
#include <gtest/gtest.h>

#include "StockFixture.h"
#include "core/CrateComponents.h"
#include "interaction/Interactable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "store/FurnitureBox.h"
#include "store/FurnitureCollider.h"

namespace
{
// Layer numbers, given their names in the fixture's constructor. The placement volume sits on the
// zone layer, the blocks on ground or wall.
constexpr int kGround = 2, kWall = 3, kZone = 14;

class FurnitureTest : public StockFixture
{
protected:
    FurnitureTest()
    {
        scene->layers.Set(kGround, "Environment/Ground");
        scene->layers.Set(kWall, "Environment/Wall");
        scene->layers.Set(kZone, "Trigger/Zone");
        // The fixture's units get a placement volume (1 × 2 × 0.5 m) and an interactable model.
        WithVolumes(fridgeKind);
        StartManagers();
        rackCrate = MakeProduct(0, "RackCrate", Placement::Shelf, 1, {0, 0, 0}, 0, 0, 0, 0, 0, 0);
        rackCrate->holdingPosition = {0, -0.4f, 0.9f};
        // The product owns the template and the template's function needs the product. A shared
        // pointer captured here would close a circle and the product would never be freed, so a
        // weak one is held and locked at build time.
        std::weak_ptr<Product> w = rackCrate;
        ShelfObjectRef kind = fridgeKind;
        rackCrate->productBoxPrefab = Template{"RackCrate", [w, kind](SceneObject& root) {
                                                   auto& box = root.AddComponent<FurnitureBox>();
                                                   box.furnitureProduct = w.lock();
                                                   SceneObject& unit = root.scene().Instantiate(kind->furniturePrefab, &root);
                                                   // The unit is built as a child of the crate and put
                                                   // to sleep, so it stays inactive until the crate is
                                                   // opened.
                                                   unit.SetActive(false);
                                                   box.furnitureObject = Ref<SceneObject>(&unit);
                                               }, true};
        store->furnitureCrates = {rackCrate};
        FPS_Constaints::unboxFurniture.Subscribe(this, [this](Interaction& i) { unboxed.push_back(&i); });
    }
    // The event is static and outlives the fixture, while the callback holds this. Left
    // subscribed, it would write into a destroyed vector during a later test.
    ~FurnitureTest() override { FPS_Constaints::unboxFurniture.UnsubscribeAll(this); }

    // Wraps the kind's build function, so units instantiated after this call get the volume too.
    // The new function also captures this and must not run once the fixture is gone.
    void WithVolumes(const ShelfObjectRef& kind)
    {
        // Copied out before the field is overwritten; otherwise the new function would call itself
        // without end.
        auto inner = kind->furniturePrefab.build;
        kind->furniturePrefab.build = [inner, this](SceneObject& root) {
            // The original build has to run first, because it creates the MoveFurniture and
            // ShelvingSystem components fetched below.
            inner(root);
            Scene& s = root.scene();
            auto* move = root.GetComponent<MoveFurniture>();
            move->shelving = Ref<ShelvingSystem>(root.GetComponent<ShelvingSystem>());
            SceneObject& model = *move->modelTransform;
            model.AddComponent<Interactable>();
            // A child of the model and not of the unit's root, so the volume turns along when
            // RotateY turns the model.
            auto& volume = s.CreateObject("Placement", &model);
            volume.layer = kZone;
            // Centred 1 m up, the box spans y 0 to 2, x -0.5 to 0.5 and z -0.25 to 0.25 around the
            // model. The positions in the tests are chosen from these extents.
            auto& trigger = volume.AddComponent<BoxCollider>(glm::vec3(1.0f, 2.0f, 0.5f), glm::vec3(0, 1.0f, 0));
            trigger.SetTrigger(true);
            auto& look = s.CreateObject("Glass", &volume).AddComponent<MeshRenderer>();
            look.material = standing;
            auto& fc = volume.AddComponent<FurnitureCollider>();
            fc.moveFurniture = Ref<MoveFurniture>(move);
            fc.modelRenderer = Ref<MeshRenderer>(&look);
            fc.defaultMaterial = standing;
            fc.canPlaceMaterial = free;
            fc.cannotPlaceMaterial = blocked;
            move->furnitureCollider = Ref<FurnitureCollider>(&fc);
        };
    }
    // Places a solid box whose centre is at the given world position. Layer and tag are set before
    // the collider exists.
    SceneObject& Block(const std::string& name, glm::vec3 at, int layer, const std::string& tag = "Untagged",
                       glm::vec3 size = glm::vec3(1.0f))
    {
        auto& o = scene->CreateObject(name);
        o.layer = layer;
        o.tag = tag;
        o.transform.SetPosition(at);
        o.AddComponent<BoxCollider>(size);
        return o;
    }
    /// The shop floor from x -8 to 8 (its top at y 0.05, just over the volume's bottom).
    void ShopFloor() { Block("Floor", {0, -0.45f, 0}, kGround, "FootSteps/Indoors", {16, 1, 16}); }
    MaterialRef Look(MoveFurniture& m) { return m.furnitureCollider->modelRenderer->material; }
    // Runs a few short steps instead of one, so that contacts which begin or end after a unit has
    // jumped to a new place are noticed before the test looks.
    void Physics(int steps = 3)
    {
        for (int i = 0; i < steps; ++i) StepSeconds(0.02);
    }

    // The three looks are told apart by reference and not by colour, so each must stay one shared
    // object. As members they exist before the constructor body runs.
    MaterialRef standing = Material::Color(glm::vec4(0), "Standing");
    MaterialRef free = Material::Color(glm::vec4(0, 1, 0, 0.4f), "Free");
    MaterialRef blocked = Material::Color(glm::vec4(1, 0, 0, 0.4f), "Blocked");
    ProductRef rackCrate;
    std::vector<Interaction*> unboxed;
};

TEST_F(FurnitureTest, StartingToMoveSavesTheUnitAsItStandsAndShowsTheFreeLook)
{
    ShelvingSystem& unit = NewUnit(fridgeKind, {3, 0, 1});
    MoveFurniture& move = *unit.moveFurniture;
    // The record is written as the move begins, which is why one entry is expected with no pause
    // before it.
    move.StartMove();
    EXPECT_TRUE(move.isMoving);
    EXPECT_EQ(Look(move), free);
    ASSERT_EQ(store->savedShelves.size(), 1u);
    EXPECT_EQ(store->savedShelves[0].shelvingSystemPosition, glm::vec3(3, 0, 1));
    // Moved and paused while still moving: the record stays where it last stood.
    unit.transform().SetPosition({-2, 0, 0});
    scene->Pause(true);
    ASSERT_EQ(store->savedShelves.size(), 1u);
    EXPECT_EQ(store->savedShelves[0].shelvingSystemPosition, glm::vec3(3, 0, 1));
}

TEST_F(FurnitureTest, AWallBlocksTheShopFloorAndTheUnitsOwnPartsDoNot)
{
    ShopFloor();
    Block("Pavement", {10, -0.45f, 0}, kGround, "FootSteps/Outdoors");
    // Spans x -6.5 to -5.5, well clear of the unit at the origin.
    Block("Wall", {-6, 1, 0}, kWall);
    ShelvingSystem& unit = NewUnit(fridgeKind, {0, 0, 0});
    MoveFurniture& move = *unit.moveFurniture;
    // A product standing on the unit's own level is part of the unit.
    auto& own = scene->CreateObject("OwnProduct", move.modelTransform.Get());
    // Inside the volume, which reaches from y 0 to 2, so the overlap is real and has to be ignored
    // because the product belongs to the model.
    own.transform.SetLocalPosition({0, 0.6f, 0});
    own.AddComponent<BoxCollider>(glm::vec3(0.1f));
    move.StartMove();
    Physics();
    EXPECT_FALSE(move.furnitureCollider->isColliding) << "the shop floor and the unit's own product never block";
    EXPECT_EQ(Look(move), free);

    // The volume now spans x -6.3 to -5.3 and cuts into the wall.
    unit.transform().SetPosition({-5.8f, 0, 0});
    Physics();
    EXPECT_TRUE(move.furnitureCollider->isColliding);
    EXPECT_EQ(Look(move), blocked);
    alerts.clear();
    // Refused while something blocks: the alert is raised, the unit stays in moving state and no
    // pickup event is sent.
    move.EndMove();
    EXPECT_EQ(alerts, std::vector<std::string>{"Object is Colliding with another Object"});
    EXPECT_TRUE(move.isMoving);
    EXPECT_TRUE(pickups.empty()) << "placement goes on";

    // The pavement is on the same ground layer as the shop floor and differs by its tag, so the
    // layer alone does not make a floor acceptable.
    unit.transform().SetPosition({10, 0, 0});
    Physics();
    EXPECT_TRUE(move.furnitureCollider->isColliding) << "a floor that is not the shop's blocks";

    // The floor ends at z 8, so there is nothing under the unit here. Having no contact at all
    // must not count as free.
    unit.transform().SetPosition({0, 0, 20});
    Physics();
    EXPECT_TRUE(move.furnitureCollider->isColliding) << "off the shop floor, over nothing, is blocked too";

    unit.transform().SetPosition({2, 0, 0});
    Physics();
    EXPECT_FALSE(move.furnitureCollider->isColliding) << "moved back into the free: the block clears";
    EXPECT_EQ(Look(move), free);
    // Accepted now: the moving state ends, the standing look returns and one UnEquipped event goes
    // out.
    move.EndMove();
    EXPECT_FALSE(move.isMoving);
    EXPECT_EQ(Look(move), standing);
    EXPECT_EQ(pickups, std::vector<InteractState>{InteractState::UnEquipped});
}

TEST_F(FurnitureTest, AStandingUnitOverlappingAnotherIsNotBlockedOnlyAMovingOne)
{
    // The wall stands right through the unit, so a collision would be reported if a resting unit
    // were checked.
    Block("Wall", {0, 1, 0}, kWall);
    ShelvingSystem& unit = NewUnit(fridgeKind, {0, 0, 0});
    Physics();
    EXPECT_FALSE(unit.moveFurniture->furnitureCollider->isColliding);
    EXPECT_EQ(Look(*unit.moveFurniture), standing) << "tints only while it is moved";
}

TEST_F(FurnitureTest, TurnsAreWholeStepsAndFourBringTheModelBack)
{
    ShelvingSystem& unit = NewUnit(fridgeKind);
    MoveFurniture& move = *unit.moveFurniture;
    Transform& model = move.modelTransform->transform;
    // Starting at 180 makes the turns cross the full circle: 270, then 360 read as 0, then 90 and
    // 180.
    model.SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    const glm::quat start = model.localRotation();
    const float expected[] = {270.0f, 0.0f, 90.0f, 180.0f};
    for (float y : expected)
    {
        move.RotateY(90.0f);
        StepSeconds(MoveFurniture::kTurnSeconds + 0.05);
        // Brings the angle into 0 to 360, since it may be read as negative: -90 becomes 270.
        const float now = std::fmod(model.localEulerAngles().y + 360.0f, 360.0f);
        // Measures the gap the short way round. A reading of 359.8 against 0 gives min(359.8, 0.2)
        // = 0.2 and passes.
        EXPECT_NEAR(std::min(std::abs(now - y), 360.0f - std::abs(now - y)), 0.0f, 0.5f);
    }
    EXPECT_EQ(log.Count("yRot: 180"), 1);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_GT(std::abs(glm::dot(model.localRotation(), start)), 0.9999f) << "four turns bring it back";
    // A second press while a turn still runs finishes that turn first: two quick presses make 180 degrees.
    move.RotateY(-90.0f);
    // Shorter than a turn, so the second press arrives while the first is running. From 180, two
    // turns of -90 must end at 0; losing the rest of the first turn would leave the model askew.
    StepSeconds(0.1);
    move.RotateY(-90.0f);
    StepSeconds(MoveFurniture::kTurnSeconds + 0.05);
    EXPECT_NEAR(std::fmod(model.localEulerAngles().y + 360.0f, 360.0f), 0.0f, 0.5f);
}

TEST_F(FurnitureTest, OpeningACrateStartsPlacingItsUnitAndTheCrateGoesASecondLater)
{
    SceneObject& crateObj = scene->Instantiate(rackCrate->productBoxPrefab, {1, 0, 2}, glm::quat(1, 0, 0, 0), boxes);
    FurnitureBox& crate = *crateObj.GetComponent<FurnitureBox>();
    // Turns false once the crate is destroyed, whereas the plain reference beside it would dangle.
    // After the wait only this one may be asked.
    Ref<SceneObject> crateRef(&crateObj);
    SceneObject* unit = crate.furnitureObject.Get();
    ASSERT_FALSE(unit->activeSelf()) << "packed asleep";
    // Pausing is what writes the closed crate's record, which opening then has to remove.
    scene->Pause(true);
    scene->Pause(false);
    ASSERT_EQ(store->savedCrates.size(), 1u);
    EXPECT_EQ(store->savedCrates[0].cratePosition, glm::vec3(1, 0, 2));

    crate.SetUIButtons();
    crate.OpenBox();
    EXPECT_TRUE(crate.isDispose);
    EXPECT_TRUE(unit->activeInHierarchy());
    // Leaving the parent is needed because destroying the crate would take its children with it.
    EXPECT_NE(unit->transform.parent(), &crateObj.transform) << "the unit leaves the crate";
    ASSERT_EQ(unboxed.size(), 1u);
    EXPECT_EQ(&unboxed[0]->gameObject(), &unit->transform.GetChild(0)->gameObject()) << "the unit's first child is placed";
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), SoundEffects::CrateOpenSound), sounds.end());
    EXPECT_TRUE(store->savedCrates.empty()) << "an opened crate's record goes at once";
    // 0.9 s and then 1.1 s in total, one check on each side of the one-second delay.
    StepSeconds(0.9);
    EXPECT_TRUE(crateRef);
    StepSeconds(0.2);
    EXPECT_FALSE(crateRef) << "gone one second after opening";
    EXPECT_TRUE(unit->activeInHierarchy());
}

TEST_F(FurnitureTest, OpeningOneCrateBeforeAnyPauseKeepsTheOthersInTheCrateFile)
{
    FurnitureBox& first = *scene->Instantiate(rackCrate->productBoxPrefab, {1, 0, 0}, glm::quat(1, 0, 0, 0), boxes)
                               .GetComponent<FurnitureBox>();
    scene->Instantiate(rackCrate->productBoxPrefab, {3, 0, 0}, glm::quat(1, 0, 0, 0), boxes);
    // No pause has happened, so no crate is on record yet. Opening must gather the closed crates
    // in the scene, or the rewritten list would lose the second one.
    first.OpenBox();
    ASSERT_EQ(store->savedCrates.size(), 1u) << "the closed crate is recorded as the file is rewritten";
    EXPECT_EQ(store->savedCrates[0].cratePosition, glm::vec3(3, 0, 0));
}

TEST_F(FurnitureTest, AClosedCrateComesBackWhereItStoodAndAnOpenedOneDoesNot)
{
    const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    scene->Instantiate(rackCrate->productBoxPrefab, {2, 0.1f, -1}, turned, boxes);
    FurnitureBox& opened = *scene->Instantiate(rackCrate->productBoxPrefab, {4, 0, 0}, glm::quat(1, 0, 0, 0), boxes)
                                .GetComponent<FurnitureBox>();
    // No time passes before the pause, so the opened crate is still in the scene and has to be
    // left out of the records by its state.
    opened.OpenBox();
    scene->Pause(true);
    Restart();
    store->furnitureCrates = {rackCrate};
    // The restart's store manager read the crate file before the catalogue was set: read it again.
    store->SpawnFurnitureCrates();
    std::vector<FurnitureBox*> crates = scene->FindObjectsOfType<FurnitureBox>();
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_LT(glm::distance(crates[0]->transform().position(), glm::vec3(2, 0.1f, -1)), 1e-4f);
    // The absolute dot product is close to 1 for equal rotations, whichever sign the restored
    // quaternion has.
    EXPECT_GT(std::abs(glm::dot(crates[0]->transform().rotation(), turned)), 0.9999f);
}
}
