// Script reports of the vehicles' accessories: lights, siren and cameras.
#include "app/reports/SubsystemReports.h"

#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Scene.h"
#include "vehicles/accessories/KTCameraSwitcher.h"
#include "vehicles/accessories/KTPoliceSiren.h"
#include "vehicles/accessories/KTVehicleLightControl.h"

namespace
{
// Empty references are skipped, and an empty group gives false. An object's own switch is read,
// not that of its parents, so a lamp that is on under a hidden parent still counts as active.
bool AnyActive(const std::vector<Ref<SceneObject>>& group)
{
    for (const Ref<SceneObject>& o : group)
        if (o && o->activeSelf()) return true;
    return false;
}
}

void AddAccessoryReports(std::vector<ScriptReport>& r)
{
    r.push_back({"vehicleLights", 0, "vehicleLights", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     // The report covers one vehicle, the one this search returns, and its path is
                     // included so that a reader knows which it was.
                     const KTVehicleLightControl* l = s.FindObjectOfType<KTVehicleLightControl>(true);
                     if (!l)
                     {
                         e = "no vehicle has lights";
                         return nlohmann::json();
                     }
                     // The siren is looked for on the object that carries the light control. It is
                     // optional: null in the report means there is no siren, while false means
                     // there is one and it is off.
                     const KTPoliceSiren* siren = l->gameObject().GetComponent<KTPoliceSiren>();
                     // The indicators value comes from the control's state, while indicatorsLit
                     // looks at the lamp objects themselves, so the two can differ in a frame
                     // where the lamps are dark. The reverse and brake lights are also read from
                     // their objects.
                     return nlohmann::ordered_json{{"vehicle", l->gameObject().Path()},
                                                   {"enabled", l->enabled()},
                                                   {"headlights", l->headlightsOn()},
                                                   {"indicators", l->indicatorsOn()},
                                                   {"indicatorsLit", AnyActive(l->signalElements)},
                                                   {"extraLights", l->extraOn()},
                                                   {"reverseLights", AnyActive(l->reverseLightsElements)},
                                                   {"brakeLights", AnyActive(l->brakeLightsElements)},
                                                   {"siren", siren ? nlohmann::json(siren->sirenOn()) : nlohmann::json()}};
                 }});
    r.push_back({"camera", 0, "camera", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     const KTCameraSwitcher* sw = s.FindObjectOfType<KTCameraSwitcher>(true);
                     if (!sw)
                     {
                         e = "no vehicle has cameras";
                         return nlohmann::json();
                     }
                     // A switcher that is disabled or inactive has no camera to report, so both
                     // camera and index become null; an index of 0 thus stands for a real camera.
                     // The live camera comes from the CameraBrain instead and can be present even
                     // then.
                     const VirtualCamera* cam = sw->isActiveAndEnabled() ? sw->current() : nullptr;
                     const VirtualCamera* live = s.Service<CameraBrain>().Live();
                     return nlohmann::ordered_json{
                         {"camera", cam ? nlohmann::json(cam->gameObject().Path()) : nlohmann::json()},
                         {"index", cam ? nlohmann::json(sw->index()) : nlohmann::json()},
                         {"live", live ? nlohmann::json(live->gameObject().Path()) : nlohmann::json()}};
                 }});
}
