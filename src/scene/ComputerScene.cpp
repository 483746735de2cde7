/*
 * Builds the shop computer's menu and the delivery and expansion objects behind it, then wires
 * them together. Build loads the tuning first and creates delivery, shell and expansion from it,
 * because the upgrades panel later reads the tiers from the expansion manager. It then makes the
 * tabs with one panel each, and fills the panels by index: orders, stock, furniture, upgrades. The
 * panels, the badges and the tab table share that index, so their order must change together.
 * Button handlers hold a Ref and test it when pressed, rather than trusting an object to be still
 * there.
 */
#include "scene/ComputerScene.h"

#include <fmt/format.h>

#include "core/UIManager.h"
#include "interaction/InteractionStateMachine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/IndoorLight.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scene/Blocks.h"
#include "scene/BuyingTuning.h"
#include "scene/SceneLayers.h"
#include "scene/ShopScene.h"
#include "scene/UiKit.h"
#include "shop/CartItemUI.h"
#include "shop/DeliveryManager.h"
#include "shop/FurniturePanel.h"
#include "shop/GridLayout.h"
#include "shop/ItemPanel.h"
#include "shop/ShopButton.h"
#include "shop/StoreItem.h"
#include "shop/StoreUI.h"
#include "shop/StoreTutorialHint.h"
#include "shop/StoreUpgradesPanel.h"
#include "store/ExpansionManager.h"
#include "store/ExpansionShell.h"
#include "store/StoreManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialMessage.h"
#include "tutorial/TutorialWaypoint.h"

using namespace UiKit;

namespace
{
constexpr glm::vec2 TopLeft{0, 1}, TopRight{1, 1}, Centre{0.5f, 0.5f}, Left{0, 0.5f}, Right{1, 0.5f}, Top{0.5f, 1};
const glm::vec4 tile{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 sheet{0.88f, 0.91f, 0.9f, 1.0f};
const glm::vec4 tabOff{0.3f, 0.36f, 0.42f, 1.0f};
const glm::vec4 grey{0.38f, 0.42f, 0.47f, 1.0f};
const glm::vec4 badgeRed{0.95f, 0.3f, 0.25f, 1.0f};

constexpr const char* kTabSelected = "RoundedRect";
constexpr const char* kTabDeselected = "";

struct TabSpec
{
    const char* name;
    const char* caption;
    bool badge;
};
constexpr TabSpec kTabs[] = {{"Orders", "Orders", false}, {"Stock", "Stock", true}, {"Furniture", "Furniture", true},
                             {"Upgrades", "Store Upgrades", true}};
// The menu's content is laid out in the canvas's narrowest area (1360 reference
// pixels wide) and centred on wider screens.
constexpr glm::vec2 kContent{1360, 1080};
// Four tabs end at 40 + 4 × 290 + 3 × 16 = 1248, inside the 1360 of the content area; a fifth at
// this width would run past it.
constexpr float kTabWidth = 290, kTabGap = 16, kTabLeft = 40, kTabTop = -130;

/// One catalogue tile: picture, name, pieces, sale price and placement; a tap adds to the cart.
void BuildTile(SceneObject& root)
{
    Scene& s = root.scene();
    root.AddComponent<UIRect>();
    auto& bg = root.AddComponent<Image>();
    bg.sprite = "RoundedRect";
    bg.color = tile;
    auto& button = root.AddComponent<Button>();
    auto& item = root.AddComponent<StoreItem>();
    // Sized for the smallest text the screen draws (12 px, about 29 reference
    // pixels on an 800 × 600 window): the placement in the corner beside the picture, a name of two
    // lines, the pieces, the price.
    item.productImage = Icon(s, root, "Image", "", Top, {48, 48}, {-16, -4}).GetComponent<Image>();
    // The rows just fit the cell height of 192 set in BuildCatalogue: the picture ends 52 below
    // the top, the name runs from 54 to 122, the pieces from 124 to 156 and the price from 156 to
    // 190. Enlarging one of them means moving the others or raising the cell height.
    item.productNameTxt = &Label(s, root, "Name", "", 22, TextAlign::Center, Colors::textDark, true, Top, {170, 68}, {0, -54});
    item.productQuantityTxt = &Label(s, root, "Pieces", "", 20, TextAlign::Center, grey, false, {0.5f, 0}, {170, 32}, {0, 36});
    item.productPlacementTxt = &Label(s, root, "Placement", "", 20, TextAlign::TopRight, grey, false, TopRight, {96, 30}, {-8, -6});
    item.productPriceTxt = &Label(s, root, "Price", "", 26, TextAlign::Center, Colors::accent, true, {0.5f, 0}, {170, 34}, {0, 2});
    Ref<StoreItem> ref(&item);
    button.onClick.AddWired([ref] {
        if (ref) ref->AddToCart();
    });
}

/// One cart line: name, count, minus and plus.
void BuildCartLine(SceneObject& root)
{
    Scene& s = root.scene();
    root.AddComponent<UIRect>();
    auto& bg = root.AddComponent<Image>();
    bg.sprite = "RoundedRect";
    bg.color = tile;
    auto& line = root.AddComponent<CartItemUI>();
    // Across the line's width of 310 the parts run without overlap: name 10 to 166, count 168 to
    // 216, minus 218 to 258, plus 264 to 304.
    line.itemNameTxt = &Label(s, root, "Name", "", 22, TextAlign::Left, Colors::textDark, true, Left, {156, 56}, {10, 0});
    line.itemQuantityTxt = &Label(s, root, "Count", "", 24, TextAlign::Center, Colors::textDark, false, Left, {48, 56}, {168, 0});
    Ref<CartItemUI> ref(&line);
    Button& minus = MakeButton(s, root, "Minus", "-", Right, {40, 44}, {-52, 0}, 30, Colors::button);
    // The flag of ChangeQuantity marks a removal: minus passes true and plus passes false.
    minus.onClick.AddWired([ref] {
        if (ref) ref->ChangeQuantity(true);
    });
    Button& plus = MakeButton(s, root, "Plus", "+", Right, {40, 44}, {-6, 0}, 30, Colors::accent);
    plus.onClick.AddWired([ref] {
        if (ref) ref->ChangeQuantity(false);
    });
}

// Builds the stock and the furniture panel alike; `isItems` picks the title, the template names
// and whether there is a tutorial hand. The ItemPanel is added after the grids, the total and the
// buy button, so that it can be given references to them.
ItemPanel& BuildCatalogue(Scene& s, SceneObject& panel, bool isItems, SceneObject* badge)
{
    auto& catalogue = Group(s, panel, "Catalogue", TopLeft, {940, 820}, {40, -230});
    auto& tiles = Group(s, catalogue, "Tiles", TopLeft, {940, 820}, {0, 0});
    auto& grid = tiles.AddComponent<GridLayout>();
    // Five columns fill the width exactly: 5 × 180 + 4 × 10 = 940. Four rows take 4 × 192 + 3 × 12
    // = 804 of the 820 height, so 20 tiles fit at this size and a longer catalogue depends on
    // fitInside.
    grid.columns = 5;
    grid.cellSize = {180, 192};
    grid.spacing = {10, 12};
    grid.fitInside = true;  // a longer catalogue than the authored one still fits

    // The catalogue ends at 40 + 940 = 980, so the cart starts 20 further on and ends at 1340,
    // leaving 20 to the content's right edge.
    auto& cart = Panel(s, panel, "Cart", TopLeft, {340, 820}, {1000, -230}, sheet);
    Label(s, cart, "Title", isItems ? "Cart" : "Crates", 30, TextAlign::Left, Colors::textDark, true, TopLeft, {140, 50}, {16, -16});
    Text& total = Label(s, cart, "Total", "$ 0.00", 30, TextAlign::Right, Colors::textDark, true, TopRight, {180, 50}, {-16, -16});
    Button& buy = MakeButton(s, cart, "Buy", "Buy", TopLeft, {308, 70}, {16, -78}, 32, Colors::accent);
    auto& lines = Group(s, cart, "Lines", TopLeft, {310, 640}, {15, -166});
    auto& lineGrid = lines.AddComponent<GridLayout>();
    // At full size n lines need 66n − 6 of the 640 height: nine take 588, while ten would take 654
    // and rely on fitInside.
    lineGrid.columns = 1;
    lineGrid.cellSize = {310, 60};
    lineGrid.spacing = {0, 6};
    // A line for every product in the cart stays inside the cart, above nothing else.
    lineGrid.fitInside = true;

    auto& p = panel.AddComponent<ItemPanel>();
    p.isItems = isItems;
    // The panel is handed builder functions, not finished tiles and lines; the two parents set
    // below say where each kind belongs. The template names differ between stock and furniture
    // although the builders are the same.
    p.itemUIPrefab = Template{isItems ? "StockTile" : "FurnitureTile", BuildTile, true};
    p.cartItemPrefab = Template{isItems ? "StockCartLine" : "FurnitureCartLine", BuildCartLine, true};
    p.productParentObject = Ref<SceneObject>(&tiles);
    p.cartItemParentObject = Ref<SceneObject>(&lines);
    p.totalCostText = Ref<Text>(&total);
    p.itemInfoIcon = Ref<SceneObject>(badge);
    Ref<ItemPanel> ref(&p);
    buy.onClick.AddWired([ref] {
        if (ref) ref->BuyItems();
    });
    if (isItems)
    {
        // The tutorial's hint: the hand points at the buy button once a carton is in the cart.
        auto& hand = Icon(s, cart, "Hand", "Hand", TopLeft, {64, 64}, {252, -88}, Colors::textDark);
        // The hand starts hidden, and the tutorial event wired below hides it again. The furniture
        // panel is given no hand, so code using handUI has to allow for an empty reference, as
        // this handler does.
        hand.SetActive(false);
        p.handUI = Ref<SceneObject>(&hand);
        p.tutorialEvent.AddWired([ref] {
            if (ref)
                if (SceneObject* h = ref->handUI.Get()) h->SetActive(false);
        });
    }
    return p;
}

// `expansion` may be null, when the tuning failed to load or there is no shop. The panel, its
// labels and its badge are still made, but the tier rows are left out and the buy button gets no
// action.
void BuildUpgrades(Scene& s, SceneObject& panel, SceneObject* badge, ExpansionManager* expansion)
{
    // The labels and the button sit directly under the panel (short paths for scripts), over its sheet.
    auto& sheetBox = Panel(s, panel, "Sheet", TopLeft, {560, 560}, {40, -260}, sheet);
    Label(s, sheetBox, "Title", "Make the shop bigger", 34, TextAlign::Center, Colors::textDark, true, Top, {520, 60}, {0, -24});
    Text& tier = Label(s, panel, "Tier", "", 40, TextAlign::Center, Colors::textDark, true, TopLeft, {520, 130}, {60, -370});
    Text& price = Label(s, panel, "Price", "", 32, TextAlign::Center, grey, false, TopLeft, {520, 110}, {60, -510});
    Button& buy = MakeButton(s, panel, "Buy", "Buy Upgrade", TopLeft, {400, 90}, {120, -690}, 34, Colors::accent);
    // Every tier with its wall, its price and whether it is bought.
    auto& list = Panel(s, panel, "Tiers", TopLeft, {720, 560}, {620, -260}, sheet);
    Label(s, list, "Title", "All expansions", 34, TextAlign::Center, Colors::textDark, true, Top, {680, 60}, {0, -24});
    if (expansion)
        for (size_t i = 0; i < expansion->expansions.size(); ++i)
        {
            const ExpansionManager::ExpansionList& t = expansion->expansions[i];
            // Rows are 64 high and 72 apart. The sixth ends at 100 + 5 × 72 + 64 = 524, inside the
            // list's 560, while a seventh would end at 596, below the sheet.
            auto& row = Panel(s, list, std::to_string(i), TopLeft, {680, 64}, {20, -100 - 72 * static_cast<float>(i)}, tile);
            const char* wall = t.wallAxisChange == WallAxisChange::ChangeX ? "east wall" : "back wall";
            Label(s, row, "Name", t.expansionName + " (" + wall + ")", 26, TextAlign::Left, Colors::textDark, true, Left, {380, 56}, {12, 0});
            Label(s, row, "Price", fmt::format("${}", t.expansionPrice), 26, TextAlign::Right, grey, false, Left, {120, 56}, {400, 0});
            Text& state = Label(s, row, "State", "", 26, TextAlign::Right, Colors::accent, true, Right, {130, 56}, {-12, 0});
            // One text is added for each tier, in the same order, so entry i here belongs to
            // expansions[i].
            expansion->tierStateTexts.emplace_back(&state);
        }
    // This comes before the null check so that the badge is connected even without an expansion
    // manager.
    panel.AddComponent<StoreUpgradesPanel>().storeUpgradesInfoIcon = Ref<SceneObject>(badge);
    if (!expansion) return;
    expansion->tierText = Ref<Text>(&tier);
    expansion->priceText = Ref<Text>(&price);
    expansion->buyButton = Ref<Button>(&buy);
    Ref<ExpansionManager> ref(expansion);
    buy.onClick.AddWired([ref] {
        if (ref) ref->ExpandWalls();
    });
}

// Makes one object per tuned point and adds it to itemSpawnPoints in file order. The start index
// taken from the tuning is a position in that list, so no point may be skipped or reordered.
void BuildDeliveryPoints(Scene& s, const BuyingTuning& t, DeliveryManager& delivery)
{
    // Created on the first call and then shared, so the marks all use one material.
    static const MaterialRef mark = [] {
        auto m = Material::Color(Blocks::Hex(0xE8B33A), "DeliveryMark");
        m->emission = glm::vec3(0.15f, 0.1f, 0.0f);
        return m;
    }();
    SceneObject& holder = delivery.gameObject();
    for (size_t i = 0; i < t.points.size(); ++i)
    {
        auto& point = Blocks::Point(s, &holder, std::to_string(i), t.points[i]);
        // The plate is 0.008 high and centred at 0.004, so it lies on the point's own height
        // instead of sinking half into the floor. It has no collider, so nothing can bump into it.
        Blocks::Box(s, &point, "Mark", {0, 0.004f, 0}, {0.9f, 0.008f, 0.9f},
                    Blocks::Look{mark, SceneLayers::Decoration, "Untagged", false, false});
        // A unit may not be put down on a delivery point.
        auto& zone = s.CreateObject("Zone", &point);
        zone.layer = SceneLayers::Zone;
        // Centred at 0.3 with a height of 0.6, the volume starts at the point's height and covers
        // the same 0.9 square as the mark. As a trigger it detects overlap without blocking
        // movement.
        zone.AddComponent<BoxCollider>(glm::vec3(0.9f, 0.6f, 0.9f), glm::vec3(0, 0.3f, 0)).SetTrigger(true);
        delivery.itemSpawnPoints.emplace_back(&point);
    }
}

// Tells the ExpansionShell how each piece of the shop reacts when a wall moves. Pieces are looked
// up by path, so the shop has to be built already.
void BuildShell(Scene& s, SceneObject& shop)
{
    auto& shell = shop.AddComponent<ExpansionShell>();
    shell.wallX = s.Find("Shop/WallA");
    shell.wallZ = s.Find("Shop/WallB");
    // The flags come as stretch, follow, centre for x and then the same three for z. Floor, for
    // example, passes true, false, false twice: it stretches both ways and follows neither wall.
    auto add = [&](const std::string& name, bool sx, bool fx, bool cx, bool sz, bool fz, bool cz) {
        ExpansionShell::Part p;
        p.part = s.Find("Shop/" + name);
        // A piece the scene lacks is left out without a message, so a renamed object simply stops
        // taking part in the expansion.
        if (!p.part) return;
        p.stretchX = sx, p.followX = fx, p.centreX = cx, p.stretchZ = sz, p.followZ = fz, p.centreZ = cz;
        shell.parts.push_back(p);
    };
    // Stretched along x with the east wall, along z with the back wall.
    for (const char* n : {"Floor", "Ceiling"}) add(n, true, false, false, true, false, false);
    for (const char* n : {"WallLeft", "WallA", "BandLeft", "CladdingLeft", "SkirtingLeft"})
        add(n, false, false, false, true, false, false);
    for (const char* n : {"WallB", "WallFrontRight", "WallFrontRightTop", "WallFrontRightOuter", "Fascia", "SkirtingFrontRight"})
        add(n, true, false, false, false, false, false);
    // On the moving walls: they go with them and span the other wall's growth.
    for (const char* n : {"CladdingRight", "SkirtingRight"}) add(n, false, true, false, true, false, false);
    for (const char* n : {"BandBack", "CladdingBack", "SkirtingBack"}) add(n, true, false, false, false, true, false);
    // The lamps and the room's light stay spread over the middle of the floor.
    for (int i = 0; i < 6; ++i) add("Lamp" + std::to_string(i), false, false, true, false, false, true);
    // The room is listed as a part and, below, also handed over as a light, so the shell can reach
    // its IndoorLight directly.
    add("Room", false, false, true, false, false, true);
    if (SceneObject* room = s.Find("Shop/Room")) shell.room = Ref<IndoorLight>(room->GetComponent<IndoorLight>());
}
}

// Each stage depends on what it finds, and the returned pointers tell how far the build got:
// without tuning or shop, `delivery` and `expansion` stay null; without the store panel, the
// menu's pointers do. Callers must test them before use.
ComputerScene::Objects ComputerScene::Build(Scene& s, const CoreScene::Objects& core, const std::string& tuningFile)
{
    Objects out;
    BuyingTuning tuning;
    std::string error;
    const bool tuned = BuyingTuning::Load(tuningFile.empty() ? BuyingTuning::DefaultFile() : tuningFile, tuning, error);
    if (!tuned) Log::Error("Buying tuning: " + error);

    SceneObject* shop = s.Find("Shop");
    if (tuned && shop)
    {
        // The delivery: its points along the right-hand wall, clear of the door and the counter.
        auto& points = s.CreateObject("DeliveryPoints", shop);
        auto& delivery = points.AddComponent<DeliveryManager>();
        delivery.spawnInterval = tuning.spawnInterval;
        delivery.spawnPointIndex = tuning.startPoint;
        uint32_t stack = 0;
        // What stands on a point gets the new object on top (the player too: it drops off them).
        for (int l : {SceneLayers::Box, SceneLayers::Furniture, SceneLayers::Shelf, SceneLayers::Product, SceneLayers::Parcel,
                      SceneLayers::Player})
            stack |= 1u << l;
        delivery.stackOn = LayerMask(stack);
        // Both parents are found by path, which is why the stock must be built before this runs.
        delivery.spawnParent = s.Find("Shop/Stock/Boxes");
        delivery.crateParent = s.Find("Shop/Stock/Crates");
        BuildDeliveryPoints(s, tuning, delivery);
        out.delivery = &delivery;

        auto& door = s.CreateObject("DoorClearance", shop);
        door.layer = SceneLayers::Zone;
        // The volume is 2.0 high and raised by half of that, so it stands on the floor top. It
        // keeps 0.9 free to either side of x = 0 and runs from z −5.05 to −3.75.
        door.transform.SetLocalPosition({0, kFloorTop + 1.0f, -4.4f});
        door.AddComponent<BoxCollider>(glm::vec3(1.8f, 2.0f, 1.3f)).SetTrigger(true);

        BuildShell(s, *shop);
        auto& expansion = CoreScene::AddManager(s, core, "ExpansionManager").AddComponent<ExpansionManager>();
        expansion.expansionLimit = tuning.expansionLimit;
        expansion.wallSmoothing = tuning.wallSmoothing;
        // The tiers must be in place before BuildUpgrades runs, since it makes its rows from this
        // list.
        expansion.expansions = tuning.tiers;
        expansion.walls = tuning.walls;
        // Load accepts exactly two walls; the test keeps the two indexed lines below valid on
        // their own terms.
        if (expansion.walls.size() == 2)
        {
            expansion.walls[0].wall = s.Find("Shop/WallA");
            expansion.walls[1].wall = s.Find("Shop/WallB");
        }
        out.expansion = &expansion;
    }

    UIManager* uiManager = core.uiManager;
    SceneObject* menu = uiManager ? uiManager->storePanel.Get() : nullptr;
    // Delivery and expansion are already complete here, so a scene without the menu still gets
    // them; only the interface is left out.
    if (!menu) return out;
    auto& tabs = Group(s, *menu, "Tabs", Top, kContent, {0, 0});
    auto& storeUI = menu->AddComponent<StoreUI>();
    out.storeUI = &storeUI;
    // Holds one entry per tab, with null for the orders tab, so that badges[i] always belongs to
    // tab i.
    std::vector<SceneObject*> badges;
    Ref<StoreUI> ui(&storeUI);
    for (int i = 0; i < 4; ++i)
    {
        const TabSpec& t = kTabs[i];
        // Each tab starts 290 + 16 = 306 after the one before: 40, 346, 652 and 958.
        const float x = kTabLeft + static_cast<float>(i) * (kTabWidth + kTabGap);
        Button& b = MakeButton(s, tabs, t.name, t.caption, TopLeft, {kTabWidth, 80}, {x, kTabTop}, 30, tabOff);
        b.GetComponent<Image>()->sprite = kTabDeselected;
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on. It is also the panel's position in storeUI.panels, filled below in the same
        // pass.
        b.onClick.AddWired([ui, i] {
            if (ui) ui->OpenPanel(i);
        });
        SceneObject* badge = nullptr;
        if (t.badge) badge = &Icon(s, b.gameObject(), "Badge", "Circle", TopRight, {28, 28}, {10, 6}, badgeRed);  // on the corner, clear of the caption
        badges.push_back(badge);
        auto& panel = s.CreateObject(t.name, menu);
        panel.AddComponent<UIRect>().Pin(Top, kContent, {0, 0});
        panel.SetActive(false);
        PanelClass pc;
        pc.panelName = t.caption;
        pc.panelButton = Ref<Button>(&b);
        pc.selectedTextSprite = kTabSelected;
        pc.deSelectedTextSprite = kTabDeselected;
        // The same x as the tab's left edge, so moving the selector to this offset lines it up
        // with the tab.
        pc.selectorOffset = x;
        pc.panelObject = Ref<SceneObject>(&panel);
        storeUI.panels.push_back(pc);
    }
    // Tabs run from 130 to 210 below the top. The bar sits from 216 to 224, leaving a gap of 6
    // under the tabs and of 6 above the catalogue, which starts at 230.
    auto& selector = Panel(s, tabs, "Selector", TopLeft, {kTabWidth, 8}, {kTabLeft, kTabTop - 86}, Colors::accent);
    // The bar is decoration and must not catch presses.
    selector.GetComponent<Image>()->raycastTarget = false;
    storeUI.selectorTransform = Ref<SceneObject>(&selector);
    // The orders tab opens first; it stands open as the menu is authored.
    storeUI.currentPanelIndex = 0;
    storeUI.panels[0].panelObject->SetActive(true);
    storeUI.panels[0].panelButton->GetComponent<Image>()->sprite = kTabSelected;
    // The tutorial in the menu: its banner and arrow would cover the catalogue, so
    // they give way to a hint line beside the title; the buying step says what to do.
    auto& tutorialHint = menu->AddComponent<StoreTutorialHint>();
    tutorialHint.storeUI = Ref<StoreUI>(&storeUI);
    // Between the title and the close button, above the tabs: room for three lines of the longest banner.
    tutorialHint.hint = Ref<Text>(&Label(s, tabs, "Hint", "", 24, TextAlign::Left, Colors::accent, true, TopLeft, {680, 110}, {480, -12}));
    // Without a tutorial the hint is still built, but it has nothing to cover and no banner text
    // to refer to. Message and waypoint are tested separately, as either may be unset.
    if (auto* tutorial = s.FindObjectOfType<TutorialManager>(true))
    {
        if (TutorialMessage* m = tutorial->tutorialMessage.Get())
        {
            tutorialHint.covered.emplace_back(&m->gameObject());
            tutorialHint.bannerText = m->tutorialDescriptionTxt;
        }
        if (tutorial->tutorialWaypoint) tutorialHint.covered.emplace_back(&tutorial->tutorialWaypoint->gameObject());
    }
    Ref<StoreTutorialHint> hintRef(&tutorialHint);
    storeUI.tutorialStep7.AddWired([hintRef] {
        if (hintRef) hintRef->Show("Tap a product to put a carton in the cart, then press Buy");
    });

    SceneObject& orders = *storeUI.panels[0].panelObject;
    Label(s, orders, "Empty", "No order is waiting.", 40, TextAlign::Center, grey, false, Centre, {1200, 80}, {0, 0});

    // From here the panels are filled by number, which relies on the order of kTabs: 1 is stock, 2
    // is furniture, 3 is upgrades.
    out.stockPanel = &BuildCatalogue(s, *storeUI.panels[1].panelObject, true, badges[1]);
    out.furniturePanel = &BuildCatalogue(s, *storeUI.panels[2].panelObject, false, badges[2]);
    storeUI.panels[2].panelObject->AddComponent<FurniturePanel>();
    BuildUpgrades(s, *storeUI.panels[3].panelObject, badges[3], out.expansion);

    // The heads-up cart button opens the same menu as the computer.
    if (SceneObject* button = uiManager->shoppingButton.Get())
    {
        auto& shopButton = button->AddComponent<ShopButton>();
        shopButton.shopInfoIcon = s.Find("UI/ShopButton/Badge");
        // Passes on the badges of the three tabs that have one, skipping the null entry of the
        // orders tab.
        for (SceneObject* b : badges)
            if (b) shopButton.otherInfoIcons.emplace_back(b);
        out.shopButton = &shopButton;
        Ref<ShopButton> ref(&shopButton);
        if (Button* b = button->GetComponent<Button>())
            b->onClick.AddWired([ref] {
                // The button's own handling runs first, then the menu opens. The UI manager is
                // looked up at the moment of the press, not captured, so the press does nothing
                // more if there is none by then.
                if (ref) ref->Opened();
                if (UIManager* m = UIManager::instance.Get()) m->OpenStore(true);
            });
    }
    return out;
}
