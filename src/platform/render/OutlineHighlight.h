#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class MeshRenderer;

/// Draws a coloured outline around the silhouette of its object and its
/// children while `width` > 0. Set the width, then call Refresh() (or set
/// `needsRefresh`, applied before the next frame is drawn) so the change, and
/// any change to the children's renderers, takes effect.
class OutlineHighlight : public Component
{
public:
    float width = 0.0f;   ///< outline thickness in pixels at a 720-pixel-high view
    glm::vec4 color{1.0f, 0.85f, 0.2f, 1.0f};
    /// Set to have Refresh() run before the next frame is drawn; cleared then.
    bool needsRefresh = false;

    /// Applies the current width and re-collects the renderers it outlines.
    void Refresh();
    /// The width in effect since the last Refresh().
    float appliedWidth() const { return shownWidth; }
    /// Outlined renderers (the object's and its active children's), as of the last Refresh().
    std::vector<MeshRenderer*> Targets() const;
    /// True when an outline is drawn this frame.
    bool isShown() const { return isActiveAndEnabled() && shownWidth > 0.0f; }

    void OnEnable() override;
    void OnDisable() override;

    /// Index in the renderer's list of live outlines (kept by Renderer).
    int registryIndex = -1;

private:
    float shownWidth = 0.0f;
    std::vector<Ref<MeshRenderer>> targets;
    bool collected = false;
};
