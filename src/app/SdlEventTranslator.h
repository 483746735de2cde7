#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "app/InputEvent.h"
#include "platform/input/FingerNumbers.h"

union SDL_Event;

/// Turns the window's SDL events into the game's input events: keys by
/// their physical position, mouse and touch points in screen pixels with y
/// up, fingers numbered from 1, controller readings in the input module's
/// ranges. Window events (focus, close) reach the game through the window's
/// pause and quit callbacks instead.
class SdlEventTranslator
{
public:
    /// The input an SDL event brings for a view of `screen` pixels, or
    /// nothing for one that brings none (key repeats, keys and buttons we do
    /// not know, the mouse events SDL makes up from touches, window events).
    std::optional<InputEvent> Translate(const SDL_Event& event, glm::vec2 screen);

private:
    FingerNumbers fingers;
};
