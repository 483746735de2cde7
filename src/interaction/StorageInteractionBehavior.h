#pragma once
#include "interaction/IGetParent.h"
#include "interaction/IGetUnlocked.h"
#include "interaction/InteractBehavior.h"
#include "platform/scene/Ref.h"

class IGetVehicle;
class SceneObject;

/// A vehicle's cargo space (the van's and the bike's share it): shows the
/// vehicle's name, parcel count and icon when looked at, answers where a
/// loaded parcel goes and tells its vehicle of each parcel; usable once
/// the vehicle is bought. Its use list is the hand's OnItemInVehicle.
class StorageInteractionBehavior : public InteractBehavior, public IGetParent, public IGetUnlocked
{
public:
    Ref<SceneObject> rootObject;  ///< the vehicle's root (ICheckCount, IGetUnlocked, IGetVehicle)

    /// The base step, then looks the vehicle up on the root.
    void OnCreate() override;
    void AccessRoot() override;
    bool GetUnlocked() override;
    /// Parcels on board now (0 without a vehicle).
    int Count();
    /// Whether the vehicle carries no more parcels (true without a vehicle).
    bool Full();

protected:
    void ShowDescription(bool show) override;
    IGetVehicle* _vehicle = nullptr;
};
