// The object pools: built once, never grown, handing out only what is free.
#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/random/Random.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "pools/DisablePoolObject.h"
#include "pools/PoolingManager.h"
#include "support/SceneFixture.h"

namespace
{
// Make builds a pool whose contents the tests read through Objects. The counter of template runs
// shows separately whether anything was created after the build.
class Pools : public SceneFixture
{
protected:
    /// A manager with one "Npc" pool of `size` copies of two kinds of template.
    PoolingManager& Make(int size, bool startPool = true)
    {
        auto& obj = scene->CreateObject("Pooling");
        // The manager stays inactive until its fields and pools are filled in, because it builds
        // from them once, on activation.
        obj.SetActive(false);
        auto& m = obj.AddComponent<PoolingManager>();
        m.startPool = startPool;
        Pool p;
        p.poolTitle = "test";
        p.name = PoolName::Npc;
        // The size is the total over both kinds, not a number per kind: a size of 5 runs the
        // templates five times, and each object is either a Red or a Blue.
        p.sizeEach = size;
        p.ObjectGroup = Template{"Group", [](SceneObject&) {}, true};
        for (const char* kind : {"Red", "Blue"})
            p.poolObject.push_back(Template{kind, [this](SceneObject& root) {
                                                ++built;
                                                // Gravity is off, so the velocity the projectile
                                                // test reads comes from the impulse alone.
                                                root.AddComponent<Rigidbody>(2.0f).SetUseGravity(false);
                                                root.AddComponent<SphereCollider>(0.1f);
                                                root.AddComponent<TrailRenderer>();
                                            },
                                            true});
        m.Pools.push_back(std::move(p));
        obj.SetActive(true);  // creation builds the pools
        return m;
    }
    // Returns a copy in the queue's present order. Later calls rotate the queue but not the copy,
    // so a test can hold on to it and compare. The pointers are borrowed from the scene.
    std::vector<SceneObject*> Objects(PoolingManager& m)
    {
        std::vector<SceneObject*> out;
        for (const auto& r : *m.Find(PoolName::Npc)) out.push_back(r.Get());
        return out;
    }
    int built = 0;
};
}

TEST_F(Pools, BuildsEachPoolOnceUnderAHolderNamedAfterIt)
{
    PoolingManager& m = Make(5);
    EXPECT_EQ(PoolingManager::Instance.Get(), &m);
    EXPECT_EQ(built, 5);
    // The holder takes the pool's name, not its title "test" nor the group template's "Group".
    SceneObject* holder = scene->Find("Pooling/Npc");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform.children().size(), 5u);
    for (SceneObject* o : Objects(m))
    {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->transform.parent(), &holder->transform);
        EXPECT_TRUE(o->name == "Red" || o->name == "Blue");
    }
    EXPECT_EQ(m.FreeCount(PoolName::Npc), 5);
}

TEST_F(Pools, NeverGrowAndHandOutOnlyInactiveObjects)
{
    PoolingManager& m = Make(4);
    // Counted after the build, so an object created by a later call would show as a difference.
    const size_t objects = scene->ObjectCount();
    Random::SetSeed(7);
    for (int i = 0; i < 400; ++i)
    {
        // Users switch some of what they got back off at random.
        if (SceneObject* o = m.GetSpawnObject({1, 2, 3}, glm::quat(1, 0, 0, 0), PoolName::Npc))
        {
            // GetSpawnObject places the object but leaves switching it on to the caller. Until
            // that is done the object still counts as free and can be handed out again.
            EXPECT_FALSE(o->activeSelf()) << "handed out still inactive";
            EXPECT_EQ(o->transform.position(), glm::vec3(1, 2, 3));
            o->SetActive(true);
        }
        // Each active object has a 30% chance of going back per round, so the calls meet the pool
        // in many mixtures of free and used.
        for (SceneObject* o : Objects(m))
            if (o->activeSelf() && Random::Value() < 0.3f) o->SetActive(false);
        Step();
    }
    EXPECT_EQ(scene->ObjectCount(), objects);
    EXPECT_EQ(built, 4);
    EXPECT_EQ(m.Find(PoolName::Npc)->size(), 4u);
}

TEST_F(Pools, AFullyActivePoolRefusesEachCallAndEndsInItsStartingOrder)
{
    PoolingManager& m = Make(3);
    const auto before = Objects(m);
    for (SceneObject* o : before) o->SetActive(true);
    // A refused call still moves the front object to the back. Three refusals on three objects
    // turn the queue full circle: a b c, b c a, c a b, a b c.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.GetSpawnObject({}, glm::quat(1, 0, 0, 0), PoolName::Npc), nullptr);
    EXPECT_EQ(log.Count("No disabled Available"), 3);
    EXPECT_EQ(Objects(m), before);
}

TEST_F(Pools, OnlyTheFrontObjectIsExamined)
{
    PoolingManager& m = Make(3);
    const auto objs = Objects(m);
    objs[0]->SetActive(true);
    objs[2]->SetActive(true);
    // The queue is active, free, active. The first call looks at objs[0], refuses and moves it to
    // the back although objs[1] is free, the second gets objs[1], and the third meets objs[2] and
    // refuses again.
    EXPECT_EQ(m.GetSpawnObject({}, glm::quat(1, 0, 0, 0), PoolName::Npc), nullptr);
    EXPECT_EQ(m.GetSpawnObject({}, glm::quat(1, 0, 0, 0), PoolName::Npc), objs[1]);
    EXPECT_EQ(m.GetSpawnObject({}, glm::quat(1, 0, 0, 0), PoolName::Npc), nullptr);
}

TEST_F(Pools, SpawnObjectOnAFullyActivePoolMovesTheOldest)
{
    PoolingManager& m = Make(3);
    for (int i = 0; i < 3; ++i) m.SpawnObject({static_cast<float>(i), 0, 0}, glm::quat(1, 0, 0, 0), PoolName::Npc);
    const auto objs = Objects(m);  // back in their first order after three turns
    for (SceneObject* o : objs) EXPECT_TRUE(o->activeSelf());
    // SpawnObject takes the front object whether it is active or not. After three turns that is
    // objs[0] again, so it jumps from x 0 to z 9 while the others stay where they were.
    m.SpawnObject({0, 0, 9}, glm::quat(1, 0, 0, 0), PoolName::Npc);
    EXPECT_EQ(objs[0]->transform.position(), glm::vec3(0, 0, 9)) << "the first handed out is taken over";
    EXPECT_EQ(objs[1]->transform.position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(log.Count("No disabled Available"), 0) << "SpawnObject never reports exhaustion";
}

TEST_F(Pools, SwitchedOffTheyHandOutNothingButAreStillBuilt)
{
    // startPool decides only whether objects are handed out; the build runs either way.
    PoolingManager& m = Make(2, false);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(m.GetSpawnObject({}, glm::quat(1, 0, 0, 0), PoolName::Npc), nullptr);
    m.SpawnObject({}, glm::quat(1, 0, 0, 0), PoolName::Npc);
    m.SpawnObjectBullet({}, glm::quat(1, 0, 0, 0), PoolName::Npc, 5.0f, {0, 0, 1});
    EXPECT_EQ(m.SpawnBulletTrail({}, glm::quat(1, 0, 0, 0), PoolName::Npc), nullptr);
    // SpawnObject and SpawnObjectBullet return nothing to check, so two objects still free is the
    // proof that neither call switched one on.
    EXPECT_EQ(m.FreeCount(PoolName::Npc), 2);
    EXPECT_EQ(log.Count("No disabled Available"), 0);
}

TEST_F(Pools, ResetPoolSwitchesEveryObjectOffInOrderAndResetAllPoolsDoesNothing)
{
    PoolingManager& m = Make(3);
    m.SpawnObject({}, glm::quat(1, 0, 0, 0), PoolName::Npc);
    m.SpawnObject({}, glm::quat(1, 0, 0, 0), PoolName::Npc);
    // Taken after two spawns, when the third object stands at the front: c a b. ResetPool has to
    // leave that order as it is and not go back to the order of the build.
    const auto order = Objects(m);
    // Despite its name this call changes nothing, and both objects are still in use after it.
    // ResetPool, one pool at a time, is what switches them off.
    m.ResetAllPools();
    EXPECT_EQ(m.InUseCount(PoolName::Npc), 2);
    m.startPool = false;  // ResetPool does not ask
    m.ResetPool(PoolName::Npc);
    EXPECT_EQ(m.InUseCount(PoolName::Npc), 0);
    EXPECT_EQ(Objects(m), order);
}

TEST_F(Pools, AProjectileIsAimedAlongItsDirectionAndPushedWithTheForce)
{
    PoolingManager& m = Make(1);
    SceneObject* o = Objects(m)[0];
    // The rotation passed in is the identity, so the forward axis along x comes from the direction
    // argument.
    m.SpawnObjectBullet({0, 5, 0}, glm::quat(1, 0, 0, 0), PoolName::Npc, 6.0f, {1, 0, 0});
    EXPECT_TRUE(o->activeSelf());
    EXPECT_NEAR(o->transform.forward().x, 1.0f, 1e-4f);
    // An impulse of 6 N·s on 2 kg.
    EXPECT_NEAR(o->GetComponent<Rigidbody>()->velocity().x, 3.0f, 1e-3f);
    // The pool's single object is still active from the shot, so this call takes over an object in
    // use, moves it and returns its trail.
    TrailRenderer* trail = m.SpawnBulletTrail({0, 1, 2}, glm::quat(1, 0, 0, 0), PoolName::Npc);
    EXPECT_EQ(trail, o->GetComponent<TrailRenderer>());
    EXPECT_EQ(o->transform.position(), glm::vec3(0, 1, 2));
}

TEST_F(Pools, ALaterPoolOfTheSameNameReplacesTheEarlierQueue)
{
    auto& obj = scene->CreateObject("Pooling");
    obj.SetActive(false);
    auto& m = obj.AddComponent<PoolingManager>();
    // Neither pool sets a name, so both share the default one. Find then reaches only the second
    // queue of three, and the first two objects stay under their own holder with no way to draw
    // them by name.
    for (int size : {2, 3})
    {
        Pool p;
        p.sizeEach = size;
        p.ObjectGroup = Template{"Group", [](SceneObject&) {}, true};
        p.poolObject.push_back(Template{"Thing", [](SceneObject&) {}, true});
        m.Pools.push_back(std::move(p));
    }
    obj.SetActive(true);
    EXPECT_EQ(m.Find(PoolName::Npc)->size(), 3u);
    EXPECT_EQ(obj.transform.children().size(), 2u) << "the first pool's objects stay in the scene";
}

TEST_F(Pools, APooledObjectSwitchesItselfOffAfterItsDelayAndComesBackToRest)
{
    PoolingManager& m = Make(1);
    SceneObject* o = Objects(m)[0];
    // Added while the object is still inactive, so its delay is set before the spawn switches it
    // on and the wait begins.
    auto& d = o->AddComponent<DisablePoolObject>();
    d.disableDelay = 1.0f;
    m.SpawnObjectBullet({3, 3, 3}, glm::quat(1, 0, 0, 0), PoolName::Npc, 4.0f, {0, 0, 1});
    StepSeconds(0.5);
    o->SetActive(false);  // switched off early: the pending wait ends
    EXPECT_EQ(o->transform.position(), glm::vec3(0.0f));
    EXPECT_EQ(o->GetComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
    m.SpawnObject({1, 1, 1}, glm::quat(1, 0, 0, 0), PoolName::Npc);
    // Half a second was left of the first wait, so a leftover of it would have fired by now. The
    // new wait has 0.2 s to go, and the next 0.3 s step passes its end.
    StepSeconds(0.8);
    EXPECT_TRUE(o->activeSelf()) << "a fresh wait of the whole delay, not what was left of the old one";
    StepSeconds(0.3);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform.position(), glm::vec3(0.0f));
}
