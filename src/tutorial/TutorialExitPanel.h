#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class SceneObject;

/// The tutorial's last screen, turned on by the final step: showing it ends
/// the tutorial at once; its card grows in and its continue button follows a
/// second later; continuing shrinks the card and turns the panel off.
class TutorialExitPanel : public Component
{
public:
    Ref<SceneObject> exitPanelInner;  ///< the end card
    Ref<SceneObject> continueButton;  ///< its continue button

    /// Marks the tutorial over (the tutorial manager's isTutorial) and saves
    /// that, grows the card over 0.5 s, then starts the button routine.
    void OnEnable() override;
    /// The continue button: hides it, shrinks the card over 0.5 s, then hides
    /// the card, turns the panel off and, when an ads manager is present,
    /// starts its interstitial loop.
    void OnClickContinue();

private:
    Routine ButtonRoutine();
};
