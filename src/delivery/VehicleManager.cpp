/*
 * Routes a boarding request to the vehicle it names and tells which vehicle is ridden.
 * EnterVehicle returns nothing, so EnableVehicle asks IRidden afterwards whether the boarding
 * took, and a failure ends in CancelBoarding. Driven and Standing ask the vehicles afresh on each
 * call, so no copy of that state can go stale here.
 */
#include "delivery/VehicleManager.h"

#include "core/FPS_Constaints.h"
#include "delivery/IRidden.h"
#include "delivery/IVehicle.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "player/PlayerStateManager.h"

void VehicleManager::OnEnable() { FPS_Constaints::enableVehicle.Subscribe(this, &VehicleManager::EnableVehicle); }

void VehicleManager::OnDisable() { FPS_Constaints::enableVehicle.Unsubscribe(this, &VehicleManager::EnableVehicle); }

void VehicleManager::EnableVehicle(VehicelType type)
{
    // A negative value would wrap to a huge index and fail the bounds test below, just like one
    // past the end.
    auto i = static_cast<size_t>(type);
    SceneObject* obj = i < vehicles.size() ? vehicles[i].Get() : nullptr;
    IVehicle* v = obj ? obj->GetComponent<IVehicle>() : nullptr;
    if (!v)
    {
        FPS_Constaints::newAlert.Raise("Vehicle Not Found");
        CancelBoarding();
        return;
    }
    v->EnterVehicle();
    // A vehicle without IRidden cannot report a refusal and is taken as boarded.
    auto* ridden = obj->GetComponent<IRidden>();
    if (ridden && !ridden->IsDriven())
    {
        // Refused (not bought, the tutorial): back to walking where the player stood.
        Log::Info("Boarding refused; the player walks on");
        CancelBoarding();
    }
}

void VehicleManager::CancelBoarding()
{
    if (auto* p = scene().FindObjectOfType<PlayerStateManager>()) p->CancelDriving();
}

std::vector<SceneObject*> VehicleManager::Standing() const
{
    std::vector<SceneObject*> out;
    SceneObject* driven = Driven();
    // With no vehicle driven, driven is null and each live entry is returned; empty references are
    // left out.
    for (const Ref<SceneObject>& o : vehicles)
        if (o && o.Get() != driven) out.push_back(o.Get());
    return out;
}

SceneObject* VehicleManager::Driven() const
{
    for (const Ref<SceneObject>& o : vehicles)
        if (o)
            if (auto* c = o->GetComponent<IRidden>(); c && c->IsDriven()) return o.Get();
    return nullptr;
}
