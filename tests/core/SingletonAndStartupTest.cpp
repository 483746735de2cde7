/*
 * Checks the one-instance rule of SingletonManager and the timed activation done by
 * SingleEntrySequencer, on a live scene driven frame by frame. The singleton tests read the static
 * instance before and after a Step, because a destroyed component or object stays live until the
 * frame ends. The sequencer tests build inactive children between BeginLoad and EndLoad, then step
 * time while each child's WakeRecorder notes its activation in the vector that `wakes` points at.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SingleEntrySequencer.h"
#include "core/SingletonManager.h"
#include "platform/scene/Time.h"
#include "support/SceneFixture.h"

namespace
{
class TestManager : public SingletonManager<TestManager>
{
public:
    int ownCreationSteps = 0;
    void OnCreate() override
    {
        // The count follows the base call and does not depend on its outcome, so a duplicate also
        // reaches 1 before it is destroyed.
        SingletonManager<TestManager>::OnCreate();
        ++ownCreationSteps;
    }
};

// Notes the game time and order at which its object is switched on.
struct Wake
{
    std::string name;
    double time;
};
// AddComponent passes no arguments to a recorder, so it finds its target through this shared
// pointer. OnCreate writes through it without a null check, so it must be set before a recorder's
// object is switched on.
std::vector<Wake>* wakes = nullptr;

class WakeRecorder : public Component
{
public:
    void OnCreate() override { wakes->push_back({gameObject().name, Time::timeAsDouble()}); }
};

using SingletonTest = SceneFixture;
}

TEST_F(SingletonTest, ASecondInstanceDestroysItsOwnComponentAndTheFirstStays)
{
    SceneObject& a = scene->CreateObject("A");
    TestManager& first = a.AddComponent<TestManager>();
    Step();
    ASSERT_EQ(TestManager::instance.Get(), &first);

    SceneObject& b = scene->CreateObject("B");
    TestManager& second = b.AddComponent<TestManager>();
    // A Ref turns false once its component is destroyed, whereas `second` dangles after the next
    // Step and must not be read there.
    Ref<TestManager> secondRef(&second);
    EXPECT_EQ(TestManager::instance.Get(), &first);
    EXPECT_TRUE(second.IsDuplicate());
    EXPECT_EQ(second.ownCreationSteps, 1) << "the manager's own creation steps run in every case";
    EXPECT_TRUE(secondRef) << "the destruction waits for the end of the frame";
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_NE(scene->Find("B"), nullptr) << "only the component goes, not its object";
    EXPECT_EQ(TestManager::instance.Get(), &first);
    EXPECT_EQ(first.ownCreationSteps, 1);
}

TEST_F(SingletonTest, ADestroyedInstanceReadsAbsentAndANewOneTakesItsPlace)
{
    SceneObject& a = scene->CreateObject("A");
    a.AddComponent<TestManager>();
    Step();
    ASSERT_TRUE(TestManager::instance);
    scene->Destroy(a);
    EXPECT_TRUE(TestManager::instance) << "still live until the end-of-frame flush";
    Step();
    EXPECT_FALSE(TestManager::instance);

    TestManager& next = scene->CreateObject("C").AddComponent<TestManager>();
    EXPECT_FALSE(next.IsDuplicate());
    EXPECT_EQ(TestManager::instance.Get(), &next);
}

TEST_F(SingletonTest, TheSequencerSwitchesItsObjectsOnATenthOfASecondApartInListOrder)
{
    // A tenth of a second is 6, 5 and 3 frames at these rates, so the activations fall due on
    // whole frames.
    const double frameTimes[] = {1.0 / 60.0, 1.0 / 50.0, 1.0 / 30.0};
    for (double ft : frameTimes)
    {
        scene = std::make_unique<Scene>();
        frameTime = ft;
        std::vector<Wake> seen;
        wakes = &seen;

        scene->BeginLoad();
        SceneObject& root = scene->CreateObject("Managers");
        auto& seq = root.AddComponent<SingleEntrySequencer>();
        // Listed in an order different from creation order.
        const char* names[] = {"Third", "First", "Second"};
        std::vector<SceneObject*> made;
        for (const char* n : names)
        {
            SceneObject& o = scene->CreateObject(n, &root);
            // Inactive before the recorder is added, so its OnCreate waits for the sequencer
            // instead of running with the load.
            o.SetActive(false);
            o.AddComponent<WakeRecorder>();
            made.push_back(&o);
        }
        seq.managerSequence = {Ref<SceneObject>(made[1]), Ref<SceneObject>(made[2]), Ref<SceneObject>(made[0])};
        EXPECT_EQ(Time::targetFrameRate(), -1);
        scene->EndLoad();
        EXPECT_EQ(Time::targetFrameRate(), SingleEntrySequencer::targetFrameRate);
        EXPECT_EQ(Time::targetFrameRate(), 60);

        StepSeconds(0.35);
        ASSERT_EQ(seen.size(), 3u) << "frame time " << ft;
        const char* order[] = {"First", "Second", "Third"};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(seen[i].name, order[i]);
            // Active at the first frame that reaches (i + 1) × 0.1 s.
            const double due = 0.1 * (i + 1);
            // The slack below absorbs rounding in the summed frame times, and half a frame above
            // rules out a late start: at 1/50 s the first is due at 0.10, the next frame comes at
            // 0.12 and the limit is 0.11.
            EXPECT_GE(seen[i].time, due - 1e-6) << order[i] << " at frame time " << ft;
            EXPECT_LT(seen[i].time, due + ft / 2) << order[i] << " at frame time " << ft;
        }
        wakes = nullptr;
    }
}

TEST_F(SingletonTest, NothingIsSwitchedOnBeforeItsTime)
{
    std::vector<Wake> seen;
    wakes = &seen;
    scene->BeginLoad();
    SceneObject& root = scene->CreateObject("Managers");
    auto& seq = root.AddComponent<SingleEntrySequencer>();
    SceneObject& only = scene->CreateObject("Only", &root);
    only.SetActive(false);
    only.AddComponent<WakeRecorder>();
    seq.managerSequence = {Ref<SceneObject>(&only)};
    scene->EndLoad();
    Step(5);  // 5/60 s < 0.1 s
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(only.activeSelf());
    Step(1);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(only.activeInHierarchy());
    wakes = nullptr;
}
