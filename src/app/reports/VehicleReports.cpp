// Script reports of the delivery vehicles and the delivery run.
#include "app/reports/SubsystemReports.h"

#include <glm/glm.hpp>

#include "core/UIManager.h"
#include "delivery/CargoVehicle.h"
#include "delivery/DestinationManager.h"
#include "delivery/VehicleManager.h"
#include "delivery/Waypoint.h"
#include "delivery/WaypointManager.h"
#include "orders/OrderManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/Scene.h"
#include "vehicles/IGetCurrentSpeed.h"
#include "vehicles/KtVehicleController.h"

namespace
{
// Gives the vector as a plain x, y, z array, so a script reads the components by index and not by
// key.
nlohmann::json Vec(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// Builds one row of the markers report. A marker object without a Waypoint component still gets a
// full row: an empty target, a null screen position, distance 0 and both flags false. Scripts can
// therefore read the same keys from each row.
nlohmann::ordered_json Marker(SceneObject& m, const std::string& kind)
{
    nlohmann::ordered_json j;
    auto* w = m.GetComponent<Waypoint>();
    j["for"] = kind;
    // The conditional covers both a missing component and an unset target, so Path is called only
    // on a target that exists.
    j["target"] = w && w->target ? w->target->Path() : "";
    j["screen"] = w ? nlohmann::json::array({w->screenPosition().x, w->screenPosition().y}) : nlohmann::json();
    j["distance"] = w ? w->imageDistance : 0.0f;
    // Asks for the state in the hierarchy, so an image that is itself on but sits under an
    // inactive parent counts as not shown.
    j["shown"] = w && w->waypointImage && w->waypointImage->gameObject().activeInHierarchy();
    j["atEdge"] = w && w->atEdge();
    return j;
}
}

void AddVehicleReports(std::vector<ScriptReport>& r)
{
    // Tells two cases apart. Without a VehicleManager the report fails with an error text; with
    // one but nobody driving, it succeeds with "which" null and no other key. A script should test
    // "which" before reading the rest.
    r.push_back({"vehicle", 0, "vehicle", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* manager = s.FindObjectOfType<VehicleManager>();
                     if (!manager)
                     {
                         e = "there are no delivery vehicles";
                         return nlohmann::json();
                     }
                     SceneObject* v = manager->Driven();
                     nlohmann::ordered_json j;
                     if (!v)
                     {
                         j["which"] = nullptr;
                         return j;
                     }
                     // Named by its place in the manager's list, as boarding names it.
                     for (size_t i = 0; i < manager->vehicles.size(); ++i)
                         if (manager->vehicles[i].Get() == v) j["which"] = std::string(EnumName(static_cast<VehicelType>(i)));
                     // The speed is looked up through the interface, so it comes from whichever
                     // component implements it; a vehicle with none reports 0.
                     auto* speed = v->GetComponent<IGetCurrentSpeed>();
                     j["speed"] = speed ? speed->GetSpeedKmph() : 0.0f;
                     auto* body = v->GetComponent<Rigidbody>();
                     // Horizontal speed only: y is left out, so falling or bouncing adds nothing.
                     // The factor 3.6 turns metres per second into km/h: a velocity of (3, -2, 4)
                     // has a ground length of 5 and reports 18.
                     j["groundKmh"] = body ? glm::length(glm::vec2(body->velocity().x, body->velocity().z)) * 3.6f : 0.0f;
                     auto* van = v->GetComponent<KtVehicleController>();
                     // A vehicle without a KtVehicleController has no gear to read and reports 1.
                     j["gear"] = van ? van->gear() : 1;
                     bool dust = false;
                     // One playing particle system anywhere under the vehicle is enough to make
                     // this true; the systems are not told apart by name or purpose.
                     for (ParticleSystem* p : v->GetComponentsInChildren<ParticleSystem>()) dust |= p->isPlaying();
                     j["dust"] = dust;
                     j["position"] = Vec(v->transform.position());
                     int grounded = 0, wheels = 0;
                     // Counts the total beside the grounded wheels so a script can compare the two
                     // without knowing the vehicle. A vehicle with no wheel colliders reports 0 of
                     // 0.
                     for (WheelCollider* w : v->GetComponentsInChildren<WheelCollider>())
                     {
                         ++wheels;
                         grounded += w->isGrounded() ? 1 : 0;
                     }
                     j["wheelsOnGround"] = grounded;
                     j["wheels"] = wheels;
                     return j;
                 }});
    // Covers the whole vehicle list, driven or not, and keys each entry by the enum name of its
    // list position.
    r.push_back({"cargo", 0, "cargo", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* manager = s.FindObjectOfType<VehicleManager>();
                     if (!manager)
                     {
                         e = "there are no delivery vehicles";
                         return nlohmann::json();
                     }
                     nlohmann::ordered_json j;
                     for (size_t i = 0; i < manager->vehicles.size(); ++i)
                     {
                         SceneObject* o = manager->vehicles[i].Get();
                         auto* c = o ? o->GetComponent<CargoVehicle>() : nullptr;
                         // Skipping an empty slot or a vehicle without cargo does not shift the
                         // names, because the key comes from i. If slot 0 is empty, slot 1 is
                         // still reported under the enum's value 1.
                         if (!c) continue;
                         j[std::string(EnumName(static_cast<VehicelType>(i)))] = {
                             {"parcels", c->itemCount}, {"capacity", c->vehicleObject.totalDeliveryCarry}, {"unlocked", c->isUnlocked}};
                     }
                     return j;
                 }});
    // Reaches the waypoints through the DestinationManager singleton and not the scene, so a
    // missing destination manager and a missing waypoint manager give the same error.
    r.push_back({"markers", 0, "markers", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     DestinationManager* d = DestinationManager::instance.Get();
                     WaypointManager* w = d ? d->waypointManager.Get() : nullptr;
                     if (!w)
                     {
                         e = "there is no waypoint manager";
                         return nlohmann::json();
                     }
                     // Made an array from the start, so a run without markers reports an empty
                     // list and not null.
                     nlohmann::ordered_json list = nlohmann::ordered_json::array();
                     for (size_t i = 0; i < w->waypoints.size(); ++i)
                         if (SceneObject* m = w->waypoints[i].Get())
                         {
                             // Markers and destinations are paired by index. The bounds and null
                             // checks let a marker without a matching destination appear with an
                             // empty name.
                             std::string name = w->destinations && i < w->destinations->size() && (*w->destinations)[i]
                                                    ? (*w->destinations)[i]->destinationName
                                                    : "";
                             list.push_back(Marker(*m, name));
                         }
                     // The final marker is not paired with a destination, so it gets a fixed label
                     // and comes last in the list.
                     if (SceneObject* f = w->finalMarker()) list.push_back(Marker(*f, "shop"));
                     return list;
                 }});
    // Only a missing destination manager is an error here. Without an order manager "delivering"
    // is false, and without a vehicle manager or a driven vehicle "vehicle" is null.
    r.push_back({"runState", 0, "runState", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     DestinationManager* d = DestinationManager::instance.Get();
                     if (!d)
                     {
                         e = "there is no destination manager";
                         return nlohmann::json();
                     }
                     nlohmann::ordered_json j;
                     OrderManager* o = OrderManager::instance.Get();
                     j["delivering"] = o && o->isDelivering;
                     auto* manager = s.FindObjectOfType<VehicleManager>();
                     SceneObject* v = manager ? manager->Driven() : nullptr;
                     j["vehicle"] = v ? nlohmann::json(v->name) : nlohmann::json();
                     // Starts as an array so that no open destinations gives an empty list; null
                     // entries are passed over.
                     nlohmann::json open = nlohmann::json::array();
                     for (const auto& a : d->currentDestinations)
                         if (a) open.push_back(a->destinationName);
                     j["open"] = open;
                     j["finalDestination"] = d->isFinalDestination;
                     // Reads the object's own active flag, so an inactive parent does not change
                     // the answer, unlike "shown" in the markers report.
                     j["endPoint"] = d->endDestination && d->endDestination->activeSelf();
                     return j;
                 }});
}
