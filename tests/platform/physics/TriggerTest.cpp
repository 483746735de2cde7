#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace
{
struct Note
{
    char moment;  // 'E'nter, 'S'tay, e'X'it
    std::string self;
    std::string other;
    int64_t step;
};

struct Recorder : Component
{
    std::vector<Note>* notes = nullptr;
    explicit Recorder(std::vector<Note>* n) : notes(n) {}
    void Add(char m, Collider& other)
    {
        notes->push_back({m, gameObject().name, other.gameObject().name, scene().Service<PhysicsWorld>().stepCount()});
    }
    void OnTriggerEnter(Collider& o) override { Add('E', o); }
    void OnTriggerStay(Collider& o) override { Add('S', o); }
    void OnTriggerExit(Collider& o) override { Add('X', o); }
};

// Moves a kinematic body by MovePosition to x0 + speed * k for the coming step k.
struct Slider : Component
{
    float x0, speed;
    Slider(float start, float perStep) : x0(start), speed(perStep) {}
    void Aim()
    {
        int64_t k = scene().Service<PhysicsWorld>().stepCount() + 1;
        GetComponent<Rigidbody>()->MovePosition({x0 + speed * static_cast<float>(k), 1, 0});
    }
    void OnCreate() override { Aim(); }  // the first step runs before OnStart
    void OnPhysicsStep() override { Aim(); }
};

/// One scene with a trigger zone and a mover, each with a recorder.
struct TriggerScene
{
    TriggerScene() { Log::SetConsole(false); }
    PhysicsWorld& world() { return scene.Service<PhysicsWorld>(); }
    SceneObject& Box(const std::string& name, const glm::vec3& pos, const glm::vec3& size)
    {
        SceneObject& o = scene.CreateObject(name);
        o.transform.SetPosition(pos);
        o.AddComponent<BoxCollider>(size);
        return o;
    }
    /// A trigger box 2 x 0.5 x 2 around (0, 1, 0): y from 0.75 to 1.25, x and z from -1 to 1.
    SceneObject& Zone()
    {
        SceneObject& z = Box("Zone", {0, 1, 0}, {2, 0.5f, 2});
        z.GetComponent<BoxCollider>()->SetTrigger(true);
        z.AddComponent<Recorder>(&notes);
        return z;
    }
    Rigidbody& Mover(const glm::vec3& pos, float size)
    {
        SceneObject& m = Box("Mover", pos, glm::vec3(size));
        m.AddComponent<Recorder>(&notes);
        return m.AddComponent<Rigidbody>();
    }
    SceneObject& mover() { return *scene.Find("Mover"); }
    /// Steps at which `self` heard `moment` about `other`.
    std::vector<int64_t> StepsOf(char moment, const std::string& self, const std::string& other) const
    {
        std::vector<int64_t> out;
        for (auto& n : notes)
            if (n.moment == moment && n.self == self && n.other == other) out.push_back(n.step);
        return out;
    }
    /// Runs frames of one fixed step each, calling `after(step)` after each frame.
    void Run(int steps, const std::function<void(int64_t)>& after = {})
    {
        for (int i = 0; i < steps; ++i)
        {
            scene.Frame(0.02);
            if (after) after(world().stepCount());
        }
    }
    Scene scene;
    std::vector<Note> notes;
};

/// First step n >= 1 at which `pred(n)` holds.
int64_t First(const std::function<bool(int64_t)>& pred)
{
    for (int64_t n = 1; n < 100000; ++n)
        if (pred(n)) return n;
    return -1;
}

struct TriggerCase
{
    const char* what;
    int steps;
    std::function<void(TriggerScene&)> build;
    std::function<void(TriggerScene&, int64_t)> after;  // after each frame (one step each)
    int64_t enterStep;
    int64_t exitStep;
    bool exitBetweenSteps;  // the exit came from a disable or destroy after that step had run
    bool moverHears;        // the mover's own components are still there for the exit
};

TEST(TriggerTest, EnterStayAndExitArriveOnTheStepsTheRulesGive)
{
    const float g = 9.81f, dt = 0.02f;
    // Falling box of half size 0.25 from y0 = 3 (y_n = y0 - g dt^2 n(n+1)/2). Contacts
    // are found at the start of a step, before the body moves in it: a pose
    // reached in step n shows in the events of step n + 1.
    auto fallY = [&](int64_t n) { return 3.0f - g * dt * dt * static_cast<float>(n * (n + 1)) / 2.0f; };
    const int64_t fallEnter = First([&](int64_t n) { return fallY(n) - 0.25f <= 1.25f; }) + 1;
    const int64_t fallExit = First([&](int64_t n) { return fallY(n) + 0.25f < 0.75f; }) + 1;
    // Kinematic box of half size 0.1 moved to x = -3.05 + 0.1 k in step k (before that step's contacts).
    auto slideX = [](int64_t k) { return -3.05f + 0.1f * static_cast<float>(k); };
    const int64_t slideEnter = First([&](int64_t k) { return slideX(k) + 0.1f >= -1.0f; });
    const int64_t slideExit = First([&](int64_t k) { return slideX(k) - 0.1f > 1.0f; });

    const std::vector<TriggerCase> cases = {
        {"dynamic body falling through", 80, [](TriggerScene& t) { t.Zone(); t.Mover({0, 3, 0}, 0.5f); }, {},
         fallEnter, fallExit, false, true},
        {"kinematic body moved through", 60,
         [](TriggerScene& t) {
             t.Zone();
             t.Mover({-3.05f, 1, 0}, 0.2f).SetKinematic(true);
             t.mover().AddComponent<Slider>(-3.05f, 0.1f);
         },
         {}, slideEnter, slideExit, false, true},
        {"sleeping body teleported in and out", 40,
         [](TriggerScene& t) {
             t.Zone();
             t.Mover({5, 1, 0}, 0.2f).SetUseGravity(false);
         },
         [](TriggerScene& t, int64_t step) {
             auto* rb = t.mover().GetComponent<Rigidbody>();
             if (step == 5 || step == 20) rb->Sleep();
             if (step == 10 || step == 25)
             {
                 EXPECT_TRUE(rb->IsSleeping()) << "at step " << step;
             }
             if (step == 10) t.mover().transform.SetPosition({0, 1, 0});
             if (step == 25) t.mover().transform.SetPosition({5, 1, 0});
         },
         11, 26, false, true},
        {"trigger without a body moved onto a static box", 30,
         [](TriggerScene& t) {
             t.Zone();
             t.Box("Mover", {5, 1, 0}, glm::vec3(0.2f)).AddComponent<Recorder>(&t.notes);
         },
         [](TriggerScene& t, int64_t step) {
             if (step == 5) t.scene.Find("Zone")->transform.SetPosition({5, 1, 0});
             if (step == 15) t.scene.Find("Zone")->transform.SetPosition({0, 1, 0});
         },
         6, 16, false, true},
        {"carried kinematic trigger put against a solid box", 30,
         [](TriggerScene& t) {
             SceneObject& zone = t.Box("Zone", {0, 1, 0}, {2, 0.5f, 2});
             zone.AddComponent<Recorder>(&t.notes);
             SceneObject& hand = t.scene.CreateObject("Hand");
             hand.transform.SetPosition({5, 1, 0});
             Rigidbody& rb = t.Mover({5, 1, 0}, 0.2f);
             rb.SetKinematic(true);
             t.mover().GetComponent<BoxCollider>()->SetTrigger(true);
             t.mover().transform.SetParent(&hand.transform, true);
         },
         [](TriggerScene& t, int64_t step) {
             if (step == 8) t.scene.Find("Hand")->transform.SetPosition({0.5f, 1, 0});
             if (step == 18) t.scene.Find("Hand")->transform.SetPosition({5, 1, 0});
         },
         9, 19, false, true},
        {"character controller walked through", 60,
         [](TriggerScene& t) {
             t.Zone();
             SceneObject& m = t.scene.CreateObject("Mover");
             m.transform.SetPosition({-3.05f, 1, 0});
             m.AddComponent<CharacterController>(0.1f, 0.4f);
             m.AddComponent<Recorder>(&t.notes);
         },
         [](TriggerScene& t, int64_t) { t.mover().GetComponent<CharacterController>()->Move({0.1f, 0, 0}); },
         slideEnter + 1, slideExit + 1, false, true},
        {"collider disabled inside", 30,
         [](TriggerScene& t) { t.Zone(); t.Mover({0.5f, 1, 0}, 0.2f).SetKinematic(true); },
         [](TriggerScene& t, int64_t step) {
             if (step == 12) t.mover().GetComponent<BoxCollider>()->SetEnabled(false);
         },
         1, 12, true, true},
        {"trigger's object deactivated", 30,
         [](TriggerScene& t) { t.Zone(); t.Mover({0.5f, 1, 0}, 0.2f).SetKinematic(true); },
         [](TriggerScene& t, int64_t step) {
             if (step == 7) t.scene.Find("Zone")->SetActive(false);
         },
         1, 7, true, true},
        {"body destroyed inside", 30,
         [](TriggerScene& t) { t.Zone(); t.Mover({0.5f, 1, 0}, 0.2f).SetKinematic(true); },
         [](TriggerScene& t, int64_t step) {
             if (step == 15) t.scene.Destroy(t.mover());  // deleted at the end of the next frame
         },
         1, 16, true, false},
    };

    for (const TriggerCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        TriggerScene t;
        c.build(t);
        t.Run(c.steps, [&](int64_t s) {
            if (c.after) c.after(t, s);
        });
        EXPECT_EQ(t.StepsOf('E', "Zone", "Mover"), std::vector<int64_t>{c.enterStep});
        EXPECT_EQ(t.StepsOf('X', "Zone", "Mover"), std::vector<int64_t>{c.exitStep});
        std::vector<int64_t> stays;
        for (int64_t s = c.enterStep + 1; s < c.exitStep + (c.exitBetweenSteps ? 1 : 0); ++s) stays.push_back(s);
        EXPECT_EQ(t.StepsOf('S', "Zone", "Mover"), stays);
        EXPECT_EQ(t.StepsOf('E', "Mover", "Zone"), std::vector<int64_t>{c.enterStep});
        EXPECT_EQ(t.StepsOf('X', "Mover", "Zone"), c.moverHears ? std::vector<int64_t>{c.exitStep} : std::vector<int64_t>{});
    }
}

TEST(TriggerTest, TriggersNeverPushAndSolidPairsSendNothing)
{
    TriggerScene t;
    t.Zone();
    t.Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    Rigidbody& rb = t.Mover({3, 0.25f, 0}, 0.5f);  // resting on the ground
    t.Run(30);
    EXPECT_TRUE(t.notes.empty());
    // Dropped from rest through the trigger, it falls as freely as in empty space.
    t.mover().transform.SetPosition({0, 3, 0});
    rb.SetVelocity({0, 0, 0});
    t.Run(30);  // in the zone from step 28 on
    EXPECT_NEAR(t.mover().transform.position().y, 3.0f - 9.81f * 0.02f * 0.02f * 30 * 31 / 2, 1e-3f);
    EXPECT_FALSE(t.StepsOf('E', "Zone", "Mover").empty());
}

TEST(TriggerTest, ObjectsOnTheirWayOutHearNoExit)
{
    std::vector<Note> notes;
    {
        Scene scene;
        SceneObject& zone = scene.CreateObject("Zone");  // made first, so it is deleted first at the close
        zone.transform.SetPosition({0, 1, 0});
        zone.AddComponent<BoxCollider>(glm::vec3(2.0f)).SetTrigger(true);
        zone.AddComponent<Recorder>(&notes);
        SceneObject& holder = scene.CreateObject("Holder");
        for (const char* name : {"Mover", "Other"})
        {
            SceneObject& m = scene.CreateObject(name, &holder);
            m.transform.SetPosition({0, 1, 0});
            m.AddComponent<BoxCollider>(glm::vec3(0.2f));
            m.AddComponent<Recorder>(&notes);
        }
        scene.Frame(0.02);
        ASSERT_EQ(notes.size(), 4u);  // both pairs entered, heard on both sides
        notes.clear();
        scene.Destroy(*scene.Find("Holder/Other"));
        scene.Frame(0.02);
        std::vector<std::string> exits;
        for (auto& n : notes)
            if (n.moment == 'X') exits.push_back(n.self + "<-" + n.other);
        EXPECT_EQ(exits, std::vector<std::string>{"Zone<-Other"});  // the leaver itself hears nothing
        notes.clear();
    }
    // Closing the scene: the zone goes first, and the mover below a closing root hears no exit.
    EXPECT_TRUE(notes.empty());
}

TEST(TriggerTest, ReEnablingATouchingColliderEntersAgain)
{
    TriggerScene t;
    t.Zone();
    t.Mover({0.5f, 1, 0}, 0.2f).SetKinematic(true);
    t.Run(3);
    t.mover().GetComponent<BoxCollider>()->SetEnabled(false);
    t.Run(3);
    t.mover().GetComponent<BoxCollider>()->SetEnabled(true);
    t.Run(3);
    EXPECT_EQ(t.StepsOf('E', "Zone", "Mover"), (std::vector<int64_t>{1, 7}));
    EXPECT_EQ(t.StepsOf('X', "Zone", "Mover"), (std::vector<int64_t>{3}));
}
}
