#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class SceneObject;

/// The tutorial's first screen, turned on by step 0: a welcome card grows in,
/// its continue button follows a second later; continuing shrinks the card,
/// shows the controls screen for three seconds and then closes everything and
/// ends step 0 (raises generateTutorialStep). Scales are tweened on game time.
class TutorialWelcomeScreen : public Component
{
public:
    Ref<SceneObject> welcomeScreenInner;      ///< the welcome card
    Ref<SceneObject> continueButton;          ///< its continue button
    Ref<SceneObject> controlsMenu;            ///< the controls screen
    Ref<SceneObject> continueControlsButton;  ///< the controls screen's button

    /// Grows the card to full size over 0.5 s, then starts the button routine.
    void OnEnable() override;
    /// Ends the pieces' motions and puts the card and its button back at zero scale.
    void OnDisable() override;
    /// The continue button: hides it, shrinks the card over 0.5 s, hides it and
    /// starts the controls routine.
    void OnClickContinue();
    /// Shrinks the controls screen's button over 0.5 s, then turns the whole
    /// screen off and ends tutorial step 0 if step 0 is still current. Once per
    /// showing of the screen: a second call (the button pressed while the
    /// routine also closes) does nothing.
    void TurnOffPanel();

private:
    Routine ButtonRoutine();
    Routine ControlsRoutine();
    bool closing = false;
};
