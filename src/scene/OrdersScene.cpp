#include "scene/OrdersScene.h"

#include "delivery/DestinationManager.h"
#include "interaction/Interactable.h"
#include "interaction/NewBoxInteractionBehavior.h"
#include "orders/NewBoxSpawner.h"
#include "orders/NewOrderBox.h"
#include "orders/OrderAlert.h"
#include "orders/OrderItem.h"
#include "orders/OrderMessage.h"
#include "orders/OrderManager.h"
#include "orders/OrderPanel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scene/Blocks.h"
#include "scene/OrdersTuning.h"
#include "scene/SceneLayers.h"
#include "scene/UiKit.h"
#include "shop/GridLayout.h"

namespace
{
using UiKit::Group;
using UiKit::Label;
using UiKit::MakeButton;
using UiKit::Panel;
namespace Colors = UiKit::Colors;

constexpr glm::vec2 TopLeft{0, 1}, Top{0.5f, 1}, Bottom{0.5f, 0}, TopRight{1, 1}, BottomRight{1, 0};
const glm::vec4 kTile{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kGrey{0.38f, 0.42f, 0.47f, 1.0f};
const glm::vec4 kDecline{0.72f, 0.3f, 0.26f, 1.0f};

/// One order tile: number, customer (two lines), pieces, price; accept and
/// decline under "Buttons"; the active marking and frame, hidden at first.
void BuildOrderTile(SceneObject& root)
{
    Scene& s = root.scene();
    root.AddComponent<UIRect>();
    auto& bg = root.AddComponent<Image>();
    bg.sprite = "RoundedRect";
    bg.color = kTile;
    auto& item = root.AddComponent<OrderItem>();
    auto& frame = Panel(s, root, "ActiveFrame", {0.5f, 0.5f}, {404, 284}, {0, 0}, Colors::accent);
    frame.GetComponent<Image>()->raycastTarget = false;
    frame.SetActive(false);
    // The frame lies under the tile's face: a plate of the tile's colour on top of it.
    auto& face = Panel(s, root, "Face", {0.5f, 0.5f}, {392, 272}, {0, 0}, kTile);
    face.GetComponent<Image>()->raycastTarget = false;
    item.activeOuterImage = Ref<SceneObject>(&frame);
    item.orderIDTxt = &Label(s, root, "Number", "", 30, TextAlign::Left, Colors::accent, true, TopLeft, {180, 44}, {16, -10});
    item.itemCountTxt = &Label(s, root, "Pieces", "", 28, TextAlign::Right, kGrey, true, TopRight, {120, 44}, {-16, -10});
    item.orderNameTxt = &Label(s, root, "Customer", "", 28, TextAlign::Left, Colors::textDark, true, TopLeft, {360, 80}, {16, -56});
    item.totalCostTxt = &Label(s, root, "Price", "", 30, TextAlign::Left, Colors::textDark, false, TopLeft, {360, 44}, {16, -140});
    auto& buttons = Group(s, root, "Buttons", Bottom, {380, 70}, {0, 12});
    item.statusButtonParent = Ref<SceneObject>(&buttons);
    Ref<OrderItem> ref(&item);
    Button& accept = MakeButton(s, buttons, "Accept", "Accept", TopLeft, {180, 64}, {0, 0}, 28, Colors::accent);
    accept.onClick.AddWired([ref] {
        if (ref) ref->ActivateOrder();
    });
    Button& decline = MakeButton(s, buttons, "Decline", "Decline", TopRight, {180, 64}, {0, 0}, 28, kDecline);
    decline.onClick.AddWired([ref] {
        if (ref) ref->DeclineOrder();
    });
    Text& active = Label(s, root, "Active", "Active order", 28, TextAlign::Center, Colors::accent, true, Bottom, {380, 64}, {0, 14});
    active.gameObject().SetActive(false);
    item.activeStatus = Ref<SceneObject>(&active.gameObject());
}

void BuildAddresses(Scene& s, const CoreScene::Objects& core, const ShopScene::Objects& shop, const OrdersTuning& t,
                    OrdersScene::Objects& out)
{
    SceneObject& obj = CoreScene::AddManager(s, core, "DestinationManager");
    auto& manager = obj.AddComponent<DestinationManager>();
    out.destinations = &manager;
    auto& points = s.CreateObject("DropOffs", shop.town);
    for (const OrdersTuning::Address& a : t.addresses)
    {
        auto address = std::make_shared<DestinationClass>();
        address->destinationName = a.label;
        auto data = std::make_shared<Destination>();
        data->houseNo = a.houseNo;
        data->lastNames = a.lastNames;
        address->destinationObject = data;
        auto& point = s.CreateObject(std::to_string(a.houseNo), &points);
        point.layer = SceneLayers::Zone;
        point.transform.SetLocalPosition(a.dropOff + glm::vec3(0, kStreetTop + 1.0f, 0));
        point.AddComponent<BoxCollider>(glm::vec3(4.0f, 2.0f, 2.8f)).SetTrigger(true);
        // Switched on when a delivery run starts.
        point.SetActive(false);
        address->destinationPoint = Ref<SceneObject>(&point);
        manager.destinations.push_back(address);
    }
}

/// The active order's message at the screen's right: the product to pack, the
/// counts and bar, the complete button; after completion the ending view,
/// whose close button puts the message away until the next acceptance.
SceneObject& BuildOrderMessage(Scene& s, SceneObject& ui)
{
    // At the left under the top bar, clear of the context buttons on the right.
    auto& root = Panel(s, ui, "OrderMessage", TopLeft, {440, 250}, {16, -96}, Colors::dialog);
    auto& message = root.AddComponent<OrderMessage>();
    auto& view = Group(s, root, "Message", {0.5f, 0.5f}, {440, 250}, {0, 0});
    auto& progress = Group(s, view, "Progress", {0.5f, 0.5f}, {440, 250}, {0, 0});
    Label(s, progress, "Title", "Pack next", 26, TextAlign::Left, kGrey, false, TopLeft, {400, 36}, {20, -14});
    message.currentItemName = &Label(s, progress, "Product", "", 32, TextAlign::Left, Colors::text, true, TopLeft, {400, 46}, {20, -52});
    message.orderRemaining = &Label(s, progress, "Count", "0/0", 30, TextAlign::Right, Colors::text, true, TopLeft, {400, 40}, {20, -104});
    auto& bar = Panel(s, progress, "Bar", TopLeft, {400, 26}, {20, -160}, Colors::button);
    auto& fill = Panel(s, bar, "Fill", {0.5f, 0.5f}, {400, 26}, {0, 0}, Colors::accent);
    Image& fillImage = *fill.GetComponent<Image>();
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.fillAmount = 0;
    message.orderCompletionBar = Ref<Image>(&fillImage);
    Button& complete = MakeButton(s, view, "Complete", "Complete Order", {0.5f, 0.5f}, {360, 80}, {0, 0}, 32, Colors::accent);
    Ref<OrderMessage> ref(&message);
    complete.onClick.AddWired([ref] {
        if (ref) ref->CompletionButton();
    });
    auto& ending = Group(s, root, "Ending", {0.5f, 0.5f}, {440, 250}, {0, 0});
    Label(s, ending, "Text", "Order packed.\nPlace the parcel in a vehicle.", 28, TextAlign::Center, Colors::text, true, Top, {400, 110}, {0, -20});
    Ref<SceneObject> rootRef(&root);
    Button& close = MakeButton(s, ending, "Close", "OK", Bottom, {200, 64}, {0, 20}, 30, Colors::accent);
    close.onClick.AddWired([rootRef] {
        if (rootRef) rootRef->SetActive(false);
    });
    message.messageParent = Ref<SceneObject>(&view);
    message.progressParent = Ref<SceneObject>(&progress);
    message.completeButton = Ref<SceneObject>(&complete.gameObject());
    message.endingParent = Ref<SceneObject>(&ending);
    complete.gameObject().SetActive(false);
    ending.SetActive(false);
    root.SetActive(false);
    return root;
}

/// The new-order pop-up at the top of the screen, at zero scale between orders.
void BuildOrderAlert(Scene& s, SceneObject& ui)
{
    auto& root = Panel(s, ui, "OrderAlert", Top, {520, 96}, {0, -150}, Colors::accent);
    root.GetComponent<Image>()->raycastTarget = false;
    Label(s, root, "Text", "New order!", 40, TextAlign::Center, Colors::text, true);
    auto& group = root.AddComponent<CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    root.transform.SetLocalScale(glm::vec3(0.0f));
    auto& alert = root.AddComponent<OrderAlert>();
    alert.canvasGroup = Ref<CanvasGroup>(&group);
}

// The parcel box: a cardboard box with four flaps, open when it appears.
const glm::vec3 kParcelSize{0.5f, 0.34f, 0.4f};
constexpr float kFlapAngle = 120.0f;
constexpr float kBoxesPrice = 50.0f;

void BuildParcelBox(SceneObject& root)
{
    Scene& s = root.scene();
    const glm::vec3 b = kParcelSize;
    const float t = 0.012f;
    root.layer = SceneLayers::Parcel;
    const Blocks::Look card{Material::Color(Blocks::Hex(0xC89B66), "Parcel"), 0, "Untagged", false, true};
    const Blocks::Look dark{Material::Color(Blocks::Hex(0xA87C4C), "ParcelFlap"), 0, "Untagged", false, true};
    const Blocks::Look tape{Material::Color(Blocks::Hex(0xE8E0C8), "ParcelTape"), 0, "Untagged", false, false};
    Blocks::Box(s, &root, "Bottom", {0, t / 2, 0}, {b.x, t, b.z}, card);
    Blocks::Box(s, &root, "WallFront", {0, b.y / 2, b.z / 2 - t / 2}, {b.x, b.y, t}, card);
    Blocks::Box(s, &root, "WallBack", {0, b.y / 2, -b.z / 2 + t / 2}, {b.x, b.y, t}, card);
    Blocks::Box(s, &root, "WallLeft", {-b.x / 2 + t / 2, b.y / 2, 0}, {t, b.y, b.z - 2 * t}, card);
    Blocks::Box(s, &root, "WallRight", {b.x / 2 - t / 2, b.y / 2, 0}, {t, b.y, b.z - 2 * t}, card);
    Blocks::Box(s, &root, "Tape", {0, b.y / 2, b.z / 2 + 0.002f}, {0.08f, b.y, 0.003f}, tape);
    auto& items = s.CreateObject("Items", &root);
    items.transform.SetLocalPosition({0, t, 0});
    // Hinges at the top edges; each flap lies inwards when shut and turns up and out when opened.
    auto& front = Blocks::Point(s, &root, "Front", {0, b.y, b.z / 2});
    Blocks::Box(s, &front, "Flap", {0, 0, -b.z / 4}, {b.x, 0.008f, b.z / 2}, card);
    auto& back = Blocks::Point(s, &root, "Back", {0, b.y, -b.z / 2});
    Blocks::Box(s, &back, "Flap", {0, 0, b.z / 4}, {b.x, 0.008f, b.z / 2}, card);
    auto& left = Blocks::Point(s, &root, "Left", {-b.x / 2, b.y + 0.005f, 0});
    Blocks::Box(s, &left, "Flap", {b.x / 4, 0, 0}, {b.x / 2, 0.008f, b.z}, dark);
    auto& right = Blocks::Point(s, &root, "Right", {b.x / 2, b.y + 0.005f, 0});
    Blocks::Box(s, &right, "Flap", {-b.x / 4, 0, 0}, {b.x / 2, 0.008f, b.z}, dark);
    auto& box = root.AddComponent<NewOrderBox>();
    box.isOpen = true;
    box.itemParent = Ref<SceneObject>(&items);
    box.front = Ref<SceneObject>(&front);
    box.back = Ref<SceneObject>(&back);
    box.left = Ref<SceneObject>(&left);
    box.right = Ref<SceneObject>(&right);
    box.frontAngle = kFlapAngle;
    box.backAngle = -kFlapAngle;
    box.leftAngle = kFlapAngle;
    box.rightAngle = -kFlapAngle;
    box.holdingPosition = {0, -0.35f, 0.6f};
    box.holdingRotation = {0, 0, 0};
    // Grows on the stack from nothing; collides and falls once grown.
    root.transform.SetLocalScale(glm::vec3(0.0f));
    root.AddComponent<BoxCollider>(b, glm::vec3(0, b.y / 2, 0)).SetEnabled(false);
    root.AddComponent<Rigidbody>().SetKinematic(true);
    root.AddComponent<OutlineHighlight>();
    auto& use = root.AddComponent<Interactable>();
    Ref<NewBoxInteractionBehavior> behaviour(&root.AddComponent<NewBoxInteractionBehavior>());
    use.onInteractEvent.AddWired([behaviour] {
        if (behaviour) behaviour->InteractionEvent();
    });
}

void BuildBoxSpawner(Scene& s, const CoreScene::Objects& core, OrdersScene::Objects& out)
{
    SceneObject& obj = CoreScene::AddManager(s, core, "NewBoxSpawner");
    auto& spawner = obj.AddComponent<NewBoxSpawner>();
    spawner.boxParent = Ref<SceneObject>(s.Find("Shop/PackingSpot"));
    spawner.boxPrefab = Template{"ParcelBox", BuildParcelBox, false};
    s.RegisterTemplate(spawner.boxPrefab);
    spawner.boxesPrice = kBoxesPrice;
    out.boxSpawner = &spawner;
    SceneObject* tab = s.Find("UI/StorePanel/Orders");
    if (!tab) return;
    // In the tab's lower right corner, under the one row of order tiles and above
    // the ad strip: the top row holds the menu's close button (over the tab's last
    // 180 units on a 4:3 screen) and, in the tutorial, its hint.
    Button& buy = MakeButton(s, *tab, "BuyBoxes", NewBoxSpawner::PriceCaption(kBoxesPrice), BottomRight, {420, 72}, {-40, 140}, 30,
                             Colors::accent);
    if (SceneObject* label = s.Find("UI/StorePanel/Orders/BuyBoxes/Label"))
        spawner.boxPriceText = Ref<Text>(label->GetComponent<Text>());
    Ref<NewBoxSpawner> ref(&spawner);
    buy.onClick.AddWired([ref] {
        if (ref) ref->BuyBoxes();
    });
}

void BuildOrderPanel(Scene& s, OrderManager& orders, OrdersScene::Objects& out)
{
    SceneObject* tab = s.Find("UI/StorePanel/Orders");
    if (!tab) return;
    // Down to just above the Buy Boxes button in the lower right corner: two
    // rows of full-size tiles fit, more shrink into the same box.
    auto& list = Group(s, *tab, "List", TopLeft, {1280, 614}, {40, -230});
    auto& grid = list.AddComponent<GridLayout>();
    grid.columns = 3;
    grid.cellSize = {410, 290};
    grid.spacing = {24, 24};
    // Every waiting order's tile stays on the tab (one per address at most):
    // past two rows of three they shrink, over up to four columns.
    grid.fitInside = true;
    grid.maxColumns = 4;
    auto& panel = tab->AddComponent<OrderPanel>();
    panel.orderUIPrefab = Template{"OrderTile", BuildOrderTile, true};
    panel.orderParent = Ref<SceneObject>(&list);
    // A tile takes its cell the moment it is made or another one goes, not at the
    // next late frame: until then a new tile would lie over its neighbours' buttons.
    Ref<GridLayout> cells(&grid);
    panel.layout = [cells](OrderPanel&) {
        if (cells) cells->Arrange();
    };
    panel.hasOrderTextObject = s.Find("UI/StorePanel/Orders/Empty");
    orders.orderPanel = Ref<OrderPanel>(&panel);
    out.orderPanel = &panel;
}
}

OrdersScene::Objects OrdersScene::Build(Scene& scene, const CoreScene::Objects& core, const ShopScene::Objects& shop,
                                        SceneObject& ui, const std::string& file)
{
    Objects out;
    const std::string path = file.empty() ? OrdersTuning::DefaultFile() : file;
    OrdersTuning t;
    if (!OrdersTuning::Load(path, t, out.error)) return out;
    for (size_t i = 0; i < t.addresses.size(); ++i)
        if (!shop.houses.contains(t.addresses[i].houseNo))
        {
            out.error = path + ": field 'addresses[" + std::to_string(i) + "].houseNo' names no house of the town (" +
                        std::to_string(t.addresses[i].houseNo) + ")";
            return out;
        }
    BuildAddresses(scene, core, shop, t, out);
    SceneObject& obj = CoreScene::AddManager(scene, core, "OrderManager");
    auto& orders = obj.AddComponent<OrderManager>();
    orders.isStartOrders = t.isStartOrders;
    orders.maximumOrders = t.maximumOrders;
    orders.maximumItems = t.maximumItems;
    orders.minTime = t.minTime;
    orders.maxTime = t.maxTime;
    out.orders = &orders;
    BuildOrderPanel(scene, orders, out);
    SceneObject& message = BuildOrderMessage(scene, ui);
    if (out.orderPanel) out.orderPanel->orderMessageObject = Ref<SceneObject>(&message);
    BuildOrderAlert(scene, ui);
    BuildBoxSpawner(scene, core, out);
    return out;
}
