// Script reports of furniture and expansion: the crates, the unit being
// placed and the steps of the shop's walls.
#include <cmath>

#include "app/reports/SubsystemReports.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "store/ExpansionManager.h"
#include "store/FurnitureBox.h"
#include "store/FurnitureCollider.h"
#include "store/MoveFurniture.h"

namespace
{
using json = nlohmann::ordered_json;

// Answers three queries about furniture by searching the live scene: the crates, the unit being
// moved and the expansion walls. The two helpers here shape the values, one turning a vector into
// an x, y, z object and the other a transform's heading into a rounded angle. Having no crates or
// no moving unit is a normal answer, an empty list or moving set to false, while a missing
// expansion manager is an error.
json Vec(const glm::vec3& v) { return json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

// Local heading in degrees, rounded to hundredths. fmod keeps the sign of its input, so -450
// becomes -90 and the added turn makes it 270, while 450 simply becomes 90. Rounding comes last,
// so 359.996 is reported as 360 and not as 0.
float Yaw(const Transform& t)
{
    float y = std::fmod(t.localEulerAngles().y, 360.0f);
    if (y < 0) y += 360.0f;
    return std::round(y * 100.0f) / 100.0f;
}
}

void AddFurnitureReports(std::vector<ScriptReport>& r)
{
    r.push_back({"crates", 0, "crates", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     json list = json::array();
                     // A crate without furniture data is still listed, with -1 as its crateID.
                     for (FurnitureBox* c : s.FindObjectsOfType<FurnitureBox>())
                         list.push_back(json{{"path", c->gameObject().Path()},
                                             {"crateID", c->furnitureProduct ? c->furnitureProduct->id : -1},
                                             {"opened", c->isDispose},
                                             {"position", Vec(c->transform().position())}});
                     return list;
                 }});
    r.push_back({"placement", 0, "placement", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     // Stops at the first unit whose isMoving is set, so one unit at most is
                     // described even if several are flagged.
                     for (MoveFurniture* m : s.FindObjectsOfType<MoveFurniture>())
                     {
                         if (!m->isMoving) continue;
                         // Both references may be empty: without a collider the unit counts as
                         // free, and without a model its turn is 0. The turn is read from the
                         // model but the position from the unit itself.
                         const FurnitureCollider* v = m->furnitureCollider.Get();
                         const SceneObject* model = m->modelTransform.Get();
                         return json{{"moving", true},
                                     {"unit", m->gameObject().Path()},
                                     {"state", v && v->isColliding ? "blocked" : "free"},
                                     {"turn", model ? Yaw(model->transform) : 0.0f},
                                     {"position", Vec(m->transform().position())}};
                     }
                     return json{{"moving", false}};
                 }});
    r.push_back({"expansion", 0, "expansion", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     ExpansionManager* x = s.FindObjectOfType<ExpansionManager>(true);
                     if (!x)
                     {
                         e = "there is no expansion manager";
                         return nullptr;
                     }
                     // The size checks keep a short wall list from being indexed out of range. A
                     // wall that is absent or unset is reported at 0, which looks the same as a
                     // wall standing at 0.
                     const SceneObject* a = x->walls.size() > 0 ? x->walls[0].wall.Get() : nullptr;
                     const SceneObject* b = x->walls.size() > 1 ? x->walls[1].wall.Get() : nullptr;
                     // fullyBought turns true once the tier number reaches the limit: with a limit
                     // of 5, tier 4 gives false and tier 5 gives true.
                     return json{{"wallAIndex", x->wallAIndex},
                                 {"wallBIndex", x->wallBIndex},
                                 {"wallAX", a ? a->transform.localPosition().x : 0.0f},
                                 {"wallBZ", b ? b->transform.localPosition().z : 0.0f},
                                 {"currentIndex", x->currentIndex},
                                 {"fullyBought", x->GetTierNumber() >= x->expansionLimit}};
                 }});
}
