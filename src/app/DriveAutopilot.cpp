/*
 * Runs a scripted drive as a command that is ticked until it ends. The first tick finds the driven
 * vehicle and the target object, loads the tuning and builds a road autopilot from them; that same
 * tick and the later ones advance the autopilot and turn its status into a command status.
 * Failures leave through one helper, which calls the autopilot's Release before it hands the
 * reason to the script.
 */
#include "app/DriveAutopilot.h"

#include <optional>

#include "delivery/VehicleManager.h"
#include "platform/scene/Scene.h"
#include "scene/VehicleTuning.h"
#include "scene/SceneLayers.h"
#include "scene/VehiclesScene.h"
#include "vehicles/RoadAutopilot.h"

namespace
{
class Drive : public RunningCommand
{
public:
    explicit Drive(std::string p) : path(std::move(p)) {}

    CommandStatus Tick(ScriptContext& ctx) override
    {
        // Setup waits for the first tick, so the vehicle and the target are those of the scene at
        // that moment. If it fails, pilot stays empty.
        if (!pilot)
        {
            auto* manager = ctx.scene.FindObjectOfType<VehicleManager>();
            SceneObject* vehicle = manager ? manager->Driven() : nullptr;
            SceneObject* target = ctx.scene.Find(path);
            // A missing manager also ends here, so manager can be dereferenced below.
            if (!vehicle) return Fail(ctx, "no vehicle is being driven");
            if (!target) return Fail(ctx, "no object at '" + path + "'");
            VehicleTuning tuning;
            std::string error;
            if (!VehicleTuning::Load(VehicleTuning::DefaultFile(), tuning, error)) return Fail(ctx, error);
            pilot.emplace(VehiclesScene::Roads(tuning), *vehicle, *target, manager->Standing());
            pilot->giveWayTo = LayerMask(1u << SceneLayers::Pedestrian);
        }
        switch (pilot->Tick(ctx.scene))
        {
        case RoadAutopilot::Status::Arrived:
            return CommandStatus::Done;
        case RoadAutopilot::Status::Failed:
            return Fail(ctx, pilot->failure + " (driving to '" + path + "')");
        default:
            return CommandStatus::Running;
        }
    }

private:
    CommandStatus Fail(ScriptContext& ctx, const std::string& why)
    {
        RoadAutopilot::Release(ctx.scene);
        ctx.failure = why;
        return CommandStatus::Failed;
    }
    std::string path;
    std::optional<RoadAutopilot> pilot;
};
}

std::unique_ptr<RunningCommand> StartDrive(const std::string& path) { return std::make_unique<Drive>(path); }
