// The van's headlights at dusk, drawn by the OpenGL back end: the road ahead
// of the lamps is lit, the road beside the van is not, and a frame is kept as
// a picture to look at. Needs a display (Xvfb and Mesa's software GL will do);
// skipped without one.
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "core/FPS_Constaints.h"
#include "core/GameKeys.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Light.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/scene/MathUtil.h"
#include "scene/Blocks.h"
#include "scene/VehicleAccessoriesScene.h"
#include "support/SceneFixture.h"
#include "support/SoftwareGL.h"
#include "vehicles/KTInputController.h"
#include "vehicles/accessories/KTVehicleLightControl.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Leak checking is switched off for what this thread allocates until the matching enable, so
// memory kept by SDL and the GL driver is not reported as a leak of the test. The two calls nest
// by count and have to stay paired.
#define PR_LSAN_OFF() __lsan_disable()
#define PR_LSAN_ON() __lsan_enable()
#else
// Empty in other builds, so the fixture can use the pair without its own conditionals.
#define PR_LSAN_OFF()
#define PR_LSAN_ON()
#endif

namespace
{
// Shared by the window, both renderbuffers, the renderer's view and the pixel index in Brightness;
// they have to agree or Brightness reads the wrong pixel.
constexpr int kW = 640, kH = 360;

// Sets up an offscreen GL target first and the dusk scene second. If no context can be made the
// constructor returns before building the scene, so a test has to look at ready before it uses
// camera, van, input or acc.
class HeadlightsAtDuskTest : public SceneFixture
{
protected:
    HeadlightsAtDuskTest()
    {
        PR_LSAN_OFF();
        UseSingleThreadedSoftwareGL();
        // A constructor cannot skip a test, so it just returns with ready still false and the test
        // body does the skipping.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // SDL takes the context attributes into account when the window and context are created,
        // so they are set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("headlights", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) return;
        // Drawing goes to a framebuffer of the test's own, because the pixels of a hidden window's
        // default framebuffer are not guaranteed to hold what was drawn.
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(2, rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kW, kH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
        // The back end is only switched on when the framebuffer is complete; ready needs both to
        // succeed.
        ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                scene->Service<Renderer>().UseOpenGL();
        scene->Service<Renderer>().SetViewSize(kW, kH);

        TouchControls::Of(*scene).bindings().table = GameKeys::Table();
        // Dusk: a low orange sun, little sky light, a deep blue sky.
        SceneObject& sunObj = scene->CreateObject("Sun");
        sunObj.transform.SetRotation(EulerMath::FromEuler({8.0f, 60.0f, 0.0f}));
        Light& sun = sunObj.AddComponent<Light>();
        sun.color = {1.0f, 0.55f, 0.3f};
        // The unlit road has to be dark for the test's ratio to be possible: a brightness sum
        // stops at 765, so tripling it needs a starting value below 255.
        sun.intensity = 0.12f;
        sun.ambientSky = {0.07f, 0.08f, 0.13f};
        sun.ambientGround = {0.04f, 0.035f, 0.04f};
        sun.shadows = false;
        SceneObject& cam = scene->CreateObject("MainCamera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<Camera>();
        // The driving view goes to a camera of its own, so this one stays where the test puts it.
        driverView = &scene->CreateObject("DriverView").AddComponent<Camera>();
        scene->Service<CameraBrain>().output = driverView;
        camera->backgroundColor = {0.1f, 0.12f, 0.24f};
        // The road, a kerb on each side.
        Blocks::Look asphalt;
        asphalt.material = Material::Color({0.3f, 0.3f, 0.32f, 1.0f}, "Asphalt");
        // Centre -0.05 plus half the 0.1 thickness puts the surface at y = 0, the height of the
        // points the test samples. In z the road runs from -20 to 40, and in x from -4 to 4, where
        // the kerbs begin.
        Blocks::Box(*scene, nullptr, "Road", {0, -0.05f, 10}, {8, 0.1f, 60}, asphalt);
        Blocks::Look kerb;
        kerb.material = Material::Color({0.5f, 0.5f, 0.5f, 1.0f}, "Kerb");
        Blocks::Box(*scene, nullptr, "KerbL", {-4.5f, 0.05f, 10}, {1, 0.3f, 60}, kerb);
        Blocks::Box(*scene, nullptr, "KerbR", {4.5f, 0.05f, 10}, {1, 0.3f, 60}, kerb);
        // The stand-in van at the origin facing +z.
        van = &scene->CreateObject("Van");
        Blocks::Look paint;
        paint.material = Material::Color({0.85f, 0.86f, 0.88f, 1.0f}, "VanPaint");
        // The body's centre is 0.35 plus half its 2.2 height, so its underside is 0.35 above the
        // road. Its front face is at z = 2.5.
        Blocks::Box(*scene, van, "Body", {0, 0.35f + 1.1f, 0}, {2.0f, 2.2f, 5.0f}, paint);
        input = &scene->CreateObject("DrivingInput").AddComponent<KTInputController>();
        acc = VehicleAccessoriesScene::Build(*scene, *van, {2.0f, 2.2f, 5.0f}, *input, nullptr);
        // Watch from the kerb ahead of the van, looking back at it.
        const glm::vec3 eye{3.8f, 2.2f, 15.0f};
        cam.transform.SetPositionAndRotation(eye, EulerMath::LookRotation(glm::vec3(0.0f, 0.6f, 4.0f) - eye));
        Step();
    }
    ~HeadlightsAtDuskTest() override
    {
        // The scene belongs to the base class and outlives this body, so the renderer has to let
        // go of its GL back end here, while the context still exists.
        if (scene) scene->Service<Renderer>().SetBackend(nullptr);
        // The handles are checked one by one because the constructor may have stopped early; GL
        // names are non-zero only if a context was made, so no GL call is made without one.
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (rb[0]) glDeleteRenderbuffers(2, rb);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Balances the disable at the top of the constructor on every path, including the early
        // returns.
        PR_LSAN_ON();
    }
    // Steps the scene, saves a screenshot in the temporary folder and reads that file back into
    // image, so the pixels measured are those of the kept picture. A failed ASSERT only leaves
    // this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Render(const std::string& name)
    {
        Step();
        const auto path = (std::filesystem::temp_directory_path() / name).string();
        ASSERT_TRUE(scene->Service<Renderer>().Screenshot(path));
        std::string error;
        int w = 0, h = 0;
        ASSERT_TRUE(PngFile::Read(path, w, h, image, error)) << error;
    }
    /// Brightness (sum of the channels, 0..765) where a world point lands.
    int Brightness(const glm::vec3& world) const
    {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        // Screen y counts up from the bottom while the picture's rows start at the top, hence the
        // flip: y = 0 is row 359. Four bytes per pixel, with alpha left out of the sum. The index
        // is not checked, so the point has to be inside the view.
        const size_t i = (static_cast<size_t>(kH - 1 - y) * kW + static_cast<size_t>(x)) * 4;
        return image[i] + image[i + 1] + image[i + 2];
    }

    bool ready = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint fbo = 0, rb[2] = {0, 0};
    Camera* camera = nullptr;
    Camera* driverView = nullptr;
    SceneObject* van = nullptr;
    KTInputController* input = nullptr;
    VehicleAccessoriesScene::Objects acc;
    // RGBA bytes of the last rendered frame, top row first; empty until Render has succeeded.
    std::vector<uint8_t> image;
};
}

TEST_F(HeadlightsAtDuskTest, TheHeadlightsLightTheRoadAheadAndNotBesideTheVan)
{
    if (!ready) GTEST_SKIP() << "no OpenGL";
    const glm::vec3 ahead{0.0f, 0.0f, 9.0f};     // on the road, in the beams
    const glm::vec3 aside{3.2f, 0.0f, -1.5f};    // on the road, beside the van
    // The unlit frame is measured before the van is enabled, as the baseline. The process id in
    // its name keeps runs side by side from overwriting each other's file.
    ASSERT_NO_FATAL_FAILURE(Render("pr_headlights_off_" + std::to_string(::getpid()) + ".png"));
    const int aheadOff = Brightness(ahead), asideOff = Brightness(aside);

    FPS_Constaints::enableVehicle.Raise(VehicelType::DeliveryVan);
    // The key stays down across a whole step, so that frame sees it held, and is then released
    // before the lit frame is drawn.
    Input::Of(*scene).OnKey(KeyCode::H, true);
    Step();
    Input::Of(*scene).OnKey(KeyCode::H, false);
    ASSERT_TRUE(acc.lights->headlightsOn());
    // A fixed name, so the picture to look at is found in the same place after each run.
    const std::string picture = "pr_headlights_dusk.png";
    ASSERT_NO_FATAL_FAILURE(Render(picture));
    const int aheadOn = Brightness(ahead), asideOn = Brightness(aside);
    std::cout << "headlights at dusk: " << (std::filesystem::temp_directory_path() / picture).string() << "\n";

    // A ratio rather than a fixed level: from 40 unlit, the lit road has to reach at least 121.
    // The point beside the van may move by 3 out of 765 at most.
    EXPECT_GT(aheadOn, aheadOff * 3) << "the road ahead is lit (" << aheadOff << " → " << aheadOn << ")";
    EXPECT_NEAR(asideOn, asideOff, 3) << "beside the van nothing changes";
    FPS_Constaints::playerStateEnable.Raise();
}
