#pragma once
#include "platform/scene/Component.h"

/// The day-end button's slide on the top bar: enabling the component slides
/// the button in to `xEnd`; disabling it slides the button out to `xStart`
/// and then switches the button's object off.
class DayEndButton : public Component
{
public:
    float xEnd = 0.0f;           ///< local x when shown (reference pixels)
    float xStart = 0.0f;         ///< local x when hidden (reference pixels)
    float slideSeconds = 0.5f;   ///< game seconds of each slide

    /// Slides to `xEnd` over `slideSeconds`.
    void OnEnable() override;
    /// Slides to `xStart` over `slideSeconds`, then switches the object off.
    void OnDisable() override;
};
