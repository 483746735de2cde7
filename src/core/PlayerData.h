#pragma once
#include "core/FieldLimits.h"

/// The player file's record ("PlayerData.json"). Each owner writes only its
/// own fields into the one shared instance (DataManager::playerData) and then
/// has the whole file written.
struct PlayerData
{
    bool tutorialDone = false;    ///< TutorialManager
    int savedTutorialStep = 0;    ///< TutorialManager
    float playerMoney = 0.0f;     ///< GameManager: the player's cash, dollars
    bool isStoreOpen = false;     ///< GameManager
    bool isDayOver = false;       ///< DayManager
    bool isDayRunning = false;    ///< DayManager
    bool firstEntry = false;      ///< GameManager: the shop has been opened today
    int currentDay = 0;           ///< DayManager
    float totalWorkingHours = 0;  ///< DayManager
    int timeOfDay = 0;            ///< DayManager: AM = 0, PM = 1
    float currentHours = 0;       ///< DayManager
    float currentMinutes = 0;     ///< DayManager
    bool isVibrating = true;      ///< EffectsManager
    float musicVolume = 1.0f;     ///< EffectsManager, 0..1
    float sfxVolume = 1.0f;       ///< EffectsManager, 0..1
    bool isVanBought = false;     ///< SetupVan
    int expansionIndexA = 0;      ///< ExpansionManager
    int expansionIndexB = 0;      ///< ExpansionManager
    int boxAmount = 0;            ///< NewBoxSpawner: empty parcel boxes left

    /// Lists every field, in file order, to a field visitor.
    template <class V>
    void Visit(V& v)
    {
        v.Field("tutorialDone", tutorialDone);
        v.Field("savedTutorialStep", savedTutorialStep, FieldLimits{0, 1000});
        v.Field("playerMoney", playerMoney, Limits::Money);
        v.Field("isStoreOpen", isStoreOpen);
        v.Field("isDayOver", isDayOver);
        v.Field("isDayRunning", isDayRunning);
        v.Field("firstEntry", firstEntry);
        v.Field("currentDay", currentDay, Limits::Count);
        v.Field("totalWorkingHours", totalWorkingHours, FieldLimits{-48, 48});
        v.Field("timeOfDay", timeOfDay, FieldLimits{0, 1});
        v.Field("currentHours", currentHours, FieldLimits{0, 48});
        v.Field("currentMinutes", currentMinutes, FieldLimits{0, 120});
        v.Field("isVibrating", isVibrating);
        v.Field("musicVolume", musicVolume, Limits::Unit);
        v.Field("sfxVolume", sfxVolume, Limits::Unit);
        v.Field("isVanBought", isVanBought);
        v.Field("expansionIndexA", expansionIndexA, FieldLimits{0, 1000});
        v.Field("expansionIndexB", expansionIndexB, FieldLimits{0, 1000});
        v.Field("boxAmount", boxAmount, Limits::Count);
    }
};
