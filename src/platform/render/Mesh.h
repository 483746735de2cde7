#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

/// One vertex of a mesh: position and normal in the mesh's own space, and a
/// texture coordinate (u, v in [0, 1] across each face or around each body).
struct MeshVertex
{
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

/// An axis-aligned box in mesh space.
struct MeshBounds
{
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    /// The axis-aligned box around this box's eight corners moved by `m`.
    MeshBounds Transformed(const glm::mat4& m) const;
    /// Grows to hold `other`.
    void Encapsulate(const MeshBounds& other)
    {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
};

/// Triangle geometry shared by any number of mesh renderers. Every triangle
/// (a, b, c) winds so that cross(b - a, c - a) points along its outward
/// normal. Meshes are immutable once built; share them through MeshRef.
/// The primitive builders return the same mesh for the same arguments while
/// it is in use, so renderers of one primitive batch together.
class Mesh : public std::enable_shared_from_this<Mesh>
{
public:
    Mesh(std::string meshName, std::vector<MeshVertex> verts, std::vector<uint32_t> tris);

    const std::string& name() const { return meshName; }
    const std::vector<MeshVertex>& vertices() const { return verts; }
    const std::vector<uint32_t>& indices() const { return tris; }
    const MeshBounds& bounds() const { return box; }
    /// A process-wide number identifying this mesh (batching and GPU caches key on it).
    uint64_t id() const { return meshId; }

    /// Gives this mesh a coarser stand-in, drawn instead of it from `distance` metres
    /// from the eye on. Set by the builder right after building, before the mesh is
    /// shared; the stand-in may have its own, farther one.
    void SetLod(std::shared_ptr<Mesh> coarser, float distance);
    /// The mesh to draw `distance` metres from the eye: this one or one of its stand-ins.
    const Mesh& LodAt(float distance) const
    {
        const Mesh* m = this;
        while (m->lod && distance >= m->lodDistance) m = m->lod.get();
        return *m;
    }

    /// A box of `size` metres centred on the origin; 24 vertices (4 per face, flat normals).
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    /// An upright cylinder of `radius` and `height` metres centred on the origin, capped.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    /// A UV sphere of `radius` metres centred on the origin.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    /// An upright capsule: total `height` metres tip to tip, hemispherical ends of `radius`.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
    /// A flat quad of `width` × `height` metres in the XY plane, facing −Z (towards a viewer in front).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    /// An upright cone: base of `radius` at y = −height/2, apex at +height/2, capped base.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);

private:
    std::string meshName;
    std::vector<MeshVertex> verts;
    std::vector<uint32_t> tris;
    MeshBounds box;
    uint64_t meshId;
    std::shared_ptr<Mesh> lod;
    float lodDistance = 0.0f;
};

using MeshRef = std::shared_ptr<Mesh>;
