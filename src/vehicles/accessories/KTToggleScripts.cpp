/*
 * Lets a key press choose which one of several components stays enabled.
 */
#include "vehicles/accessories/KTToggleScripts.h"

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

void KTToggleScripts::OnUpdate()
{
    const Input& input = Input::Of(scene());
    for (size_t i = 0; i < scriptToggles.size(); ++i)
    {
        if (scriptToggles[i].toggleKey == KeyCode::None || !input.GetKeyDown(scriptToggles[i].toggleKey)) continue;
        // An entry whose own component is gone still switches the others off.
        for (size_t j = 0; j < scriptToggles.size(); ++j)
            if (Component* c = scriptToggles[j].script.Get()) c->SetEnabled(j == i);
    }
}
