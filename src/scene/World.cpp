#include "scene/World.h"

#include "ads/BannerGuard.h"
#include "core/Assets.h"
#include "core/GameKeys.h"
#include "core/UIManager.h"
#include "tutorial/TutorialWaypoint.h"
#include "platform/audio/AudioWorld.h"
#include "platform/input/ButtonShortcut.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UIEventSystem.h"
#include "scene/AdsScene.h"
#include "shop/StoreUI.h"
#include "scene/CanvasLayers.h"
#include "scene/ComputerScene.h"
#include "scene/CoreScene.h"
#include "scene/DayScene.h"
#include "scene/FrontEndScene.h"
#include "scene/HudScene.h"
#include "scene/InteractionScene.h"
#include "scene/OrdersScene.h"
#include "scene/OverlayScene.h"
#include "scene/PlayerScene.h"
#include "scene/PoolsScene.h"
#include "scene/SceneLayers.h"
#include "scene/ShopScene.h"
#include "scene/StockScene.h"
#include "scene/TutorialScene.h"
#include "scene/UiKit.h"
#include "scene/VehicleAccessoriesScene.h"
#include "scene/VehiclesScene.h"
#include "tutorial/TutorialManager.h"

namespace
{
/// A screen's back action: the press of its own close button.
void BackPresses(Scene& scene, FocusScope& scope, SceneObject* close)
{
    if (!close) return;
    Ref<SceneObject> target(close);
    Scene* s = &scene;
    scope.onBack.AddWired([s, target] {
        if (SceneObject* c = target.Get()) s->Service<UIEventSystem>().ClickElement(*c, nullptr);
    });
}

/// The screens of the other builders made workable with the keyboard and a
/// controller alone (the front end's own screens opt in where they are built).
void WireKeyboardAndController(Scene& scene, const CoreScene::Objects& core)
{
    UIManager* ui = core.uiManager;
    if (SceneObject* button = ui ? ui->shoppingButton.Get() : nullptr)
        button->AddComponent<ButtonShortcut>().binding = "Computer";
    if (SceneObject* menu = ui ? ui->storePanel.Get() : nullptr)
    {
        FocusScope& scope = menu->AddComponent<FocusScope>();
        Transform* close = menu->transform.Find("Close");
        BackPresses(scene, scope, close ? &close->gameObject() : nullptr);
    }
    for (const char* card : {"UI/Tutorial/WelcomeScreen", "UI/Tutorial/ExitPanel", "UI/DayEnd"})
        if (SceneObject* screen = scene.Find(card)) screen->AddComponent<FocusScope>();

    // The vehicle action (deliver, park, get off) has a key of its own: at the
    // wheel the hands are on the driving keys, far from the mouse.
    if (SceneObject* action = scene.Find("UI/ContextButtons/VehicleAction"))
    {
        action->AddComponent<ButtonShortcut>().binding = "VehicleAction";
        UiKit::KeyHint(scene, *action, TouchControls::Of(scene).bindings().KeyLabel("VehicleAction"));
    }

    // The order screens stand over live play, so they take no focus (the walking
    // keys stay the player's); the "Order" button presses whichever of their
    // buttons shows: the message's "Complete Order", its ending's "OK", or the
    // new-order pop-up, which opens the shop computer on its orders.
    const std::string orderKeys = TouchControls::Of(scene).bindings().KeyLabel("Order");
    for (const char* path : {"UI/OrderMessage/Message/Complete", "UI/OrderMessage/Ending/Close"})
        if (SceneObject* button = scene.Find(path))
        {
            button->AddComponent<ButtonShortcut>().binding = "Order";
            UiKit::KeyHint(scene, *button, orderKeys);
        }
    if (SceneObject* alert = scene.Find("UI/OrderAlert"))
    {
        alert->GetComponent<Image>()->raycastTarget = true;
        Ref<SceneObject> shop(ui ? ui->shoppingButton.Get() : nullptr);
        Scene* s = &scene;
        alert->AddComponent<Button>().onClick.AddWired([s, shop] {
            SceneObject* b = shop.Get();
            if (!b || !s->Service<UIEventSystem>().WhyNotPressable(*b).empty()) return;
            if (Button* press = b->GetComponent<Button>()) press->onClick.Invoke();
            // On the orders, whichever tab was open last.
            if (StoreUI* store = s->FindObjectOfType<StoreUI>(true)) store->OpenPanel(0);
        });
        alert->AddComponent<ButtonShortcut>().binding = "Order";
        UiKit::KeyHint(scene, *alert, orderKeys);
    }
}
}

bool BuildWorld(Scene& scene, const WorldOptions& options, std::string& error)
{
    Storage::SetDataFolder(options.dataDir);
    Assets::SetFolder(options.assetsDir);
    Random::SetSeed(options.seed);

    scene.BeginLoad();
    SceneLayers::Install(scene);
    // The per-scene engine services, made up front in a fixed order.
    scene.Service<PhysicsWorld>();
    // The game's key table, before any builder asks which keys press a button.
    TouchControls::Of(scene).bindings().table = GameKeys::Table();
    scene.Service<UIEventSystem>();
    scene.Service<TweenRunner>();
    scene.Service<AudioWorld>();
    scene.Service<CameraBrain>();
    // A window run switches the renderer to OpenGL; a headless one builds no frames.
    scene.Service<Renderer>().buildWithoutDevice = !options.headless;

    Tuning tuning;
    if (!Tuning::Load(Tuning::DefaultFile(), tuning, error))
    {
        scene.EndLoad();
        return false;
    }
    // The managers first: the subsystems' builders wire their pieces into them.
    CoreScene::Objects core = CoreScene::Build(scene);
    if (!core.dataManager)
    {
        error = "the initial records could not be read";
        scene.EndLoad();
        return false;
    }
    ShopScene::Objects shop = ShopScene::Build(scene);
    PlayerScene::Objects player = PlayerScene::Build(scene, *shop.playerStart, *shop.afterDriver, tuning.player);
    HudScene::Objects hud = HudScene::Build(scene, *core.uiManager);
    DayScene::Objects day = DayScene::Build(scene, core, *hud.canvas, options.daySpeed);
    if (!day.error.empty())
    {
        error = day.error;
        scene.EndLoad();
        return false;
    }
    AdsScene::Objects ads = AdsScene::Build(scene, core, *hud.canvas, options.ads, options.seed, options.adsFile);
    if (!ads.error.empty())
    {
        error = ads.error;
        scene.EndLoad();
        return false;
    }
    TutorialScene::Objects tutorial = TutorialScene::Build(scene, core, *hud.canvas);
    if (!tutorial.error.empty())
    {
        error = tutorial.error;
        scene.EndLoad();
        return false;
    }
    // The tutorial's arrows: the starter carton first, then the starter unit's place.
    if (tutorial.tutorial)
    {
        tutorial.tutorial->starterCartonPath = StockScene::StarterCartonPath(tuning.starter);
        tutorial.tutorial->shelf = scene.Find("Shop/ShelfPlaces/0");
        // Accepting the first order points the arrow at the packing spot, where the parcel boxes stand.
        tutorial.tutorial->newBox = scene.Find("Shop/PackingSpot");
    }
    OverlayScene::Objects overlay = OverlayScene::Build(scene, core, *hud.canvas);
    // The arrow is not drawn over the screens that cover the view.
    if (tutorial.tutorialWaypoint)
        for (SceneObject* menu : {core.uiManager->storePanel.Get(), overlay.options, day.dayEndScreen})
            if (menu) tutorial.tutorialWaypoint->menus.push_back(Ref<SceneObject>(menu));
    InteractionScene::Build(scene, core, shop, player, hud, tuning.hand);
    StockScene::Objects stock = StockScene::Build(scene, core, tuning.starter);
    if (!stock.error.empty())
    {
        error = stock.error;
        scene.EndLoad();
        return false;
    }
    ComputerScene::Build(scene, core);
    // The shop computer's menu fills the view: the banner gives way while it is open.
    if (SceneObject* menu = core.uiManager->storePanel.Get()) menu->AddComponent<BannerGuard>();
    OrdersScene::Objects orders = OrdersScene::Build(scene, core, shop, *hud.canvas);
    if (!orders.error.empty())
    {
        error = orders.error;
        scene.EndLoad();
        return false;
    }
    WireKeyboardAndController(scene, core);
    PoolsScene::Objects pools = PoolsScene::Build(scene, core);
    if (!pools.error.empty())
    {
        error = pools.error;
        scene.EndLoad();
        return false;
    }
    VehiclesScene::Objects vehicles = VehiclesScene::Build(scene, core, *shop.town, *hud.canvas, orders.destinations);
    if (!vehicles.error.empty())
    {
        error = vehicles.error;
        scene.EndLoad();
        return false;
    }
    // The van's lights, siren, doors and cameras; its boarding switches the lights' control.
    VehicleAccessoriesScene::DressVan(scene, vehicles);
    if (tutorial.tutorial)
    {
        // Step 5's arrows: the bike's cargo box, then the bike itself.
        tutorial.tutorial->bikeStoragePosition = scene.Find("Town/Bike/Storage");
        tutorial.tutorial->bikePosition = scene.Find("Town/Bike");
    }
    // Last: the start panel takes over switching on managers the others built.
    FrontEndScene::Objects frontEnd = FrontEndScene::Build(scene, core, *hud.canvas, tuning.player);
    if (!frontEnd.error.empty())
    {
        error = frontEnd.error;
        scene.EndLoad();
        return false;
    }
    CanvasLayers::Apply(*hud.canvas);
    scene.EndLoad();
    return true;
}
