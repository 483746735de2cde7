/*
 * Joins the atlases, the list builder and the GL side into one per-frame path: Load, then InitGpu,
 * then Draw, which rebuilds the list from the scene and submits it. The overlay callback runs the
 * missing setup steps itself on first use.
 */
#include "platform/render/ui/UIRenderer.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

UIRenderer::UIRenderer(Scene& s) : scene(s) {}

bool UIRenderer::Load(std::string& error)
{
    if (!fontAtlas.Load(error)) return false;
    if (!spriteLibrary) spriteLibrary = std::make_unique<SpriteLibrary>();
    if (!drawBuilder) drawBuilder = std::make_unique<UIDrawBuilder>(fontAtlas, *spriteLibrary);
    return true;
}

bool UIRenderer::InitGpu(std::string& error)
{
    // The sprite library is made only after the fonts have loaded, so its presence shows that Load
    // got through.
    if (!spriteLibrary)
    {
        error = "UI drawing: Load must succeed before the GL side is built";
        return false;
    }
    return gpu.Init(*spriteLibrary, error);
}

const UIDrawList& UIRenderer::Build(int width, int height)
{
    // Before Load there is no builder and the list is returned unchanged.
    if (drawBuilder) drawBuilder->Build(scene, glm::vec2(static_cast<float>(width), static_cast<float>(height)), list);
    return list;
}

int UIRenderer::Draw(int width, int height)
{
    Build(width, height);
    if (!gpu.isReady()) return 0;
    return gpu.Draw(list, fontAtlas, width, height);
}

std::function<void(int, int)> UIRenderer::Overlay()
{
    // The callback captures `this`, so the renderer must outlive it.
    return [this](int width, int height) {
        if (gpuFailed) return;
        if (!gpu.isReady())
        {
            std::string error;
            if (!drawBuilder && !Load(error))
            {
                Log::Error("UI drawing off: " + error);
                // Stays set, so later frames neither retry nor log again.
                gpuFailed = true;
                return;
            }
            if (!InitGpu(error))
            {
                Log::Error("UI drawing off: " + error);
                gpuFailed = true;
                return;
            }
        }
        Draw(width, height);
    };
}
