/*
 * Writes both values once per press, under the source id that Release() later drops.
 */
#include "platform/input/OnScreenButton.h"

#include "platform/input/TouchControls.h"

void OnScreenButton::Pressed()
{
    if (buttonName.empty()) return;
    controls().SetButton(buttonName, true, sourceId());
    controls().SetAxis(buttonName, axisValue, sourceId());
}
