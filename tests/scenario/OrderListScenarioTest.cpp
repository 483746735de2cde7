// The order list on the shop computer's orders tab as orders come in while
// it is open: every tile's buttons stay where they are pressed, so a press
// always acts on the order whose tile it lands on.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WorldFixture.h"
#include "orders/OrderClass.h"
#include "orders/OrderManager.h"
#include "platform/ui/UIRect.h"
#include "store/ProductBox.h"

namespace
{
const std::string kCarton = "Shop/Stock/Boxes/BlueberryYogurtBox";
const std::string kUnit = "Shop/Stock/Furniture/SingleFridge";
const std::string kLevel = kUnit + "/Model/Level1";
const std::string kList = "UI/StorePanel/Orders/List/";

/// Runs its check in the frame's update, after every component built before it.
class FrameProbe : public Component
{
public:
    std::function<void()> onUpdate;
    void OnUpdate() override
    {
        if (onUpdate) onUpdate();
    }
};

class OrderList : public WorldFixture
{
protected:
    static std::string Box(const UIBox& b)
    {
        char s[96];
        std::snprintf(s, sizeof s, "(%.0f,%.0f)-(%.0f,%.0f)", b.min.x, b.min.y, b.max.x, b.max.y);
        return s;
    }
};
}

TEST_F(OrderList, APressOnADeclineRightAfterANewTileCameDeclinesThatTilesOrder)
{
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0})");
    Start(1.5);
    ShelveStarterCarton();
    OpenShop();
    OrderManager& orders = *OrderManager::instance;
    // Orders a second apart, so that three are waiting soon.
    orders.minTime = 1;
    orders.maxTime = 1;
    for (int i = 0; i < 60 * 10 && orders.newOrders.size() < 2; ++i) RunSeconds(1.0 / 60.0);
    ASSERT_EQ(orders.newOrders.size(), 2u);
    ASSERT_TRUE(Click("UI/ShopButton"));
    ASSERT_TRUE(Click("UI/StorePanel/Tabs/Orders"));
    ASSERT_TRUE(Find(kList + "2/Buttons/Decline").activeInHierarchy());

    // In the frame the third order's tile comes, after it came: the tiles' buttons
    // lie apart, and a press anywhere on tile 2's Decline goes to tile 2's Decline.
    UIEventSystem& ui = scene->Service<UIEventSystem>();
    bool pressed = false;
    std::string pressedAt, missedAt;
    auto& probe = scene->CreateObject("Probe").AddComponent<FrameProbe>();
    probe.onUpdate = [&] {
        if (pressed || orders.newOrders.size() < 3) return;
        pressed = true;
        std::vector<std::pair<std::string, UIBox>> buttons;
        for (const auto& o : orders.newOrders)
            for (const char* b : {"Accept", "Decline"})
                if (SceneObject* obj = scene->Find(kList + std::to_string(o->orderID) + "/Buttons/" + b))
                    buttons.emplace_back(obj->Path(), UIRect::ScreenRectOf(*obj));
        ASSERT_EQ(buttons.size(), 6u);
        for (size_t a = 0; a < buttons.size(); ++a)
            for (size_t b = a + 1; b < buttons.size(); ++b)
            {
                const UIBox& p = buttons[a].second;
                const UIBox& q = buttons[b].second;
                const bool overlap = p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
                EXPECT_FALSE(overlap) << buttons[a].first << " " << Box(p) << " overlaps " << buttons[b].first << " " << Box(q);
            }
        SceneObject& decline = Find(kList + "2/Buttons/Decline");
        const UIBox r = UIRect::ScreenRectOf(decline);
        // Every whole pixel of the button; the press goes where the route first misses, else the middle.
        glm::vec2 at = r.Center();
        for (float y = std::ceil(r.min.y) + 0.5f; y < r.max.y && missedAt.empty(); y += 1.0f)
            for (float x = std::ceil(r.min.x) + 0.5f; x < r.max.x && missedAt.empty(); x += 1.0f)
                if (SceneObject* h = ui.HandlerAt({x, y}); h != &decline)
                {
                    at = {x, y};
                    missedAt = "(" + std::to_string(x) + ", " + std::to_string(y) + ") reaches " + (h ? h->Path() : "nothing");
                }
        EXPECT_TRUE(missedAt.empty()) << "a press on tile 2's Decline at " << missedAt;
        pressedAt = "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        ui.PointerDown(at, UIEventSystem::kScriptedPointerId);
        ui.PointerUp(at, UIEventSystem::kScriptedPointerId);
    };
    for (int i = 0; i < 60 * 10 && !pressed; ++i) RunSeconds(1.0 / 60.0);
    probe.onUpdate = nullptr;
    ASSERT_TRUE(pressed) << "a third order came";
    RunSeconds(0.1);

    // Order 2 is declined; 1 and 3 still wait, each on its own tile.
    std::vector<int> waiting;
    for (const auto& o : orders.newOrders) waiting.push_back(o->orderID);
    EXPECT_EQ(waiting, (std::vector<int>{1, 3})) << "pressed at " << pressedAt;
    EXPECT_EQ(scene->Find(kList + "2"), nullptr);
    EXPECT_NE(scene->Find(kList + "3"), nullptr);
}
