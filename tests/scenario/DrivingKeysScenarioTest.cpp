// The keys of the driver in the whole authored world: braking answers the
// key the player bound to it, and no key does two things at once while the
// van is driven.
#include "WorldFixture.h"
#include "delivery/SetupVan.h"
#include "frontend/GameOptions.h"
#include "platform/physics/WheelCollider.h"
#include "player/PlayerStateManager.h"
#include "vehicles/KTInputController.h"
#include "vehicles/KtVehicleController.h"
#include "vehicles/accessories/KTCameraSwitcher.h"
#include "vehicles/accessories/KTVehicleLightControl.h"

namespace
{
class DrivingKeys : public WorldFixture
{
protected:
    /// Starts with the van bought and a parcel on board, and boards it from its left side.
    void BoardTheVan()
    {
        WriteSave("PlayerData.json",
                  R"({"tutorialDone":true,"savedTutorialStep":0,"playerMoney":100000.0,"isStoreOpen":false,)"
                  R"("isDayOver":false,"isDayRunning":false,"firstEntry":false,"currentDay":0,"boxAmount":5,)"
                  R"("isVanBought":true})");
        Start(2.0);
        van = Find("Town/Van").GetComponent<SetupVan>();
        ASSERT_NE(van, nullptr);
        if (!van->isUnlocked) van->BuyVehicle();
        ASSERT_TRUE(van->isUnlocked);
        van->CheckCount();
        const glm::vec3 at = Find("Town/Van/Body").transform.position();
        const glm::vec3 left = Find("Town/Van").transform.TransformDirection({-1.0f, 0.0f, 0.0f});
        Place({at.x + left.x * 2.2f, 0.2f, at.z + left.z * 2.2f});
        LookAt("Town/Van/Body");
        ASSERT_TRUE(PressUse());
        RunSeconds(0.5);
        ASSERT_TRUE(scene->FindObjectOfType<PlayerStateManager>()->isDriving);
        controller = van->vehicleController.Get();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(controller->enabled());
        driving = scene->FindObjectOfType<KTInputController>();
        ASSERT_NE(driving, nullptr);
    }
    /// The brake torque every braked wheel carries now, or -1 when they differ.
    float BrakeTorque() const
    {
        float torque = -1.0f;
        for (const Ref<WheelCollider>& w : controller->wheelCollidersBrake)
        {
            if (!w) continue;
            if (torque >= 0.0f && w->brakeTorque != torque) return -1.0f;
            torque = w->brakeTorque;
        }
        return torque;
    }

    SetupVan* van = nullptr;
    KtVehicleController* controller = nullptr;
    KTInputController* driving = nullptr;
};
}

TEST_F(DrivingKeys, AReboundBrakeBrakesOnItsNewKeyAndSpaceNoLonger)
{
    BoardTheVan();
    ASSERT_FALSE(HasFailure());
    GameOptions& options = *GameOptions::instance.Get();
    ASSERT_EQ(options.KeyOf("Brake"), KeyCode::Space) << "the brake's default key";
    ASSERT_GT(controller->brakeForce, 0.0f);

    // With the default binding, Space brakes: pedal and brake held at speed, the wheels carry the brake force.
    input->Key(KeyCode::W, true);
    RunSeconds(1.5);
    ASSERT_GT(controller->GetSpeedKmph(), 0.1f);
    input->Key(KeyCode::Space, true);
    RunSeconds(0.1);
    EXPECT_TRUE(driving->IsBraking());
    EXPECT_EQ(BrakeTorque(), controller->brakeForce);
    input->Key(KeyCode::Space, false);
    RunSeconds(0.1);
    EXPECT_FALSE(driving->IsBraking());

    // Rebound to K: Space does nothing to the brakes any more, K brakes.
    options.SetKey("Brake", KeyCode::K);
    ASSERT_GT(controller->GetSpeedKmph(), 0.1f);
    input->Key(KeyCode::Space, true);
    RunSeconds(0.1);
    EXPECT_FALSE(driving->IsBraking()) << "Space still brakes after the brake was rebound";
    EXPECT_EQ(BrakeTorque(), 0.0f) << "moving with the pedal held and no brake: the brakes are off";
    input->Key(KeyCode::Space, false);
    input->Key(KeyCode::K, true);
    RunSeconds(0.1);
    EXPECT_TRUE(driving->IsBraking());
    EXPECT_EQ(BrakeTorque(), controller->brakeForce);
    input->Key(KeyCode::K, false);
    input->Key(KeyCode::W, false);
    RunSeconds(0.1);
}

TEST_F(DrivingKeys, TheKeysTheVanSharesWithWalkingDoOneThingEachAtTheWheel)
{
    BoardTheVan();
    ASSERT_FALSE(HasFailure());
    auto* lights = Find("Town/Van/Accessories").GetComponent<KTVehicleLightControl>();
    ASSERT_TRUE(lights->enabled());
    Button* use = UseButton();
    ASSERT_NE(use, nullptr);
    ASSERT_FALSE(use->gameObject().activeInHierarchy()) << "boarding put the use button away";
    ASSERT_FALSE(Find("Town/Van/Accessories/ReverseLights/Left/Glow").activeSelf());
    const glm::vec3 parked = Find("Town/Van").transform.position();

    // E: the extra lights, and no use of anything (the use button stays away, the player stays at the wheel).
    input->TapKey(KeyCode::E);
    RunSeconds(0.1);
    EXPECT_TRUE(lights->extraOn());
    EXPECT_FALSE(use->gameObject().activeInHierarchy());
    EXPECT_TRUE(scene->FindObjectOfType<PlayerStateManager>()->isDriving);

    // C: the next camera, and the shop computer stays shut.
    auto* switcher = Find("Town/VanCameras").GetComponent<KTCameraSwitcher>();
    const int camera = switcher->index();
    input->TapKey(KeyCode::C);
    RunSeconds(0.1);
    EXPECT_NE(switcher->index(), camera);
    EXPECT_FALSE(Find("UI/StorePanel").activeInHierarchy());

    // S: the van backs up with its reverse lamps lit (one action and its lamps), and the walking body stays put.
    const glm::vec3 body = Find("Player").transform.position();
    input->Key(KeyCode::S, true);
    RunSeconds(1.0);
    EXPECT_EQ(driving->GetVerticalInput(), -1.0f);
    EXPECT_LT(glm::dot(Find("Town/Van").transform.position() - parked, Find("Town/Van").transform.forward()), -0.1f);
    EXPECT_TRUE(Find("Town/Van/Accessories/ReverseLights/Left/Glow").activeSelf()) << "reverse lamps";
    input->Key(KeyCode::S, false);
    RunSeconds(0.1);
    EXPECT_LT(glm::distance(Find("Player").transform.position(), body), 0.01f) << "the walking controller took S too";
}
