#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class Mesh;
class Material;

/// One thing to draw: a mesh with a material at a world matrix.
struct DrawItem
{
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    bool castShadows = true;
};

/// Instances of one mesh + material pair, drawn in one instanced call:
/// `instances[first .. first + count)` of the batch list.
struct DrawBatch
{
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
    bool transparent = false;
    bool castShadows = false;  ///< any instance casts
};

/// Groups draw items by mesh + material. Opaque batches come first, in the
/// order their pair first appeared; transparent ones follow, in the same order.
/// Within a batch, instances keep the order of the items.
class RenderBatches
{
public:
    /// Rebuilds the batches from `items` (previous contents are dropped).
    void Build(const std::vector<DrawItem>& items);
    /// Reorders the batches for a view from `eye` (world metres), to spare
    /// shading hidden pixels: opaque batches nearest first, those holding a
    /// large instance (bounding radius over `largeRadius` metres: floors,
    /// walls) after the rest; transparent batches last, farthest first.
    /// Instances keep their places.
    void SortForView(const glm::vec3& eye, float largeRadius = 3.0f);

    const std::vector<DrawBatch>& batches() const { return batchList; }
    /// World matrices of every instance, batch after batch.
    const std::vector<glm::mat4>& instances() const { return matrices; }
    size_t instanceCount() const { return matrices.size(); }

private:
    std::vector<DrawBatch> batchList;
    std::vector<glm::mat4> matrices;
    std::vector<uint32_t> batchOfItem;
};
