#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

/// A fresh scene for every case, a fixed frame time and a log capture.
class SceneFixture : public ::testing::Test
{
protected:
    SceneFixture();
    ~SceneFixture() override;

    /// Runs `frames` frames of `frameTime` seconds each.
    void Step(int frames = 1);
    /// Runs frames until `seconds` of real time have passed (rounded up to whole frames).
    void StepSeconds(double seconds);

    double frameTime = 1.0 / 60.0;
    LogCapture log;
    std::unique_ptr<Scene> scene;
};
