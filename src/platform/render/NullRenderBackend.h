#pragma once
#include "platform/render/RenderBackend.h"

/// Draws nothing; reports the draw calls the frame would take.
class NullRenderBackend : public RenderBackend
{
public:
    int Draw(const RenderFrame& frame) override;
    bool ReadPixels(int, int, std::vector<uint8_t>&) override { return false; }
    bool isNull() const override { return true; }
};
