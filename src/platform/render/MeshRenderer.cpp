/*
 * Registers with the scene's renderer on enable and unregisters on disable, if one is found.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

void MeshRenderer::OnEnable() { scene().Service<Renderer>().Add(*this); }

void MeshRenderer::OnDisable()
{
    if (Renderer* r = scene().FindService<Renderer>()) r->Remove(*this);
}
