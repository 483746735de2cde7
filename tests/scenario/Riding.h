#pragma once
// Riding the boarded vehicle through the driving buttons, as the `drive`
// command does, for the scenarios that drive the whole world frame by frame.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "delivery/VehicleManager.h"
#include "platform/scene/Scene.h"
#include "scene/VehicleTuning.h"
#include "scene/SceneLayers.h"
#include "scene/VehiclesScene.h"
#include "vehicles/RoadAutopilot.h"

/// Rides the boarded vehicle to the object at `path` with the road autopilot,
/// one frame of 1/60 s at a time; false (with a test failure) when no vehicle
/// is driven, the autopilot fails, or it has not arrived within `seconds`.
/// `eachFrame`, when given, is called after every frame of the ride.
inline bool RideTo(Scene& scene, const std::string& path, double seconds = 120.0, const std::function<void()>& eachFrame = {})
{
    VehicleTuning tuning;
    std::string error;
    EXPECT_TRUE(VehicleTuning::Load(VehicleTuning::DefaultFile(), tuning, error)) << error;
    auto* manager = scene.FindObjectOfType<VehicleManager>();
    SceneObject* vehicle = manager ? manager->Driven() : nullptr;
    SceneObject* target = scene.Find(path);
    EXPECT_NE(vehicle, nullptr) << "a vehicle is driven";
    EXPECT_NE(target, nullptr) << path;
    if (!vehicle || !target) return false;
    RoadAutopilot pilot(VehiclesScene::Roads(tuning), *vehicle, *target, manager->Standing());
    pilot.giveWayTo = LayerMask(1u << SceneLayers::Pedestrian);
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
    {
        RoadAutopilot::Status st = pilot.Tick(scene);
        if (st == RoadAutopilot::Status::Arrived) return true;
        EXPECT_NE(st, RoadAutopilot::Status::Failed) << pilot.failure;
        if (st == RoadAutopilot::Status::Failed) return false;
        scene.Frame(1.0 / 60.0);
        if (eachFrame) eachFrame();
    }
    ADD_FAILURE() << "no arrival at " << path;
    return false;
}
