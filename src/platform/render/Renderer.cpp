/*
 * Gathers the registered components into one RenderFrame on each Render call and hands it to the
 * back end. BuildFrame sets the camera and light first, because culling, spot selection and trail
 * ribbons read them from the shared `frame`; the visible meshes and shadow casters are then
 * grouped into batches. The frame points at batch objects owned by the renderer, so these must
 * stay unchanged until Draw returns. Shadow casters also carry state from frame to frame, so that
 * the still ones can keep their part of the shadow map.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/IndoorLight.h"
#include "platform/render/Light.h"
#include "platform/render/SpotLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/OutlineHighlight.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/TrailRenderer.h"

Renderer::Renderer(Scene& s) : scene(s), backend(std::make_unique<NullRenderBackend>())
{
    // The hook captures `this`, so the renderer must be alive whenever the scene runs its Render
    // phase.
    s.AddFrameHook(FramePhase::Render, [this] { Render(); });
}

Renderer::~Renderer() = default;

void Renderer::SetBackend(std::unique_ptr<RenderBackend> b)
{
    // A null argument selects the null back end, so `backend` always points at something and
    // callers need no check.
    backend = b ? std::move(b) : std::make_unique<NullRenderBackend>();
}

bool Renderer::UseOpenGL()
{
    // The new back end is created before the old one is replaced, so a failure leaves the current
    // one in use.
    std::string error;
    auto gl = GLRenderBackend::Create(error);
    if (!gl)
    {
        Log::Error("Renderer: OpenGL back end failed: " + error);
        return false;
    }
    backend = std::move(gl);
    return true;
}

void Renderer::SetViewSize(int w, int h)
{
    // Sizes below 1 become 1, so the frame and the camera are never given a zero or negative size.
    width = std::max(w, 1);
    height = std::max(h, 1);
    // Projections made before this frame's render already use the new size.
    if (Camera* cam = camera ? camera.Get() : Camera::Main())
    {
        cam->pixelWidth = width;
        cam->pixelHeight = height;
    }
}

void Renderer::SetCamera(Camera* c) { camera = c; }

void Renderer::SetOverlay(std::function<void(int, int)> o) { overlay = std::move(o); }

// Reads the back buffer as it stands at the moment of the call. RequestScreenshot instead waits
// until Render has drawn the frame and its overlay.
bool Renderer::Screenshot(const std::string& path)
{
    std::vector<uint8_t> rgba;
    if (!backend->ReadPixels(width, height, rgba))
    {
        Log::Error("Renderer: no image to save for " + path + " (no window)");
        return false;
    }
    std::string error;
    if (!PngFile::Write(path, width, height, rgba, error))
    {
        Log::Error("Renderer: screenshot " + path + " failed: " + error);
        return false;
    }
    Log::Info("Renderer: screenshot saved to " + path);
    return true;
}

void Renderer::RequestScreenshot(const std::string& path) { pendingShots.push_back(path); }

namespace
{
template <class T>
void AddOnce(std::vector<T*>& list, T& x)
{
    // The linear search ignores a second registration, and std::erase on removal keeps the order
    // of the rest. The order counts for lights, where the first active one is used.
    if (std::find(list.begin(), list.end(), &x) == list.end()) list.push_back(&x);
}

// Lists that thousands of components join and leave (products, their
// outlines): each member keeps its index, and leaving swaps the last one in.
template <class T>
void AddIndexed(std::vector<T*>& list, T& x)
{
    // A negative index means the component is in no list, so adding it twice does nothing.
    if (x.registryIndex >= 0) return;
    x.registryIndex = static_cast<int>(list.size());
    list.push_back(&x);
}

template <class T>
void RemoveIndexed(std::vector<T*>& list, T& x)
{
    int i = x.registryIndex;
    // Checking that the slot really holds x makes removing an unregistered component a no-op.
    if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != &x) return;
    // The order of these steps also handles x being the last element: its index is rewritten first
    // and set to -1 at the end. Removing A from [A, B, C] leaves [C, B] with C at index 0, so
    // members do not keep their registration order.
    T* last = list.back();
    list[static_cast<size_t>(i)] = last;
    last->registryIndex = i;
    list.pop_back();
    x.registryIndex = -1;
}
}

void Renderer::Add(MeshRenderer& r) { AddIndexed(meshRenderers, r); }
void Renderer::Remove(MeshRenderer& r) { RemoveIndexed(meshRenderers, r); }
void Renderer::Add(OutlineHighlight& o) { AddIndexed(outlines, o); }
void Renderer::Remove(OutlineHighlight& o) { RemoveIndexed(outlines, o); }
void Renderer::Add(ParticleSystem& p) { AddOnce(particleSystems, p); }
void Renderer::Remove(ParticleSystem& p) { std::erase(particleSystems, &p); }
void Renderer::Add(TrailRenderer& t) { AddOnce(trails, t); }
void Renderer::Remove(TrailRenderer& t) { std::erase(trails, &t); }
void Renderer::Add(Light& l) { AddOnce(lights, l); }
void Renderer::Remove(Light& l) { std::erase(lights, &l); }
void Renderer::Add(IndoorLight& l) { AddOnce(rooms, l); }
void Renderer::Remove(IndoorLight& l) { std::erase(rooms, &l); }
void Renderer::Add(SpotLight& l) { AddOnce(spots, l); }
void Renderer::Remove(SpotLight& l) { std::erase(spots, &l); }
void Renderer::Add(Camera& c) { AddOnce(cameras, c); }
void Renderer::Remove(Camera& c) { std::erase(cameras, &c); }

// Expands the trail's centre line into a ribbon turned towards the camera. It reads the camera
// position and right axis from `frame`, so BuildFrame must have set them.
void Renderer::BuildTrail(const TrailRenderer& t, TrailDraw& out) const
{
    std::vector<glm::vec3> pts;
    std::vector<float> ages;
    double now = scene.clock.time;
    for (const TrailRenderer::Point& p : t.Points())
    {
        pts.push_back(p.position);
        ages.push_back(static_cast<float>(now - p.born));
    }
    // While the trail is emitting, the object's current position is added as a point of age zero,
    // which joins the ribbon to the object between recorded points. It is left out when it
    // coincides with the last point, as the segment would have no direction.
    if (t.emitting && t.isActiveAndEnabled())
    {
        glm::vec3 here = t.transform().position();
        if (pts.empty() || glm::distance(pts.back(), here) > 1e-4f)
        {
            pts.push_back(here);
            ages.push_back(0.0f);
        }
    }
    out.strip.clear();
    // One point gives no direction. The strip stays empty and BuildFrame drops it.
    if (pts.size() < 2) return;
    for (size_t i = 0; i < pts.size(); ++i)
    {
        // The last point has no successor, so it takes the direction of the segment before it.
        glm::vec3 along = (i + 1 < pts.size()) ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
        glm::vec3 toEye = frame.cameraPosition - pts[i];
        // The cross product is perpendicular to both the trail and the line of sight, so the
        // ribbon shows its full width. It vanishes where the trail runs straight at the eye, and
        // the camera's right axis stands in.
        glm::vec3 side = glm::cross(along, toEye);
        float len = glm::length(side);
        side = len > 1e-6f ? side / len : frame.cameraRight;
        // A lifetime of zero or less counts every point as fully aged, hence fully transparent.
        float life = t.time > 0.0f ? std::clamp(ages[i] / t.time, 0.0f, 1.0f) : 1.0f;
        // Half the width goes to each side. With widths 0.2 to 0, a lifetime of 2 s and an age of
        // 0.5 s, life is 0.25, the width 0.15 and w 0.075, while alpha falls to three quarters.
        float w = (t.startWidth + (t.endWidth - t.startWidth) * life) * 0.5f;
        glm::vec4 c = t.color;
        c.a *= 1.0f - life;
        out.strip.push_back({pts[i] - side * w, c});
        out.strip.push_back({pts[i] + side * w, c});
    }
}

// Fills the item lists in three steps: bounds and occluders of all meshes, then visibility and
// movement, then the split of casters into still and moving. The frame's matrices, eye and light
// must already be set.
void Renderer::CollectItems(Camera* cam)
{
    items.clear();
    casterItems.clear();
    movingCasterItems.clear();
    items.reserve(meshRenderers.size());
    if (!cam)
    {
        for (MeshRenderer* r : meshRenderers)
            if (r->mesh && r->material && !r->outlineOnly)
                items.push_back({r->mesh.get(), r->material.get(), r->transform().localToWorld(), r->castShadows});
        return;
    }
    // What lies outside the view, or wholly behind a wall from the eye, is not
    // drawn; what lies outside the light's box casts no shadow into it. Far
    // meshes are drawn with their stand-ins.
    const Frustum view(frame.projection * frame.view);
    const Frustum light(frame.light.shadowViewProj);
    const bool shadows = frame.light.shadows;
    const glm::vec3 eye = frame.cameraPosition;
    const int64_t frameNumber = scene.clock.frameCount;
    culled.clear();
    occluders.clear();
    for (MeshRenderer* r : meshRenderers)
    {
        if (!r->mesh || !r->material || r->outlineOnly) continue;
        const glm::mat4 m = r->transform().localToWorld();
        const MeshBounds& b = r->mesh->bounds();
        glm::vec3 center(m * glm::vec4(b.Center(), 1.0f));
        // The largest axis scale keeps the sphere around an unevenly stretched mesh: a unit cube
        // scaled by (1, 2, 1) gets 0.866 × 2 = 1.73.
        float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
        float radius = glm::length(b.Size()) * 0.5f * scale;
        // Visibility is not decided in this loop, because a mesh may be hidden by an occluder that
        // comes later in the list.
        culled.push_back({r, m, center, radius});
        if (radius > kOccluderMinSize && IsOccluder(*r, m)) occluders.push_back(b.Transformed(m));
    }
    casterIndex.clear();
    bool anyLeft = false;  // a caster of the still part moved: that part is redrawn anyway
    for (size_t i = 0; i < culled.size(); ++i)
    {
        const Culled& c = culled[i];
        MeshRenderer* r = c.renderer;
        // Seen and casting are decided separately: a mesh behind the camera or a wall can still
        // throw its shadow into the view.
        bool seen = view.IntersectsSphere(c.center, c.radius) && !Occluded(c.center, c.radius, eye);
        bool casts = shadows && r->castShadows && light.IntersectsSphere(c.center, c.radius);
        // The shadow map's texels are wider than the stand-ins' flats: casters take the coarsest.
        if (seen) items.push_back({&r->mesh->LodAt(glm::distance(eye, c.center)), r->material.get(), c.model, r->castShadows});
        if (!casts) continue;
        // A changed pose stamp restarts the mesh's rest period. Stamps are compared only for
        // casters inside the light's box, so movement outside it is noticed on the first frame the
        // mesh casts again.
        if (uint64_t stamp = r->transform().poseStamp(); stamp != r->seenStamp)
        {
            r->seenStamp = stamp;
            r->movedFrame = frameNumber;
        }
        // A caster that moved leaves the still part at once, otherwise its old shadow would stay
        // in the part that is kept.
        if (r->inStillPart && frameNumber - r->movedFrame < kStillFrames)
        {
            r->inStillPart = false;
            anyLeft = true;
        }
        // Sorting into lists waits until all casters have been checked, since one that leaves the
        // still part also opens it to the others.
        casterIndex.push_back(i);
    }
    // Casters that came to rest join the still part only when it is redrawn
    // anyway, or at most every kAdmitFrames frames: a carton that keeps
    // stopping and starting does not redraw every shelf's shadow each time.
    bool admit = anyLeft || frame.light.shadowViewProj != admittedWith || frameNumber - admittedFrame >= kAdmitFrames;
    for (size_t i : casterIndex)
    {
        const Culled& c = culled[i];
        MeshRenderer* r = c.renderer;
        // Only joining depends on `admit`; casters already in the still part stay there. One that
        // has rested long enough but is not yet admitted is still drawn with the moving casters,
        // so its shadow is not lost.
        if (admit && frameNumber - r->movedFrame >= kStillFrames) r->inStillPart = true;
        (r->inStillPart ? casterItems : movingCasterItems).push_back({&r->mesh->LodAt(INFINITY), r->material.get(), c.model, true});
    }
    if (admit)
    {
        // Whatever caused the admission, the waiting interval starts again here and the light's
        // box is remembered for the next comparison.
        admittedFrame = frameNumber;
        admittedWith = frame.light.shadowViewProj;
    }
}

bool Renderer::IsOccluder(const MeshRenderer& r, const glm::mat4& m)
{
    // An opaque box square with the world axes, with a face at least
    // kOccluderMinSize metres across both ways: walls, floors, ceilings.
    if (r.material->isTransparent() || r.mesh->name() != "Box") return false;
    // Each matrix column is where one mesh axis ends up in the world. Quarter turns keep a single
    // non-zero entry per column and pass; a 45° turn gives (0.71, 0, 0.71) and fails, as does an
    // axis scaled to zero.
    for (int c = 0; c < 3; ++c)
    {
        int nonZero = 0;
        for (int k = 0; k < 3; ++k) nonZero += std::abs(m[c][k]) > 1e-4f ? 1 : 0;
        if (nonZero != 1) return false;
    }
    glm::vec3 size = r.mesh->bounds().Transformed(m).Size();
    float sorted[3] = {size.x, size.y, size.z};
    std::sort(sorted, sorted + 3);
    // The middle extent decides, so one thin side is allowed: a wall of 4 × 3 × 0.1 sorts to 0.1,
    // 3, 4 and is judged by its 3.
    return sorted[1] >= kOccluderMinSize;
}

// Tests the sphere against one box at a time, so a mesh hidden only by two walls together still
// counts as visible. The answer leans that way because the tested cube is larger than the sphere.
bool Renderer::Occluded(const glm::vec3& center, float radius, const glm::vec3& eye) const
{
    for (const MeshBounds& o : occluders)
        for (int k = 0; k < 3; ++k)
        {
            // The sphere wholly beyond the box along axis k, the eye before it.
            float face;
            // The eye is strictly on one side and the whole sphere beyond the other, so p[k] -
            // eye[k] below cannot be zero and every ray meets the face between eye and corner.
            if (eye[k] < o.min[k] && center[k] - radius > o.max[k]) face = o.min[k];
            else if (eye[k] > o.max[k] && center[k] + radius < o.min[k]) face = o.max[k];
            else continue;
            // Hidden when the rays to the corners of the sphere's cube all cross the
            // near face: every ray to a point of the sphere then does (the face is convex).
            bool hidden = true;
            for (int corner = 0; corner < 8 && hidden; ++corner)
            {
                glm::vec3 p = center + radius * glm::vec3(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                                          corner & 4 ? 1.0f : -1.0f);
                // Scales the ray to the plane of the face: with the eye at 0, the face at 2 and
                // the corner at 8 along k, the factor is 0.25, so a corner 4 to the side crosses
                // at 1.
                glm::vec3 q = eye + (p - eye) * ((face - eye[k]) / (p[k] - eye[k]));
                // Axis k is skipped because q lies on the face there, and rounding could put it
                // just outside.
                for (int a = 0; a < 3 && hidden; ++a)
                    if (a != k && (q[a] < o.min[a] || q[a] > o.max[a])) hidden = false;
            }
            if (hidden) return true;
        }
    return false;
}

void Renderer::BuildFrame(Camera* cam)
{
    frame.width = width;
    frame.height = height;
    frame.hasCamera = cam != nullptr;
    // The frame object is reused, so last frame's outlines, particles and trails must go before
    // new ones are added.
    frame.outlines.clear();
    frame.particles.clear();
    frame.trails.clear();
    frame.batches = &batches;
    // Null casters make RenderFrame::Casters fall back to the camera's batches; they are set
    // further down only when shadows are on.
    frame.casters = nullptr;
    frame.movingCasters = nullptr;
    if (!cam)
    {
        CollectItems(nullptr);
        batches.Build(items);
        return;
    }

    // The size is set before the matrices are requested, so that the projection fits the current
    // view.
    cam->pixelWidth = width;
    cam->pixelHeight = height;
    frame.view = cam->ViewMatrix();
    frame.projection = cam->ProjectionMatrix();
    frame.cameraPosition = cam->transform().position();
    frame.cameraRight = cam->transform().right();
    frame.cameraUp = cam->transform().up();
    frame.clearColor = cam->backgroundColor;

    // A fresh value also empties the room and spot lists, which are only appended to below. Its
    // defaults light the scene when no light is active.
    frame.light = FrameLight{};
    // The first active light in registration order supplies the sun; the loop ends after it.
    for (Light* l : lights)
    {
        if (!l->isActiveAndEnabled()) continue;
        frame.light.direction = l->Direction();
        frame.light.color = l->color * l->intensity;
        frame.light.ambientSky = l->ambientSky;
        frame.light.ambientGround = l->ambientGround;
        frame.light.shadows = l->shadows && l->shadowDistance > 0.0f;
        if (frame.light.shadows)
        {
            // The map covers the part of the view nearer than the shadow
            // distance. Its centre moves in steps of an eighth of its radius,
            // so the map (redrawn only when its box or the casters change)
            // stays valid while the player walks a little; the box is widened
            // to cover the step.
            float radius = 0.0f;
            glm::vec3 focus = FrameLight::FrustumSliceSphere(frame.cameraPosition, cam->transform().forward(),
                                                             cam->fieldOfView, cam->aspect(), cam->nearClipPlane,
                                                             l->shadowDistance, radius);
            // With radius 16 the step is 2, and a focus at 5.3 snaps to 6. Rounding moves each
            // axis by at most half a step, at most 0.87 steps in all, so widening the box by one
            // full step covers it.
            float step = radius * 0.125f;
            focus = glm::round(focus / step) * step;
            frame.light.shadowViewProj = FrameLight::ShadowViewProj(l->Direction(), focus, radius + step,
                                                                    GLRenderBackend::kShadowMapSize);
        }
        break;
    }
    // The default direction is not of unit length, so this is needed even when no light was found.
    frame.light.direction = glm::normalize(frame.light.direction);
    for (IndoorLight* room : rooms)
    {
        // Rooms past the limit are dropped in registration order; inactive ones do not use up a
        // place.
        if (static_cast<int>(frame.light.rooms.size()) >= IndoorLight::kMaxRooms) break;
        if (!room->isActiveAndEnabled()) continue;
        frame.light.rooms.push_back({room->Min(), room->Max(), room->lampColor, room->ambient});
    }
    CollectSpots(frame.cameraPosition);

    // Culling reads the view and the shadow box, so it comes after both are final and before the
    // batches are built from its lists.
    CollectItems(cam);
    batches.Build(items);
    batches.SortForView(frame.cameraPosition);
    if (frame.light.shadows)
    {
        casterBatches.Build(casterItems);
        frame.casters = &casterBatches;
        movingCasterBatches.Build(movingCasterItems);
        frame.movingCasters = &movingCasterBatches;
    }

    // Outline widths are given for a view 720 pixels high, so at 1440 they double and keep their
    // share of the picture.
    float pixelScale = static_cast<float>(height) / 720.0f;
    for (OutlineHighlight* o : outlines)
    {
        // A pending refresh runs before the outline's state and targets are read.
        if (o->needsRefresh) o->Refresh();
        if (!o->isShown()) continue;
        std::vector<MeshRenderer*> targets = o->Targets();
        MeshBounds all;
        // Remembers where this object's parts begin, so the shared centre is written to them
        // alone. Their centre stays zero until the bounds of all parts are known.
        size_t first = frame.outlines.size();
        for (MeshRenderer* r : targets)
        {
            if (!r->isActiveAndEnabled() || !r->mesh) continue;
            glm::mat4 m = r->transform().localToWorld();
            MeshBounds b = r->mesh->bounds().Transformed(m);
            // The first part drawn replaces the initial bounds instead of being merged with them,
            // so only real parts shape the box.
            if (frame.outlines.size() == first) all = b;
            else all.Encapsulate(b);
            frame.outlines.push_back({r->mesh.get(), m, glm::vec3(0.0f), o->color, o->appliedWidth() * pixelScale});
        }
        // Every part grows away from the centre of the whole object.
        for (size_t i = first; i < frame.outlines.size(); ++i) frame.outlines[i].center = all.Center();
    }

    for (ParticleSystem* p : particleSystems)
    {
        if (p->particles().empty()) continue;
        ParticleDraw d;
        d.particles.reserve(p->particles().size());
        for (const ParticleSystem::Particle& q : p->particles())
            d.particles.push_back({glm::vec4(q.position, p->SizeAt(q)), p->ColorAt(q)});
        frame.particles.push_back(std::move(d));
    }

    for (TrailRenderer* t : trails)
    {
        TrailDraw d;
        BuildTrail(*t, d);
        // Two points give four vertices, the smallest ribbon; PlannedDrawCalls counts trails by
        // the same limit.
        if (d.strip.size() >= 4) frame.trails.push_back(std::move(d));
    }
}

void Renderer::Render()
{
    // With nothing to draw on, the work is skipped unless building was asked for. Waiting
    // screenshots are dropped, or they would pile up in headless runs.
    if (backend->isNull() && !buildWithoutDevice)
    {
        lastDrawCalls = 0;
        pendingShots.clear();
        return;
    }
    Camera* cam = camera ? camera.Get() : Camera::Main();
    BuildFrame(cam);
    lastDrawCalls = backend->Draw(frame);
    // The overlay runs after the scene so that it lies on top, and before the screenshots so that
    // they include it.
    if (overlay && !backend->isNull()) overlay(width, height);
    if (!pendingShots.empty())
    {
        // The queue is emptied before any file is written, so each request is tried once even if
        // saving fails.
        std::vector<std::string> shots;
        shots.swap(pendingShots);
        for (const std::string& p : shots) Screenshot(p);
    }
}

void Renderer::CollectSpots(const glm::vec3& eye)
{
    // Nearest first, by the distance from the eye to the lamp less its range:
    // a lamp whose light reaches the eye sorts before one that does not.
    std::vector<std::pair<float, SpotLight*>> near;
    // The sort key is distance less range: a lamp 12 m away with range 15 gets -3 and comes before
    // one 5 m away with range 3, which gets 2. Lamps without range or intensity are left out so
    // they take no place.
    for (SpotLight* l : spots)
        if (l->isActiveAndEnabled() && l->range > 0.0f && l->intensity > 0.0f)
            near.emplace_back(glm::length(l->transform().position() - eye) - l->range, l);
    // Only the distances are compared, so equal lamps keep their registration order instead of
    // being ordered by address.
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [_, l] : near)
    {
        if (static_cast<int>(frame.light.spots.size()) >= SpotLight::kMaxSpots) break;
        FrameSpot f;
        f.position = l->transform().position();
        f.direction = l->Direction();
        f.color = l->color * l->intensity;
        f.range = l->range;
        f.cosOuter = std::cos(glm::radians(l->outerAngle));
        // The inner angle is held to the outer one, so the core never exceeds the cone: an inner
        // 40° with an outer 30° gives 0.866 for both.
        f.cosInner = std::cos(glm::radians(std::min(l->innerAngle, l->outerAngle)));
        frame.light.spots.push_back(f);
    }
}
