#include "scene/StockScene.h"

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
#include "scene/ProductLabels.h"
#include "scene/ShopScene.h"
#include "scene/StockLooks.h"
#include "store/InventoryManager.h"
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
    obj.AddComponent<OutlineHighlight>();
    auto& use = obj.AddComponent<Interactable>();
    Ref<B> b(&behaviour);
    use.onInteractEvent.AddWired([b] {
        if (b) b->InteractionEvent();
    });
}

void BuildProduct(SceneObject& root, const ProductRef& p)
{
    root.AddComponent<ProductItem>().product = p;
    StockLooks::AddProduct(root, p->look);
    ProductLabels::AddLabel(root, *p);
    // Collides (and can be looked at) only once it stands on a shelf.
    auto& col = root.AddComponent<BoxCollider>(p->look.size, glm::vec3(0, p->look.size.y / 2, 0));
    col.SetEnabled(false);
    WireUse(root, root.AddComponent<ItemInteractBehavior>());
}

void BuildCarton(SceneObject& root, const ProductRef& p, bool full)
{
    Scene& s = root.scene();
    root.layer = SceneLayers::Box;
    StockLooks::AddCarton(root, *p);
    auto& holder = s.CreateObject("Items", &root);
    holder.transform.SetLocalPosition({0, 0.012f, 0});
    auto& box = root.AddComponent<ProductBox>();
    box.productObject = p;
    box.itemParent = Ref<SceneObject>(&holder);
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
    const int cols = std::max(1, static_cast<int>((p->boxSize.x - 0.04f + 1e-3f) / (piece.x + 0.01f)));
    const int rows = (p->quantity + cols - 1) / cols;
    for (int i = 0; i < p->quantity; ++i)
    {
        const int c = i % cols, r = i / cols;
        SceneObject& item = s.Instantiate(p->productPrefab, &holder);
        item.transform.SetLocalPosition({(static_cast<float>(c) - (cols - 1) / 2.0f) * (piece.x + 0.01f), 0,
                                         (static_cast<float>(r) - (rows - 1) / 2.0f) * (piece.z + 0.01f)});
        item.SetActive(true);
    }
}

MaterialRef LevelVolumeMaterial()
{
    static MaterialRef m = Material::Color(glm::vec4(1.0f), "LevelVolume");
    return m;
}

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
    tags.frontOffset = kind->size.z / 2 - 0.015f + 0.004f;
    for (size_t i = 0; i < kind->levelHeights.size(); ++i)
    {
        auto& level = s.CreateObject("Level" + std::to_string(i), &model);
        level.layer = SceneLayers::Shelf;
        level.transform.SetLocalPosition({0, kind->levelHeights[i], 0.015f});
        level.AddComponent<Shelf>();
        level.AddComponent<BoxCollider>(kind->levelSize, glm::vec3(0, kind->levelSize.y / 2, 0));
        auto& use = level.AddComponent<ShelfInteractBehavior>();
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
}
}

StockScene::Objects StockScene::Build(Scene& scene, const CoreScene::Objects& core, const Tuning::Starter& starter,
                                      const std::string& stockFolder)
{
    std::vector<std::string> errors;
    StockCatalogue catalogue =
        StockCatalogue::Load(stockFolder.empty() ? StockCatalogue::DefaultFolder() : stockFolder, errors);
    for (const std::string& e : errors) Log::Error("Stock catalogue: " + e);

    // Templates hold their record weakly: the record owns its templates.
    for (const ProductRef& p : catalogue.products)
    {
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

    SceneObject* shop = scene.Find("Shop");
    auto& stock = scene.CreateObject("Stock", shop);
    auto& boxes = scene.CreateObject("Boxes", &stock);
    auto& furniture = scene.CreateObject("Furniture", &stock);
    auto& crates = scene.CreateObject("Crates", &stock);

    Objects o;
    o.inventory = &CoreScene::AddManager(scene, core, "InventoryManager").AddComponent<InventoryManager>();
    StoreManager& store = CoreScene::AddManager(scene, core, "StoreManager").AddComponent<StoreManager>();
    o.store = &store;
    store.items = catalogue.products;
    store.furnitureCrates = catalogue.crates;
    store.furniture = catalogue.units;
    store.boxesParent = Ref<SceneObject>(&boxes);
    store.furnitureParent = Ref<SceneObject>(&furniture);
    store.furnitureCrateParent = Ref<SceneObject>(&crates);
    for (const ProductRef& p : store.items)
        if (p && p->objectName == starter.product) store.startUpProduct = p;
    for (const ShelfObjectRef& k : store.furniture)
        if (k && k->objectName == starter.unit) store.startUpShelfObject = k;
    if (!store.startUpProduct)
        o.error = "tuning.json: field 'starter.product' names \"" + starter.product + "\", which the catalogue does not hold";
    else if (!store.startUpShelfObject)
        o.error = "tuning.json: field 'starter.unit' names \"" + starter.unit + "\", which the catalogue does not hold";
    // On the shop floor by the delivery point, and against the back wall at the first unit place.
    store.startUpProductPosition = starter.cartonPosition + glm::vec3(0, kFloorTop, 0);
    store.startUpShelfPosition = starter.unitPosition + glm::vec3(0, kFloorTop, 0);
    if (SceneObject* place = scene.Find("Shop/ShelfPlaces/0")) store.startUpShelfPosition = place->transform.position();

    return o;
}

std::string StockScene::StarterCartonPath(const Tuning::Starter& starter)
{
    return "Shop/Stock/Boxes/" + starter.product + "Box";
}

std::string StockScene::StarterUnitPath(const Tuning::Starter& starter) { return "Shop/Stock/Furniture/" + starter.unit; }
