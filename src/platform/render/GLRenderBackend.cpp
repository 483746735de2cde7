/*
 * Turns a RenderFrame into OpenGL 3.3 calls. Draw packs the instance matrices into one buffer,
 * brings the shadow map up to date, sets the frame's uniforms, then draws opaque batches,
 * outlines, transparent batches, trails and particles. Meshes and textures are uploaded at first
 * use and cached by id until their owner is gone. The helpers read the target framebuffer,
 * view-projection and buffer offsets that Draw stores first, so they depend on its order of calls.
 * The shadow map outlives a frame, together with a copy of the inputs it was drawn from.
 */
#include "platform/render/GLRenderBackend.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GLShaders.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderFrame.h"

namespace
{
// Mesh attributes 0 to 2 are position, normal and texture coordinates, so the matrix starts right
// after them.
constexpr GLuint kInstanceAttrib = 3;  // mat4 → attributes 3..6

// Clears the names through the references, so a repeated call does nothing, and a zero name is
// skipped for geometry that has no index buffer.
void DeleteMesh(GLuint& vao, GLuint& vbo, GLuint& ibo)
{
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    vao = vbo = ibo = 0;
}
}

std::unique_ptr<GLRenderBackend> GLRenderBackend::Create(std::string& error)
{
    std::unique_ptr<GLRenderBackend> b(new GLRenderBackend());
    // When Init fails, b goes out of scope and its destructor deletes whatever had been created so
    // far.
    if (!b->Init(error)) return nullptr;
    return b;
}

bool GLRenderBackend::Init(std::string& error)
{
    // epoxy reports ten times the major version plus the minor, so 33 means 3.3. The context must
    // already be current.
    if (epoxy_gl_version() < 33)
    {
        error = "OpenGL 3.3 is required";
        return false;
    }
    for (int variant = 0; variant < 4; ++variant)
    {
        // The version directive has to come first, so the defines go between it and the shader
        // body. Bit 1 of the variant means textured and bit 2 shadowed; MeshProgram computes its
        // index from the same bits.
        std::string head = "#version 330 core\n";
        if (variant & 1) head += "#define TEXTURED\n";
        if (variant & 2) head += "#define SHADOWED\n";
        if (!meshPrograms[variant].Build((head + GLShaders::kMeshVertex).c_str(),
                                         (head + GLShaders::kMeshFragment).c_str(), error))
            return false;
    }
    if (!depthProgram.Build(GLShaders::kDepthVertex, GLShaders::kDepthFragment, error)) return false;

    // The shadow map: a depth texture compared in the lookup, lit outside its square.
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // A border depth of 1 passes the less-or-equal comparison for every reference depth up to 1,
    // which is what makes lookups outside the map count as lit.
    const float border[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // The caller's framebuffer is remembered because the set-up below binds two others; it is
    // bound again before the completeness result is acted on.
    GLint callerFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &callerFbo);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // There is no colour attachment, and GL 3.3 treats a framebuffer whose draw or read buffer
    // names a missing attachment as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The still casters' depth, kept apart while other casters move (copied into the map each frame).
    glGenTextures(1, &stillTexture);
    glBindTexture(GL_TEXTURE_2D, stillTexture);
    // Size and format must equal the shadow map's: UpdateShadowMap copies depth between the two,
    // and GL refuses a depth blit between different formats.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &stillFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, stillFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, stillTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(callerFbo));
    if (!complete)
    {
        error = "shadow-map framebuffer incomplete";
        return false;
    }
    if (!outlineProgram.Build(GLShaders::kOutlineVertex, GLShaders::kFlatFragment, error)) return false;
    if (!particleProgram.Build(GLShaders::kParticleVertex, GLShaders::kParticleFragment, error)) return false;
    if (!trailProgram.Build(GLShaders::kTrailVertex, GLShaders::kTrailFragment, error)) return false;

    // Created before any mesh is uploaded, since MeshFor binds this buffer while it sets up a
    // vertex array.
    glGenBuffers(1, &instanceVbo);

    // Particles: a unit quad (two triangles) plus a per-instance buffer.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao);
    glBindVertexArray(particleVao);
    glGenBuffers(1, &particleQuadVbo);
    // glVertexAttribPointer records the buffer bound at that moment, so each buffer is bound just
    // before the attributes that read from it.
    glBindBuffer(GL_ARRAY_BUFFER, particleQuadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &particleVbo);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    for (GLuint a = 1; a <= 2; ++a)
    {
        // Attributes 1 and 2 read two consecutive vec4s, at byte offsets 0 and 16, so
        // ParticleInstance must begin with that layout.
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>((a - 1) * sizeof(glm::vec4))));
        // Advances once per particle instead of once per corner, so all six corners see the same
        // particle.
        glVertexAttribDivisor(a, 1);
    }

    glGenVertexArrays(1, &trailVao);
    glBindVertexArray(trailVao);
    glGenBuffers(1, &trailVbo);
    glBindBuffer(GL_ARRAY_BUFFER, trailVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(TrailVertex),
                          reinterpret_cast<const void*>(offsetof(TrailVertex, color)));
    glBindVertexArray(0);
    // The comma expression stores the message and yields false, so the function returns true only
    // when GL has no error pending.
    return glGetError() == GL_NO_ERROR || (error = "GL error during set-up", false);
}

// The context must be current here, both for these deletions and for the GLProgram members, which
// delete their programs in their own destructors.
GLRenderBackend::~GLRenderBackend()
{
    for (auto& [id, m] : meshes) DeleteMesh(m.vao, m.vbo, m.ibo);
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.texture);
    glDeleteBuffers(1, &instanceVbo);
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTexture);
    glDeleteFramebuffers(1, &stillFbo);
    glDeleteTextures(1, &stillTexture);
    // Particles and trails have no index buffer, so this zero stands in for one.
    GLuint unused = 0;
    DeleteMesh(particleVao, particleQuadVbo, unused);
    glDeleteBuffers(1, &particleVbo);
    DeleteMesh(trailVao, trailVbo, unused);
}

// Uploads a mesh the first time its id is seen and returns the cached entry afterwards. Vertices
// or indices changed later under the same id are not uploaded again.
GLRenderBackend::GpuMesh& GLRenderBackend::MeshFor(const Mesh& mesh)
{
    auto it = meshes.find(mesh.id());
    if (it != meshes.end()) return it->second;
    GpuMesh g;
    g.source = mesh.weak_from_this();
    // A mesh that no shared_ptr owns gives a weak pointer that is expired from the start. Marking
    // it untracked keeps DropStale from taking it for a destroyed one.
    g.tracked = !g.source.expired();
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glGenBuffers(1, &g.ibo);
    // The index buffer binding is stored in the vertex array, so it must be made while g.vao is
    // bound; draws then need only bind the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(mesh.indices().size());
    // The instance matrix columns; their buffer offset is set per batch.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint c = 0; c < 4; ++c)
    {
        // Each matrix column takes one attribute slot, and the divisor makes it advance per
        // instance.
        glEnableVertexAttribArray(kInstanceAttrib + c);
        glVertexAttribDivisor(kInstanceAttrib + c, 1);
    }
    glBindVertexArray(0);
    return meshes.emplace(mesh.id(), g).first->second;
}

// Returns the material's texture, regenerating the image when the material's version differs from
// the uploaded one. The texture name stays the same across versions. Uploading binds to the active
// texture unit, so the caller selects unit 0 first to leave the shadow map on unit 1 alone.
GLuint GLRenderBackend::TextureFor(const Material& material)
{
    auto it = textures.find(material.id());
    if (it != textures.end() && it->second.version == material.version()) return it->second.texture;
    if (it == textures.end())
    {
        GpuTexture t;
        t.source = material.weak_from_this();
        t.tracked = !t.source.expired();
        glGenTextures(1, &t.texture);
        it = textures.emplace(material.id(), t).first;
    }
    // A new entry falls through to here too, so first upload and refresh share one path.
    it->second.version = material.version();
    TextureImage img = material.MakeTexture();
    glBindTexture(GL_TEXTURE_2D, it->second.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // Rebuilt after every upload, because the minifying filter below reads the smaller levels and
    // they would otherwise show the old image.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return it->second.texture;
}

// Deletes the GL objects of meshes and materials whose last shared owner has gone. The iterator
// comes from erase when an entry is removed and is stepped by hand otherwise, so no entry is
// skipped.
void GLRenderBackend::DropStale()
{
    for (auto it = meshes.begin(); it != meshes.end();)
    {
        GpuMesh& m = it->second;
        if (m.tracked && m.source.expired())
        {
            DeleteMesh(m.vao, m.vbo, m.ibo);
            it = meshes.erase(it);
        }
        else ++it;
    }
    for (auto it = textures.begin(); it != textures.end();)
    {
        if (it->second.tracked && it->second.source.expired())
        {
            glDeleteTextures(1, &it->second.texture);
            it = textures.erase(it);
        }
        else ++it;
    }
}

// Sets what stays the same for a whole frame on one mesh program. Uniforms belong to a program, so
// Draw calls this for each variant. A name that a variant does not use has location -1, which GL
// ignores.
void GLRenderBackend::SetFrameUniforms(const GLProgram& p, const RenderFrame& frame)
{
    p.Use();
    p.Set("uViewProj", viewProj);
    p.Set("uShadowViewProj", frame.light.shadowViewProj);
    // Texture unit 0 carries the material's image and unit 1 the shadow map; ApplyMaterial and
    // Draw bind them to these units.
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    p.Set("uLightDir", frame.light.direction);
    p.Set("uLightColor", frame.light.color);
    p.Set("uAmbientSky", frame.light.ambientSky);
    p.Set("uAmbientGround", frame.light.ambientGround);
    p.Set("uShadowTexel", 1.0f / static_cast<float>(kShadowMapSize));
    // Rooms after the fourth are dropped, in list order, as are spots after the eighth below.
    int rooms = static_cast<int>(std::min<size_t>(frame.light.rooms.size(), 4));
    p.Set("uRoomCount", rooms);
    for (int i = 0; i < rooms; ++i)
    {
        const FrameRoom& r = frame.light.rooms[static_cast<size_t>(i)];
        // Array elements are set one by one under their full name, such as uRoomMin[2].
        std::string at = "[" + std::to_string(i) + "]";
        p.Set(("uRoomMin" + at).c_str(), r.min);
        p.Set(("uRoomMax" + at).c_str(), r.max);
        p.Set(("uRoomLamp" + at).c_str(), r.lamp);
        p.Set(("uRoomAmbient" + at).c_str(), r.ambient);
    }
    int spots = static_cast<int>(std::min<size_t>(frame.light.spots.size(), 8));
    p.Set("uSpotCount", spots);
    for (int i = 0; i < spots; ++i)
    {
        const FrameSpot& f = frame.light.spots[static_cast<size_t>(i)];
        std::string at = "[" + std::to_string(i) + "]";
        p.Set(("uSpotPosition" + at).c_str(), f.position);
        p.Set(("uSpotDirection" + at).c_str(), f.direction);
        p.Set(("uSpotColor" + at).c_str(), f.color);
        // Three numbers share one vec3: x is the range, y the outer cosine and z the inner one.
        p.Set(("uSpotShape" + at).c_str(), glm::vec3(f.range, f.cosOuter, f.cosInner));
    }
}

const GLProgram& GLRenderBackend::MeshProgram(const Material& m) const
{
    // Unlit materials use the variant without shadows even while shadows are on. A lit, textured
    // material in a shadowed frame gets index 1 + 2 = 3.
    bool shadowed = shadowsThisFrame && !m.unlit;
    return meshPrograms[(m.hasTexture() ? 1 : 0) + (shadowed ? 2 : 0)];
}

void GLRenderBackend::ApplyMaterial(const Material& m)
{
    const GLProgram& p = MeshProgram(m);
    // Skips the program change when consecutive batches use the same variant. This holds only
    // while boundMesh matches GL's state, so Draw resets it after anything else has bound a
    // program.
    if (boundMesh != &p)
    {
        p.Use();
        boundMesh = &p;
    }
    p.Set("uColor", m.color);
    p.Set("uEmission", m.emission);
    p.Set("uUnlit", m.unlit ? 1 : 0);
    if (m.hasTexture())
    {
        p.Set("uTextureScale", m.textureScale);
        // Must come before TextureFor, which may bind and upload on the active unit.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(m));
    }
}

void GLRenderBackend::BindInstances(const GpuMesh& g, const DrawBatch& b, size_t listBytes)
{
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // The matrices are not at a fixed place, so the attribute pointers are moved for each batch.
    // With 64-byte matrices, a batch whose first is 10 starts 640 bytes after the beginning of its
    // list.
    size_t base = listBytes + static_cast<size_t>(b.first) * sizeof(glm::mat4);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(base + c * sizeof(glm::vec4)));
}

// Compares the light's matrix, the caster matrices and the batches with the copies taken at the
// last full draw. The comparison is exact, so the slightest change to any of them causes a redraw.
bool GLRenderBackend::ShadowMapIsCurrent(const RenderFrame& frame) const
{
    if (!shadowValid || frame.light.shadowViewProj != shadowDrawnWith) return false;
    // Batches may come in another order as the view moves; their instance ranges identify them.
    const RenderBatches& casters = *frame.Casters();
    // Sorted as a copy, because the frame's own order is still needed for drawing.
    std::vector<DrawBatch> batches = casters.batches();
    // The sizes are compared first, which also keeps the loop below within both lists.
    if (batches.size() != shadowBatches.size() || casters.instances() != shadowInstances) return false;
    std::sort(batches.begin(), batches.end(), [](const DrawBatch& a, const DrawBatch& b) { return a.first < b.first; });
    for (size_t i = 0; i < batches.size(); ++i)
    {
        const DrawBatch &a = batches[i], &b = shadowBatches[i];
        if (a.mesh != b.mesh || a.first != b.first || a.count != b.count || a.transparent != b.transparent ||
            a.castShadows != b.castShadows)
            return false;
    }
    return true;
}

// Records what is being drawn, then clears the given framebuffer and draws the casters into it.
// The record serves ShadowMapIsCurrent whether the target is the shadow map itself or the separate
// still depth.
int GLRenderBackend::DrawShadowMap(const RenderFrame& frame, GLuint fbo)
{
    shadowValid = true;
    shadowDrawnWith = frame.light.shadowViewProj;
    shadowInstances = frame.Casters()->instances();
    shadowBatches = frame.Casters()->batches();
    // Same order as in ShadowMapIsCurrent, so that entries can be compared by index.
    std::sort(shadowBatches.begin(), shadowBatches.end(),
              [](const DrawBatch& a, const DrawBatch& b) { return a.first < b.first; });
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // glClear respects the depth mask; with writes off, the old depth would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    return DrawCasters(frame, *frame.Casters(), casterListBytes, fbo);
}

// Draws one list's casters as depth only, without clearing, so moving casters can be added over
// the still depth. listBytes is where the list's matrices start in the instance buffer. Leaves
// Draw's target and the frame's viewport bound.
int GLRenderBackend::DrawCasters(const RenderFrame& frame, const RenderBatches& list, size_t listBytes, GLuint fbo)
{
    int calls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depthProgram.Use();
    depthProgram.Set("uShadowViewProj", frame.light.shadowViewProj);
    for (const DrawBatch& b : list.batches())
    {
        if (b.transparent || !b.castShadows || b.count == 0) continue;
        GpuMesh& g = MeshFor(*b.mesh);
        if (g.indexCount == 0) continue;
        BindInstances(g, b, listBytes);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++calls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, frame.width, frame.height);
    return calls;
}

int GLRenderBackend::UpdateShadowMap(const RenderFrame& frame)
{
    bool moving = frame.movingCasters && !frame.movingCasters->batches().empty();
    // movingShown keeps the longer path for one more frame after motion ends, so that the last
    // moving shadows are wiped from the map.
    if (!moving && !movingShown)
    {
        // Nothing moves: the map is redrawn only when the still casters or the light's box change.
        stillKept = false;
        // This path draws straight into the shadow map, so the separate still depth is no longer
        // kept up to date and must be redrawn when motion next begins.
        return ShadowMapIsCurrent(frame) ? 0 : DrawShadowMap(frame, shadowFbo);
    }
    // While some casters move, the still ones' depth is kept apart, copied into
    // the map each frame, and only the moving ones are drawn over it.
    int calls = 0;
    // The still depth is redrawn in full when it was not kept, or when the light or the still
    // casters changed.
    bool whole = !stillKept || !ShadowMapIsCurrent(frame);
    if (whole) calls += DrawShadowMap(frame, stillFbo);
    stillKept = true;
    // Only the texels the moving casters cover now, or covered last frame, need the still depth back.
    glm::ivec4 now = moving ? TexelsCovered(frame, *frame.movingCasters) : glm::ivec4(0);
    // Rectangles hold the low corner in x, y and the high corner in z, w. After a full redraw the
    // whole map is copied, otherwise what the moving casters covered last frame.
    glm::ivec4 copy = whole ? glm::ivec4(0, 0, kShadowMapSize, kShadowMapSize) : movingTexels;
    // Last frame (100, 100, 140, 140) and now (120, 90, 160, 130) join to (100, 90, 160, 140). An
    // empty rectangle is replaced instead of joined, since its zeros would stretch the result to
    // the map's corner.
    if (moving) copy = copy.z > copy.x ? glm::ivec4(glm::min(glm::ivec2(copy), glm::ivec2(now)),
                                                    glm::max(glm::ivec2(copy.z, copy.w), glm::ivec2(now.z, now.w)))
                                       : now;
    if (copy.z > copy.x && copy.w > copy.y)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo);
        glBlitFramebuffer(copy.x, copy.y, copy.z, copy.w, copy.x, copy.y, copy.z, copy.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    // Has to follow the copy, which would otherwise erase these shadows.
    if (moving) calls += DrawCasters(frame, *frame.movingCasters, movingListBytes, shadowFbo);
    // The blit changed both framebuffer bindings, and DrawCasters restores them only when
    // something moves.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    movingShown = moving;
    // Next frame needs this rectangle to clear the shadows drawn now.
    movingTexels = now;
    return calls;
}

// Returns the rectangle of shadow-map texels that the list's instances can touch, low corner in x,
// y and high corner in z, w. An empty list gives all zeros.
glm::ivec4 GLRenderBackend::TexelsCovered(const RenderFrame& frame, const RenderBatches& list) const
{
    // The light's box is orthographic: a caster's box corners bound its texels.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const DrawBatch& b : list.batches())
        for (uint32_t i = b.first; i < b.first + b.count; ++i)
        {
            MeshBounds w = b.mesh->bounds().Transformed(list.instances()[i]);
            for (int c = 0; c < 8; ++c)
            {
                // The three bits of c choose low or high on each axis: c = 5 takes max x, min y
                // and max z.
                glm::vec3 p(c & 1 ? w.max.x : w.min.x, c & 2 ? w.max.y : w.min.y, c & 4 ? w.max.z : w.min.z);
                // An orthographic projection leaves w at 1, so no division is needed.
                glm::vec2 ndc(frame.light.shadowViewProj * glm::vec4(p, 1.0f));
                lo = glm::min(lo, ndc);
                hi = glm::max(hi, ndc);
            }
        }
    // No corner was seen, so the bounds still have their inverted starting values.
    if (hi.x < lo.x) return glm::ivec4(0);
    const float half = static_cast<float>(kShadowMapSize) * 0.5f;
    // Two texels more each way for the filtered lookup and the slope offset.
    glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor((lo + 1.0f) * half)) - 2, 0, kShadowMapSize);
    // Rounded outward like the low corner, then limited to the map, so a caster partly outside
    // still gives a valid rectangle.
    glm::ivec2 z = glm::clamp(glm::ivec2(glm::ceil((hi + 1.0f) * half)) + 2, 0, kShadowMapSize);
    return glm::ivec4(a, z);
}

// Draws either the opaque or the transparent batches of the camera's list, one instanced call per
// batch. Blending and depth writes are left as Draw has set them.
int GLRenderBackend::DrawBatches(const RenderFrame& frame, bool transparent)
{
    int calls = 0;
    for (const DrawBatch& b : frame.batches->batches())
    {
        if (b.transparent != transparent || b.count == 0) continue;
        GpuMesh& g = MeshFor(*b.mesh);
        if (g.indexCount == 0) continue;
        ApplyMaterial(*b.material);
        // Set for every batch, as the previous one may have left culling the other way.
        if (b.material->doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        // The camera's matrices lie at the start of the instance buffer, hence offset 0.
        BindInstances(g, b, 0);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        ++calls;
    }
    return calls;
}

// Draws outlines in two stencil passes. All objects are marked before any outline is drawn, so one
// object's outline does not run across another outlined object.
int GLRenderBackend::DrawOutlines(const RenderFrame& frame)
{
    if (frame.outlines.empty()) return 0;
    int calls = 0;
    outlineProgram.Use();
    outlineProgram.Set("uViewProj", viewProj);
    // Clip space is 2 units wide, so at 1280 pixels one pixel is 2 / 1280 = 0.0015625.
    outlineProgram.Set("uPixelToNdc", glm::vec2(2.0f / static_cast<float>(frame.width), 2.0f / static_cast<float>(frame.height)));
    glEnable(GL_STENCIL_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
    // 1: mark the outlined objects' own pixels.
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    // Writes the 1 where a fragment passes; colour and depth writes are off, so the pass leaves
    // only the mark.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    // Without the depth test, parts hidden behind other objects are marked as well, so no outline
    // colour fills them later.
    glDisable(GL_DEPTH_TEST);
    outlineProgram.Set("uWidth", 0.0f);
    for (const OutlineDraw& o : frame.outlines)
    {
        GpuMesh& g = MeshFor(*o.mesh);
        outlineProgram.Set("uModel", o.model);
        outlineProgram.Set("uCenter", o.center);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++calls;
    }
    // 2: the inflated shapes, only outside the marked pixels.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The outline itself is depth-tested and disappears behind nearer geometry.
    glEnable(GL_DEPTH_TEST);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    // The stencil stays unchanged, so overlapping outlines do not cut into each other.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_CULL_FACE);
    for (const OutlineDraw& o : frame.outlines)
    {
        GpuMesh& g = MeshFor(*o.mesh);
        outlineProgram.Set("uModel", o.model);
        outlineProgram.Set("uCenter", o.center);
        outlineProgram.Set("uWidth", o.widthPixels);
        outlineProgram.Set("uColor", o.color);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        ++calls;
    }
    // Culling, depth writes and the stencil test go back to what the following passes expect.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    return calls;
}

int GLRenderBackend::DrawParticles(const RenderFrame& frame)
{
    int calls = 0;
    if (frame.particles.empty()) return 0;
    particleProgram.Use();
    particleProgram.Set("uViewProj", viewProj);
    particleProgram.Set("uRight", frame.cameraRight);
    particleProgram.Set("uUp", frame.cameraUp);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    for (const ParticleDraw& p : frame.particles)
    {
        if (p.particles.empty()) continue;
        // Allocating anew for each system lets the driver keep the previous data for draws still
        // in progress instead of waiting for them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.particles.size() * sizeof(ParticleInstance)),
                     p.particles.data(), GL_STREAM_DRAW);
        // Six corners make the quad's two triangles, repeated once per particle.
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(p.particles.size()));
        ++calls;
    }
    return calls;
}

int GLRenderBackend::DrawTrails(const RenderFrame& frame)
{
    int calls = 0;
    if (frame.trails.empty()) return 0;
    trailProgram.Use();
    trailProgram.Set("uViewProj", viewProj);
    glBindVertexArray(trailVao);
    glBindBuffer(GL_ARRAY_BUFFER, trailVbo);
    for (const TrailDraw& t : frame.trails)
    {
        // Fewer than four vertices give at most one triangle, so such a strip is skipped.
        if (t.strip.size() < 4) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(t.strip.size() * sizeof(TrailVertex)), t.strip.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(t.strip.size()));
        ++calls;
    }
    return calls;
}

// Renders one frame and returns the number of draw calls, shadow map included. The instance upload
// must come before any drawing, because shadow and camera passes both read that buffer.
int GLRenderBackend::Draw(const RenderFrame& frame)
{
    // Draw into whatever framebuffer is bound: the window's, or a caller's own.
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    target = static_cast<GLuint>(bound);
    // Looks for expired meshes and textures every 120 frames, which spares the other frames the
    // walk through both caches.
    if (++frameCount % 120 == 0) DropStale();
    glViewport(0, 0, frame.width, frame.height);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Without a camera or batches the target is still cleared, so it shows the background colour.
    if (!frame.hasCamera || !frame.batches) return 0;

    viewProj = frame.projection * frame.view;
    // One buffer holds the camera's instances, then the still and the moving
    // shadow casters' (when apart).
    const std::vector<glm::mat4>& inst = frame.batches->instances();
    // When the casters are the camera's own list, they are not uploaded twice: the pointer stays
    // null and their offset is 0.
    const std::vector<glm::mat4>* casters = frame.casters && frame.casters != frame.batches ? &frame.casters->instances() : nullptr;
    const std::vector<glm::mat4>* moving = frame.movingCasters ? &frame.movingCasters->instances() : nullptr;
    size_t bytes = inst.size() * sizeof(glm::mat4);
    // With 10 camera, 4 still and 2 moving matrices of 64 bytes, the still list starts at 640, the
    // moving list at 896, and the total is 1024.
    casterListBytes = casters ? bytes : 0;
    movingListBytes = bytes + (casters ? casters->size() * sizeof(glm::mat4) : 0);
    size_t total = movingListBytes + (moving ? moving->size() * sizeof(glm::mat4) : 0);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (total > instanceCapacity)
    {
        // At least doubling keeps reallocations rare as a scene grows. The new storage is empty,
        // so all lists are written after this.
        instanceCapacity = std::max(total, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), inst.data());
    if (casters && !casters->empty())
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(casterListBytes),
                        static_cast<GLsizeiptr>(casters->size() * sizeof(glm::mat4)), casters->data());
    if (moving && !moving->empty())
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(movingListBytes),
                        static_cast<GLsizeiptr>(moving->size() * sizeof(glm::mat4)), moving->data());

    // Meshes wind so that cross(b − a, c − a) points out; seen through the
    // left-handed camera that is clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    int calls = 0;
    // MeshProgram reads this flag to choose between shadowed and plain variants.
    shadowsThisFrame = frame.light.shadows;
    if (shadowsThisFrame)
    {
        calls += UpdateShadowMap(frame);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        // Unit 0 is made active again so that later texture binds do not replace the shadow map.
        glActiveTexture(GL_TEXTURE0);
    }
    else shadowValid = stillKept = movingShown = false;
    // This loop leaves the last variant in use, so boundMesh is reset before the first batch.
    for (const GLProgram& p : meshPrograms) SetFrameUniforms(p, frame);
    boundMesh = nullptr;
    calls += DrawBatches(frame, false);
    calls += DrawOutlines(frame);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones, but write no depth and so cannot hide what
    // is drawn after them.
    glDepthMask(GL_FALSE);
    // DrawOutlines may have bound its own program since the opaque batches.
    boundMesh = nullptr;
    calls += DrawBatches(frame, true);
    // Trails and particles are flat and may face either way, so both sides are drawn.
    glDisable(GL_CULL_FACE);
    calls += DrawTrails(frame);
    calls += DrawParticles(frame);
    glDepthMask(GL_TRUE);

    // The state the overlay is promised.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glFrontFace(GL_CCW);
    return calls;
}

// Reads the bound read framebuffer into RGBA bytes with the top row first. On failure it returns
// false and leaves the caller's vector untouched.
bool GLRenderBackend::ReadPixels(int width, int height, std::vector<uint8_t>& rgba)
{
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    while (glGetError() != GL_NO_ERROR) {}  // only this read's errors count
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
    // The window's framebuffer has a back buffer, while a caller's own framebuffer is read from
    // its first colour attachment.
    glReadBuffer(bound == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL rows run bottom-up; images run top-down. The back buffer's alpha is not the picture's.
    rgba.resize(raw.size());
    size_t row = static_cast<size_t>(width) * 4;
    // With height 3, output row 0 comes from raw row 2 and output row 2 from raw row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
    // Alpha is every fourth byte, starting at index 3, and is made fully opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}
