// The named values `report NAME` writes to the trace.
#include "app/OverlayReports.h"
#include "app/Script.h"
#include "core/GameManager.h"
#include "interaction/Interaction.h"
#include "interaction/InteractionStateMachine.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Scene.h"
#include "player/FPS_CameraSetup.h"
#include "player/FPS_Movement.h"
#include "player/PlayerStateManager.h"
#include "store/InventoryManager.h"
#include "store/ProductBox.h"
#include "store/ShelvingSystem.h"

namespace
{
// A vector of (1, 2, 3) becomes {"x":1.0,"y":2.0,"z":3.0}, so a reader picks coordinates by key
// and not by position.
nlohmann::json Vec(const glm::vec3& v) { return nlohmann::ordered_json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

// Looks up the component T on the object found as "Player". A missing object and a missing
// component both give null with the same error text, so callers only have to test the pointer.
template <class T>
T* OnPlayer(Scene& s, std::string& err)
{
    SceneObject* body = s.Find("Player");
    T* c = body ? body->GetComponent<T>() : nullptr;
    if (!c) err = "there is no player rig";
    return c;
}

// Gives the current game manager, or null with err filled in. Callers turn that null into a JSON
// null and leave err as it is set here.
GameManager* Game(std::string& err)
{
    GameManager* g = GameManager::instance.Get();
    if (!g) err = "the game manager has not started yet";
    return g;
}

// Builds the table in the order of the push_back calls. The number in an entry matches the
// argument words in its usage text: 0 for none, 1 for PATH, 2 for PATH LEVEL. The lambda reads the
// live value when called. It signals failure through its string parameter and still returns a JSON
// null; a null with no error means there is nothing to name.
std::vector<ReportSpec> MakeReports()
{
    std::vector<ReportSpec> r;
    // Game(e) sets the error before returning null, so no message is needed here. The explicit
    // nlohmann::json() gives both arms of the conditional the same type.
    r.push_back({"cash", 0, "cash", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     auto* g = Game(e);
                     return g ? nlohmann::json(g->playerCash) : nlohmann::json();
                 }});
    r.push_back({"storeOpen", 0, "storeOpen", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     auto* g = Game(e);
                     return g ? nlohmann::json(g->isStoreOpen) : nlohmann::json();
                 }});
    r.push_back({"firstOpen", 0, "firstOpen", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     auto* g = Game(e);
                     return g ? nlohmann::json(g->firstOpen) : nlohmann::json();
                 }});
    r.push_back({"playerPosition", 0, "playerPosition", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* m = OnPlayer<FPS_Movement>(s, e);
                     return m ? Vec(m->transform().position()) : nlohmann::json();
                 }});
    r.push_back({"playerYaw", 0, "playerYaw", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* m = OnPlayer<FPS_Movement>(s, e);
                     return m ? nlohmann::json(m->transform().eulerAngles().y) : nlohmann::json();
                 }});
    // The pitch is the camera setup's own xInput, while the yaw above comes from the body's
    // transform.
    r.push_back({"lookPitch", 0, "lookPitch", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     auto* c = OnPlayer<FPS_CameraSetup>(s, e);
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
                     return p ? nlohmann::json(EnumName(p->currentPlayerStateDebug)) : nlohmann::json();
                 }});
    // Having no live camera is a valid answer here: the value is null and the error stays
    // untouched. fieldOfView treats the same case as an error.
    r.push_back({"liveCamera", 0, "liveCamera", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     VirtualCamera* v = s.Service<CameraBrain>().Live();
                     return v ? nlohmann::json(v->gameObject().Path()) : nlohmann::json();
                 }});
    r.push_back({"fieldOfView", 0, "fieldOfView", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     VirtualCamera* v = s.Service<CameraBrain>().Live();
                     if (!v) e = "no virtual camera is live";
                     return v ? nlohmann::json(v->fieldOfView) : nlohmann::json();
                 }});
    r.push_back({"frameRate", 0, "frameRate", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     return s.clock.targetFrameRate;
                 }});
    r.push_back({"time", 0, "time", [](Scene& s, auto&, std::string&) -> nlohmann::json { return s.clock.time; }});
    // A path that finds nothing is an answer, false, and not an error. The lambda reads a[0]
    // directly, so it relies on the one declared argument being there.
    r.push_back({"exists", 1, "exists PATH", [](Scene& s, auto& a, std::string&) -> nlohmann::json {
                     SceneObject* o = s.Find(a[0]);
                     return o != nullptr;
                 }});
    r.push_back({"active", 1, "active PATH", [](Scene& s, auto& a, std::string& err) -> nlohmann::json {
                     SceneObject* o = s.Find(a[0]);
                     // An object that exists but is not active in the hierarchy gives false,
                     // whereas an unknown path gives null and an error, so the two can be told
                     // apart.
                     if (!o)
                     {
                         err = "no object at '" + a[0] + "'";
                         return nullptr;
                     }
                     return o->activeInHierarchy();
                 }});
    // Without a state machine f stays null, so that case and having nothing focused both read as
    // null with no error.
    r.push_back({"focused", 0, "focused", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     InteractionStateMachine* m = s.FindObjectOfType<InteractionStateMachine>();
                     Interaction* f = m ? m->currentInteractable.Get() : nullptr;
                     return f ? nlohmann::json(f->gameObject().Path()) : nlohmann::json();
                 }});
    r.push_back({"interactState", 0, "interactState", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     InteractionStateMachine* m = s.FindObjectOfType<InteractionStateMachine>();
                     if (!m) e = "there is no interaction state machine";
                     return m ? nlohmann::json(EnumName(m->currentStateDebug)) : nlohmann::json();
                 }});
    // Null covers both holding nothing and a scene with no state machine; interactState reports an
    // error for the second case.
    r.push_back({"held", 0, "held", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     InteractionStateMachine* m = s.FindObjectOfType<InteractionStateMachine>();
                     Interaction* h = m ? m->HeldObject() : nullptr;
                     return h ? nlohmann::json(h->gameObject().Path()) : nlohmann::json();
                 }});
    // Stock: the ledger, cartons and shelving units.
    r.push_back({"stock", 0, "stock", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     InventoryManager* inv = InventoryManager::instance.Get();
                     if (!inv) e = "the inventory manager has not started yet";
                     return inv ? nlohmann::json(inv->GetStockCount()) : nlohmann::json();
                 }});
    r.push_back({"reserved", 0, "reserved", [](Scene&, auto&, std::string& e) -> nlohmann::json {
                     InventoryManager* inv = InventoryManager::instance.Get();
                     if (!inv) e = "the inventory manager has not started yet";
                     return inv ? nlohmann::json(inv->GetReservedCount()) : nlohmann::json();
                 }});
    r.push_back({"carton", 1, "carton PATH", [](Scene& s, auto& a, std::string& e) -> nlohmann::json {
                     SceneObject* o = s.Find(a[0]);
                     ProductBox* box = o ? o->GetComponent<ProductBox>() : nullptr;
                     if (!box)
                     {
                         e = "no carton at '" + a[0] + "'";
                         return nlohmann::json();
                     }
                     return nlohmann::ordered_json{{"quantity", box->quantity}, {"open", box->isOpen}};
                 }});
    r.push_back({"shelf", 2, "shelf PATH LEVEL", [](Scene& s, auto& a, std::string& e) -> nlohmann::json {
                     SceneObject* o = s.Find(a[0]);
                     ShelvingSystem* unit = o ? o->GetComponent<ShelvingSystem>() : nullptr;
                     // -1 marks a level that could not be read. Text such as "abc", or a number
                     // too large for int, makes stoi throw and leaves -1 in place, which the range
                     // test below rejects.
                     int level = -1;
                     try { level = std::stoi(a[1]); } catch (const std::exception&) {}
                     // The unit is tested first, because its shelf count can be read only if it
                     // exists. Levels count from 0: with three shelves, "0" to "2" pass and "3" is
                     // refused.
                     if (!unit || level < 0 || level >= static_cast<int>(unit->itemShelves.size()))
                     {
                         e = "no shelving unit with a level " + a[1] + " at '" + a[0] + "'";
                         return nlohmann::json();
                     }
                     const ItemPlacementClass& l = unit->itemShelves[static_cast<size_t>(level)];
                     // Counts the slots flagged as occupied: flags true, false, true give 2. The
                     // "full" value comes from the level's own isFull flag and is not worked out
                     // from this count.
                     int occupied = 0;
                     for (const ShelfClass& slot : l.shelfItems) occupied += slot.isOccupied ? 1 : 0;
                     return nlohmann::ordered_json{{"product", l.productObj ? nlohmann::json(l.productObj->productName) : nlohmann::json()},
                                                   {"occupied", occupied}, {"full", l.isFull}};
                 }});
    r.push_back({"cartons", 0, "cartons", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     int n = 0;
                     // Boxes marked isDispose are left out: three boxes with one marked give 2.
                     for (ProductBox* b : s.FindObjectsOfType<ProductBox>()) n += b->isDispose ? 0 : 1;
                     return n;
                 }});
    r.push_back({"units", 0, "units", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     return s.FindObjectsOfType<ShelvingSystem>().size();
                 }});
    AddOverlayReports(r);
    return r;
}
}

const std::vector<ReportSpec>& ScriptReports()
{
    // The table is made on the first call and the same reference is returned afterwards. It is not
    // tied to one scene, because the lambdas above take the scene as a parameter and capture
    // nothing.
    static const std::vector<ReportSpec> reports = MakeReports();
    return reports;
}
