// The stock delivery: the queue of paid lines, the pace, the delivery
// points, and cartons that land on what already stands on a point.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "platform/physics/BoxCollider.h"
#include "shop/DeliveryManager.h"

namespace
{
class DeliveryManagerTest : public ShopFixture
{
protected:
    DeliveryManagerTest()
    {
        auto& o = scene->CreateObject("Delivery");
        o.SetActive(false);
        delivery = &o.AddComponent<DeliveryManager>();
        for (int i = 0; i < 3; ++i)
        {
            auto& p = scene->CreateObject("Point" + std::to_string(i));
            p.transform.SetPosition({2.0f * static_cast<float>(i), 0, 0});
            delivery->itemSpawnPoints.emplace_back(&p);
        }
        delivery->spawnParent = Ref<SceneObject>(&scene->CreateObject("Delivered"));
        o.SetActive(true);
        Step();
        // A plain crate-like object with a collider, so later objects can land on it.
        box = Template{"Thing", [](SceneObject& root) { root.AddComponent<BoxCollider>(glm::vec3(0.4f, 0.3f, 0.4f), glm::vec3(0, 0.15f, 0)); }, true};
    }
    CartItem Line(const ProductRef& p, int count) { return CartItem(p, p->productName, p->productItem, count, 1.0f, box, {}); }
    void Pay(std::vector<CartItem> lines) { FPS_Constaints::cartList.Raise(lines); }
    std::vector<SceneObject*> Made()
    {
        std::vector<SceneObject*> out;
        for (Transform* t : delivery->spawnParent->transform.children()) out.push_back(&t->gameObject());
        return out;
    }

    DeliveryManager* delivery = nullptr;
    Template box;
};

TEST_F(DeliveryManagerTest, LinesComeOneObjectAQuarterSecondApartAtConsecutivePoints)
{
    Pay({Line(yogurt, 3), Line(soda, 2)});
    EXPECT_TRUE(delivery->isDelivering);
    EXPECT_EQ(log.Count("item cart count: 2"), 1);
    // Created at 0.25, 0.5, 0.75 s after paying (point 0), then 1.0, 1.25 s (point 1):
    // each in the first frame whose game time has reached it.
    const double paidAt = scene->clock.time;
    std::vector<double> createdAt;
    for (int frame = 0; frame < 90; ++frame)
    {
        const size_t before = Made().size();
        Step();
        if (Made().size() > before) createdAt.push_back(scene->clock.time - paidAt);
        EXPECT_LE(Made().size(), before + 1) << "one object per frame at most";
    }
    ASSERT_EQ(createdAt.size(), 5u);
    for (int k = 0; k < 5; ++k)
    {
        EXPECT_GE(createdAt[static_cast<size_t>(k)], 0.25 * (k + 1) - 1e-6) << "object " << k;
        EXPECT_LT(createdAt[static_cast<size_t>(k)], 0.25 * (k + 1) + frameTime + 1e-6) << "object " << k;
    }
    std::vector<SceneObject*> made = Made();
    for (int k = 0; k < 5; ++k)
    {
        const float x = made[static_cast<size_t>(k)]->transform.position().x;
        EXPECT_FLOAT_EQ(x, k < 3 ? 0.0f : 2.0f) << "object " << k;
        EXPECT_EQ(made[static_cast<size_t>(k)]->name, "Thing");
    }
    StepSeconds(0.1);
    EXPECT_FALSE(delivery->isDelivering) << "idle after the last line";
    EXPECT_EQ(delivery->spawnPointIndex, 2);
    EXPECT_EQ(delivery->createdCount, 5);

    // The next purchase starts a new routine at the next point.
    Pay({Line(flat, 1)});
    StepSeconds(0.3);
    ASSERT_EQ(Made().size(), 6u);
    EXPECT_FLOAT_EQ(Made()[5]->transform.position().x, 4.0f);
    EXPECT_EQ(delivery->spawnPointIndex, 0) << "past the last point it starts again at 0";
}

TEST_F(DeliveryManagerTest, APurchaseDuringADeliveryJoinsTheQueue)
{
    Pay({Line(yogurt, 2)});
    StepSeconds(0.3);
    Pay({Line(soda, 1)});
    EXPECT_EQ(delivery->itemQueue.size(), 1u) << "waits behind the running line";
    StepSeconds(0.5);
    std::vector<SceneObject*> made = Made();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_FLOAT_EQ(made[2]->transform.position().x, 2.0f);
    StepSeconds(0.2);
    EXPECT_FALSE(delivery->isDelivering);
}

TEST_F(DeliveryManagerTest, WithOnePointEveryLineUsesIt)
{
    delivery->itemSpawnPoints.resize(1);
    Pay({Line(yogurt, 1), Line(soda, 1), Line(flat, 1)});
    StepSeconds(1.0);
    for (SceneObject* o : Made()) EXPECT_FLOAT_EQ(o->transform.position().x, 0.0f);
    EXPECT_EQ(delivery->spawnPointIndex, 0);
}

TEST_F(DeliveryManagerTest, AnObjectDeliveredOntoAnotherLandsOnItsTop)
{
    delivery->stackOn = LayerMask::Everything();
    Pay({Line(yogurt, 3)});
    StepSeconds(1.0);
    std::vector<SceneObject*> made = Made();
    ASSERT_EQ(made.size(), 3u);
    // Each 0.3 m high, stacked with a small gap: nothing starts inside the one below.
    EXPECT_NEAR(made[0]->transform.position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(made[1]->transform.position().y, 0.32f, 1e-3f);
    EXPECT_NEAR(made[2]->transform.position().y, 0.64f, 2e-3f);
}
}
