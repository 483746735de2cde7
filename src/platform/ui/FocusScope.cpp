/*
 * Enabling pushes the scope onto its scene's UIFocus; disabling removes it.
 */
#include "platform/ui/FocusScope.h"

#include "platform/ui/UIFocus.h"

void FocusScope::OnEnable() { UIFocus::Of(scene()).Push(*this); }

void FocusScope::OnDisable() { UIFocus::Of(scene()).Remove(*this); }
