#pragma once
#include <vector>

#include "app/Script.h"

// Each subsystem adds its own script reports; ScriptRegistry lists them all.

/// Reports of the scene: clock, objects, cameras: frameRate, fps, time, objects, memory, exists, active, liveCamera, fieldOfView.
void AddSceneReports(std::vector<ScriptReport>& reports);

/// Reports of the game core: cash and shop state, the alert banner, context buttons, sound and vibration: cash, storeOpen, firstOpen, alertText, alertShown, contextButtons, vibrations, soundsPlayed, musicVolume, sfxVolume.
void AddCoreReports(std::vector<ScriptReport>& reports);

/// Reports of the player: position, look, movement and state: playerPosition, playerYaw, lookPitch, grounded, isMove, playerState.
void AddPlayerReports(std::vector<ScriptReport>& reports);

/// Reports of the hand: what is focused and what is held: focused, interactState, held.
void AddInteractionReports(std::vector<ScriptReport>& reports);

/// Reports of stock: the ledger, cartons and shelving units: stock, reserved, carton, shelf, cartons, units.
void AddStockReports(std::vector<ScriptReport>& reports);

/// Reports of the shop computer and the stock delivery: cart, storeTab, deliveries.
void AddShopReports(std::vector<ScriptReport>& reports);

/// Reports of furniture and expansion: crates, placement, expansion.
void AddFurnitureReports(std::vector<ScriptReport>& reports);

/// Reports of the tutorial's progress and its arrow: tutorialStep, tutorialOver, tutorialArrow.
void AddTutorialReports(std::vector<ScriptReport>& reports);

/// Reports of the day: the clock, the end-of-day screen, the business figures and the day history: stats, day, dayEndShown, figures, history.
void AddDayReports(std::vector<ScriptReport>& reports);

/// Reports of advertising: the banners, the held ads and the interstitial loop: ads.
void AddAdsReports(std::vector<ScriptReport>& reports);

/// Reports of the customers' orders and the delivery addresses: orders, activeOrder, destinations, freeAddresses, parcel PATH, boxAmount.
void AddOrderReports(std::vector<ScriptReport>& reports);

/// Reports of the pools and the street pedestrians: pedestrians, pool.
void AddPoolsReports(std::vector<ScriptReport>& reports);

/// Reports of the delivery vehicles and runs: vehicle, cargo, markers, runState.
void AddVehicleReports(std::vector<ScriptReport>& reports);
/// Reports of the vehicles' accessories: vehicleLights, camera.
void AddAccessoryReports(std::vector<ScriptReport>& reports);

/// The front end: the pause panel, the screen on top and the options.
void AddFrontEndReports(std::vector<ScriptReport>& reports);
