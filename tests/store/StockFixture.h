/*
 * Sets up a small shop for stock tests and can restart it on the same saved data. The constructor
 * makes the product and unit records, and StartManagers creates the data, inventory and store
 * objects around them. NewCarton and NewUnit then build objects from the records' templates under
 * the parents StartManagers made, so it has to run first. Restart replaces the scene and runs
 * StartManagers again; the records belong to the fixture and serve both scenes, while pointers to
 * objects of the old scene are dead afterwards.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "support/HubRecorder.h"
#include "support/TutorialStandIn.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/StoredSettings.h"
#include "platform/tween/TweenRunner.h"
#include "store/InventoryManager.h"
#include "store/MoveFurniture.h"
#include "store/ProductBox.h"
#include "store/ProductItem.h"
#include "store/ShelvingSystem.h"
#include "store/StoreManager.h"

/// A scene with its own data folder, a small stock catalogue made in code
/// (three products, two unit kinds), templates like the world's, and
/// recorders for alerts, sounds and tutorial raises.
class StockFixture : public CoreFixture
{
protected:
    // Layers belong to a scene, so this number is registered anew for each scene made here.
    // Restored products are compared with it.
    static constexpr int kProductLayer = 4;

    StockFixture()
    {
        scene->layers.Set(kProductLayer, "Interaction/Product");
        scene->Service<PhysicsWorld>();
        scene->Service<TweenRunner>();
        StoredSettings::Reload();
        // Shelf product: 2 floors x 2 rows x 3 columns.
        yogurt = MakeProduct(0, "Yogurt", Placement::Fridge, 4, {-0.2f, 0.0f, -0.1f}, 2, 0.2f, 3, 0.15f, 2, 0.12f);
        // One row of 2 columns on one floor gives 2 places on a level, fewer than the 3 pieces in
        // a carton.
        soda = MakeProduct(1, "Soda", Placement::Shelf, 3, {-0.3f, 0.0f, -0.1f}, 1, 0.2f, 2, 0.1f, 1, 0.0f);
        // Zero rows make rows x columns x floors 0 x 3 x 1 = 0: a product whose grid has no slot.
        flat = MakeProduct(2, "Flat", Placement::Shelf, 2, {0, 0, 0}, 0, 0.1f, 3, 0.1f, 1, 0.1f);
        fridgeKind = MakeUnit(0, "TestFridge", Placement::Fridge, 3);
        rackKind = MakeUnit(1, "TestRack", Placement::Shelf, 2);
    }

    // The id is also cast to the Item value. Templates whose last argument is false give objects
    // that the callers switch on themselves; the full carton passes true and needs no such call.
    static ProductRef MakeProduct(int id, const std::string& name, Placement placement, int quantity, glm::vec3 start,
                                  int rows, float rowOffset, int columns, float columnOffset, int floors, float floorOffset)
    {
        auto p = std::make_shared<Product>();
        p->objectName = name;
        p->productName = name + " piece";
        p->id = id;
        p->productItem = static_cast<Item>(id);
        p->quantity = quantity;
        p->placement = placement;
        p->startPosition = start;
        p->rows = rows;
        p->rowOffset = rowOffset;
        p->columns = columns;
        p->columnOffset = columnOffset;
        p->floors = floors;
        p->floorOffset = floorOffset;
        p->frontAngle = 110;
        p->backAngle = -100;
        p->leftAngle = 95;
        p->rightAngle = -105;
        // The templates are members of the product they refer to. A shared pointer in their
        // lambdas would make the product own itself and never be freed; with a weak one, lock()
        // gives null once the product is gone, so the product must outlive the use of its
        // templates.
        std::weak_ptr<Product> weak = p;
        p->productPrefab = Template{name, [weak](SceneObject& root) {
                                        root.AddComponent<ProductItem>().product = weak.lock();
                                        root.AddComponent<BoxCollider>(glm::vec3(0.1f)).SetEnabled(false);
                                        root.scene().CreateObject("Look", &root);
                                    }, false};
        p->productBoxPrefab = Template{name + "Box", [weak](SceneObject& root) { BuildCarton(root, weak.lock(), true); }, true};
        p->emptyBox = Template{name + "EmptyBox", [weak](SceneObject& root) { BuildCarton(root, weak.lock(), false); }, false};
        return p;
    }

    // Serves both the full and the empty carton template: the two share the item holder and the
    // four sides and differ only in the pieces.
    static void BuildCarton(SceneObject& root, const ProductRef& p, bool full)
    {
        Scene& s = root.scene();
        auto& box = root.AddComponent<ProductBox>();
        box.productObject = p;
        auto& holder = s.CreateObject("Items", &root);
        box.itemParent = Ref<SceneObject>(&holder);
        box.front = Ref<SceneObject>(&s.CreateObject("Front", &root));
        box.back = Ref<SceneObject>(&s.CreateObject("Back", &root));
        box.left = Ref<SceneObject>(&s.CreateObject("Left", &root));
        box.right = Ref<SceneObject>(&s.CreateObject("Right", &root));
        // An empty carton stops here with its holder in place but no children.
        if (!full) return;
        for (int i = 0; i < p->quantity; ++i)
        {
            SceneObject& item = s.Instantiate(p->productPrefab, &holder);
            item.name = "Piece" + std::to_string(i);
            // Pieces stand 0.1 apart along x: the four of a yogurt carton lie at 0, 0.1, 0.2 and
            // 0.3.
            item.transform.SetLocalPosition({0.1f * static_cast<float>(i), 0, 0});
            item.SetActive(true);
        }
    }

    static ShelfObjectRef MakeUnit(int id, const std::string& name, Placement placement, int levels)
    {
        auto k = std::make_shared<ShelfObject>();
        k->objectName = name;
        k->ShelvingName = name + " unit";
        k->id = id;
        k->Placement = placement;
        // Weak for the same reason as in MakeProduct: the template is stored in the record it
        // refers to.
        std::weak_ptr<ShelfObject> weak = k;
        k->furniturePrefab = Template{name, [weak, levels](SceneObject& root) {
                                          auto kind = weak.lock();
                                          Scene& s = root.scene();
                                          auto& shelving = root.AddComponent<ShelvingSystem>();
                                          shelving.shelfObject = kind;
                                          shelving.shelfPlacement = kind->Placement;
                                          auto& move = root.AddComponent<MoveFurniture>();
                                          shelving.moveFurniture = Ref<MoveFurniture>(&move);
                                          // The levels hang below the model, not below the root,
                                          // so turning modelTransform turns the shelves and the
                                          // products on them too.
                                          auto& model = s.CreateObject("Model", &root);
                                          move.modelTransform = Ref<SceneObject>(&model);
                                          for (int i = 0; i < levels; ++i)
                                          {
                                              auto& level = s.CreateObject("Level" + std::to_string(i), &model);
                                              // Levels rise by 0.5: the fridge's three stand at 0,
                                              // 0.5 and 1, the rack's two at 0 and 0.5.
                                              level.transform.SetLocalPosition({0, 0.5f * static_cast<float>(i), 0});
                                              ItemPlacementClass l;
                                              l.itemParent = Ref<SceneObject>(&s.CreateObject("Items", &level));
                                              // Levels are appended from the bottom up, so the
                                              // index in itemShelves is the level number that
                                              // UseShelf takes.
                                              shelving.itemShelves.push_back(std::move(l));
                                          }
                                      }, false};
        return k;
    }

    /// A managers' object: data manager, ledger and store manager, switched on in that order.
    void StartManagers(bool markStarted = true)
    {
        // Passing false does not clear the key, it only leaves it as it is; a key set by an
        // earlier start therefore still counts.
        if (markStarted) StoredSettings::SetInt("HasStarted", 1);
        auto& data = scene->CreateObject("Data");
        data.AddComponent<DataManager>();
        inventory = &scene->CreateObject("Inventory").AddComponent<InventoryManager>();
        auto& storeObj = scene->CreateObject("Store");
        // The store object stays off until its lists, parents and starter values are filled in,
        // because switching it on places the starter objects or restores the saved ones from them.
        storeObj.SetActive(false);
        store = &storeObj.AddComponent<StoreManager>();
        // The order follows the ids given in the constructor: 0, 1 and 2 here, 0 and 1 for the
        // furniture.
        store->items = {yogurt, soda, flat};
        store->furniture = {fridgeKind, rackKind};
        boxes = &scene->CreateObject("Boxes");
        units = &scene->CreateObject("Units");
        store->boxesParent = Ref<SceneObject>(boxes);
        store->furnitureParent = Ref<SceneObject>(units);
        store->furnitureCrateParent = Ref<SceneObject>(boxes);
        store->startUpProduct = yogurt;
        store->startUpShelfObject = fridgeKind;
        store->startUpProductPosition = {1, 0, 2};
        store->startUpShelfPosition = {-3, 0, 4};
        storeObj.SetActive(true);
    }

    /// Ends this scene and starts a fresh one on the same data folder (a restart).
    void Restart(bool markStarted = true)
    {
        // The old scene goes before the new one is made, so their managers do not exist side by
        // side. No save is asked for here; a test that wants its state back pauses the scene
        // first.
        scene.reset();
        tutorialOwner = nullptr;
        scene = std::make_unique<Scene>();
        scene->layers.Set(kProductLayer, "Interaction/Product");
        scene->Service<PhysicsWorld>();
        scene->Service<TweenRunner>();
        StartManagers(markStarted);
    }

    ProductBox& NewCarton(const ProductRef& p, glm::vec3 at = {0, 0, 0})
    {
        // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
        SceneObject& o = scene->Instantiate(p->productBoxPrefab, at, glm::quat(1, 0, 0, 0), boxes);
        return *o.GetComponent<ProductBox>();
    }
    ShelvingSystem& NewUnit(const ShelfObjectRef& k, glm::vec3 at = {0, 0, 0})
    {
        SceneObject& o = scene->Instantiate(k->furniturePrefab, at, glm::quat(1, 0, 0, 0), units);
        o.SetActive(true);
        return *o.GetComponent<ShelvingSystem>();
    }

    /// Uses level `level` of the unit with the carton in hand (as the shelf behaviour does).
    void UseShelf(ShelvingSystem& unit, int level) { FPS_Constaints::productBoxCheck.Raise(level, unit); }

    /// A tutorial at a fixed step (registered by a component of the fixture's own).
    void SetTutorialStep(int step)
    {
        tutorialStep = step;
        if (!tutorialOwner) tutorialOwner = &scene->CreateObject("Tutorial").AddComponent<TutorialStandIn>();
        tutorialOwner->Set(true, step);
    }

    struct Marker : Component
    {
    };
    /// The hub traffic of the case (the shared recorder); the names below read it.
    HubRecorder hub;

    ProductRef yogurt, soda, flat;
    ShelfObjectRef fridgeKind, rackKind;
    // These four are set by StartManagers and null before it. The scene owns the objects; Restart
    // points them at the new ones.
    InventoryManager* inventory = nullptr;
    StoreManager* store = nullptr;
    SceneObject* boxes = nullptr;
    SceneObject* units = nullptr;
    // These references bind to members of hub, so hub must stay declared above them. The recorder
    // is not replaced by Restart, and entries from before it remain in the lists.
    std::vector<std::string>& alerts = hub.alerts;
    std::vector<SoundEffects>& sounds = hub.sounds;
    std::vector<InteractState>& pickups = hub.pickups;
    int tutorialStep = -1;
    TutorialStandIn* tutorialOwner = nullptr;
};
