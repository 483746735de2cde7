// Opens a window, draws a few lit boxes and other primitives through a
// virtual camera, with an outline, particles and a trail, and saves a PNG.
// Run under a virtual display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -s "-screen 0 1280x720x24" render_check out.png
#include <cstdio>
#include <string>

#include <epoxy/gl.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/render/Window.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"

// The GL driver and the desktop bus keep allocations until exit; they are not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace
{
// Mesh and material come by value and are moved into the MeshRenderer, so a caller can keep
// passing the same `box` or `red`. The object is returned so that more can be hung on it, as the
// crate does with its outline.
SceneObject& Shape(Scene& scene, const std::string& name, MeshRef mesh, MaterialRef mat, glm::vec3 pos,
                   glm::vec3 scale = glm::vec3(1.0f), float yaw = 0.0f)
{
    SceneObject& o = scene.CreateObject(name);
    o.transform.SetPosition(pos);
    o.transform.SetLocalScale(scale);
    o.transform.SetRotation(EulerMath::Yaw(yaw));
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}
}

int main(int argc, char** argv)
{
    std::string out = argc > 1 ? argv[1] : "render_check.png";
    std::string error;
    WindowSettings settings;
    settings.title = "render check";
    auto window = Window::Open(settings, error);
    if (!window)
    {
        std::fprintf(stderr, "render_check: %s\n", error.c_str());
        return 1;
    }
    Scene scene;
    Renderer& renderer = scene.Service<Renderer>();
    // OpenGL calls need a current context, so this comes after the window is open.
    if (!renderer.UseOpenGL()) return 1;

    SceneObject& sun = scene.CreateObject("Sun");
    sun.transform.SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun.AddComponent<Light>();

    // This object gets a Camera but no position. The view is set on the Rig below, at z = -6, in
    // front of the shapes, whose centres lie from z = 0 to 4.
    SceneObject& camObj = scene.CreateObject("Main Camera");
    camObj.tag = "MainCamera";
    camObj.AddComponent<Camera>();
    SceneObject& rig = scene.CreateObject("Rig");
    rig.transform.SetPosition({0.0f, 2.2f, -6.0f});
    rig.transform.SetEulerAngles({15.0f, 0.0f, 0.0f});
    rig.AddComponent<VirtualCamera>().fieldOfView = 60.0f;

    auto box = Mesh::Box();
    auto floorMat = Material::Patterned({0.85f, 0.82f, 0.75f, 1}, TexturePattern::Tiles, {0.55f, 0.52f, 0.48f, 1}, 8);
    floorMat->textureScale = 2.0f;
    // The slab is 0.1 thick with its centre at -0.05, which puts its top at y = 0. The shapes
    // standing on it sit at half their height: 0.5 for the crate, 0.25 for the half-size boxes.
    Shape(scene, "Floor", box, floorMat, {0, -0.05f, 0}, {12, 0.1f, 12});
    auto red = Material::Color({0.85f, 0.25f, 0.2f, 1});
    auto wood = Material::Patterned({0.72f, 0.52f, 0.32f, 1}, TexturePattern::Wood, {0.45f, 0.3f, 0.17f, 1}, 2);
    SceneObject& crate = Shape(scene, "Crate", box, wood, {-1.8f, 0.5f, 1.0f}, glm::vec3(1.0f), 20.0f);
    OutlineHighlight& outline = crate.AddComponent<OutlineHighlight>();
    outline.width = 7.0f;
    outline.Refresh();
    for (int i = 0; i < 5; ++i) Shape(scene, "Box", box, red, {0.3f + 0.7f * i, 0.25f, 0.5f}, glm::vec3(0.5f), 15.0f * i);
    Shape(scene, "Ball", Mesh::Sphere(), Material::Color({0.2f, 0.5f, 0.9f, 1}), {2.6f, 0.5f, 2.5f});
    Shape(scene, "Can", Mesh::Cylinder(), Material::Patterned({0.95f, 0.95f, 0.95f, 1}, TexturePattern::Stripes, {0.1f, 0.6f, 0.3f, 1}),
          {0.0f, 0.5f, 2.5f});
    Shape(scene, "Pill", Mesh::Capsule(0.3f, 1.4f), Material::Color({0.9f, 0.8f, 0.2f, 1}), {-0.8f, 0.7f, 3.0f});
    Shape(scene, "Cone", Mesh::Cone(), Material::Color({0.95f, 0.5f, 0.1f, 1}), {1.4f, 0.5f, 3.2f});
    auto glow = Material::Color({0.2f, 0.2f, 0.2f, 1});
    glow->emission = {0.9f, 0.9f, 0.6f};
    // Unlit and with an emission of its own, the sign does not depend on the sun for its
    // brightness.
    glow->unlit = true;
    Shape(scene, "Sign", Mesh::Quad(1.5f, 0.5f), glow, {0.0f, 2.0f, 4.0f});

    SceneObject& smoke = scene.CreateObject("Smoke");
    smoke.transform.SetPosition({-3.0f, 0.2f, 2.0f});
    ParticleSystem& ps = smoke.AddComponent<ParticleSystem>();
    ps.startColor = {0.95f, 0.9f, 0.8f, 0.8f};
    ps.emissionRate = 40.0f;
    ps.Play();
    SceneObject& mover = scene.CreateObject("Mover");
    mover.AddComponent<TrailRenderer>().color = {0.1f, 0.1f, 0.8f, 1.0f};

    int frames = 0;
    for (; frames < 40 && window->PumpEvents(); ++frames)
    {
        // Time comes from the frame number, at the same 1/30 step that scene.Frame gets, so the
        // path does not depend on how fast the machine draws. At frame 39, t is 1.3, x has gone
        // from 3.5 to -0.4 and z is about -1.44.
        float t = frames / 30.0f;
        mover.transform.SetPosition({3.5f - 3.0f * t, 0.05f, -1.0f + std::sin(t * 4.0f) * 0.5f});
        renderer.SetViewSize(window->width(), window->height());
        scene.Frame(1.0 / 30.0);
        // Index 39 is the last of the 40 frames, when the trail has had the longest time to build
        // up. The picture is taken before Present because a buffer swap may leave the back buffer
        // undefined.
        if (frames == 39 && !renderer.Screenshot(out)) return 1;
        window->Present();
    }
    // OpenGL holds an error flag until it is read, so this one check after the loop can still
    // report an error raised in an earlier frame.
    if (GLenum err = glGetError(); err != GL_NO_ERROR)
    {
        std::fprintf(stderr, "render_check: GL error 0x%x\n", err);
        return 1;
    }
    std::printf("render_check: %d frames, %d draw calls, %d batches, %d instances -> %s\n", frames,
                renderer.drawCalls(), renderer.batchCount(), renderer.instanceCount(), out.c_str());
    return 0;
}
