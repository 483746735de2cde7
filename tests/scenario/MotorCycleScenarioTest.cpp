// The town's motorcycle, as a person rides it: walk up to it, get on with
// the use button, ride off the pavement by the keys, stop, get off with the
// vehicle action button and walk on from beside it.
#include "WorldFixture.h"
#include "delivery/SetupMotorCycle.h"
#include "delivery/VehicleManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputCodes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "player/PlayerStateManager.h"
#include "platform/ui/PointerEvent.h"
#include "vehicles/KTCustomButton.h"
#include "vehicles/MotorCycle.h"

namespace
{
class MotorCycleScenario : public WorldFixture
{
protected:
    // The vehicle action button while it can be pressed. A missing UI manager, a slot beyond the
    // button list and a hidden button all give nullptr, so the tests read nullptr as "not offered
    // now".
    Button* VehicleAction()
    {
        UIManager* ui = UIManager::instance.Get();
        const auto i = static_cast<size_t>(UIButtons::VehicleAction);
        Button* b = ui && i < ui->buttons.size() ? ui->buttons[i].Get() : nullptr;
        return b && b->gameObject().activeInHierarchy() ? b : nullptr;
    }
    // Returns false without clicking when the button is not showing. Time runs on for 0.1 s either
    // way, so the effects of a click can settle before the caller looks.
    bool PressVehicleAction()
    {
        Button* b = VehicleAction();
        bool pressed = b && scene->Service<UIEventSystem>().ClickElement(b->gameObject(), nullptr);
        RunSeconds(0.1);
        return pressed;
    }
    // Stands the player 1.6 units from the motorcycle on its +z side and uses its body. A failed
    // ASSERT here leaves only this helper, not the calling test, so callers check the riding state
    // themselves.
    void GetOn()
    {
        const glm::vec3 parked = Find("Town/MotorCycle").transform.position();
        Place({parked.x, 0.2f, parked.z + 1.6f});
        LookAt("Town/MotorCycle/Body");
        ASSERT_EQ(Focused(), "Town/MotorCycle/Body");
        ASSERT_TRUE(PressUse());
        RunSeconds(0.3);
    }
    // Length of the whole velocity vector, vertical part included, turned from metres per second
    // into km/h: 5 m/s gives 18.
    float Kmh() { return glm::length(Find("Town/MotorCycle").GetComponent<Rigidbody>()->velocity()) * 3.6f; }
};
}

TEST_F(MotorCycleScenario, ItIsRiddenByTheKeysAndLeftStandingWhereItStopped)
{
    // The finished tutorial in this save is what allows the ride; the test below writes no save
    // and is refused.
    WriteSave("PlayerData.json", R"({"tutorialDone":true,"savedTutorialStep":0,"boxAmount":5})");
    Start(1.0);
    SceneObject& moto = Find("Town/MotorCycle");
    auto& setup = *moto.GetComponent<SetupMotorCycle>();
    auto& controller = *moto.GetComponent<MotorCycle>();
    auto& body = *moto.GetComponent<Rigidbody>();
    auto& states = *Find("Player").GetComponent<PlayerStateManager>();
    const glm::vec3 parked = moto.transform.position();
    EXPECT_LT(glm::distance(parked, Find("Town/MotorCycleParking").transform.position()), 0.01f);
    EXPECT_TRUE(body.isKinematic()) << "parked";
    EXPECT_FALSE(controller.enabled());

    GetOn();
    ASSERT_TRUE(states.isDriving);
    ASSERT_TRUE(setup.IsDriven());
    EXPECT_EQ(scene->FindObjectOfType<VehicleManager>()->Driven(), &moto);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(controller.enabled());
    EXPECT_TRUE(Find("Town/MotorCycle/Rider").activeSelf());
    EXPECT_TRUE(Find("UI/DriverControls").activeInHierarchy());
    EXPECT_NE(moto.tag, "Vehicle") << "no delivery vehicle: the drop-off points ignore it";
    AudioSource* engine = controller.engineSound.Get();
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(engine->clip(), nullptr);
    EXPECT_TRUE(engine->loop());
    EXPECT_TRUE(engine->isClipPlaying()) << "the engine runs while it is ridden";
    // Taken before any throttle, as the baseline that the pitch at speed must beat by more than
    // 0.1.
    const float idlePitch = engine->pitch();
    // At rest on it the vehicle action button offers getting off.
    ASSERT_NE(VehicleAction(), nullptr);
    EXPECT_EQ(UIManager::instance->vehicleActionText->text, "Get Off");

    // Off the pavement and along the street: full throttle, right to reach the road, then straight on.
    input->Key(KeyCode::W, true);
    // A key set to true stays held until it is set to false, so W keeps the throttle open through
    // both turns and the straight.
    input->Key(KeyCode::D, true);
    RunSeconds(0.5);
    input->Key(KeyCode::D, false);
    RunSeconds(0.3);
    EXPECT_LT(moto.transform.position().z, parked.z) << "steered right, towards the road";
    // An equally firm turn the other way, but shorter, takes back part of the right turn before
    // the 2 s run that builds up speed.
    input->Key(KeyCode::A, true);
    RunSeconds(0.3);
    input->Key(KeyCode::A, false);
    RunSeconds(2.0);
    const float riding = Kmh();
    EXPECT_GT(riding, 15.0f);
    EXPECT_GT(controller.GetSpeedKmph(), 0.1f);
    EXPECT_EQ(VehicleAction(), nullptr) << "no getting off while it moves";
    EXPECT_GT(engine->pitch(), idlePitch + 0.1f) << "the engine pitch follows the speed";
    // The y part of the up vector is the cosine of the lean, so 0.95 allows about 18 degrees.
    EXPECT_GT(moto.transform.up().y, 0.95f) << "upright";
    // Let go: it rolls to a stop by itself.
    input->Key(KeyCode::W, false);
    // Steps single frames for at most 900, or 15 s, and ends as soon as the button shows. If it
    // never does, the press further down fails the test.
    for (int i = 0; i < 60 * 15 && VehicleAction() == nullptr; ++i) RunSeconds(1.0 / 60.0);
    RunSeconds(0.3);
    // Reference for the later checks that the motorcycle has not drifted and that the player
    // stands next to it.
    const glm::vec3 stopped = moto.transform.position();
    EXPECT_GT(glm::distance(stopped, parked), 10.0f) << "ridden away";
    EXPECT_LT(Kmh(), 0.5f);
    EXPECT_GT(moto.transform.up().y, 0.95f) << "upright at rest";

    ASSERT_TRUE(PressVehicleAction()) << "the vehicle action button at rest gets the player off";
    RunSeconds(0.3);
    EXPECT_FALSE(states.isDriving) << "the player walks again";
    EXPECT_FALSE(setup.IsDriven());
    EXPECT_FALSE(controller.enabled());
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(engine->isClipPlaying()) << "the engine stops with the rider gone";
    EXPECT_FALSE(Find("Town/MotorCycle/Rider").activeSelf());
    EXPECT_EQ(VehicleAction(), nullptr);
    // A full second without a rider, so that any slow roll or slide after getting off would show.
    RunSeconds(1.0);
    EXPECT_LT(glm::distance(moto.transform.position(), stopped), 0.05f) << "left standing where it stopped";
    const glm::vec3 player = Find("Player").transform.position();
    // Compares x and z only, since the heights of the two origins say nothing about standing
    // beside it.
    EXPECT_LT(glm::distance(glm::vec2(player.x, player.z), glm::vec2(stopped.x, stopped.z)), 2.0f) << "beside it";

    // And on again from there, this time on the on-screen pedal.
    LookAt("Town/MotorCycle/Body");
    ASSERT_EQ(Focused(), "Town/MotorCycle/Body");
    ASSERT_TRUE(PressUse());
    RunSeconds(0.3);
    EXPECT_TRUE(setup.IsDriven());
    EXPECT_TRUE(engine->isClipPlaying()) << "the engine starts again at the second ride";
    auto* pedal = Find("UI/DriverControls/Accelerate").GetComponent<KTCustomButton>();
    ASSERT_NE(pedal, nullptr);
    PointerEvent touch;
    // Calls the pedal's own handler instead of clicking, so that it stays down for the whole
    // second. W was released earlier, which leaves the pedal as the only throttle.
    pedal->OnPointerDown(touch);
    RunSeconds(1.0);
    EXPECT_GT(Kmh(), 5.0f) << "the on-screen pedal drives it";
    pedal->OnPointerUp(touch);
}

// GetOn still asserts that the body is focused and the use press goes through, so a player left on
// foot means the ride was refused, not that the aim missed. The body must also stay kinematic, as
// it is when parked.
TEST_F(MotorCycleScenario, DuringTheTutorialItRefusesAndThePlayerWalksOn)
{
    Start(1.0);
    GetOn();
    auto& states = *Find("Player").GetComponent<PlayerStateManager>();
    EXPECT_FALSE(states.isDriving);
    EXPECT_FALSE(Find("Town/MotorCycle").GetComponent<SetupMotorCycle>()->IsDriven());
    EXPECT_TRUE(Find("Town/MotorCycle").GetComponent<Rigidbody>()->isKinematic());
}
