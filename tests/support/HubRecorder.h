#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FPS_Constaints.h"

/// Records the hub traffic a test causes, in order, for every fixture:
/// the alerts' texts, the sounds asked for, the context-button raises, the
/// hand-state requests, and the raises of the events without a payload that
/// the game's rules count (by event name). Listens
/// from construction to destruction. Header-only: for test programs that
/// link the game core.
class HubRecorder
{
public:
    std::vector<std::string> alerts;
    std::vector<SoundEffects> sounds;
    std::vector<std::string> raises;  ///< names of the counted events, in raise order
    struct ButtonRaise
    {
        UIButtons button;
        bool shown;
        std::function<void()> action;
    };
    std::vector<ButtonRaise> buttons;
    std::vector<InteractState> pickups;

    HubRecorder()
    {
        FPS_Constaints::newAlert.Subscribe(this, &HubRecorder::OnAlert);
        FPS_Constaints::playSound.Subscribe(this, &HubRecorder::OnSound);
        FPS_Constaints::setDayStart.Subscribe(this, &HubRecorder::OnDayStart);
        FPS_Constaints::generateTutorialStep.Subscribe(this, &HubRecorder::OnTutorialStep);
        FPS_Constaints::vibrateEvent.Subscribe(this, &HubRecorder::OnVibrate);
        FPS_Constaints::button.Subscribe(this, &HubRecorder::OnButton);
        FPS_Constaints::pickupObject.Subscribe(this, &HubRecorder::OnPickup);
    }
    ~HubRecorder()
    {
        FPS_Constaints::newAlert.UnsubscribeAll(this);
        FPS_Constaints::playSound.UnsubscribeAll(this);
        FPS_Constaints::setDayStart.UnsubscribeAll(this);
        FPS_Constaints::generateTutorialStep.UnsubscribeAll(this);
        FPS_Constaints::vibrateEvent.UnsubscribeAll(this);
        FPS_Constaints::button.UnsubscribeAll(this);
        FPS_Constaints::pickupObject.UnsubscribeAll(this);
    }
    HubRecorder(const HubRecorder&) = delete;
    HubRecorder& operator=(const HubRecorder&) = delete;

    /// Raises of the counted event `name` ("setDayStart", "generateTutorialStep", "vibrateEvent").
    int Count(std::string_view name) const
    {
        int n = 0;
        for (const std::string& r : raises) n += r == name ? 1 : 0;
        return n;
    }
    void Clear()
    {
        alerts.clear();
        sounds.clear();
        raises.clear();
        buttons.clear();
        pickups.clear();
    }

private:
    void OnAlert(std::string text) { alerts.push_back(std::move(text)); }
    void OnSound(SoundEffects s) { sounds.push_back(s); }
    void OnDayStart() { raises.emplace_back("setDayStart"); }
    void OnTutorialStep() { raises.emplace_back("generateTutorialStep"); }
    void OnVibrate() { raises.emplace_back("vibrateEvent"); }
    void OnButton(UIButtons b, bool shown, std::function<void()> action) { buttons.push_back({b, shown, std::move(action)}); }
    void OnPickup(InteractState s) { pickups.push_back(s); }
};
