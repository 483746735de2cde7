#pragma once
#include "platform/audio/AudioClip.h"

/// The game's one-shot effects, synthesised. Each call builds a fresh clip
/// (deterministic: the same samples every time) named after the effect.
class EffectRecipes
{
public:
    /// A bright rising three-note chime: a new order has come in.
    static ClipPtr NewOrder();
    /// The till: drawer rattle and thunk, a ringing "ching" and a few coins.
    static ClipPtr CashSound();
    /// A cardboard box thud (a box picked up).
    static ClipPtr BoxSound();
    /// Tape pulled, then two flaps swung open.
    static ClipPtr BoxOpenSound();
    /// Two flaps swished shut and pressed down.
    static ClipPtr BoxCloseSound();
    /// A wooden lid creaking under a crowbar, then clacking free.
    static ClipPtr CrateOpenSound();
    /// A carton slid onto a shelf and set down.
    static ClipPtr PutCartonSound();
    /// A box swept through the air into a hollow bin that rattles.
    static ClipPtr DisposeBoxSound();
    /// The little bell over the shop door, jingling as it opens.
    static ClipPtr ShopOpenSound();
    /// A soft falling three-note chime: the shop has closed.
    static ClipPtr ShopCloseSound();
    /// A short cheerful jingle that ends the day.
    static ClipPtr DayEndSound();
    /// A short, soft interface click.
    static ClipPtr UIClick();
};
