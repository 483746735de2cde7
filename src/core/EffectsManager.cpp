/*
 * Answers the hub's sound and vibration events and carries three settings between the player
 * record, the controls and the audio sources. Creation subscribes both handlers, then copies the
 * record into the scene; the slider and switch handlers change live state only. A pause copies
 * that state back into the shared record and asks DataManager to save it. Scene references may be
 * empty, and the step that needs one is then skipped.
 */
#include "core/EffectsManager.h"

#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "platform/device/Vibrate.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

void EffectsManager::OnCreate()
{
    FPS_Constaints::vibrateEvent.Subscribe(this, &EffectsManager::VibrateEvent);
    FPS_Constaints::playSound.Subscribe(this, &EffectsManager::PlaySoundEffect);
    LoadData();
}

void EffectsManager::OnPause(bool paused)
{
    if (paused) SaveData();
}

void EffectsManager::PlaySoundEffect(SoundEffects clip)
{
    auto index = static_cast<size_t>(clip);
    // An empty clip slot is rejected like an index past the end: with 3 clips, sound 3 logs an
    // error and plays nothing.
    if (static_cast<int>(clip) < 0 || index >= soundEffects.size() || !soundEffects[index])
    {
        Log::Error("Effects: no clip for sound " + EnumName(clip));
        return;
    }
    if (AudioSource* source = effectsSource.Get())
    {
        source->PlayOneShot(soundEffects[index]);
        // Recorded only when a source exists, so a sound skipped for lack of one is absent from
        // PlayedEffects.
        played.push_back(clip);
    }
}

void EffectsManager::VibrateEvent()
{
    if (isVibration) Vibrate::DoVibrate(vibrationMs);
}

void EffectsManager::MusicSliderValueChange()
{
    if (Slider* s = musicVolumeSlider.Get()) SetMusicVolume(s->value);
}

void EffectsManager::SoundFXSliderValueChange()
{
    if (Slider* s = effectsVolumeSlider.Get()) SetEffectsVolume(s->value);
}

void EffectsManager::VibrationToggle()
{
    isVibration = !isVibration;
    ShowToggle();
}

void EffectsManager::LoadData()
{
    DataManager* data = DataManager::instance.Get();
    if (!data)
    {
        Log::Error("Effects: no data manager to load from");
        return;
    }
    const PlayerData& record = data->playerData;
    isVibration = record.isVibrating;
    ShowToggle();
    // The slider is set without notifying its listeners, so the volume is applied directly
    // afterwards, which also works when there is no slider.
    if (Slider* s = musicVolumeSlider.Get()) s->SetValueWithoutNotify(record.musicVolume);
    SetMusicVolume(record.musicVolume);
    if (Slider* s = effectsVolumeSlider.Get()) s->SetValueWithoutNotify(record.sfxVolume);
    SetEffectsVolume(record.sfxVolume);
}

void EffectsManager::SaveData()
{
    DataManager* data = DataManager::instance.Get();
    if (!data)
    {
        Log::Error("Effects: no data manager to save to");
        return;
    }
    PlayerData& record = data->playerData;
    record.isVibrating = isVibration;
    // Volumes come from the sources, not the sliders; a missing source leaves the record's earlier
    // value in place.
    if (AudioSource* s = musicSource1.Get()) record.musicVolume = s->volume();
    if (AudioSource* s = effectsSource.Get()) record.sfxVolume = s->volume();
    DataManager::SaveData(SaveFileType::PlayerData, record);
}

void EffectsManager::ShowToggle()
{
    Button* button = vibrationToggleButton.Get();
    if (!button) return;
    if (Image* image = button->gameObject().GetComponent<Image>())
        image->sprite = isVibration ? toggleImageOn : toggleImageOff;
}

void EffectsManager::SetMusicVolume(float v)
{
    for (const Ref<AudioSource>& r : {musicSource1, musicSource2})
        if (AudioSource* s = r.Get()) s->SetVolume(v);
}

void EffectsManager::SetEffectsVolume(float v)
{
    for (const Ref<AudioSource>& r : {effectsSource, vehicleBike, vehicleVan})
        if (AudioSource* s = r.Get()) s->SetVolume(v);
}
