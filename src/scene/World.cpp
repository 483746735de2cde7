#include "scene/World.h"

#include "core/CoreSetup.h"
#include "core/GameManager.h"
#include "core/OverlaySetup.h"
#include "tutorial/TutorialManager.h"
#include "core/UIManager.h"
#include "platform/audio/AudioWorld.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UIEventSystem.h"
#include "scene/HudBuilder.h"
#include "scene/InteractionWiring.h"
#include "scene/PlayerRig.h"
#include "scene/SceneLayers.h"
#include "scene/ShopBuilder.h"
#include "scene/StockWiring.h"

bool BuildWorld(Scene& scene, const WorldOptions& options, std::string& error)
{
    Storage::SetDataFolder(options.dataDir);
    Random::SetSeed(options.seed);

    scene.BeginLoad();
    SceneLayers::Install(scene);
    // The per-scene engine services, made up front in a fixed order.
    scene.Service<PhysicsWorld>();
    TouchControls::Of(scene);
    scene.Service<UIEventSystem>();
    scene.Service<TweenRunner>();
    scene.Service<AudioWorld>();
    scene.Service<CameraBrain>();
    // A window run switches the renderer to OpenGL; a headless one builds no frames.
    scene.Service<Renderer>().buildWithoutDevice = !options.headless;

    ShopObjects shop = BuildShop(scene);
    PlayerObjects player = BuildPlayer(scene, *shop.playerStart, *shop.afterDriver);
    HudObjects hud = BuildHud(scene);
    CoreSetup::Objects core = CoreSetup::Build(scene);
    if (!core.dataManager)
    {
        error = "the initial records could not be read";
        scene.EndLoad();
        return false;
    }

    UIManager& ui = *core.uiManager;
    ui.playerCashText = hud.cashText;
    ui.dayText = hud.dayText;
    ui.timeText = hud.timeText;
    ui.dayEndButton = hud.dayEndButton;
    ui.topBar = hud.topBar;
    ui.storePanel = hud.storePanel;
    ui.playerControls = hud.playerControls;
    ui.driverControls = hud.driverControls;
    ui.pickupControls = hud.pickupControls;
    ui.shoppingButton = hud.shopButton;
    ui.rotatePanel = hud.rotatePanel;
    ui.objectiveObject = hud.objective;

    GameManager& game = *core.gameManager;
    game.openSign = shop.openSign;
    game.closeSign = shop.closedSign;

    OverlaySetup::Objects overlay = OverlaySetup::Build(scene, core, *hud.canvas);
    // The tutorial's arrow for filling the shelf points at the starter unit's place.
    if (overlay.tutorial) overlay.tutorial->shelf = scene.Find("Shop/ShelfPlaces/0");
    // The shop computer's menu covers the HUD and the overlay's buttons; the
    // tutorial's screens, the options, the day's figures and the alert banner
    // stay above it.
    if (Transform* tutorialScreens = hud.canvas->transform.Find("Tutorial"))
        hud.storePanel->transform.SetSiblingIndex(tutorialScreens->GetSiblingIndex() - 1);  // just before them
    WireInteraction(scene, shop, player, hud);
    StockWiring::Build(scene, core);
    scene.EndLoad();
    return true;
}
