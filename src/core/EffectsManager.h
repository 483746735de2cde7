#pragma once
#include <string>
#include <vector>

#include "core/ILoad.h"
#include "core/ISave.h"
#include "core/SoundEffects.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

/// The game's one-shot sounds (playSound), the vibration on alerts
/// (vibrateEvent) and the three player settings of the options screen:
/// music volume, sound-effect volume and vibration on or off. The settings
/// live in the player record (isVibrating, musicVolume, sfxVolume); they are
/// loaded at creation and saved only when the application is paused.
class EffectsManager : public Component, public ILoad, public ISave
{
public:
    Ref<AudioSource> musicSource1;   ///< music player; its volume is the saved music volume
    Ref<AudioSource> musicSource2;   ///< second music player; follows the music volume
    Ref<AudioSource> effectsSource;  ///< plays every one-shot effect; its volume is the saved effect volume
    Ref<AudioSource> vehicleBike;    ///< the bike's engine; follows the effect volume
    Ref<AudioSource> vehicleVan;     ///< the van's engine; follows the effect volume
    Ref<Slider> musicVolumeSlider;   ///< 0..1
    Ref<Slider> effectsVolumeSlider; ///< 0..1
    bool isVibration = true;         ///< vibration on alerts is on
    Ref<Button> vibrationToggleButton;  ///< the switch; the Image on its object shows the state
    std::string toggleImageOn;       ///< sprite of the switch while vibration is on
    std::string toggleImageOff;      ///< sprite of the switch while vibration is off
    std::vector<ClipPtr> soundEffects;  ///< one clip per SoundEffects member, in order

    /// Subscribes VibrateEvent and PlaySoundEffect for good, then LoadData.
    void OnCreate() override;
    /// Application pause (true): SaveData. Resume does nothing.
    void OnPause(bool paused) override;

    /// Plays the effect's clip once on effectsSource at its volume, overlapping what plays.
    void PlaySoundEffect(SoundEffects clip);
    /// Asks for one 250 ms vibration when vibration is on.
    void VibrateEvent();
    /// Both music sources take the music slider's value as their volume.
    void MusicSliderValueChange();
    /// The effects, bike and van sources take the effect slider's value as their volume.
    void SoundFXSliderValueChange();
    /// Flips vibration and shows the matching switch image. Does not save.
    void VibrationToggle();

    /// Takes the three settings from the player record into the switch, the sliders and the sources.
    void LoadData() override;
    /// Writes the settings (volumes read back from musicSource1 and effectsSource) and saves the player file.
    void SaveData() override;

    /// Every effect played so far, oldest first (automation reports and tests read it).
    const std::vector<SoundEffects>& PlayedEffects() const { return played; }

    static constexpr long long vibrationMs = 250;

private:
    void ShowToggle();
    void SetMusicVolume(float v);
    void SetEffectsVolume(float v);

    std::vector<SoundEffects> played;
};
