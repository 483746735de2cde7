#pragma once
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "pools/PoolName.h"

/// One pool's settings, as the scene lists them on the pooling manager.
struct Pool
{
    std::string poolTitle;                ///< a label for the scene setup; nothing reads it
    PoolName name = PoolName::Npc;        ///< which pool this is
    std::vector<Template> poolObject;     ///< the templates; each copy is made from one picked at random
    int sizeEach = 1;                     ///< how many copies the pool holds
    Template ObjectGroup;                 ///< the holder object under which the copies are placed
};
