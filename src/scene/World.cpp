#include "scene/World.h"

#include "platform/scene/Scene.h"

bool BuildWorld(Scene& scene, const WorldOptions&, std::string&)
{
    scene.BeginLoad();
    scene.EndLoad();
    return true;
}
