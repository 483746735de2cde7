// The OpenGL back end drawing into an offscreen framebuffer, checked pixel by
// pixel against the lighting rules and the camera's own projection. Needs a
// display (Xvfb and Mesa's software GL will do); skipped without one.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include "support/SoftwareGL.h"
#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "platform/render/Camera.h"
#include "platform/render/IndoorLight.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpotLight.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/MathUtil.h"
#include "support/SceneFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Allocations made on this thread between the two calls are not reported as leaks. The calls nest
// by count, so each OFF needs its ON; the fixture pairs them in its constructor and destructor.
// Builds without the address sanitizer get empty macros.
#define PR_LSAN_OFF() __lsan_disable()
#define PR_LSAN_ON() __lsan_enable()
#else
#define PR_LSAN_OFF()
#define PR_LSAN_ON()
#endif

namespace
{
// The 16:9 shape is kept small; 180 lines are a quarter of 720, which matters for sizes given in
// pixels at 720 lines.
constexpr int kW = 320, kH = 180;

// Builds a GL context, an offscreen target and a small scene with one camera and one sun. The
// constructor can't skip a test itself, so on failure it leaves `ready` false and the reason in
// `why`, and REQUIRE_GL does the skipping. Tests then add objects, call Render and compare pixels.
class GLRendererTest : public SceneFixture
{
protected:
    GLRendererTest()
    {
        PR_LSAN_OFF();  // the GL driver keeps allocations until exit
        UseSingleThreadedSoftwareGL();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            why = SDL_GetError();
            return;
        }
        // SDL reads these attributes when the window and context are created, so they have to be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("gl test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context)
        {
            why = SDL_GetError();
            return;
        }
        // Pixels of a hidden window's own framebuffer may be undefined, so drawing goes to a
        // framebuffer object with its own storage. It stays bound when the constructor ends.
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(2, rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kW, kH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
        // The && stops at an incomplete framebuffer, so the OpenGL back end is only requested once
        // there is a complete target.
        ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                scene->Service<Renderer>().UseOpenGL();
        if (!ready) why = "no usable GL 3.3 framebuffer";
        scene->Service<Renderer>().SetViewSize(kW, kH);

        SceneObject& cam = scene->CreateObject("Main Camera");
        // From z = −10 the unturned camera looks along +Z and sees the −Z faces of boxes near the
        // origin.
        cam.transform.SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->backgroundColor = {0.1f, 0.3f, 0.5f};
        sun = &scene->CreateObject("Sun").AddComponent<Light>();
        sun->color = glm::vec3(1.0f);
        sun->intensity = 0.5f;
        // With sky and ground alike, a face gets the same 0.2 ambient whichever way it points,
        // which keeps the expected colours simple.
        sun->ambientSky = sun->ambientGround = glm::vec3(0.2f);
        // Tests about shadows switch this on themselves; elsewhere no box can darken another.
        sun->shadows = false;
    }
    ~GLRendererTest() override
    {
        if (scene) scene->Service<Renderer>().SetBackend(nullptr);  // GL objects go while the context lives
        // GL deletes need the context, so they come before it is destroyed. After an early return
        // in the constructor the handles are still 0 or null, and the guards skip them.
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (rb[0]) glDeleteRenderbuffers(2, rb);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        PR_LSAN_ON();
    }

    /// Renders a frame and reads it back through a screenshot file.
    void Render()
    {
        Step();
        // One file per test process: ctest runs the cases side by side.
        auto path = (std::filesystem::temp_directory_path() /
                     ("pr_gl_renderer_test_" + std::to_string(::getpid()) + ".png"))
                        .string();
        // A failed ASSERT leaves only this function. Callers wrap Render in
        // ASSERT_NO_FATAL_FAILURE, since going on would read an old image or index into an empty
        // one.
        ASSERT_TRUE(scene->Service<Renderer>().Screenshot(path));
        std::string error;
        int w = 0, h = 0;
        ASSERT_TRUE(PngFile::Read(path, w, h, image, error)) << error;
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        std::filesystem::remove(path);
    }
    /// The colour (0..255) where a world point lands on screen.
    glm::ivec3 At(const glm::vec3& world, glm::vec2 nudge = {0, 0}) const
    {
        // Uses the camera as it stands now, so it must not move between Render and this call. The
        // depth is ignored: the result is whatever was drawn at that pixel, even if something
        // hides the point. The nudge is in pixels, with positive y upwards.
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(std::floor(s.x + nudge.x)), static_cast<int>(std::floor(s.y + nudge.y)));
    }
    glm::ivec3 Pixel(int x, int yUp) const
    {
        // The image holds its top row first while yUp counts from the bottom, so yUp = 2 reads row
        // 177. Each pixel takes four bytes. Nothing checks the range: x must stay within 0..319
        // and yUp within 0..179.
        size_t i = (static_cast<size_t>(kH - 1 - yUp) * kW + static_cast<size_t>(x)) * 4;
        return {image[i], image[i + 1], image[i + 2]};
    }
    // Clamps before scaling so that a sum above 1 becomes 255; 0.14, for example, becomes 35.7 and
    // rounds to 36.
    static glm::ivec3 Bytes(const glm::vec3& c) { return glm::ivec3(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); }
    // The position is the box's centre, so a unit box at the origin has its near face at z = −0.5,
    // where most tests sample. Equal meshes are shared while in use, so boxes differ only in
    // transform and material.
    MeshRenderer& Box(const glm::vec3& pos, MaterialRef m, const glm::vec3& size = glm::vec3(1.0f))
    {
        SceneObject& o = scene->CreateObject("Box");
        o.transform.SetPosition(pos);
        o.transform.SetLocalScale(size);
        return o.AddComponent<MeshRenderer>(Mesh::Box(), std::move(m));
    }

    // True only once the framebuffer is complete and the renderer has accepted OpenGL.
    bool ready = false;
    std::string why;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint fbo = 0, rb[2] = {0, 0};
    // Camera and sun stay null if the constructor returns early, so tests touch them only after
    // REQUIRE_GL.
    Camera* camera = nullptr;
    Light* sun = nullptr;
    // RGBA bytes of the latest Render, top row first; each Render replaces them.
    std::vector<uint8_t> image;
};

// GTEST_SKIP returns from the function it stands in, so this belongs at the top of the test body;
// inside a helper the test would carry on.
#define REQUIRE_GL() \
    if (!ready) GTEST_SKIP() << "no OpenGL: " << why

void ExpectNear(const glm::ivec3& got, const glm::ivec3& want, int tolerance, const char* what)
{
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], tolerance) << what << " channel " << k;
}
}

TEST_F(GLRendererTest, InstancedBoxesAreLitWhereTheCameraProjectsThem)
{
    REQUIRE_GL();
    MaterialRef red = Material::Color({0.8f, 0.2f, 0.2f, 1.0f});
    MaterialRef glow = Material::Color({0.2f, 0.2f, 0.2f, 1.0f});
    // Unlit leaves sun and ambient out: red is 0.2 + 0.5 = 0.7 and the other channels stay at 0.2.
    glow->unlit = true;
    glow->emission = {0.5f, 0.0f, 0.0f};
    const glm::vec3 spots[] = {{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}};
    for (const glm::vec3& p : spots) Box(p, red);
    Box({0, 2.5f, 0}, glow);
    ASSERT_NO_FATAL_FAILURE(Render());

    // The light runs along +Z into the boxes' −Z faces: diffuse 1; ambient 0.2.
    const glm::ivec3 lit = Bytes(glm::vec3(0.8f, 0.2f, 0.2f) * (0.2f + 0.5f));
    // Samples the centre of each near face. Red should be 0.8 × 0.7 = 0.56, or 143, and green and
    // blue 0.14, or 36.
    for (const glm::vec3& p : spots) ExpectNear(At(p - glm::vec3(0, 0, 0.5f)), lit, 2, "lit box");
    ExpectNear(At({0, 2.5f, -0.5f}), Bytes({0.7f, 0.2f, 0.2f}), 2, "unlit box: colour + emission");
    ExpectNear(Pixel(2, 2), Bytes({0.1f, 0.3f, 0.5f}), 1, "background");
    ExpectNear(At({1.5f, 0, 0}), Bytes({0.1f, 0.3f, 0.5f}), 1, "between boxes");
    EXPECT_EQ(scene->Service<Renderer>().drawCalls(), 2);  // three instances in one call, and the unlit one
}

TEST_F(GLRendererTest, OutlineRingsTheSilhouetteOnly)
{
    REQUIRE_GL();
    MeshRenderer& box = Box({0, 0, 0}, Material::Color({0.8f, 0.2f, 0.2f, 1.0f}));
    OutlineHighlight& o = box.gameObject().AddComponent<OutlineHighlight>();
    o.color = {0, 1, 0, 1};
    o.width = 16.0f;  // 16 px at 720 lines: 4 px in this 180-line view
    o.Refresh();
    ASSERT_NO_FATAL_FAILURE(Render());
    const glm::vec3 edge(0.5f, 0.0f, -0.5f);  // right edge of the near face
    // Two pixels out falls inside the 4 px ring, and eight pixels out is clear of it.
    ExpectNear(At(edge, {2.0f, 0.0f}), {0, 255, 0}, 1, "just outside the edge");
    ExpectNear(At(edge, {8.0f, 0.0f}), Bytes({0.1f, 0.3f, 0.5f}), 1, "beyond the outline");
    ExpectNear(At({0, 0, -0.5f}), Bytes(glm::vec3(0.8f, 0.2f, 0.2f) * 0.7f), 2, "the box itself keeps its colour");
}

TEST_F(GLRendererTest, AnOutlineOnlyVolumeIsNotDrawnButItsOutlineIs)
{
    REQUIRE_GL();
    MeshRenderer& box = Box({0, 0, 0}, Material::Color({0.8f, 0.2f, 0.2f, 1.0f}));
    box.outlineOnly = true;
    OutlineHighlight& o = box.gameObject().AddComponent<OutlineHighlight>();
    o.color = {0, 1, 0, 1};
    o.width = 16.0f;
    o.Refresh();
    ASSERT_NO_FATAL_FAILURE(Render());
    // If the body were drawn, this pixel would be the red of the previous test instead of the
    // background.
    ExpectNear(At({0, 0, -0.5f}), Bytes({0.1f, 0.3f, 0.5f}), 1, "inside the volume: what is behind it");
    ExpectNear(At({0.5f, 0.0f, -0.5f}, {2.0f, 0.0f}), {0, 255, 0}, 1, "just outside its edge");
}

TEST_F(GLRendererTest, ShadowMapDarkensTheFloorUnderACaster)
{
    REQUIRE_GL();
    sun->transform().SetEulerAngles({90, 0, 0});  // straight down
    sun->shadows = true;
    camera->transform().SetPosition({0, 6, -8});
    camera->transform().SetEulerAngles({glm::degrees(std::atan2(6.0f, 8.0f)), 0, 0});  // at the origin
    // Centred at −0.05 and 0.1 thick, the slab has its top at y = 0, so floor samples use y = 0.
    Box({0, -0.05f, 0}, Material::Color({1, 1, 1, 1}), {20, 0.1f, 20});
    Box({0, 2, 0}, Material::Color({0.3f, 0.3f, 0.9f, 1}));
    ASSERT_NO_FATAL_FAILURE(Render());
    // The caster's underside is at y = 1.5, and the line of sight to the origin is only 0.375 high
    // where it passes z = −0.5, so the camera sees the floor beneath the box.
    ExpectNear(At({0, 0, 0}), Bytes(glm::vec3(0.2f)), 3, "floor under the box: ambient only");
    ExpectNear(At({3, 0, 0}), Bytes(glm::vec3(0.7f)), 3, "open floor: ambient + light");
}

TEST_F(GLRendererTest, ARoomIsLitByItsLampsAndTheSunNeverReachesItsFloor)
{
    REQUIRE_GL();
    sun->transform().SetEulerAngles({60, 30, 0});
    sun->shadows = true;
    camera->transform().SetPosition({0, 6, -8});
    camera->transform().SetEulerAngles({glm::degrees(std::atan2(6.0f, 8.0f)), 0, 0});
    Box({0, -0.05f, 0}, Material::Color({1, 1, 1, 1}), {20, 0.1f, 20});
    // An open-sided room with no roof over it: only the room decides its light.
    SceneObject& roomObj = scene->CreateObject("Room");
    roomObj.transform.SetPosition({-2, 1, 0});
    // The expected floor value uses only this light's own figures, 0.25 + 0.3 = 0.55; any sun or
    // sky added to it would push the pixel past the tolerance.
    IndoorLight& room = roomObj.AddComponent<IndoorLight>();
    room.size = {2, 2, 2};
    room.lampColor = glm::vec3(0.3f);
    room.ambient = glm::vec3(0.25f);
    ASSERT_NO_FATAL_FAILURE(Render());
    // Up-facing floor inside the room: ambient + the full lamp; outside: sky + sun.
    ExpectNear(At({-2, 0, 0}), Bytes(glm::vec3(0.55f)), 3, "floor inside the room");
    // A sun pitched 60° down meets the floor 30° off its normal: 0.5 × 0.866 = 0.433, and with the
    // sky's 0.2 about 0.633.
    float sunOnFloor = 0.5f * std::cos(glm::radians(30.0f));
    ExpectNear(At({2.5f, 0, 0}), Bytes(glm::vec3(0.2f + sunOnFloor)), 3, "floor outside in the sun");
    // The room's floor is the same everywhere: no patch of sun in it.
    int lo = 255, hi = 0;
    // Scans 0.8 to each side of the room's position, short of its half size of 1, to keep clear of
    // the border. One channel is enough on a grey floor.
    for (float x = -2.8f; x <= -1.2f; x += 0.2f)
        for (float z = -0.8f; z <= 0.8f; z += 0.2f)
        {
            int v = At({x, 0, z}).g;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    EXPECT_LE(hi - lo, 3);
}

TEST_F(GLRendererTest, ShadowEdgesAreFilteredNotStepped)
{
    REQUIRE_GL();
    // A slanted sun over a caster turned 30° about y: a stepped edge would
    // jump from shadow to light between neighbouring pixels.
    sun->transform().SetEulerAngles({45, 180, 0});  // towards the camera
    sun->shadows = true;
    camera->transform().SetPosition({0, 1.2f, -1.2f});
    camera->transform().SetEulerAngles({45, 0, 0});
    Box({0, -0.05f, 0}, Material::Color({1, 1, 1, 1}), {20, 0.1f, 20});
    MeshRenderer& caster = Box({0.3f, 0.5f, 0.7f}, Material::Color({0.3f, 0.3f, 0.9f, 1}), {0.5f, 0.05f, 0.5f});
    caster.transform().SetEulerAngles({0, 30, 0});
    ASSERT_NO_FATAL_FAILURE(Render());
    // The two plain floor levels, 51 in shadow and 141 in the sun.
    const int shade = Bytes(glm::vec3(0.2f)).g, lit = Bytes(glm::vec3(0.2f + 0.5f * std::sin(glm::radians(45.0f)))).g;
    // Along rows across the caster's left shadow edge, count rows that pass
    // through at least one pixel well between shadow and light.
    int rows = 0, softRows = 0;
    for (int y = 10; y < 170; y += 4)
    {
        bool sawShade = false, sawLit = false, sawBetween = false;
        for (int x = 0; x < kW; ++x)
        {
            int v = Pixel(x, y).g;
            // Levels 47..55 count as shadow, 137..145 as lit and 64..128 as between; the gaps keep
            // slight rounding from passing for a soft edge. The caster's sunlit top has a green of
            // about 42 and falls in none of them.
            if (std::abs(v - shade) <= 4) sawShade = true;
            else if (std::abs(v - lit) <= 4) sawLit = true;
            else if (v > shade + 12 && v < lit - 12) sawBetween = true;
        }
        // Only rows showing both levels cross the shadow's edge; rows of plain floor say nothing
        // about filtering.
        if (sawShade && sawLit)
        {
            ++rows;
            if (sawBetween) ++softRows;
        }
    }
    // Without this minimum the next check would pass with no edge in view at all. That one lets a
    // single row miss, as an edge may happen to fall between pixels.
    ASSERT_GE(rows, 5) << "the shadow edge is not in view";
    EXPECT_GE(softRows, rows - 1);
}

TEST_F(GLRendererTest, BlendedDrawsMixWithWhatIsBehind)
{
    REQUIRE_GL();
    MaterialRef glass = Material::Color({1, 1, 1, 0.5f});
    glass->unlit = true;
    Box({-3, 0, 0}, glass);

    SceneObject& puff = scene->CreateObject("Puff");
    puff.transform.SetPosition({2, 0, 0});
    ParticleSystem& ps = puff.AddComponent<ParticleSystem>();
    // No speed, constant size and colour and a long lifetime keep the particle unchanged at its
    // emitter through the eight frames that follow.
    ps.startSpeed = 0.0f;
    ps.startSize = ps.endSize = 1.0f;
    ps.startColor = ps.endColor = {1, 0, 0, 1};
    ps.lifetime = 100.0f;
    ps.Emit(1);

    SceneObject& wheel = scene->CreateObject("Wheel");
    TrailRenderer& trail = wheel.AddComponent<TrailRenderer>();
    trail.color = {0, 1, 0, 1};
    trail.startWidth = trail.endWidth = 0.5f;
    trail.time = 100.0f;  // no visible fading over these frames
    // Moves the wheel one unit per frame from x = −3 to 3, stepping each time so that the trail
    // can follow the path; x = 0 is then well inside the ribbon.
    for (int i = 0; i <= 6; ++i)
    {
        wheel.transform.SetPosition({-3.0f + i, -2.0f, 0.0f});
        Step();
    }
    ASSERT_NO_FATAL_FAILURE(Render());
    const glm::vec3 bg(0.1f, 0.3f, 0.5f);
    // Half white over the background gives 0.55, 0.65 and 0.75, or 140, 166 and 191.
    ExpectNear(At({-3, 0, -0.5f}), Bytes(0.5f * glm::vec3(1.0f) + 0.5f * bg), 2, "half-transparent box");
    ExpectNear(At({2, 0, 0}), {255, 0, 0}, 3, "particle centre");
    ExpectNear(At({0, -2, 0}), {0, 255, 0}, 3, "trail ribbon");
    // Half the width of 0.5 puts the ribbon's lower edge at y = −2.25, so this sample is clear of
    // it.
    ExpectNear(At({0, -2.5f, 0}, {0, -3}), Bytes(bg), 1, "below the ribbon");
}

TEST_F(GLRendererTest, OverlayDrawsOverTheViewAndIsInTheScreenshot)
{
    REQUIRE_GL();
    Box({0, 0, 0}, Material::Color({0.8f, 0.2f, 0.2f, 1.0f}));
    glm::ivec2 seen(0, 0);
    // The callback writes to `seen` by reference, so that local has to outlive every frame drawn
    // with this overlay.
    scene->Service<Renderer>().SetOverlay([&](int w, int h) {
        seen = {w, h};
        // A magenta square in the lower-left corner, over the 3-D view.
        glEnable(GL_SCISSOR_TEST);
        // glClear ignores the viewport but obeys the scissor box, which limits the clear to the
        // corner. Its origin is at the lower left, like Pixel's, so (5, 5) is inside and (25, 5)
        // outside.
        glScissor(0, 0, 20, 20);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    ASSERT_NO_FATAL_FAILURE(Render());
    EXPECT_EQ(seen, glm::ivec2(kW, kH));
    ExpectNear(Pixel(5, 5), {255, 0, 255}, 0, "overlay");
    ExpectNear(Pixel(25, 5), Bytes({0.1f, 0.3f, 0.5f}), 1, "outside the overlay");
    ExpectNear(At({0, 0, -0.5f}), Bytes(glm::vec3(0.8f, 0.2f, 0.2f) * 0.7f), 2, "3-D view under it");
}

TEST_F(GLRendererTest, QuadsShowTheirBackOnlyWhenDoubleSided)
{
    REQUIRE_GL();
    // Quads face −Z; turned half round they show the camera their back.
    MaterialRef one = Material::Color({1, 1, 0, 1}), two = Material::Color({1, 1, 0, 1});
    // Unlit makes the expected yellow independent of the normals, which leaves doubleSided as the
    // only difference between the two materials.
    one->unlit = two->unlit = true;
    two->doubleSided = true;
    for (auto [x, mat] : {std::pair{-2.0f, one}, std::pair{2.0f, two}})
    {
        SceneObject& q = scene->CreateObject("Sign");
        q.transform.SetPosition({x, 0, 0});
        q.transform.SetEulerAngles({0, 180, 0});
        q.AddComponent<MeshRenderer>(Mesh::Quad(), mat);
    }
    ASSERT_NO_FATAL_FAILURE(Render());
    ExpectNear(At({-2, 0, 0}), Bytes({0.1f, 0.3f, 0.5f}), 1, "single-sided from behind");
    ExpectNear(At({2, 0, 0}), {255, 255, 0}, 1, "double-sided from behind");
}

TEST_F(GLRendererTest, ASpotLightLightsItsConeOnTheFloorAndNothingOutsideIt)
{
    REQUIRE_GL();
    // A grey floor seen from above and in front; a lamp 2 m up shining straight down.
    sun->intensity = 0.0f;
    sun->ambientSky = sun->ambientGround = glm::vec3(0.1f);
    camera->transform().SetPositionAndRotation({0, 6, -6}, EulerMath::FromEuler({45.0f, 0.0f, 0.0f}));
    Box({0, -0.05f, 0}, Material::Color({0.5f, 0.5f, 0.5f, 1.0f}), {20.0f, 0.1f, 20.0f});
    SceneObject& lampObj = scene->CreateObject("Lamp");
    lampObj.transform.SetPositionAndRotation({0, 2, 0}, EulerMath::FromEuler({90.0f, 0.0f, 0.0f}));
    auto& lamp = lampObj.AddComponent<SpotLight>();
    lamp.color = glm::vec3(1.0f);
    lamp.intensity = 1.0f;
    lamp.range = 8.0f;
    lamp.innerAngle = 25.0f;
    lamp.outerAngle = 35.0f;
    ASSERT_NO_FATAL_FAILURE(Render());
    // Under the lamp: ambient 0.1 + (1 − 2/8)² × facing 1, on grey 0.5.
    ExpectNear(At({0, 0, 0}), Bytes(glm::vec3(0.5f * (0.1f + 0.5625f))), 3, "under the lamp");
    // Outside the cone (2 m out from under a lamp 2 m up: 45°): ambient only.
    ExpectNear(At({2.0f, 0, 0}), Bytes(glm::vec3(0.05f)), 2, "outside the cone");
    // A second frame with only the lamp changed: the pixel that was about 84 must drop to the
    // ambient 13.
    lamp.SetEnabled(false);
    ASSERT_NO_FATAL_FAILURE(Render());
    ExpectNear(At({0, 0, 0}), Bytes(glm::vec3(0.05f)), 2, "the lamp off");
}
