// Script reports of the pools and the street pedestrians.
#include "app/reports/SubsystemReports.h"

#include "platform/scene/EnumNames.h"
#include "pools/NpcManager.h"
#include "pools/PoolingManager.h"

// Reports how many objects of a pool are in use and how many are free, once for the pedestrians
// and once for a pool named by the script. Both lambdas take the pooling manager's static instance
// and make sure that the pool exists before they ask for its counts.
void AddPoolsReports(std::vector<ScriptReport>& r)
{
    r.push_back({"pedestrians", 0, "pedestrians", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     PoolingManager* pools = PoolingManager::Instance.Get();
                     // The manager is tested first because Find is called through it. Either gap
                     // gives the same error, as in both cases there is nothing to count.
                     if (!pools || !pools->Find(PoolName::Npc))
                     {
                         e = "the pedestrians' pool has not been built yet";
                         return nlohmann::json();
                     }
                     const NpcManager* npcs = NpcManager::instance.Get();
                     // The pedestrian manager is optional here: without it releases and skipped
                     // are 0, while the pool's counts are still reported.
                     return nlohmann::ordered_json{{"active", pools->InUseCount(PoolName::Npc)},
                                                   {"pooled", pools->FreeCount(PoolName::Npc)},
                                                   {"releases", npcs ? npcs->releases : 0},
                                                   {"skipped", npcs ? npcs->skipped : 0}};
                 }});
    r.push_back({"pool", 1, "pool NAME", [](Scene&, auto& a, std::string& e) -> nlohmann::json {
                     const auto name = EnumFromName<PoolName>(a[0]);
                     PoolingManager* pools = PoolingManager::Instance.Get();
                     // This test must come before the next one, which dereferences name. It also
                     // separates a misspelt pool from one that is known but not yet built.
                     if (!name)
                     {
                         e = "no pool is named " + a[0];
                         return nlohmann::json();
                     }
                     if (!pools || !pools->Find(*name))
                     {
                         e = "the pool " + a[0] + " has not been built yet";
                         return nlohmann::json();
                     }
                     return nlohmann::ordered_json{{"free", pools->FreeCount(*name)}, {"inUse", pools->InUseCount(*name)}};
                 }});
}
