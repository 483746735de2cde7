#include "core/UIManager.h"

void UIManager::OnCreate() { SingletonManager<UIManager>::OnCreate(); }
