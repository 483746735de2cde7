#pragma once

/// A box the player can carry: a stock carton, a furniture crate, a parcel box.
class IBox
{
public:
    virtual ~IBox() = default;
    /// Taken into the hand: start listening to the hub events of a box in hand.
    virtual void OnPickUp() = 0;
    /// Left the hand (dropped, thrown, disposed, loaded): stop listening.
    virtual void OnDropOff() = 0;
    /// Plays the box's pick-up sound.
    virtual void PlaySound() = 0;
    /// Items inside that forbid throwing the box away; 0 unless a box answers it.
    virtual int GetQuantity() { return 0; }
};
