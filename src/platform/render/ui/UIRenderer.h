#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/render/ui/FontAtlas.h"
#include "platform/render/ui/SpriteLibrary.h"
#include "platform/render/ui/UIDrawBuilder.h"
#include "platform/render/ui/UIDrawList.h"
#include "platform/render/ui/UIGpu.h"
#include "platform/scene/Scene.h"

/// Draws a scene's UI model over the view: the font and sprite atlases, the
/// draw-list builder and the GL side together. A scene service: plug it into
/// the 3-D renderer with
/// `renderer.SetOverlay(scene.Service<UIRenderer>().Overlay())`; the overlay
/// is called with the GL context current after the 3-D pass.
class UIRenderer : public SceneService
{
public:
    explicit UIRenderer(Scene& scene);

    /// Loads the fonts and paints the sprites (no GL needed). False with
    /// `error` set when a font file is missing.
    bool Load(std::string& error);
    /// Builds the GL side; needs a current GL 3.3 core context and Load() first.
    bool InitGpu(std::string& error);

    /// Builds this frame's draw list for a view of `width` x `height` pixels
    /// (headless; the list and the drawn texts stay readable until the next build).
    const UIDrawList& Build(int width, int height);
    /// Builds and draws the UI with the current GL context; returns the draw
    /// calls made. Builds only (no GL) until InitGpu has succeeded.
    int Draw(int width, int height);
    /// The overlay callback for Renderer::SetOverlay. On its first call it
    /// builds the GL side; when that fails it logs once and draws nothing.
    std::function<void(int width, int height)> Overlay();
    /// Deletes the GL side while its context is still current (before the window closes).
    void ReleaseGpu() { gpu.Release(); }

    /// The glyph atlas (loaded by Load).
    FontAtlas& font() { return fontAtlas; }
    /// The sprite atlas; valid after Load.
    const SpriteLibrary& sprites() const { return *spriteLibrary; }
    /// The draw-list builder with the last build's drawn texts; valid after Load.
    const UIDrawBuilder& builder() const { return *drawBuilder; }
    /// The triangles of the last build.
    const UIDrawList& lastList() const { return list; }

private:
    Scene& scene;
    FontAtlas fontAtlas;
    std::unique_ptr<SpriteLibrary> spriteLibrary;
    std::unique_ptr<UIDrawBuilder> drawBuilder;
    UIDrawList list;
    UIGpu gpu;
    bool gpuFailed = false;
};
