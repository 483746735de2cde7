// Script reports of the hand: what is focused and what is held.
#include "app/reports/SubsystemReports.h"

#include "interaction/Interaction.h"
#include "interaction/InteractionStateMachine.h"
#include "platform/scene/Scene.h"

// Finds the interaction state machine anew for each query and reports its current target, its
// state or its held object, naming objects by their scene path. An empty hand or no target is a
// normal null answer.
void AddInteractionReports(std::vector<ScriptReport>& r)
{
    r.push_back({"focused", 0, "focused", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     InteractionStateMachine* m = s.FindObjectOfType<InteractionStateMachine>();
                     // A missing state machine is treated like having no target: null, with no
                     // error set.
                     Interaction* f = m ? m->currentInteractable.Get() : nullptr;
                     return f ? nlohmann::json(f->gameObject().Path()) : nlohmann::json();
                 }});
    r.push_back({"interactState", 0, "interactState", [](Scene& s, auto&, std::string& e) -> nlohmann::json {
                     InteractionStateMachine* m = s.FindObjectOfType<InteractionStateMachine>();
                     // Unlike the other two reports, this one sets the error when the machine is
                     // missing, since a state cannot be empty.
                     if (!m) e = "there is no interaction state machine";
                     return m ? nlohmann::json(EnumName(m->currentStateDebug)) : nlohmann::json();
                 }});
    r.push_back({"held", 0, "held", [](Scene& s, auto&, std::string&) -> nlohmann::json {
                     InteractionStateMachine* m = s.FindObjectOfType<InteractionStateMachine>();
                     Interaction* h = m ? m->HeldObject() : nullptr;
                     return h ? nlohmann::json(h->gameObject().Path()) : nlohmann::json();
                 }});
}
