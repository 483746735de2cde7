/*
 * Assembles models from child objects carrying mesh renderers, and measures them by merging the
 * world boxes of those renderers.
 */
#include "platform/render/Model.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

MeshRenderer& Model::AddPart(SceneObject& model, const std::string& name, MeshRef mesh, MaterialRef material,
                             const glm::vec3& localPosition, const glm::vec3& localScale, const glm::vec3& localEuler)
{
    SceneObject& part = model.scene().CreateObject(name, &model);
    // The layer is copied once, so later changes to the model's layer do not reach existing parts.
    part.layer = model.layer;
    part.transform.SetLocalPosition(localPosition);
    part.transform.SetLocalEulerAngles(localEuler);
    part.transform.SetLocalScale(localScale);
    return part.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

bool Model::WorldBounds(const SceneObject& model, MeshBounds& out)
{
    bool any = false;
    for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>())
    {
        if (!r->enabled() || !r->mesh) continue;
        MeshBounds b = r->mesh->bounds().Transformed(r->transform().localToWorld());
        // The first box replaces whatever the caller passed in, and later ones extend it. When
        // nothing qualifies, `out` is left untouched.
        if (any) out.Encapsulate(b);
        else out = b;
        any = true;
    }
    return any;
}
