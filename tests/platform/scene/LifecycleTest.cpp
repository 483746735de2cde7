/*
 * Checks when components receive their callbacks by recording each one as an "id.event" line and
 * comparing whole sequences, so both order and count matter. The components write through one
 * file-level pointer, which the fixture aims at its own vector. A test usually builds objects,
 * steps a frame, discards the setup lines with Take, acts, and compares what Take returns next.
 * Later tests cover destruction, references, lookups and instance numbers.
 */
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace
{
// Borrowed, not owned: it is valid only while a Lifecycle fixture is alive and is null between
// tests.
std::vector<std::string>* journal = nullptr;

struct Probe : Component
{
    std::string id;
    explicit Probe(std::string t = "p") : id(std::move(t)) {}
    // The id prefix tells parent from child when both report the same event.
    void Note(const char* what)
    {
        if (journal) journal->push_back(id + "." + what);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool p) override { Note(p ? "pause" : "resume"); }
};

// Records create/enable/disable/destroy but has no per-frame moment.
struct Quiet : Component
{
    std::string id;
    explicit Quiet(std::string t) : id(std::move(t)) {}
    // Only creation and enabling leave a line, so waking and staying asleep can be told apart. The
    // journal must be set before one of these wakes.
    void OnCreate() override { journal->push_back(id + ".create"); }
    void OnEnable() override { journal->push_back(id + ".enable"); }
};

class Lifecycle : public SceneFixture
{
protected:
    Lifecycle() { journal = &events; }
    ~Lifecycle() override
    {
        // The scene belongs to the base class and would outlive events, which is destroyed with
        // this class. Ending it here lets callbacks from its teardown still write into a live
        // vector.
        scene.reset();
        journal = nullptr;
    }
    std::vector<std::string> Take()
    {
        // Copies before clearing, so the next call returns only what happened since this one.
        auto e = events;
        events.clear();
        return e;
    }
    std::vector<std::string> events;
};

using Lines = std::vector<std::string>;
}

TEST_F(Lifecycle, ActivationSequencesProduceTheExpectedCallbacks)
{
    struct Case
    {
        const char* name;
        // The scene is passed in because every case runs on a new one; the lambdas look objects up
        // by path instead of capturing them.
        std::function<void(Scene&)> act;
        Lines expected;
    };
    // Each case starts from: parent "P" (probe p) with child "C" (probe c), both active, one frame run.
    std::vector<Case> cases = {
        {"deactivate parent cascades", [](Scene& s) { s.Find("P")->SetActive(false); }, {"p.disable", "c.disable"}},
        {"deactivate child only", [](Scene& s) { s.Find("P/C")->SetActive(false); }, {"c.disable"}},
        {"reactivate runs enable, not create",
         [](Scene& s) {
             s.Find("P")->SetActive(false);
             s.Find("P")->SetActive(true);
         },
         {"p.disable", "c.disable", "p.enable", "c.enable"}},
        {"child inactive self stays asleep when parent toggles",
         [](Scene& s) {
             // The child is switched off by its own flag first. Toggling the parent therefore adds
             // no lines for it, neither on the way down nor on the way up.
             s.Find("P/C")->SetActive(false);
             s.Find("P")->SetActive(false);
             s.Find("P")->SetActive(true);
         },
         {"c.disable", "p.disable", "p.enable"}},
        {"disabling a component", [](Scene& s) { s.Find("P")->GetComponent<Probe>()->SetEnabled(false); }, {"p.disable"}},
        {"disabling twice is one transition",
         [](Scene& s) {
             auto* p = s.Find("P")->GetComponent<Probe>();
             p->SetEnabled(false);
             // The component is already disabled, so this call adds no second line.
             p->SetEnabled(false);
         },
         {"p.disable"}},
        {"destroy parent: disable all, then destroy all",
         [](Scene& s) {
             // Destroy only marks the objects. The following frame still updates both, and its end
             // disables parent and child before either is destroyed, hence the two update lines at
             // the front of the expected list.
             s.Destroy(*s.Find("P"));
             s.Frame(1.0 / 60);
         },
         {"p.update", "c.update", "p.disable", "c.disable", "p.destroy", "c.destroy"}},
        {"pause reaches active objects only",
         [](Scene& s) {
             // The child is asleep before the pause arrives, so it reports c.disable but no
             // c.pause.
             s.Find("P/C")->SetActive(false);
             s.Pause(true);
         },
         {"c.disable", "p.pause"}},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Replacing the scene tears down the previous case's one, whose lines may also land in the
        // journal. The Take after the first frame drops them.
        scene = std::make_unique<Scene>();
        auto& p = scene->CreateObject("P");
        p.AddComponent<Probe>("p");
        auto& ch = scene->CreateObject("C", &p);
        ch.AddComponent<Probe>("c");
        // Uses up create, enable, start and the first update, so a later frame can show only
        // update.
        Step();
        Take();
        c.act(*scene);
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(Lifecycle, CreateRunsOnFirstActivationEvenWhenDisabledAndStartWaitsForEnable)
{
    auto& o = scene->CreateObject("A");
    // Deactivated before the component is added, so creation has to wait for the first activation.
    o.SetActive(false);
    auto& p = o.AddComponent<Probe>("a");
    p.SetEnabled(false);
    Step();
    EXPECT_TRUE(Take().empty());
    // Activation creates the component even though it is disabled, but enabling is held back.
    o.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.create"}));
    Step();
    EXPECT_TRUE(Take().empty());
    // Enabling reports at once, while start waits for the next frame and precedes that frame's
    // update.
    p.SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"a.enable"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"a.start", "a.update"}));
}

TEST_F(Lifecycle, LoadingKeepsObjectsAsleepUntilEndLoad)
{
    scene->BeginLoad();
    auto& a = scene->CreateObject("A");
    a.AddComponent<Probe>("a");
    auto& b = scene->CreateObject("B", &a);
    b.AddComponent<Probe>("b");
    auto& hidden = scene->CreateObject("H");
    hidden.SetActive(false);
    hidden.AddComponent<Probe>("h");
    // Nothing may have run yet, although every component has already been added.
    EXPECT_TRUE(events.empty());
    scene->EndLoad();
    // Each object is created and enabled before its child is touched. The hidden object adds
    // nothing, because its own flag is off.
    EXPECT_EQ(Take(), (Lines{"a.create", "a.enable", "b.create", "b.enable"}));
}

TEST_F(Lifecycle, InstantiateBuildsAsleepThenWakesWithPose)
{
    Template t{"Crate", [](SceneObject& root) {
                   root.AddComponent<Probe>("root");
                   // The build function may add children. They wake after the root, in the order
                   // checked below.
                   auto& lid = root.scene().CreateObject("Lid", &root);
                   lid.transform.SetLocalPosition({0, 1, 0});
                   lid.AddComponent<Probe>("lid");
               },
               true};
    auto& parent = scene->CreateObject("Shelf");
    parent.transform.SetPosition({10, 0, 0});
    auto& made = scene->Instantiate(t, {1, 2, 3}, glm::quat(1, 0, 0, 0), &parent);
    EXPECT_EQ(Take(), (Lines{"root.create", "root.enable", "lid.create", "lid.enable"}));
    EXPECT_EQ(made.Path(), "Shelf/Crate");
    // The pose is given in world space: x stays 1 under a shelf at x = 10. The lid's local height
    // of 1 adds to the crate's 2 to give 3.
    EXPECT_NEAR(made.transform.position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(scene->Find("Shelf/Crate/Lid")->transform.position().y, 3.0f, 1e-5f);

    // The final false leaves the new object inactive, so its component is not even created.
    Template asleep{"Asleep", [](SceneObject& root) { root.AddComponent<Quiet>("q"); }, false};
    auto& a = scene->Instantiate(asleep);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, RefsOfDestroyedObjectsAndComponentsReadEmptyAfterTheFlush)
{
    auto& o = scene->CreateObject("A");
    auto& p = o.AddComponent<Probe>("a");
    auto& child = scene->CreateObject("Child", &o);
    auto& q = child.AddComponent<Probe>("q");
    Ref<SceneObject> ro(o), rc(child);
    Ref<Probe> rp(p), rq(q);
    // A reference converted to the base type must empty along with the one it came from.
    Ref<Component> asBase(rp);
    // Only the parent is named, yet the child and both components go with it, as the object count
    // of zero confirms.
    scene->Destroy(o);
    EXPECT_TRUE(ro && rp && rc && rq);  // still there until the end of the frame
    EXPECT_EQ(scene->Find("A"), nullptr) << "a marked object is no longer found";
    Step();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rq);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(rp == nullptr);
    EXPECT_EQ(scene->ObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAComponentRemovesOnlyIt)
{
    auto& o = scene->CreateObject("A");
    o.AddComponent<Probe>("a");
    auto& q = o.AddComponent<Quiet>("q");
    Ref<Quiet> rq(q);
    Step();
    Take();
    scene->Destroy(*o.GetComponent<Probe>());
    Step();
    EXPECT_EQ(Take(), (Lines{"a.disable", "a.destroy"}));
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    // The other component on the same object survives, and so does the reference to it.
    EXPECT_TRUE(rq);
}

TEST_F(Lifecycle, DelayedDestroyHappensAfterTheDelayInGameTime)
{
    auto& o = scene->CreateObject("A");
    Ref<SceneObject> r(o);
    scene->Destroy(o, 1.0f);
    // 0.95 s falls short of the 1 s delay; the next 0.1 s brings it to 1.05 s.
    StepSeconds(0.95);
    EXPECT_TRUE(r);
    StepSeconds(0.1);
    EXPECT_FALSE(r);
}

TEST_F(Lifecycle, FindsByPathTypeAndLayerName)
{
    auto& shop = scene->CreateObject("Shop");
    auto& sign = scene->CreateObject("Sign", &shop);
    sign.AddComponent<Quiet>("s");
    scene->layers.Set(8, "Interaction");
    sign.layer = scene->layers.NameToLayer("Interaction");
    EXPECT_EQ(scene->Find("Shop/Sign"), &sign);
    EXPECT_EQ(scene->Find("Shop/Nope"), nullptr);
    EXPECT_EQ(scene->FindObjectOfType<Quiet>(), sign.GetComponent<Quiet>());
    EXPECT_EQ(sign.layer, 8);
    // Layer 8 contributes 256 and Default, layer 0, contributes 1, so the mask is 257.
    EXPECT_EQ(scene->layers.GetMask({"Interaction", "Default"}).value, (1u << 8) | 1u);
    sign.SetActive(false);
    EXPECT_EQ(scene->FindObjectOfType<Quiet>(), nullptr);
    // Passing true includes inactive objects, which the search skips otherwise.
    EXPECT_NE(scene->FindObjectOfType<Quiet>(true), nullptr);
}

TEST_F(Lifecycle, InstanceNumbersAreUnique)
{
    auto& a = scene->CreateObject("A");
    auto& b = scene->CreateObject("B");
    auto& c = a.AddComponent<Quiet>("c");
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
    // Objects and components draw from one range of numbers, so an object must not share one with
    // a component either.
    EXPECT_NE(a.GetInstanceID(), c.GetInstanceID());
}
