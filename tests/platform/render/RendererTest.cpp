/*
 * Runs whole scenes through a renderer without graphics output and reads what it would have drawn.
 * Components are set up, Step() or Render() gathers them into a frame, and the tests inspect that
 * frame's batches, shadow casters, outlines, particles, trails and spot lights along with the draw
 * call count. The frame is rebuilt as the scene changes, so a reference taken from lastFrame() is
 * read before the next step. The fixture supplies a camera, because visibility, detail level and
 * light choice depend on where the eye stands.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpotLight.h"
#include "platform/render/TrailRenderer.h"
#include "support/SceneFixture.h"

namespace
{
class RendererTest : public SceneFixture
{
protected:
    // The camera keeps its default rotation and looks along +Z, so an object at z has a depth of z
    // + 10 in front of it.
    RendererTest()
    {
        SceneObject& cam = scene->CreateObject("Main Camera");
        cam.transform.SetPosition({0, 1, -10});
        cam.AddComponent<Camera>();
    }
    Renderer& renderer() { return scene->Service<Renderer>(); }
    // The mesh may be null, which makes a renderer with nothing to draw. Without a parent the
    // object is created at the root, and the scene owns it either way.
    MeshRenderer& Add(const std::string& name, MeshRef m, MaterialRef mat, SceneObject* parent = nullptr)
    {
        SceneObject& o = scene->CreateObject(name, parent);
        return o.AddComponent<MeshRenderer>(std::move(m), std::move(mat));
    }
    // Batches are keyed by mesh and material objects, so sharing these four members is what lets
    // renderers made by Add() fall into one batch.
    MeshRef box = Mesh::Box();
    MeshRef ball = Mesh::Sphere();
    MaterialRef red = Material::Color({1, 0, 0, 1});
    MaterialRef blue = Material::Color({0, 0, 1, 1});
};
}

TEST_F(RendererTest, ThousandsOfIdenticalProductsAreOneDrawCall)
{
    for (int i = 0; i < 2000; ++i) Add("Product", box, red);
    for (int i = 0; i < 3; ++i) Add("Shelf", ball, blue);
    Step();
    // The null renderer still collects and counts, which is why these totals can be tested without
    // a graphics device.
    EXPECT_TRUE(renderer().isNull());
    EXPECT_EQ(renderer().batchCount(), 2);
    EXPECT_EQ(renderer().instanceCount(), 2003);
    EXPECT_EQ(renderer().drawCalls(), 2);
}

TEST_F(RendererTest, OnlyEnabledRenderersOnActiveObjectsAreCollected)
{
    SceneObject& shelf = scene->CreateObject("Shelf");
    MeshRenderer& a = Add("A", box, red, &shelf);
    MeshRenderer& b = Add("B", box, red, &shelf);
    MeshRenderer& c = Add("C", box, blue);
    // A renderer without a mesh stays in the scene through every step below and must never add to
    // the counts.
    MeshRenderer& empty = Add("Empty", nullptr, red);
    (void)empty;
    // The changes accumulate. After the material swap a and c are both blue, giving two instances
    // in one batch; destroying c leaves a alone, and re-enabling b adds a red batch again.
    struct Step_ { const char* what; std::function<void()> change; int instances; int batches; } steps[] = {
        {"all", [] {}, 3, 2},
        {"renderer disabled", [&] { b.SetEnabled(false); }, 2, 2},
        {"parent inactive", [&] { shelf.SetActive(false); }, 1, 1},
        {"parent back", [&] { shelf.SetActive(true); }, 2, 2},
        {"material swapped", [&] { a.SetMaterial(blue); }, 2, 1},
        {"object destroyed", [&] { scene->Destroy(c.gameObject()); }, 1, 1},
        {"re-enabled (still red)", [&] { b.SetEnabled(true); }, 2, 2},
    };
    for (const Step_& s : steps)
    {
        SCOPED_TRACE(s.what);
        s.change();
        Step();
        Step();  // a destruction lands at the end of the first frame
        EXPECT_EQ(renderer().instanceCount(), s.instances);
        EXPECT_EQ(renderer().batchCount(), s.batches);
    }
}

TEST_F(RendererTest, InstancesCarryTheirWorldMatrices)
{
    SceneObject& parent = scene->CreateObject("Parent");
    parent.transform.SetPosition({1, 2, 3});
    MeshRenderer& r = Add("Child", box, red, &parent);
    r.transform().SetLocalPosition({0, 0, 4});
    Step();
    ASSERT_EQ(renderer().instanceCount(), 1);
    // Column 3 holds the world translation: the parent's z of 3 plus the child's local 4 gives 7.
    glm::vec4 t = renderer().lastBatches().instances()[0][3];
    EXPECT_NEAR(glm::distance(glm::vec3(t), glm::vec3(1, 2, 7)), 0.0f, 1e-5f);
}

TEST_F(RendererTest, OutlineDrawsTwicePerOutlinedMeshOnlyAfterRefreshWithWidth)
{
    SceneObject& crate = scene->CreateObject("Crate");
    crate.AddComponent<MeshRenderer>(box, red);
    // The lid has no outline component of its own; as a child of the crate it is outlined with it.
    Add("Lid", box, blue, &crate);
    OutlineHighlight& o = crate.AddComponent<OutlineHighlight>();
    Step();
    EXPECT_EQ(renderer().drawCalls(), 2);  // two batches, no outline at width 0

    o.width = 7.0f;
    Step();
    EXPECT_EQ(renderer().drawCalls(), 2) << "width takes effect on Refresh";
    o.Refresh();
    Step();
    // Two ordinary batches plus two draws for each of the two outlined meshes make six.
    EXPECT_EQ(renderer().drawCalls(), 2 + 2 * 2);
    ASSERT_EQ(renderer().lastFrame().outlines.size(), 2u);
    EXPECT_FLOAT_EQ(renderer().lastFrame().outlines[0].widthPixels, 7.0f);  // 720-pixel view

    // A width of zero switches the outline off, but again only once Refresh() has applied it.
    o.width = 0.0f;
    o.Refresh();
    Step();
    EXPECT_EQ(renderer().drawCalls(), 2);

    // The refresh flag does the same before the next frame is drawn.
    o.width = 5.0f;
    // Setting the flag defers the refresh to the next frame, which must also clear it so that the
    // work is not repeated.
    o.needsRefresh = true;
    Step();
    EXPECT_FALSE(o.needsRefresh);
    EXPECT_FLOAT_EQ(o.appliedWidth(), 5.0f);
    EXPECT_EQ(renderer().drawCalls(), 2 + 2 * 2);
}

TEST_F(RendererTest, ParticlesAndTrailsAddADrawEachWhenThereIsSomethingToShow)
{
    SceneObject& dust = scene->CreateObject("Dust");
    ParticleSystem& ps = dust.AddComponent<ParticleSystem>();
    SceneObject& wheel = scene->CreateObject("Wheel");
    TrailRenderer& trail = wheel.AddComponent<TrailRenderer>();
    // Emission is off so that the first frame leaves no trail point behind, which would upset the
    // count of five later.
    trail.emitting = false;
    Step();
    EXPECT_EQ(renderer().drawCalls(), 0);
    ps.Emit(5);
    trail.emitting = true;
    // The wheel visits x = 0, 0.5, 1, 1.5 and 2, one position per frame, so each frame should
    // record one point.
    for (int i = 0; i < 5; ++i)
    {
        wheel.transform.SetPosition({0.5f * i, 0, 0});
        Step();
    }
    // Five particles share one draw and the whole trail takes another.
    EXPECT_EQ(renderer().drawCalls(), 2);
    ASSERT_EQ(renderer().lastFrame().particles.size(), 1u);
    EXPECT_EQ(renderer().lastFrame().particles[0].particles.size(), 5u);
    ASSERT_EQ(renderer().lastFrame().trails.size(), 1u);
    ASSERT_EQ(trail.Points().size(), 5u);  // one per 0.5 m move
    EXPECT_EQ(renderer().lastFrame().trails[0].strip.size(), 10u);  // two edge vertices per point
}

TEST_F(RendererTest, CameraGetsTheViewSizeAndHeadlessScreenshotsFail)
{
    renderer().SetViewSize(800, 600);
    Step();
    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->pixelWidth, 800);
    EXPECT_EQ(cam->pixelHeight, 600);
    // Without a graphics device there are no pixels to save, so the call must report failure.
    EXPECT_FALSE(renderer().Screenshot("/tmp/never-written.png"));
}

TEST_F(RendererTest, OnlyWhatTheViewHoldsIsDrawnAndOnlyWhatTheLightsBoxHoldsCastsShadows)
{
    // The camera stands at (0, 1, −10) looking along +Z.
    SceneObject& sun = scene->CreateObject("Sun");
    sun.transform.SetEulerAngles({90, 0, 0});  // straight down
    sun.AddComponent<Light>();
    // Seen and casts are separate because an object outside the view can still throw a shadow into
    // it.
    struct Case { const char* name; glm::vec3 at; bool seen; bool casts; };
    const Case cases[] = {
        {"Ahead", {0, 1, 0}, true, true},
        {"JustBehindTheEye", {0, 0.5f, -11.0f}, false, true},  // inside the light's box around the view
        {"FarBehind", {0, 1, -60}, false, false},
        {"FarOffToTheSide", {200, 1, 0}, false, false},
    };
    for (const Case& c : cases)
    {
        // The cases share one mesh and material, so the draw count at the end depends on which
        // instances survive culling and not on how they are grouped.
        MeshRenderer& r = Add(c.name, box, red);
        r.transform().SetPosition(c.at);
    }
    Step();
    const RenderFrame& f = renderer().lastFrame();
    ASSERT_TRUE(f.light.shadows);
    ASSERT_NE(f.casters, nullptr);
    // Compares translations only, which identifies an instance here because no two cases share a
    // position.
    auto holds = [](const RenderBatches& b, const glm::vec3& at) {
        for (const glm::mat4& m : b.instances())
            if (glm::distance(glm::vec3(m[3]), at) < 1e-4f) return true;
        return false;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(holds(*f.batches, c.at), c.seen);
        // Casters are split into a still and a moving set, and a new object may sit in either, so
        // both are searched.
        EXPECT_EQ(holds(*f.casters, c.at) || holds(*f.movingCasters, c.at), c.casts);
    }
    // The view batch holds Ahead; the caster batch holds Ahead and JustBehindTheEye. An empty
    // caster set adds no call.
    EXPECT_EQ(renderer().drawCalls(), 2) << "one batch in view, one of casters";
}

TEST_F(RendererTest, FarMeshesAreDrawnWithTheirStandInsAndCastShadowsWithTheCoarsest)
{
    SceneObject& sun = scene->CreateObject("Sun");
    sun.transform.SetEulerAngles({90, 0, 0});
    sun.AddComponent<Light>();
    auto fine = std::make_shared<Mesh>("Fine", Mesh::Sphere(0.5f, 24, 16)->vertices(), Mesh::Sphere(0.5f, 24, 16)->indices());
    auto middle = std::make_shared<Mesh>("Middle", Mesh::Sphere(0.5f, 10, 6)->vertices(), Mesh::Sphere(0.5f, 10, 6)->indices());
    MeshRef coarse = Mesh::Box();
    middle->SetLod(coarse, 8.0f);
    fine->SetLod(middle, 3.0f);
    struct Case { float distance; const Mesh* drawn; };
    const Case cases[] = {{2.0f, fine.get()}, {5.0f, middle.get()}, {7.9f, middle.get()}, {9.0f, coarse.get()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(&fine->LodAt(c.distance), c.drawn);
        MeshRenderer& r = Add("Ball", fine, red);
        // The camera stands at z = -10, so adding the distance places the ball exactly that far
        // ahead of it.
        r.transform().SetPosition({0, 1, -10 + c.distance});
        Step();
        const RenderFrame& f = renderer().lastFrame();
        ASSERT_EQ(f.batches->batches().size(), 1u);
        EXPECT_EQ(f.batches->batches()[0].mesh, c.drawn);
        ASSERT_EQ(f.movingCasters->batches().size(), 1u);  // new, so not yet still
        // Shadows use the end of the chain even at 2 m, where the view still draws the fine mesh.
        EXPECT_EQ(f.movingCasters->batches()[0].mesh, coarse.get());
        // The ball must be gone before the next case, or the frame would hold two and the
        // single-batch checks would fail.
        scene->Destroy(r.gameObject());
        Step();
    }
}

TEST_F(RendererTest, CastersThatMovedLatelyAreKeptApartFromStillOnes)
{
    SceneObject& sun = scene->CreateObject("Sun");
    sun.transform.SetEulerAngles({90, 0, 0});
    sun.AddComponent<Light>();
    Add("Shelf", box, red);
    MeshRenderer& carton = Add("Carton", ball, blue);
    carton.transform().SetPosition({1, 1, 0});
    // Reads the latest frame at each call and returns the still count first, the moving count
    // second.
    auto split = [&] {
        const RenderFrame& f = renderer().lastFrame();
        return std::make_pair(f.casters->instanceCount(), f.movingCasters->instanceCount());
    };
    using Split = std::pair<size_t, size_t>;
    Step();
    EXPECT_EQ(split(), Split(0, 2)) << "new casters count as moving";
    // Nothing moves during these frames, so both casters qualify for the still set when it is next
    // allowed to take in new members.
    Step(static_cast<int>(Renderer::kAdmitFrames));
    EXPECT_EQ(split(), Split(2, 0)) << "at rest, they have joined the still part";

    // The carton is carried for a while: it leaves the still part at once...
    for (int i = 0; i < 10; ++i)
    {
        carton.transform().SetPosition({1, 1, 0.1f * static_cast<float>(i + 1)});
        Step();
        // This must hold from the first moved frame on: a caster left in the still set would keep
        // its shadow at the old place.
        EXPECT_EQ(split(), Split(1, 1));
    }
    // ...and comes back once at rest for kStillFrames, but not before kAdmitFrames
    // have passed since the still part was last redrawn (when it left).
    int framesSinceLeaving = 9;  // the carry's last frame is 9 frames after the one it left in
    // The limit of 1000 ends the loop if the carton never returns, and the check after it then
    // fails instead of hanging.
    while (split() != Split(2, 0) && framesSinceLeaving < 1000)
    {
        Step();
        ++framesSinceLeaving;
    }
    // Exact equality shows that the wait since the last redraw decides the moment here, and that
    // the carton returns neither earlier nor later.
    EXPECT_EQ(framesSinceLeaving, Renderer::kAdmitFrames);
}

TEST_F(RendererTest, WhatAWallHidesWhollyFromTheEyeIsNotDrawnButStillCastsShadows)
{
    SceneObject& sun = scene->CreateObject("Sun");
    sun.transform.SetEulerAngles({90, 0, 0});
    sun.AddComponent<Light>();
    // A wall 4 m wide and 4 m high across the view, 10 m ahead of the camera at (0, 1, −10).
    MeshRenderer& wall = Add("Wall", box, blue);
    wall.transform().SetPosition({0, 1, 0});
    // The scaled wall spans x from -2 to 2 and its back face lies at z = 0.1.
    wall.transform().SetLocalScale({4, 4, 0.2f});
    struct Case { const char* name; glm::vec3 at; bool seen; };
    // Sight lines past the wall's edge reach about x = 3 at z = 5. The box at 3.5 spans 3 to 4 and
    // shows, the one at 0 is covered, and the one at z = 0.5 starts at z = 0, inside the wall.
    const Case cases[] = {
        {"BehindTheMiddle", {0, 1, 5}, false},
        {"BehindButPastTheEdge", {3.5f, 1, 5}, true},
        {"InFront", {0, 1, -3}, true},
        {"TouchingTheBackFace", {0, 1, 0.5f}, true},  // not wholly beyond the wall
    };
    for (const Case& c : cases) Add(c.name, box, red).transform().SetPosition(c.at);
    auto drawn = [&](const glm::vec3& at) {
        for (const glm::mat4& m : renderer().lastFrame().batches->instances())
            if (glm::distance(glm::vec3(m[3]), at) < 1e-4f) return true;
        return false;
    };
    // Looks through the still and the moving casters, since either may hold the box.
    auto casts = [&](const glm::vec3& at) {
        const RenderFrame& f = renderer().lastFrame();
        for (const RenderBatches* b : {f.casters, f.movingCasters})
            for (const glm::mat4& m : b->instances())
                if (glm::distance(glm::vec3(m[3]), at) < 1e-4f) return true;
        return false;
    };
    Step();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawn(c.at), c.seen);
        // The light shines from above, so being hidden from the eye must not remove a box from the
        // shadow map.
        EXPECT_TRUE(casts(c.at));
    }
    // A see-through wall, or one turned off the axes, hides nothing.
    const std::function<void()> changes[] = {
        [&] { wall.SetMaterial(Material::Color({1, 1, 1, 0.5f})); },
        [&] { wall.SetMaterial(blue); wall.transform().SetEulerAngles({0, 30, 0}); },
    };
    // The second change puts the opaque material back before turning the wall, so the turn alone
    // has to explain why the box becomes visible.
    for (const auto& change : changes)
    {
        change();
        Step();
        EXPECT_TRUE(drawn(cases[0].at));
    }
}

TEST_F(RendererTest, TheFrameCarriesTheSpotLightsNearestTheCameraUpToTheLimit)
{
    // Twelve lamps in a row going away from the camera (at z = -10), range 5 each.
    std::vector<SpotLight*> lamps;
    // The lamps stand at z = -8, -5, -2 and so on up to 25, so their index order is also their
    // order of distance from the camera.
    for (int i = 0; i < 12; ++i)
    {
        SceneObject& o = scene->CreateObject("Lamp" + std::to_string(i));
        o.transform.SetPosition({0.0f, 1.0f, -8.0f + 3.0f * static_cast<float>(i)});
        auto& l = o.AddComponent<SpotLight>();
        l.range = 5.0f;
        l.intensity = 2.0f;
        l.color = {1.0f, 0.5f, 0.25f};
        l.outerAngle = 60.0f;
        l.innerAngle = 30.0f;
        lamps.push_back(&l);
    }
    // The two lamps are switched off in different ways, one by its component and one by its
    // object; both must free their places for lamps farther away.
    lamps[1]->SetEnabled(false);
    lamps[2]->gameObject().SetActive(false);
    // Calls the renderer directly, so the frame is gathered without advancing the scene.
    renderer().Render();
    const auto& spots = renderer().lastFrame().light.spots;
    // Ten lamps remain lit, more than the limit, so the farthest two, 10 and 11, drop out.
    ASSERT_EQ(static_cast<int>(spots.size()), SpotLight::kMaxSpots);
    // Nearest first, the switched-off ones left out: lamps 0, 3, 4, ... 9.
    const std::vector<int> expected{0, 3, 4, 5, 6, 7, 8, 9};
    for (size_t k = 0; k < spots.size(); ++k)
        EXPECT_FLOAT_EQ(spots[k].position.z, -8.0f + 3.0f * static_cast<float>(expected[k])) << k;
    // The frame stores colour already multiplied by intensity: (1, 0.5, 0.25) × 2.
    EXPECT_EQ(spots[0].color, glm::vec3(2.0f, 1.0f, 0.5f));
    // An outer angle of 60 giving cos 60° = 0.5 shows that the angles are measured from the axis,
    // not across the whole cone.
    EXPECT_NEAR(spots[0].cosOuter, 0.5f, 1e-6f);
    EXPECT_NEAR(spots[0].cosInner, std::sqrt(3.0f) / 2.0f, 1e-6f);
    EXPECT_FLOAT_EQ(spots[0].range, 5.0f);
}

TEST(SpotLightReach, FullOnTheAxisNearTheLampFadingAcrossTheEdgeAndWithDistance)
{
    Scene scene;
    SceneObject& o = scene.CreateObject("Lamp");
    auto& l = o.AddComponent<SpotLight>();  // at the origin, shining along +z
    l.range = 10.0f;
    l.innerAngle = 20.0f;
    l.outerAngle = 30.0f;
    struct Case
    {
        glm::vec3 p;
        float reach;
    };
    // 25 degrees lies midway between the inner angle of 20 and the outer of 30, where the cone
    // fades.
    const float t25 = std::tan(glm::radians(25.0f));
    for (const Case& c : std::vector<Case>{
             {{0, 0, 0}, 1.0f},
             {{0, 0, 5}, 0.25f},                  // half the range: (1 − 0.5)²
             {{0, 0, 10}, 0.0f},                  // at the range
             {{0, 0, -2}, 0.0f},                  // behind
             {{5 * std::tan(glm::radians(35.0f)), 0, 5}, 0.0f},  // outside the cone
             // inside the core, 5 / cos 10° from the lamp
             {{5 * std::tan(glm::radians(10.0f)), 0, 5},
              (1.0f - 0.5f / std::cos(glm::radians(10.0f))) * (1.0f - 0.5f / std::cos(glm::radians(10.0f)))},
         })
    {
        const float d = glm::length(c.p);
        // Inside the core the reach is (1 - d / range)². At 10 degrees d is about 5.08, which
        // gives roughly 0.242.
        EXPECT_NEAR(l.Reach(c.p), c.reach, 1e-4f) << c.p.x << ", " << c.p.z << " (" << d << " m)";
    }
    // Across the edge the reach falls between the core's and nothing.
    const float edge = l.Reach({5 * t25, 0, 5});
    EXPECT_GT(edge, 0.0f);
    // The bound is the distance falloff alone. At 25 degrees d = 5 / cos 25° ≈ 5.52, so it is
    // about 0.20, and the edge fade must pull the reach below that.
    EXPECT_LT(edge, (1.0f - std::sqrt(25.0f + 25.0f * t25 * t25) / 10.0f) * (1.0f - std::sqrt(25.0f + 25.0f * t25 * t25) / 10.0f));
}
