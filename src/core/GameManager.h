#pragma once
#include <functional>

#include "core/ILoad.h"
#include "core/ISave.h"
#include "core/SingletonManager.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

/// Owner of the player's cash and of the shop's open or closed state: the
/// two shop signs, the cash label of the top bar, and the day's first opening
/// that starts the day clock. Cash and state persist in the player record
/// (playerMoney, firstEntry, isStoreOpen).
class GameManager : public SingletonManager<GameManager>, public ILoad, public ISave
{
public:
    float playerCash = 0.0f;  ///< dollars
    bool firstOpen = false;   ///< the shop has been opened at least once today
    bool isStoreOpen = false;
    Ref<SceneObject> openSign;   ///< shown while the shop is open
    Ref<SceneObject> closeSign;  ///< shown while the shop is closed
    /// Scene-wired by the tutorial's builder: the tutorial's say on the sign
    /// (false refuses; the tutorial has raised its alert). Unset: no tutorial.
    std::function<bool()> tutorialAllowsSign;
    /// Scene-wired by the day clock's builder: the working day has ended.
    /// Unset: the day never counts as ended.
    std::function<bool()> isDayEnded;

    /// Registers as the singleton, writes "Game Manager Awake", subscribes
    /// UpdateCash to updateCash, loads its data and shows the right sign.
    void OnCreate() override;
    /// Unsubscribes UpdateCash.
    void OnDisable() override;

    /// Adds the signed amount (dollars) to the cash, shows the new total on
    /// the cash label and saves. The handler of updateCash; no bound is applied.
    void UpdateCash(float newCash);
    /// Opens (true) or closes (false) the shop unless the tutorial refuses or
    /// the day has ended ("End Day To Progress"); the day's first use also
    /// starts the day clock.
    void StoreStatus(bool isOpen);
    /// Opens or closes the shop without the tutorial's or the day's say and
    /// without starting the clock: the signs, the sound, the player file.
    /// The day clock closes the shop this way when the working hours run out.
    void ChangeStoreState(bool isOpen);
    /// Shows the sign of the current state and hides the other.
    void StartStore();

    /// Takes cash and shop state from the shared player record.
    void LoadData() override;
    /// Writes cash and shop state into the shared player record and saves the player file.
    void SaveData() override;

private:
    void ShowCash();
};
