/*
 * Turns the down edge of a named button into a UI click on this object, unless a menu holds the
 * focus.
 */
#include "platform/input/ButtonShortcut.h"

#include "platform/input/TouchControls.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIFocus.h"

void ButtonShortcut::OnUpdate()
{
    if (binding.empty() || !TouchControls::Of(scene()).GetButtonDown(binding)) return;
    if (UIFocus::Of(scene()).Top()) return;
    scene().Service<UIEventSystem>().ClickElement(gameObject(), nullptr);
}
