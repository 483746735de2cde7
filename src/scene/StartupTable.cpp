/*
 * Looks names up in the fixed table by scanning in order and comparing exactly; an unlisted name
 * gives -1 or false.
 */
#include "scene/StartupTable.h"

int StartupTable::IndexOf(std::string_view manager)
{
    for (size_t i = 0; i < managers.size(); ++i)
        if (managers[i] == manager) return static_cast<int>(i);
    return -1;
}

bool StartupTable::SwitchedOnByStartPanel(std::string_view manager)
{
    for (std::string_view m : startPanelManagers)
        if (m == manager) return true;
    return false;
}
