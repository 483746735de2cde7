#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Text.h"

/// Where the alert banner is in its cycle.
enum class AlertPhase
{
    Hidden,      ///< at messageStartY
    SlidingIn,   ///< moving to messageEndY
    Shown,       ///< at messageEndY, waiting alertWait
    SlidingOut,  ///< moving back to messageStartY
};

/// The alert banner: the handler of newAlert. Each alert puts its text on
/// the banner at once, asks for one vibration, slides the banner's world
/// height to messageEndY over 0.5 s, keeps it there for `alertWait` seconds
/// and slides it back to messageStartY over 0.5 s. No alert is queued: a
/// later alert replaces the text and starts the cycle again from wherever the
/// banner is, so the shown phase always lasts alertWait after the latest
/// slide-in ends.
///
/// An alert that arrives during the slide-out stops the slide-out where the
/// banner is (a new height tween on the banner replaces the old one) and
/// slides in from there; an alert during a slide-in replaces that slide-in
/// the same way, so only the latest slide-in's end starts the wait.
class AlertMessage : public Component
{
public:
    float alertTime = 3.0f;      ///< game seconds the banner stays shown after sliding in
    Ref<Text> alertMessageText;  ///< the banner's text
    float messageEndY = 0.0f;    ///< world height of the banner when shown
    float messageStartY = 0.0f;  ///< world height of the banner when hidden
    /// The wait of the shown phase (game seconds), taken from alertTime once at creation.
    double alertWait = 0.0;

    /// Makes alertWait from alertTime.
    void OnCreate() override;
    /// Subscribes NewAlert to newAlert.
    void OnEnable() override;
    /// Unsubscribes NewAlert.
    void OnDisable() override;

    /// Shows `message`: stops a pending wait-and-retract, sets the text,
    /// raises vibrateEvent and slides the banner in; the slide's end starts
    /// the wait-and-retract routine.
    void NewAlert(std::string message);

    /// The banner's phase now.
    AlertPhase Phase() const { return phase; }
    /// The banner's text now.
    std::string CurrentText() const;

    static constexpr float slideSeconds = 0.5f;

private:
    Routine WaitAndRetract();

    RoutineHandle retract;
    AlertPhase phase = AlertPhase::Hidden;
};
