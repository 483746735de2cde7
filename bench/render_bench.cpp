// Frames per second of the window renderer for a shop-sized scene: 2,000
// products on shelves, each one pack mesh with its kind's printed texture as
// the game builds them, plus 50 distinct meshes, with the sun's shadows, at 1280×720. (The
// game's own figure, on a real save, is shop_window_bench's.)
// Run from a release build under a virtual display with software GL:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -s "-screen 0 1280x720x24" render_bench [frames] [shot.png]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/render/Window.h"
#include "platform/scene/MathUtil.h"
#include "platform/scene/Scene.h"
#include "scene/PackMeshes.h"
#include "scene/ProductLabels.h"
#include "store/StockCatalogue.h"

// The GL driver and the desktop bus keep allocations until exit; they are not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace
{
void Place(Scene& scene, const char* name, MeshRef mesh, MaterialRef mat, glm::vec3 pos, glm::vec3 scale = glm::vec3(1.0f))
{
    SceneObject& o = scene.CreateObject(name);
    o.transform.SetPosition(pos);
    o.transform.SetLocalScale(scale);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
}

bool BuildShop(Scene& scene)
{
    SceneObject& sun = scene.CreateObject("Sun");
    sun.transform.SetEulerAngles({55.0f, 35.0f, 0.0f});
    sun.AddComponent<Light>();
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();

    MeshRef box = Mesh::Box();
    Place(scene, "Floor", box, Material::Patterned({0.9f, 0.88f, 0.82f, 1}, TexturePattern::Tiles, {0.6f, 0.58f, 0.55f, 1}, 8),
          {0, -0.05f, 0}, {20, 0.1f, 20});
    MaterialRef wall = Material::Color({0.93f, 0.9f, 0.8f, 1});
    Place(scene, "Wall", box, wall, {0, 2, 10}, {20, 4, 0.2f});
    Place(scene, "Wall", box, wall, {-10, 2, 0}, {0.2f, 4, 20});
    Place(scene, "Wall", box, wall, {10, 2, 0}, {0.2f, 4, 20});

    // 50 distinct meshes: shelving, fittings and props of their own shape and colour.
    for (int i = 0; i < 50; ++i)
    {
        float t = static_cast<float>(i);
        MeshRef m = (i % 3 == 0)   ? Mesh::Box({0.4f + 0.02f * t, 0.5f, 0.4f})
                    : (i % 3 == 1) ? Mesh::Cylinder(0.2f + 0.005f * t, 0.6f, 20)
                                   : Mesh::Sphere(0.25f + 0.004f * t, 16, 10);
        MaterialRef mat = Material::Color({0.3f + 0.013f * t, 0.8f - 0.01f * t, 0.5f, 1});
        Place(scene, "Prop", m, mat, {-9.0f + 0.36f * t, 0.3f, 8.5f - (i % 2) * 0.8f});
    }

    // 2,000 products: 20 shelf units × 4 levels × 25 pieces, built as the
    // game builds them: one pack mesh each (with its coarser stand-ins) and
    // its kind's printed texture; ten kinds of the catalogue.
    struct Kind
    {
        MeshRef mesh;
        MaterialRef material;
    };
    std::vector<std::string> errors;
    const StockCatalogue catalogue = StockCatalogue::Load(StockCatalogue::DefaultFolder(), errors);
    std::vector<Kind> kinds;
    for (size_t k = 0; k < catalogue.products.size() && kinds.size() < 10; k += 2)
        kinds.push_back({PackMeshes::Build(catalogue.products[k]->look), ProductLabels::PackMaterial(*catalogue.products[k])});
    if (kinds.empty()) return false;
    MeshRef shelf = Mesh::Box({5.0f, 0.05f, 0.5f});
    MaterialRef shelfMat = Material::Patterned({0.7f, 0.5f, 0.3f, 1}, TexturePattern::Wood, {0.45f, 0.3f, 0.18f, 1}, 2);
    for (int unit = 0; unit < 20; ++unit)
    {
        float ux = -7.5f + 5.2f * static_cast<float>(unit % 4) - 0.1f;
        float uz = -8.0f + 3.2f * static_cast<float>(unit / 4);
        for (int level = 0; level < 4; ++level)
        {
            float y = 0.3f + 0.45f * static_cast<float>(level);
            Place(scene, "Shelf", shelf, shelfMat, {ux, y, uz});
            const Kind& kind = kinds[static_cast<size_t>(unit * 4 + level) % kinds.size()];
            for (int k = 0; k < 25; ++k)
            {
                glm::vec3 at{ux - 2.4f + 0.2f * static_cast<float>(k), y + 0.025f, uz};
                Place(scene, "Product", kind.mesh, kind.material, at);
            }
        }
    }
    return true;
}
}

int main(int argc, char** argv)
{
    int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    std::string shot = argc > 2 ? argv[2] : "";
    std::string error;
    WindowSettings settings;
    settings.title = "render bench";
    settings.targetFrameRate = 0;  // unpaced: measure what the renderer can do
    auto window = Window::Open(settings, error);
    if (!window)
    {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        return 1;
    }
    Scene scene;
    Renderer& renderer = scene.Service<Renderer>();
    if (!renderer.UseOpenGL()) return 1;
    if (!BuildShop(scene))
    {
        std::fprintf(stderr, "render_bench: the stock catalogue could not be read\n");
        return 1;
    }
    SceneObject& eye = scene.CreateObject("Eye");
    eye.AddComponent<VirtualCamera>();

    double frameSeconds = 0.0, presentSeconds = 0.0;  // scene frame (with GL submission) and present
    auto run = [&](int n, bool last) {
        for (int f = 0; f < n && window->PumpEvents(); ++f)
        {
            float a = static_cast<float>(f) * 0.01f;
            eye.transform.SetPosition({std::sin(a) * 6.0f, 1.7f, -9.0f + std::cos(a) * 1.0f});
            eye.transform.SetEulerAngles({12.0f, std::sin(a) * 25.0f, 0.0f});
            renderer.SetViewSize(window->width(), window->height());
            auto t0 = std::chrono::steady_clock::now();
            scene.Frame(1.0 / 60.0);
            auto t1 = std::chrono::steady_clock::now();
            if (last && f == n - 1 && !shot.empty()) renderer.Screenshot(shot);
            window->Present();
            if (last)
            {
                frameSeconds += std::chrono::duration<double>(t1 - t0).count();
                presentSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
            }
        }
        glFinish();
    };
    run(20, false);  // warm-up: uploads, shader compiles
    auto start = std::chrono::steady_clock::now();
    run(frames, true);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("render_bench: %dx%d, %d frames in %.2f s: %.1f fps (%.2f ms/frame)\n", window->width(),
                window->height(), frames, seconds, frames / seconds, 1000.0 * seconds / frames);
    std::printf("render_bench: per frame %.2f ms in the scene frame (collect, batch, submit), %.2f ms presenting\n",
                1000.0 * frameSeconds / frames, 1000.0 * presentSeconds / frames);
    std::printf("render_bench: %d instances in %d batches, %d draw calls per frame\n", renderer.instanceCount(),
                renderer.batchCount(), renderer.drawCalls());
    return 0;
}
