#pragma once
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

/// Draws a mesh with a material at its object's transform while enabled and
/// the object is active in the hierarchy. Renderers sharing the same mesh and
/// material are drawn together in one instanced call.
class MeshRenderer : public Component
{
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef m, MaterialRef mat) : mesh(std::move(m)), material(std::move(mat)) {}

    MeshRef mesh;
    MaterialRef material;
    bool castShadows = true;  ///< drawn into the light's shadow map
    /// Not drawn itself; only its silhouette counts when an outline around
    /// its object is shown (a volume to outline, such as a shelf level).
    bool outlineOnly = false;

    /// Replaces the material (the game swaps looks, e.g. placement states).
    void SetMaterial(MaterialRef m) { material = std::move(m); }

    void OnEnable() override;
    void OnDisable() override;

    /// Index in the renderer's list of live mesh renderers (kept by Renderer).
    int registryIndex = -1;
    /// The transform's pose stamp when the renderer last looked, and the frame it
    /// last saw it change (kept by Renderer to tell moving shadow casters from still ones).
    uint64_t seenStamp = 0;
    int64_t movedFrame = 0;
    /// Whether it is drawn with the still part of the shadow map (kept by Renderer).
    bool inStillPart = false;
};
