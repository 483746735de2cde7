#pragma once
#include <functional>

/// The advertising interface's entry point.
class MobileAds
{
public:
    /// Starts the ad network of the current scene; `done` runs on the main
    /// thread once the network is ready.
    static void Initialize(std::function<void()> done);
};
