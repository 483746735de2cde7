#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace
{
std::vector<std::string>* journal = nullptr;

struct Probe : Component
{
    std::string tagName;
    explicit Probe(std::string t = "p") : tagName(std::move(t)) {}
    void Note(const char* what) { if (journal) journal->push_back(tagName + "." + what); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

class Lifecycle : public SceneFixture
{
protected:
    Lifecycle() { journal = &events; }
    ~Lifecycle() override { journal = nullptr; }
    std::vector<std::string> events;
};
}

TEST_F(Lifecycle, ActiveObjectRunsCreateEnableThenStartBeforeFirstUpdate)
{
    auto& o = scene->CreateObject("A");
    o.AddComponent<Probe>("a");
    EXPECT_EQ(events, (std::vector<std::string>{"a.create", "a.enable"}));
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.update"}));
}

TEST_F(Lifecycle, RefIsEmptyAfterFlush)
{
    auto& o = scene->CreateObject("A");
    auto& p = o.AddComponent<Probe>("a");
    Ref<SceneObject> ro(o);
    Ref<Probe> rp(p);
    scene->Destroy(o);
    EXPECT_TRUE(ro);  // still there until the end of the frame
    Step();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
}
