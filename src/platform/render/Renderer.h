#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderBatches.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Scene.h"

class Camera;
class IndoorLight;
class Light;
class MeshRenderer;
class OutlineHighlight;
class SpotLight;
class ParticleSystem;
class TrailRenderer;

/// The scene's 3-D renderer. Once a frame (the Render phase) it collects every
/// enabled mesh renderer on an active object that the camera's view holds and
/// no wall hides
/// (with the mesh's stand-in for its distance, see Mesh::SetLod), groups
/// identical mesh + material pairs into instanced batches, does the same for
/// the shadow casters in the light's box, and hands the frame to its back end
/// through the output camera (Camera::Main unless set). Then it calls the
/// overlay (the UI) with the GL context current, and writes any requested
/// screenshot. Starts with the null back end; window runs switch to OpenGL.
class Renderer : public SceneService
{
public:
    explicit Renderer(Scene& scene);
    ~Renderer() override;

    /// Replaces the back end (call before the first frame in window runs).
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    /// Switches to the OpenGL back end; needs a current GL 3.3 context. False (and a log line) on failure.
    bool UseOpenGL();
    bool isNull() const { return backend->isNull(); }

    /// Size of the view in pixels (the window's drawable size).
    void SetViewSize(int width, int height);
    int viewWidth() const { return width; }
    int viewHeight() const { return height; }
    /// The camera to draw through; empty means Camera::Main().
    void SetCamera(Camera* camera);

    /// Called after the 3-D pass with the GL context current, the viewport
    /// covering the view, and depth test, culling and stencil off.
    void SetOverlay(std::function<void(int width, int height)> overlay);

    /// Writes the back buffer (3-D view and overlay) to a PNG file. Valid
    /// between this frame's Render phase and the window's present.
    bool Screenshot(const std::string& path);
    /// Writes a screenshot at the end of the next rendered frame.
    void RequestScreenshot(const std::string& path);
    bool HasPendingScreenshots() const { return !pendingShots.empty(); }

    /// Draws the frame now (the Render-phase hook calls this).
    void Render();

    // Statistics of the last frame.
    int drawCalls() const { return lastDrawCalls; }
    /// Whether frames are still built (batched and sorted) with the null back
    /// end. Headless game runs turn it off: nobody looks at those frames.
    bool buildWithoutDevice = true;
    int batchCount() const { return static_cast<int>(batches.batches().size()); }
    int instanceCount() const { return static_cast<int>(batches.instanceCount()); }
    const RenderBatches& lastBatches() const { return batches; }
    const RenderFrame& lastFrame() const { return frame; }

    // Registration by the components (OnEnable / OnDisable).
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(OutlineHighlight& o);
    void Remove(OutlineHighlight& o);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    void Add(TrailRenderer& t);
    void Remove(TrailRenderer& t);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(IndoorLight& l);
    void Remove(IndoorLight& l);
    void Add(SpotLight& l);
    void Remove(SpotLight& l);
    void Add(Camera& c);
    void Remove(Camera& c);
    /// Enabled cameras on active objects, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return cameras; }

    /// Frames a caster must keep its pose to count as still.
    static constexpr int64_t kStillFrames = 30;
    /// Most frames a still caster waits to join the still part of the shadow map.
    static constexpr int64_t kAdmitFrames = 120;
    /// Smallest face (metres, both ways) of a box that hides what lies wholly behind it.
    static constexpr float kOccluderMinSize = 1.5f;

private:
    void BuildFrame(Camera* cam);
    /// Gathers this frame's draw items: with a camera, those in its view (and,
    /// apart, the shadow casters in the light's box, split into the still part,
    /// casters that kept their pose kStillFrames frames, and those that moved
    /// since or wait to join it); without one, all.
    void CollectItems(Camera* cam);
    /// Whether a renderer hides what is behind it (see kOccluderMinSize).
    static bool IsOccluder(const MeshRenderer& r, const glm::mat4& model);
    /// Whether a sphere (world centre, radius) lies wholly behind one of this frame's occluders from `eye`.
    bool Occluded(const glm::vec3& center, float radius, const glm::vec3& eye) const;
    void BuildTrail(const TrailRenderer& t, TrailDraw& out) const;
    /// The frame's spot lights: the enabled ones nearest `eye`, at most SpotLight::kMaxSpots.
    void CollectSpots(const glm::vec3& eye);

    Scene& scene;
    std::unique_ptr<RenderBackend> backend;
    int width = 1280;
    int height = 720;
    Ref<Camera> camera;
    std::function<void(int, int)> overlay;
    std::vector<std::string> pendingShots;
    int lastDrawCalls = 0;

    std::vector<MeshRenderer*> meshRenderers;
    std::vector<OutlineHighlight*> outlines;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<TrailRenderer*> trails;
    std::vector<Light*> lights;
    std::vector<IndoorLight*> rooms;
    std::vector<SpotLight*> spots;
    std::vector<Camera*> cameras;

    struct Culled
    {
        MeshRenderer* renderer;
        glm::mat4 model;
        glm::vec3 center;
        float radius;
    };
    std::vector<Culled> culled;         // this frame's renderers with their world spheres
    std::vector<MeshBounds> occluders;  // this frame's occluders' world boxes
    std::vector<size_t> casterIndex;    // this frame's shadow casters among `culled`
    int64_t admittedFrame = -kAdmitFrames;  // when resting casters last joined the still part
    glm::mat4 admittedWith{0.0f};           // the light's box then
    std::vector<DrawItem> items;
    std::vector<DrawItem> casterItems;
    std::vector<DrawItem> movingCasterItems;
    RenderBatches batches;
    RenderBatches casterBatches;
    RenderBatches movingCasterBatches;
    RenderFrame frame;
};
