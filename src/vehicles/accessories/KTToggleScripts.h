#pragma once
#include <vector>

#include "platform/input/InputCodes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// One entry of KTToggleScripts: the component its key enables.
struct ScriptToggle
{
    Ref<Component> script;
    KeyCode toggleKey = KeyCode::None;
};

/// Keys that pick one of several components: pressing an entry's key enables
/// its component and disables every other entry's. When several keys go down
/// in one frame, the last of them in list order wins.
class KTToggleScripts : public Component
{
public:
    std::vector<ScriptToggle> scriptToggles;

    /// Every frame: the entries whose key went down, in list order.
    void OnUpdate() override;
};
