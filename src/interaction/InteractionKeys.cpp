/*
 * Maps named key presses to the actions of the on-screen buttons each frame, asking first whether
 * the matching button could be pressed. Use is handled before the held-object check, so it works
 * empty-handed; Throw and Drop need something in hand.
 */
#include "interaction/InteractionKeys.h"

#include "core/UIButtons.h"
#include "core/UIManager.h"
#include "interaction/InteractionStateMachine.h"
#include "platform/input/InputBindings.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"

Button* InteractionKeys::ShownUseButton()
{
    UIManager* ui = UIManager::instance.Get();
    if (!ui) return nullptr;
    const auto index = static_cast<size_t>(UIButtons::UseButton);
    // The index is checked against the list size, so a short button list yields no button instead
    // of a read past its end.
    Button* b = index < ui->buttons.size() ? ui->buttons[index].Get() : nullptr;
    if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return nullptr;
    // A menu over the button (the shop computer's) takes the key too.
    if (!b->scene().Service<UIEventSystem>().WhyNotPressable(b->gameObject()).empty()) return nullptr;
    return b;
}

void InteractionKeys::OnUpdate()
{
    TouchControls& controls = TouchControls::Of(scene());
    if (controls.GetButtonDown("Use"))
        if (Button* b = ShownUseButton()) b->onClick.Invoke();
    InteractionStateMachine* m = machine.Get();
    if (!m || !m->isPickedUp) return;
    // Throw is tested first: with both keys pressed in one frame and both buttons free, the object
    // is thrown and Drop is ignored.
    if (controls.GetButtonDown("Throw") && CarryingButtonFree("Throw"))
        m->DropThrow(true);
    else if (controls.GetButtonDown("Drop") && CarryingButtonFree("Drop"))
        m->DropThrow(false);
}

bool InteractionKeys::CarryingButtonFree(const char* name)
{
    UIManager* ui = UIManager::instance.Get();
    SceneObject* carrying = ui ? ui->pickupControls.Get() : nullptr;
    Transform* button = carrying ? carrying->transform.Find(name) : nullptr;
    if (!button) return true;  // no on-screen carrying controls: the key alone decides
    return scene().Service<UIEventSystem>().WhyNotPressable(button->gameObject()).empty();
}
