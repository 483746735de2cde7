// Script reports of the player: position, look, movement and state.
#include "app/reports/SubsystemReports.h"

#include "platform/scene/Scene.h"
#include "player/FPS_CameraSetup.h"
#include "player/FPS_Movement.h"
#include "player/PlayerStateManager.h"

namespace
{
// Answers queries about the player by finding the rig by name and reading a field or transform of
// one of its components. The template helper does the lookup and sets the error, so each lambda
// only picks the component type and turns its value into JSON, or returns null JSON when the
// helper gave null. Nothing is kept between queries, so a replaced player object is picked up by
// the next one.
nlohmann::json Vec(const glm::vec3& v) { return nlohmann::ordered_json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

// Finds component T on the object at the path "Player". A missing object and a missing component
// give the same error, so the message does not tell which of the two was absent.
template <class T>
T* OnPlayer(Scene& s, std::string& err)
{
    SceneObject* body = s.Find("Player");
    T* c = body ? body->GetComponent<T>() : nullptr;
    if (!c) err = "there is no player rig";
    return c;
}
}

void AddPlayerReports(std::vector<ScriptReport>& r)
{
    r.push_back({"playerPosition", 0, "playerPosition", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* m = OnPlayer<FPS_Movement>(s, e);
                     return m ? Vec(m->transform().position()) : nlohmann::json();
                 }});
    r.push_back({"playerYaw", 0, "playerYaw", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* m = OnPlayer<FPS_Movement>(s, e);
                     // The angle is passed on as the transform gives it, with no wrapping or
                     // rounding here, so scripts should compare it with a tolerance.
                     return m ? nlohmann::json(m->transform().eulerAngles().y) : nlohmann::json();
                 }});
    r.push_back({"lookPitch", 0, "lookPitch", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* c = OnPlayer<FPS_CameraSetup>(s, e);
                     // The pitch is the camera component's own xInput value, not an angle read
                     // back from a transform.
                     return c ? nlohmann::json(c->xInput) : nlohmann::json();
                 }});
    r.push_back({"grounded", 0, "grounded", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* m = OnPlayer<FPS_Movement>(s, e);
                     return m ? nlohmann::json(m->isGrounded) : nlohmann::json();
                 }});
    r.push_back({"isMove", 0, "isMove", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* m = OnPlayer<FPS_Movement>(s, e);
                     return m ? nlohmann::json(m->isMove) : nlohmann::json();
                 }});
    r.push_back({"playerState", 0, "playerState", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* p = OnPlayer<PlayerStateManager>(s, e);
                     // The state is reported by its enum name, so renaming an enumerator can
                     // change what scripts see.
                     return p ? nlohmann::json(EnumName(p->currentPlayerStateDebug)) : nlohmann::json();
                 }});
}
