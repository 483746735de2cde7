// Pedestrians released from the pool onto random paths and back at the end of their walk.
#include <gtest/gtest.h>

#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SplineAnimate.h"
#include "platform/scene/SplineContainer.h"
#include "pools/NpcController.h"
#include "pools/NpcManager.h"
#include "pools/PoolingManager.h"
#include "support/SceneFixture.h"

namespace
{
// Make has to run before Manager, which hands the container built there to the NpcManager. Both
// helpers fill in a component while its object is inactive and switch the object on last, because
// activation is when the settings are put to use.
class Npcs : public SceneFixture
{
protected:
    /// A pool of `size` pedestrians with `models` character models each, and
    /// paths `pathLength` metres long walked at 1 m/s.
    void Make(int size, int models, float pathLength, bool startPool = true)
    {
        auto& paths = scene->CreateObject("Paths");
        container = &paths.AddComponent<SplineContainer>();
        // The three paths are straight and 10 m apart in x, so a start point tells which of them
        // was taken.
        for (int i = 0; i < 3; ++i)
            container->paths.emplace_back(
                std::vector<glm::vec3>{{static_cast<float>(i) * 10.0f, 0, 0}, {static_cast<float>(i) * 10.0f, 0, pathLength}});

        auto& poolObj = scene->CreateObject("Pooling");
        poolObj.SetActive(false);
        pools = &poolObj.AddComponent<PoolingManager>();
        pools->startPool = startPool;
        // The pool's name is left at its default, which the tests then look up as PoolName::Npc.
        Pool p;
        p.sizeEach = size;
        p.ObjectGroup = Template{"Group", [](SceneObject&) {}, true};
        p.poolObject.push_back(Template{"Pedestrian",
                                        [models](SceneObject& root) {
                                            auto& walk = root.AddComponent<SplineAnimate>();
                                            walk.speed = 1.0f;
                                            auto& c = root.AddComponent<NpcController>();
                                            c.splineAnimate = Ref<SplineAnimate>(walk);
                                            for (int m = 0; m < models; ++m)
                                            {
                                                auto& model = root.scene().CreateObject("Model" + std::to_string(m), &root);
                                                // Models start hidden, so a count of one shown model
                                                // means the controller switched on exactly the one
                                                // it drew.
                                                model.SetActive(false);
                                                c.characters.emplace_back(&model);
                                            }
                                        },
                                        false});
        pools->Pools.push_back(std::move(p));
        poolObj.SetActive(true);
    }
    // Equal bounds give a fixed wait, and a very long one leaves releases to direct LoadNpc calls.
    // startNpc has to be set before activation, since the loop is started or left out at that
    // moment.
    NpcManager& Manager(float minTime, float maxTime, bool startNpc = true)
    {
        auto& obj = scene->CreateObject("Npcs");
        obj.SetActive(false);
        auto& m = obj.AddComponent<NpcManager>();
        m.minTime = minTime;
        m.maxTime = maxTime;
        m.startNpc = startNpc;
        m.splineContainer = Ref<SplineContainer>(container);
        obj.SetActive(true);
        return m;
    }
    int ShownModels(const SceneObject& npc) const
    {
        int n = 0;
        for (const auto& m : npc.GetComponent<NpcController>()->characters) n += m->activeSelf();
        return n;
    }
    SplineContainer* container = nullptr;
    PoolingManager* pools = nullptr;
};
}

TEST_F(Npcs, AReleasedPedestrianWalksItsPathAndReturnsToThePool)
{
    Make(2, 3, 5.0f);
    // The first wait of 100 s outlasts the test, so the only releases are the ones asked for by
    // hand.
    NpcManager& m = Manager(100.0f, 100.0f);
    m.LoadNpc();
    SceneObject* npc = m.currentNpc.Get();
    ASSERT_NE(npc, nullptr);
    EXPECT_TRUE(npc->activeSelf());
    EXPECT_EQ(ShownModels(*npc), 1);
    auto* controller = npc->GetComponent<NpcController>();
    EXPECT_TRUE(controller->characters[static_cast<size_t>(controller->npcID)]->activeSelf());
    EXPECT_EQ(pools->InUseCount(PoolName::Npc), 1);
    // On the path the manager made the main one, from its start.
    const glm::vec3 start = container->MainPath()->points().front();
    EXPECT_NEAR(glm::distance(npc->transform.position(), start), 0.0f, 1e-4f);
    // At 1 m/s the 5 m path takes 5 s: after 4.9 s the pedestrian is still out, and 0.2 s more
    // carries it past the end.
    StepSeconds(4.9);
    EXPECT_TRUE(npc->activeSelf());
    EXPECT_NEAR(npc->transform.position().z, 4.9f, 0.05f);
    StepSeconds(0.2);
    EXPECT_FALSE(npc->activeSelf()) << "the walk is over";
    EXPECT_EQ(ShownModels(*npc), 0) << "its model is hidden again";
    EXPECT_EQ(pools->FreeCount(PoolName::Npc), 2);
    // And it can be released again, with a model drawn afresh.
    m.LoadNpc();
    // Two releases in a row use up the pool of two, which works only if the first pedestrian
    // really went back.
    m.LoadNpc();
    EXPECT_EQ(pools->InUseCount(PoolName::Npc), 2);
}

TEST_F(Npcs, EqualBoundsReleaseAtAFixedInterval)
{
    Make(10, 2, 100.0f);
    NpcManager& m = Manager(2.0f, 2.0f);
    frameTime = 0.05;
    // The count is read before the step, so 0, 1, 2 and 3 belong to 0, 2, 4 and 6 s: the loop
    // waits first and releases afterwards. Walks of 100 s and a pool of ten keep skipped releases
    // out of the picture.
    for (int expected : {0, 1, 2, 3})
    {
        EXPECT_EQ(m.releases, expected);
        StepSeconds(2.0);
    }
}

TEST_F(Npcs, ALongWalkSkipsReleasesButTheLoopGoesOnAndNeverExceedsThePool)
{
    Make(3, 2, 50.0f);  // 50 s walks, a release every 2 s
    NpcManager& m = Manager(2.0f, 2.0f);
    frameTime = 0.1;
    // 1200 frames of 0.1 s make 120 s, which is 60 waits of 2 s. The bound of 59 below leaves room
    // for rounding in the summed frame times.
    for (int i = 0; i < 120 * 10; ++i)
    {
        Step();
        ASSERT_LE(pools->InUseCount(PoolName::Npc), 3);
    }
    EXPECT_GE(m.releases, 59);
    EXPECT_GT(m.skipped, 0);
    // Skipped attempts are counted in releases too, so the difference is the number really sent
    // out. Three leave within the first 6 s, return after their 50 s walks and leave again, which
    // gives at least six.
    EXPECT_GE(m.releases - m.skipped, 6) << "pedestrians came back and went out again";
    EXPECT_GT(log.Count("No disabled Available"), 0);
}

TEST_F(Npcs, APedestrianWithOneModelAlwaysShowsIt)
{
    Make(1, 1, 1.0f);
    NpcManager& m = Manager(100.0f, 100.0f);
    for (int i = 0; i < 5; ++i)
    {
        m.LoadNpc();
        ASSERT_NE(m.currentNpc.Get(), nullptr);
        EXPECT_EQ(m.currentNpc->GetComponent<NpcController>()->npcID, 0);
        EXPECT_EQ(ShownModels(*m.currentNpc.Get()), 1);
        // The 1 m walk ends after 1 s, so the pool's only pedestrian is free again before the next
        // LoadNpc.
        StepSeconds(1.1);
    }
}

TEST_F(Npcs, StartNpcFalseAtCreationReleasesNobodyAndClearingItEndsTheLoop)
{
    Make(4, 2, 100.0f);
    NpcManager& off = Manager(1.0f, 1.0f, false);
    StepSeconds(5.0);
    EXPECT_EQ(off.releases, 0);

    NpcManager& on = Manager(1.0f, 1.0f);
    // With waits of 1 s the releases fall at 1 s and 2 s, so this stops in the middle of the third
    // wait.
    StepSeconds(2.5);
    EXPECT_EQ(on.releases, 2);
    on.startNpc = false;  // ends after the release that follows the current wait
    StepSeconds(5.0);
    // The flag is not looked at between the end of a wait and its release, so the third one still
    // happens at 3 s before the loop ends.
    EXPECT_EQ(on.releases, 3);
    on.startNpc = true;  // not restarted
    StepSeconds(5.0);
    EXPECT_EQ(on.releases, 3);
}

TEST_F(Npcs, ASkippedReleaseStillDrawsItsPath)
{
    Make(1, 2, 10.0f, false);  // the pool hands out nothing
    NpcManager& m = Manager(100.0f, 100.0f);
    // The same seed is played twice, once through LoadNpc and once through a single Range draw.
    // The next Value agrees only if the skipped release used up the same part of the random
    // sequence, so an added or dropped draw in LoadNpc shows here.
    Random::SetSeed(99);
    m.LoadNpc();
    const float afterSkip = Random::Value();
    Random::SetSeed(99);
    (void)Random::Range(0, container->Count());
    EXPECT_EQ(afterSkip, Random::Value());
    EXPECT_EQ(m.currentNpc.Get(), nullptr);
    EXPECT_EQ(m.skipped, 1);
}
