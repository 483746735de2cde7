#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/GLProgram.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderBatches.h"

class Mesh;
class Material;

/// Draws frames with OpenGL 3.3 core: one instanced draw per batch, lit by
/// one directional light and a sky/ground ambient; outlines through the
/// stencil buffer; particles and trails blended on top. Draws into the bound
/// framebuffer, which needs a depth and a stencil buffer.
class GLRenderBackend : public RenderBackend
{
public:
    static constexpr int kShadowMapSize = 1024;  ///< texels a side

    /// Builds the programs and buffers; nullptr with `error` set on failure.
    static std::unique_ptr<GLRenderBackend> Create(std::string& error);
    ~GLRenderBackend() override;

    int Draw(const RenderFrame& frame) override;
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) override;
    bool isNull() const override { return false; }

private:
    struct GpuMesh
    {
        std::weak_ptr<const Mesh> source;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        bool tracked = false;  ///< owned by a shared_ptr: dropped once that expires
    };
    struct GpuTexture
    {
        std::weak_ptr<const Material> source;
        GLuint texture = 0;
        uint32_t version = 0;
        bool tracked = false;
    };

    GLRenderBackend() = default;
    bool Init(std::string& error);
    GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Material& material);
    void ApplyMaterial(const Material& m);
    void DropStale();
    int DrawBatches(const RenderFrame& frame, bool transparent);
    /// Points the instance attributes at batch `b` of the instance list that starts `listBytes` into the buffer.
    void BindInstances(const GpuMesh& g, const DrawBatch& b, size_t listBytes);
    int DrawOutlines(const RenderFrame& frame);
    int DrawParticles(const RenderFrame& frame);
    int DrawTrails(const RenderFrame& frame);

    /// Mesh program variants, indexed by textured (1) + shadowed (2).
    GLProgram meshPrograms[4];
    GLProgram depthProgram;
    GLuint shadowFbo = 0, shadowTexture = 0;
    GLuint stillFbo = 0, stillTexture = 0;  ///< the still casters' depth while others move
    bool stillKept = false;                 ///< stillFbo holds the still casters last checked
    bool movingShown = false;               ///< the map holds moving casters drawn last frame
    glm::ivec4 movingTexels{0};             ///< texels (x0, y0, x1, y1) they covered
    GLuint target = 0;  ///< the framebuffer bound when the frame began
    bool shadowsThisFrame = false;
    // The shadow map is redrawn only when the light's box or the casters change.
    bool shadowValid = false;
    glm::mat4 shadowDrawnWith{1.0f};
    std::vector<glm::mat4> shadowInstances;
    std::vector<DrawBatch> shadowBatches;
    bool ShadowMapIsCurrent(const RenderFrame& frame) const;
    /// Clears `fbo` and draws the (still) casters into it, remembering what it drew.
    int DrawShadowMap(const RenderFrame& frame, GLuint fbo);
    /// Draws the casters of `list` (instances `listBytes` into the buffer) into `fbo`'s depth.
    int DrawCasters(const RenderFrame& frame, const RenderBatches& list, size_t listBytes, GLuint fbo);
    /// Brings the shadow map up to date for this frame: redrawn only as far as what changed.
    int UpdateShadowMap(const RenderFrame& frame);
    /// The shadow-map texels (x0, y0, x1, y1; ends excluded) the casters of `list` can cover.
    glm::ivec4 TexelsCovered(const RenderFrame& frame, const RenderBatches& list) const;
    const GLProgram& MeshProgram(const Material& m) const;
    GLProgram outlineProgram, particleProgram, trailProgram;
    const GLProgram* boundMesh = nullptr;
    void SetFrameUniforms(const GLProgram& p, const RenderFrame& frame);
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;  // bytes
    size_t casterListBytes = 0;   // where the (still) shadow casters' instances start in the buffer
    size_t movingListBytes = 0;   // where the moving shadow casters' instances start
    GLuint particleVao = 0, particleQuadVbo = 0, particleVbo = 0;
    GLuint trailVao = 0, trailVbo = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    glm::mat4 viewProj{1.0f};
    int frameCount = 0;
};
