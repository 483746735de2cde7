/*
 * Forwards the street filling to ShopSaves and reads the Npc pool's size from the current pooling
 * manager.
 */
#include "support/TownLoad.h"

#include "pools/PoolingManager.h"
#include "support/ShopSaves.h"

namespace TownLoad
{
int FillStreet(Scene& scene)
{
    return ShopSaves::FillStreet(scene);
}

int PoolSize()
{
    PoolingManager* pools = PoolingManager::Instance.Get();
    return pools && pools->Find(PoolName::Npc) ? static_cast<int>(pools->Find(PoolName::Npc)->size()) : -1;
}
}
