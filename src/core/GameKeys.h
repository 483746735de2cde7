#pragma once
#include <vector>

#include "platform/input/InputBindings.h"

/// The game's key table: which keys, mouse readings and controller inputs
/// feed the named axes and buttons of the touch controls. W A S D / arrows and
/// the left stick move, captured mouse motion and the right stick look, Shift
/// or the left-stick click sprints, E / captured left click / South use,
/// Q / East drop, F / captured right click / West throw, O / left shoulder the
/// order screens' button, the pedal and
/// turn buttons, Space / right shoulder brake, and the vehicle's accessories (H / D-pad up
/// headlights, T / D-pad left indicators, E / D-pad right extra lights, S reverse lights,
/// Space brake lights, P / D-pad down siren, C / Back camera). The world installs it into the scene's bindings.
class GameKeys
{
public:
    /// The table, in the order KeyLabel lists keys.
    static std::vector<InputBinding> Table();
};
