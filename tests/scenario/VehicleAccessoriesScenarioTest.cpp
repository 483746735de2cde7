// The van's accessories in the whole authored world: boarding the bought,
// loaded van switches its light control on, the lights, siren, doors and
// cameras answer their keys and buttons while it is driven, and leaving it
// at the shop switches the lights' control off and puts the cameras away.
#include "WorldFixture.h"
#include "core/FPS_Constaints.h"
#include "delivery/SetupVan.h"
#include "player/PlayerStateManager.h"
#include "vehicles/KtVehicleController.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "vehicles/accessories/KTCameraSwitcher.h"
#include "vehicles/accessories/KTDoorMechanic.h"
#include "vehicles/accessories/KTPoliceSiren.h"
#include "vehicles/accessories/KTVehicleLightControl.h"

namespace
{
class VehicleAccessoriesScenario : public WorldFixture
{
protected:
    void Tap(const std::string& path)
    {
        std::string why;
        EXPECT_TRUE(scene->Service<UIEventSystem>().ClickElement(Find(path), &why)) << path << ": " << why;
        RunSeconds(0.05);
    }
    void Key(KeyCode k)
    {
        input->TapKey(k);
        RunSeconds(0.1);
    }
};
}

TEST_F(VehicleAccessoriesScenario, BoardingTheVanSwitchesItsAccessoriesOnAndTheyAnswerKeysAndButtons)
{
    WriteSave("PlayerData.json",
              R"({"tutorialDone":true,"savedTutorialStep":0,"playerMoney":100000.0,"isStoreOpen":false,"isDayOver":false,)"
              R"("isDayRunning":false,"firstEntry":false,"currentDay":0,"totalWorkingHours":0.0,"timeOfDay":0,)"
              R"("currentHours":0.0,"currentMinutes":0.0,"isVibrating":true,"musicVolume":1.0,"sfxVolume":1.0,)"
              R"("isVanBought":true,"expansionIndexA":0,"expansionIndexB":0,"boxAmount":5})");
    Start(2.0);
    SetupVan* van = Find("Town/Van").GetComponent<SetupVan>();
    ASSERT_NE(van, nullptr);
    auto* lights = Find("Town/Van/Accessories").GetComponent<KTVehicleLightControl>();
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(van->lightController.Get(), lights);
    EXPECT_FALSE(lights->enabled());
    EXPECT_FALSE(Find("Town/VanCameras").activeSelf());

    // Bought with the buy control, a parcel on board, then the van used: the player drives it.
    if (!van->isUnlocked) van->BuyVehicle();
    ASSERT_TRUE(van->isUnlocked);
    van->CheckCount();
    // From the van's left, the side without the sliding door.
    const glm::vec3 at = Find("Town/Van/Body").transform.position();
    const glm::vec3 left = Find("Town/Van").transform.TransformDirection({-1.0f, 0.0f, 0.0f});
    Place({at.x + left.x * 2.2f, 0.2f, at.z + left.z * 2.2f});
    LookAt("Town/Van/Body");
    ASSERT_TRUE(PressUse());
    RunSeconds(0.5);
    ASSERT_TRUE(lights->enabled()) << "boarding switched the lights' control on; unlocked " << van->isUnlocked
                                   << ", count " << van->GetCount() << ", controller "
                                   << (van->vehicleController && van->vehicleController->enabled()) << ", driving "
                                   << scene->FindObjectOfType<PlayerStateManager>()->isDriving;
    EXPECT_TRUE(Find("Town/VanCameras").activeSelf());
    auto* switcher = Find("Town/VanCameras").GetComponent<KTCameraSwitcher>();
    EXPECT_EQ(scene->Service<CameraBrain>().Live(), switcher->current());
    EXPECT_TRUE(Find("UI/DriverControls/VehicleButtons").activeInHierarchy());

    Key(KeyCode::H);
    EXPECT_TRUE(lights->headlightsOn());
    Tap("UI/DriverControls/VehicleButtons/Signal");
    EXPECT_TRUE(lights->indicatorsOn());
    auto* siren = Find("Town/Van/Accessories").GetComponent<KTPoliceSiren>();
    Tap("UI/DriverControls/VehicleButtons/Siren");
    EXPECT_TRUE(siren->sirenOn());
    Key(KeyCode::P);
    EXPECT_FALSE(siren->sirenOn());
    const int before = switcher->index();
    Key(KeyCode::C);
    EXPECT_NE(switcher->index(), before);
    Tap("UI/DriverControls/VehicleButtons/Camera");
    EXPECT_EQ(switcher->index(), before);
    Key(KeyCode::R);
    EXPECT_TRUE(Find("Town/Van/Accessories/RearDoors/Left").GetComponent<KTDoorMechanic>()->isOpenNow());

    // Parked again at the shop: the lights' control is off, the groups stay as they were.
    van->ExitVehicle();
    RunSeconds(0.3);
    EXPECT_FALSE(lights->enabled());
    EXPECT_FALSE(Find("Town/VanCameras").activeSelf());
    EXPECT_TRUE(lights->headlightsOn());
    Key(KeyCode::H);
    EXPECT_TRUE(lights->headlightsOn());
}
