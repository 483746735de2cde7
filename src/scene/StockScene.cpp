/*
 * Gives the stock records their object builders and sets up the store that uses them. Build loads
 * the catalogue, stores templates in its records and registers them with the scene, then hands the
 * records, parent objects and starter choice to the store manager. The builders run later, when a
 * template is instantiated: a full carton instantiates its loose pieces, and a crate its packed
 * unit. Their callbacks hold records weakly, so the record lists kept by the store matter beyond
 * start-up.
 */
#include "scene/StockScene.h"

#include "interaction/InteractionStateMachine.h"
#include "interaction/Interactable.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "scene/Blocks.h"
#include "scene/SceneLayers.h"
#include "scene/ShopScene.h"
#include "scene/StockLooks.h"
#include "store/InventoryManager.h"
#include "platform/render/MeshRenderer.h"
#include "store/FurnitureBox.h"
#include "store/FurnitureCollider.h"
#include "store/MoveFurniture.h"
#include "store/ProductBox.h"
#include "store/ProductItem.h"
#include "store/Shelf.h"
#include "store/ShelfPriceTags.h"
#include "store/ShelvingSystem.h"
#include "store/StockCatalogue.h"
#include "store/StoreManager.h"
#include "interaction/ItemInteractBehavior.h"
#include "interaction/ProductInteractBehavior.h"
#include "interaction/ShelfInteractBehavior.h"
#include "interaction/ShelvingSystemInteractBehavior.h"

namespace
{
// The use list of an interactable calls its behaviour's own use action.
template <class B>
void WireUse(SceneObject& obj, B& behaviour)
{
    // The behaviour must already exist, since callers add it and pass it in. The callback keeps a
    // handle and tests it before calling, instead of holding a bare reference.
    obj.AddComponent<OutlineHighlight>();
    auto& use = obj.AddComponent<Interactable>();
    Ref<B> b(&behaviour);
    use.onInteractEvent.AddWired([b] {
        if (b) b->InteractionEvent();
    });
}

void BuildProduct(SceneObject& root, const ProductRef& p)
{
    // The record must be alive here, as it is dereferenced without a test. The collider is raised
    // by half the height because the pack's origin is at its bottom.
    root.AddComponent<ProductItem>().product = p;
    StockLooks::AddProduct(root, *p);
    // Collides (and can be looked at) only once it stands on a shelf.
    auto& col = root.AddComponent<BoxCollider>(p->look.size, glm::vec3(0, p->look.size.y / 2, 0));
    col.SetEnabled(false);
    WireUse(root, root.AddComponent<ItemInteractBehavior>());
}

// Builds both kinds of carton; an empty one returns before the pieces are made but has the same
// holder, hinges, collider and body. The flaps are built shut, which is why the open flag starts
// false.
void BuildCarton(SceneObject& root, const ProductRef& p, bool full)
{
    Scene& s = root.scene();
    root.layer = SceneLayers::Box;
    StockLooks::AddCarton(root, *p);
    auto& holder = s.CreateObject("Items", &root);
    // The carton's bottom is 0.01 thick, so pieces start 2 mm above it and do not share its
    // surface.
    holder.transform.SetLocalPosition({0, 0.012f, 0});
    auto& box = root.AddComponent<ProductBox>();
    box.productObject = p;
    box.itemParent = Ref<SceneObject>(&holder);
    // The hinges are found by the names that AddCarton gives them, so it has to run first, and
    // renaming a hinge there means renaming it here. The results are used without a null test.
    box.front = Ref<SceneObject>(&root.transform.Find("Front")->gameObject());
    box.back = Ref<SceneObject>(&root.transform.Find("Back")->gameObject());
    box.left = Ref<SceneObject>(&root.transform.Find("Left")->gameObject());
    box.right = Ref<SceneObject>(&root.transform.Find("Right")->gameObject());
    box.isOpen = false;
    root.AddComponent<BoxCollider>(p->boxSize, glm::vec3(0, p->boxSize.y / 2, 0));
    root.AddComponent<Rigidbody>();
    WireUse(root, root.AddComponent<ProductInteractBehavior>());
    if (!full) return;
    // The pieces stand in a grid of columns along x and rows along z, in child order.
    const glm::vec3 piece = p->look.size;
    // Width 0.4 with pieces 0.08 wide gives 0.361 / 0.09, so 4 columns. The extra millimetre stops
    // an exact fit from rounding down to 3, and at least one column is kept for a piece wider than
    // the box. Rows round up: 10 pieces in 4 columns take 3 rows.
    const int cols = std::max(1, static_cast<int>((p->boxSize.x - 0.04f + 1e-3f) / (piece.x + 0.01f)));
    const int rows = (p->quantity + cols - 1) / cols;
    for (int i = 0; i < p->quantity; ++i)
    {
        const int c = i % cols, r = i / cols;
        SceneObject& item = s.Instantiate(p->productPrefab, &holder);
        // Centres the grid on the holder: with 4 columns at a spacing of 0.09, the first stands at
        // -0.135 and the last at 0.135. An incomplete last row fills from the -x side.
        item.transform.SetLocalPosition({(static_cast<float>(c) - (cols - 1) / 2.0f) * (piece.x + 0.01f), 0,
                                         (static_cast<float>(r) - (rows - 1) / 2.0f) * (piece.z + 0.01f)});
        item.SetActive(true);
    }
}

MaterialRef LevelVolumeMaterial()
{
    // One material serves the volumes of all levels, so changing it for one level would change it
    // for the others.
    static MaterialRef m = Material::Color(glm::vec4(1.0f), "LevelVolume");
    return m;
}

void AddPlacementVolume(SceneObject& model, MoveFurniture& move, const ShelfObject& kind);

// Splits a unit into a root, which holds the shelving, moving and price tag components, and a
// model child, which holds what is seen, hit and used. Turning the model therefore carries the
// levels, their items and the placement volume along while the root keeps its own rotation. The
// shelving and moving components refer to each other, so both are created before either is linked.
void BuildUnit(SceneObject& root, const ShelfObjectRef& kind)
{
    Scene& s = root.scene();
    auto& shelving = root.AddComponent<ShelvingSystem>();
    shelving.shelfObject = kind;
    shelving.shelfPlacement = kind->Placement;
    auto& move = root.AddComponent<MoveFurniture>();
    shelving.moveFurniture = Ref<MoveFurniture>(&move);
    move.shelving = Ref<ShelvingSystem>(&shelving);

    // The first child is the turnable model; it carries the unit's interactable.
    auto& model = s.CreateObject("Model", &root);
    model.layer = SceneLayers::Furniture;
    // Units open towards the shop's front (the model's own -z).
    model.transform.SetLocalRotation(EulerMath::Yaw(180.0f));
    move.modelTransform = Ref<SceneObject>(&model);
    StockLooks::AddUnitFrame(model, *kind);
    model.AddComponent<BoxCollider>(kind->size, glm::vec3(0, kind->size.y / 2, 0));
    auto& unitUse = model.AddComponent<ShelvingSystemInteractBehavior>();
    unitUse.moveObject = Ref<SceneObject>(&root);
    WireUse(model, unitUse);

    auto& tags = root.AddComponent<ShelfPriceTags>();
    tags.shelving = Ref<ShelvingSystem>(&shelving);
    // The boards end 0.015 behind the unit's front edge, and the tags stand 4 mm before that: a
    // unit 0.6 deep gives 0.289. A change to the board depth in AddUnitFrame has to be followed
    // here.
    tags.frontOffset = kind->size.z / 2 - 0.015f + 0.004f;
    for (size_t i = 0; i < kind->levelHeights.size(); ++i)
    {
        auto& level = s.CreateObject("Level" + std::to_string(i), &model);
        level.layer = SceneLayers::Shelf;
        // The back panel takes 0.03 of the depth, so the middle of the remaining space lies 0.015
        // forward. In a unit 0.6 deep that space runs from -0.27 to 0.3.
        level.transform.SetLocalPosition({0, kind->levelHeights[i], 0.015f});
        level.AddComponent<Shelf>();
        level.AddComponent<BoxCollider>(kind->levelSize, glm::vec3(0, kind->levelSize.y / 2, 0));
        auto& use = level.AddComponent<ShelfInteractBehavior>();
        // The ID equals the index of this level's entry in itemShelves, because one entry is
        // appended per pass. Skipping or reordering a level in only one of the two would break the
        // match.
        use.shelfID = static_cast<int>(i);
        use.parentObj = Ref<ShelvingSystem>(&shelving);
        WireUse(level, use);
        // The level's space, outlined while the crosshair is on the level.
        auto& volume = s.CreateObject("Volume", &level);
        volume.transform.SetLocalPosition({0, kind->levelSize.y / 2, 0});
        volume.transform.SetLocalScale(kind->levelSize);
        volume.AddComponent<MeshRenderer>(Blocks::UnitBox(), LevelVolumeMaterial()).outlineOnly = true;
        auto& items = s.CreateObject("Items", &level);
        ItemPlacementClass placement;
        placement.itemParent = Ref<SceneObject>(&items);
        shelving.itemShelves.push_back(std::move(placement));
    }
    AddPlacementVolume(model, move, *kind);
}

/// The looks of a unit's placement volume: unseen while it stands, a green
/// or red glass box around it while it is being placed.
struct PlacementLooks
{
    // Alpha 0 does the hiding, so the glass can change between its three states by a swap of
    // material while its renderer stays on.
    MaterialRef standing = [] {
        auto m = Material::Color(glm::vec4(1, 1, 1, 0), "PlacementStanding");
        m->unlit = true;
        return m;
    }();
    MaterialRef free = [] {
        auto m = Material::Color(glm::vec4(0.25f, 0.85f, 0.35f, 0.35f), "PlacementFree");
        m->unlit = true;
        return m;
    }();
    MaterialRef blocked = [] {
        auto m = Material::Color(glm::vec4(0.9f, 0.2f, 0.15f, 0.45f), "PlacementBlocked");
        m->unlit = true;
        return m;
    }();
};

void AddPlacementVolume(SceneObject& model, MoveFurniture& move, const ShelfObject& kind)
{
    // The three materials are made once and shared by the volumes of all units; a state is shown
    // by choosing another material, not by recolouring one.
    static const PlacementLooks looks;
    Scene& s = model.scene();
    auto& volume = s.CreateObject("Placement", &model);
    volume.layer = SceneLayers::Zone;
    // A little inside the frame sideways (units may stand side by side) and
    // reaching just under the floor's top, so the volume feels what it stands on.
    const glm::vec3 size = kind.size - glm::vec3(0.04f, 0.0f, 0.04f);
    const float below = 0.03f;
    // The box runs from 0.03 below the unit's origin up to its full height: a unit 2 high gets a
    // height of 2.03 centred at 0.985. Sideways it is 2 cm smaller on each side, so two touching
    // units leave 4 cm between their volumes.
    auto& trigger = volume.AddComponent<BoxCollider>(glm::vec3(size.x, size.y + below, size.z),
                                                     glm::vec3(0, (size.y - below) / 2, 0));
    trigger.SetTrigger(true);
    trigger.SetEnabled(false);  // switched on when the unit is first placed
    auto& glass = s.CreateObject("Glass", &volume);
    glass.transform.SetLocalPosition({0, kind.size.y / 2, 0});
    // The glass stands out 2 cm on each side, so its faces do not coincide with those of the
    // frame.
    glass.transform.SetLocalScale(kind.size + glm::vec3(0.04f));
    auto& renderer = glass.AddComponent<MeshRenderer>(Blocks::UnitBox(), looks.standing);
    renderer.castShadows = false;
    auto& collider = volume.AddComponent<FurnitureCollider>();
    collider.moveFurniture = Ref<MoveFurniture>(&move);
    collider.modelRenderer = Ref<MeshRenderer>(&renderer);
    collider.defaultMaterial = looks.standing;
    collider.canPlaceMaterial = looks.free;
    collider.cannotPlaceMaterial = looks.blocked;
    move.furnitureCollider = Ref<FurnitureCollider>(&collider);
}

// Builds a wooden crate around a packed unit. A null kind is allowed and gives a crate with the
// same looks, collider and use action but nothing inside.
void BuildCrate(SceneObject& root, const ProductRef& crate, const ShelfObjectRef& kind)
{
    Scene& s = root.scene();
    root.layer = SceneLayers::Box;
    static const MaterialRef wood = [] {
        auto m = Material::Patterned(Blocks::Hex(0xB7864F), TexturePattern::Wood, Blocks::Hex(0x8A5D32), 5, "CrateWood");
        return m;
    }();
    static const MaterialRef slat = Material::Color(Blocks::Hex(0x7A4F2A), "CrateSlat");
    const glm::vec3 b = crate->boxSize;
    const Blocks::Look body{wood, SceneLayers::Box, "Untagged", false, true};
    const Blocks::Look trim{slat, SceneLayers::Box, "Untagged", false, true};
    Blocks::Box(s, &root, "Body", {0, b.y / 2, 0}, b, body);
    for (int side = -1; side <= 1; side += 2)
    {
        // A slat is 12 mm thick and centred 6 mm outside the body, so its inner face rests on the
        // crate's side. Side -1 makes the front and left slats, side 1 the back and right ones.
        Blocks::Box(s, &root, side < 0 ? "SlatFront" : "SlatBack", {0, b.y / 2, side * (b.z / 2 + 0.006f)},
                    {b.x * 0.96f, 0.06f, 0.012f}, trim);
        Blocks::Box(s, &root, side < 0 ? "SlatLeft" : "SlatRight", {side * (b.x / 2 + 0.006f), b.y / 2, 0},
                    {0.012f, 0.06f, b.z * 0.96f}, trim);
    }
    auto& box = root.AddComponent<FurnitureBox>();
    box.furnitureProduct = crate;
    if (kind && kind->furniturePrefab.build)
    {
        // The unit travels packed and asleep inside the crate.
        SceneObject& unit = s.Instantiate(kind->furniturePrefab, &root);
        unit.name = kind->objectName;
        unit.SetActive(false);
        box.furnitureObject = Ref<SceneObject>(&unit);
    }
    root.AddComponent<BoxCollider>(b, glm::vec3(0, b.y / 2, 0));
    root.AddComponent<Rigidbody>();
    WireUse(root, root.AddComponent<ProductInteractBehavior>());
}
}

StockScene::Objects StockScene::Build(Scene& scene, const CoreScene::Objects& core, const Tuning::Starter& starter,
                                      const std::string& stockFolder)
{
    std::vector<std::string> errors;
    // Catalogue errors are logged and do not stop the build; it goes on with the records that were
    // loaded.
    StockCatalogue catalogue =
        StockCatalogue::Load(stockFolder.empty() ? StockCatalogue::DefaultFolder() : stockFolder, errors);
    for (const std::string& e : errors) Log::Error("Stock catalogue: " + e);

    // Templates hold their record weakly: the record owns its templates.
    for (const ProductRef& p : catalogue.products)
    {
        // At each instantiation lock() turns this back into a strong reference, which is empty
        // once the record is gone.
        std::weak_ptr<Product> w = p;
        p->productPrefab = Template{p->objectName, [w](SceneObject& root) { BuildProduct(root, w.lock()); }, false};
        p->productBoxPrefab = Template{p->objectName + "Box", [w](SceneObject& root) { BuildCarton(root, w.lock(), true); }, true};
        p->emptyBox = Template{p->objectName + "EmptyBox", [w](SceneObject& root) { BuildCarton(root, w.lock(), false); }, false};
        scene.RegisterTemplate(p->productPrefab);
        scene.RegisterTemplate(p->productBoxPrefab);
        scene.RegisterTemplate(p->emptyBox);
    }
    for (const ShelfObjectRef& k : catalogue.units)
    {
        std::weak_ptr<ShelfObject> w = k;
        k->furniturePrefab = Template{k->objectName, [w](SceneObject& root) { BuildUnit(root, w.lock()); }, false};
        scene.RegisterTemplate(k->furniturePrefab);
    }
    // A crate packs the unit kind its record names (its productItem is the unit's shelfType).
    for (const ProductRef& c : catalogue.crates)
    {
        ShelfObjectRef kind;
        // The search does not stop at a match, so the last unit kind with this shelf type wins.
        // With no match the error is logged and the crate's template is still registered, with
        // nothing to pack.
        for (const ShelfObjectRef& k : catalogue.units)
            if (k->shelfType == c->productItem) kind = k;
        if (!kind) Log::Error("Stock catalogue: crate \"" + c->objectName + "\" names no unit kind");
        std::weak_ptr<Product> w = c;
        std::weak_ptr<ShelfObject> wk = kind;
        c->productBoxPrefab = Template{c->objectName, [w, wk](SceneObject& root) { BuildCrate(root, w.lock(), wk.lock()); }, true};
        scene.RegisterTemplate(c->productBoxPrefab);
    }

    SceneObject* shop = scene.Find("Shop");
    auto& stock = scene.CreateObject("Stock", shop);
    auto& boxes = scene.CreateObject("Boxes", &stock);
    auto& furniture = scene.CreateObject("Furniture", &stock);
    auto& crates = scene.CreateObject("Crates", &stock);

    Objects o;
    o.inventory = &CoreScene::AddManager(scene, core, "InventoryManager").AddComponent<InventoryManager>();
    StoreManager& store = CoreScene::AddManager(scene, core, "StoreManager").AddComponent<StoreManager>();
    o.store = &store;
    // The catalogue is local to this function, so these copied lists keep the records alive after
    // it returns. The templates' weak references depend on that.
    store.items = catalogue.products;
    store.furnitureCrates = catalogue.crates;
    store.furniture = catalogue.units;
    store.boxesParent = Ref<SceneObject>(&boxes);
    store.furnitureParent = Ref<SceneObject>(&furniture);
    // Units put down after being moved go back among the units, where they are restored.
    if (auto* hand = scene.FindObjectOfType<InteractionStateMachine>(true)) hand->inStoreParent = Ref<SceneObject>(&furniture);
    store.furnitureCrateParent = Ref<SceneObject>(&crates);
    // Starter names must equal an objectName exactly, including case; if several records match,
    // the last is taken.
    for (const ProductRef& p : store.items)
        if (p && p->objectName == starter.product) store.startUpProduct = p;
    for (const ShelfObjectRef& k : store.furniture)
        if (k && k->objectName == starter.unit) store.startUpShelfObject = k;
    // Only one error is reported, the product's before the unit's. The managers are still returned
    // with it, so the caller has to look at the error field.
    if (!store.startUpProduct)
        o.error = "tuning.json: field 'starter.product' names \"" + starter.product + "\", which the catalogue does not hold";
    else if (!store.startUpShelfObject)
        o.error = "tuning.json: field 'starter.unit' names \"" + starter.unit + "\", which the catalogue does not hold";
    // On the shop floor by the delivery point, and against the back wall at the first unit place.
    store.startUpProductPosition = starter.cartonPosition + glm::vec3(0, kFloorTop, 0);
    store.startUpShelfPosition = starter.unitPosition + glm::vec3(0, kFloorTop, 0);
    // When this marker exists its position replaces the tuned one entirely, and no floor height is
    // added to it.
    if (SceneObject* place = scene.Find("Shop/ShelfPlaces/0")) store.startUpShelfPosition = place->transform.position();

    return o;
}

// Joins the parent names created in Build with the carton template's name, the product plus "Box".
// Renaming either there breaks this path.
std::string StockScene::StarterCartonPath(const Tuning::Starter& starter)
{
    return "Shop/Stock/Boxes/" + starter.product + "Box";
}

// The unit's template name carries no suffix, so the kind's name is used as it stands.
std::string StockScene::StarterUnitPath(const Tuning::Starter& starter) { return "Shop/Stock/Furniture/" + starter.unit; }
