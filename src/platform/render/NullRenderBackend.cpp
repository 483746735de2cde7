/*
 * Answers each draw with the frame's planned draw-call count, submitting nothing.
 */
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderFrame.h"

int NullRenderBackend::Draw(const RenderFrame& frame) { return frame.PlannedDrawCalls(); }
