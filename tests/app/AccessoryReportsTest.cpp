// The accessories' reports on a stand-in vehicle: what the lights and the
// cameras show before boarding, while driven and after a key.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ScriptRegistry.h"
#include "core/FPS_Constaints.h"
#include "core/GameKeys.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/TouchControls.h"
#include "platform/render/CameraBrain.h"
#include "scene/VehicleAccessoriesScene.h"
#include "support/SceneFixture.h"
#include "vehicles/KTInputController.h"

namespace
{
// A fixture scene with a van, its accessories and a driving input, on which the tests evaluate
// registered reports by name. GoogleTest builds a new fixture for each test, so no key press or
// boarding carries over through the scene.
class AccessoryReportsTest : public SceneFixture
{
protected:
    AccessoryReportsTest()
    {
        // The game's key table goes in before the input component is created and before the first
        // step; the test later presses H and T as raw keys.
        TouchControls::Of(*scene).bindings().table = GameKeys::Table();
        scene->Service<CameraBrain>();
        SceneObject& van = scene->CreateObject("Van");
        auto& input = scene->CreateObject("DrivingInput").AddComponent<KTInputController>();
        VehicleAccessoriesScene::Build(*scene, van, {2.0f, 2.2f, 5.0f}, input, nullptr);
        Step();
    }
    // Runs the first report with this name, without arguments. The checks in here are non-fatal
    // because GoogleTest's ASSERT macros need a function returning void; an unknown name fails the
    // test and gives a JSON null.
    nlohmann::json Report(const std::string& name)
    {
        for (const ScriptReport& r : ScriptRegistry::Reports())
            if (r.name == name)
            {
                std::string error;
                nlohmann::json v = r.value(*scene, {}, error);
                EXPECT_TRUE(error.empty()) << error;
                return v;
            }
        ADD_FAILURE() << "no report " << name;
        return {};
    }
};
}

TEST_F(AccessoryReportsTest, TheLightsAndCameraReportsFollowBoardingAndTheKeys)
{
    nlohmann::json lights = Report("vehicleLights");
    EXPECT_EQ(lights["vehicle"], "Van/Accessories");
    EXPECT_EQ(lights["enabled"], false);
    EXPECT_EQ(lights["headlights"], false);
    EXPECT_EQ(lights["siren"], false);
    // On foot the report still answers, with null under "camera".
    EXPECT_TRUE(Report("camera")["camera"].is_null());

    // Boarding gets a step of its own, so the lights are enabled before the keys go down.
    FPS_Constaints::enableVehicle.Raise(VehicelType::DeliveryVan);
    Step();
    Input::Of(*scene).OnKey(KeyCode::H, true);
    Input::Of(*scene).OnKey(KeyCode::T, true);
    Step();
    lights = Report("vehicleLights");
    EXPECT_EQ(lights["enabled"], true);
    EXPECT_EQ(lights["headlights"], true);
    EXPECT_EQ(lights["indicators"], true);
    // Switched on and lit are separate values; one step after the key the indicators are expected
    // in their lit phase.
    EXPECT_EQ(lights["indicatorsLit"], true);
    EXPECT_EQ(lights["brakeLights"], false);
    const nlohmann::json cam = Report("camera");
    EXPECT_EQ(cam["camera"], "VanCameras/Chase");
    EXPECT_EQ(cam["index"], 0);
    EXPECT_EQ(cam["live"], "VanCameras/Chase");
    FPS_Constaints::playerStateEnable.Raise();
}
