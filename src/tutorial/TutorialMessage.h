#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

/// The tutorial's message banner: the current instruction in a label. The
/// tutorial manager switches its object on and off with each step; other
/// components write sub-step instructions into it. Each time it is switched
/// on it starts at `startX` (off the side of the screen) and, half a second
/// later, slides in to `endX`.
class TutorialMessage : public Component
{
public:
    std::string currentTutorialString;  ///< the text shown now
    float startX = 0.0f;                ///< local x when hidden (reference pixels)
    float endX = 0.0f;                  ///< local x when shown (reference pixels)
    float tweenDuration = 0.5f;         ///< game seconds of each slide
    Ref<Text> tutorialDescriptionTxt;   ///< the label that shows the text
    /// A tab at the screen's side, shown while the player has slid the banner
    /// away (TriggerRetractOut); it brings the banner back (BringBack).
    Ref<SceneObject> retractedTab;

    /// Shows `text` at once (no animation); an empty text clears the label.
    void PopulateText(const std::string& text);
    /// Puts the banner at `startX` and starts the slide-in (0.5 s wait, then `tweenDuration`).
    void OnEnable() override;
    /// Switched off by the tutorial (a step without a message): the tab goes too.
    void OnDisable() override;
    /// Slides the banner to `endX` over `tweenDuration`, without the wait.
    void TriggerRetractIn();
    /// Slides the banner to `startX` over `tweenDuration`, then switches its object off.
    void TriggerRetractOut();
    /// The tab: hides it, switches the banner on and slides it in at once.
    void BringBack();

private:
    Routine SlideIn();
    bool retracting = false;
};
