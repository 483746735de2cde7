#pragma once
#include "core/ISave.h"
#include "interaction/IBox.h"
#include "interaction/IItemUI.h"
#include "interaction/IPickupOffset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "store/IProduct.h"
#include "store/Product.h"

class SceneObject;

/// A furniture crate: carried like a carton; opening it shows the shelving
/// unit packed inside and starts placing that unit. An unopened crate saves
/// its place at every application pause; an opened one is gone for good.
class FurnitureBox : public Component, public IBox, public IItemUI, public IPickupOffset, public IProduct, public ISave
{
public:
    static constexpr float kDestroyDelay = 1.0f;  ///< game seconds from opening until the crate is removed

    bool isDispose = false;           ///< opened: no longer saves itself
    Ref<SceneObject> furnitureObject; ///< the packed unit (inactive until opened); its first child is its interactable part
    ProductRef furnitureProduct;      ///< the crate's catalogue record

    /// Offers the open button; pressing it opens the crate and hides the button.
    void SetUIButtons() override;
    /// Hides the close button.
    void OnPickUp() override;
    /// Hides the open and close buttons (nothing is left to press for a crate on the floor).
    void OnDropOff() override;
    /// Plays the carton pick-up sound.
    void PlaySound() override;
    /// Opens the crate: the unit comes out into placement mode (unboxFurniture); the crate goes one second later.
    void OpenBox();
    /// Saves at a pause (true).
    void OnPause(bool paused) override;
    /// Unless opened, puts this crate's record into the store manager's list; the crate file is written either way.
    void SaveData() override;
    /// Unless opened, puts this crate's record into the store manager's list (the file is not written).
    void Record();

    /// The crate's catalogue record.
    ProductRef GetProduct() const override { return furnitureProduct; }
    /// Pieces the crate's record names (one unit).
    int GetItemQuantity() const override { return furnitureProduct ? furnitureProduct->quantity : 0; }
    /// The crate's holding position in the hand, metres.
    glm::vec3 GetPosition() const override;
    /// The crate's holding rotation in the hand, Euler degrees.
    glm::vec3 GetRotation() const override;
};
