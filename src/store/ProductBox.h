#pragma once
#include <deque>
#include <vector>

#include "core/ISave.h"
#include "core/ItemTransform.h"
#include "interaction/IBox.h"
#include "interaction/IItemUI.h"
#include "interaction/IPickupOffset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "store/IProduct.h"
#include "store/Product.h"

class SceneObject;
class ShelvingSystem;

/// A stock carton: opened and shut with four flap tweens, carried by the
/// player, and emptied onto shelf levels one product at a time, in the child
/// order its item holder had when the carton was enabled. Saves its place,
/// flap state and products at an application pause.
class ProductBox : public Component, public IBox, public IItemUI, public IPickupOffset, public IProduct, public ISave
{
public:
    static constexpr float kFlapSeconds = 0.5f;

    bool isDispose = false;            ///< thrown away: no longer saves itself
    ProductRef productObject;          ///< the product carried
    Ref<SceneObject> itemParent;       ///< item holder; every product inside is its child
    int quantity = 0;                  ///< products left (size of items)
    std::deque<Ref<SceneObject>> items;  ///< products still inside, in leaving order
    bool isOpen = false;               ///< flaps open (authored on the template; restored from a save)
    Ref<SceneObject> front, back, left, right;  ///< the four flaps

    /// Builds the queue from the item holder's children (child order), then sets the flaps to isOpen.
    void OnEnable() override;
    /// Saves (or, when thrown away, only has the box file rewritten) at a pause.
    void OnPause(bool paused) override;

    /// Tweens the flaps open or shut over 0.5 game seconds, plays the open or
    /// close sound and sets isOpen at once.
    void ToggleBoxState(bool isBoxOpen);
    /// Offers the open button and, unless the tutorial is at step 4, the close button.
    void SetUIButtons() override;
    /// Starts answering shelf uses (productBoxCheck) and opens the flaps.
    void OnPickUp() override;
    /// Stops answering shelf uses and hides the open and close buttons; the flaps stay as they are.
    void OnDropOff() override;
    /// Plays the carton pick-up sound.
    void PlaySound() override;
    /// A shelf level was used while this carton is in hand: moves one product onto it, or refuses.
    void PopulateShelf(int shelfIndex, ShelvingSystem& shelvingSystem);
    /// Re-creates products from saved world poses under the item holder (before the carton is enabled).
    void LoadQuantity(const std::vector<ItemTransform>& itemTransforms);
    /// Puts this carton's record into the store manager's saved list and has the box file written.
    void SaveData() override;

    /// Takes the head of the queue and updates quantity; nullptr when empty (shelving units call it).
    SceneObject* TakeNextItem();

    ProductRef GetProduct() const override { return productObject; }
    int GetItemQuantity() const override { return quantity; }
    glm::vec3 GetPosition() const override;
    glm::vec3 GetRotation() const override;
};
