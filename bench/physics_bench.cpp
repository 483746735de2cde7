// Cost of one physics step in a shop-sized world, and of the queries the player makes every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Scene.h"

namespace
{
/// 1000 static boxes on a grid (shelves, walls, kerbs), 20 loose cartons, a four-wheeled car and a player.
void BuildShop(Scene& scene)
{
    Log::SetConsole(false);
    auto& ground = scene.CreateObject("Ground");
    ground.transform.SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>(glm::vec3(200, 1, 200));
    auto* parent = &scene.CreateObject("Statics");
    for (int i = 0; i < 1000; ++i)
    {
        auto& o = scene.CreateObject("Box", parent);
        // 40 columns by 25 rows, 2 apart, standing on the ground's top at y = 0. Box 41 is column
        // 1, row 1: x = -38, z = -23.
        o.transform.SetLocalPosition({static_cast<float>(i % 40) * 2.0f - 40.0f, 0.5f, static_cast<float>(i / 40) * 2.0f - 25.0f});
        o.AddComponent<BoxCollider>(glm::vec3(1.0f));
    }
    for (int i = 0; i < 20; ++i)
    {
        auto& o = scene.CreateObject("Carton");
        // Five columns, four cartons high. Carton 7 starts at x = -35, y = 2.5. Both x and z fall
        // midway between the static boxes, so each column drops through a gap 1 wide.
        o.transform.SetPosition({static_cast<float>(i % 5) * 2.0f - 39.0f, 1.5f + static_cast<float>(i / 5), -24.0f});
        o.AddComponent<BoxCollider>(glm::vec3(0.5f));
        o.AddComponent<Rigidbody>(2.0f);
    }
    auto& car = scene.CreateObject("Car");
    // The car and the player stand at z = 40, clear of the grid, whose last row is at z = 23.
    car.transform.SetPosition({0, 1.0f, 40});
    car.AddComponent<BoxCollider>(glm::vec3(1.6f, 0.5f, 3.6f));
    car.AddComponent<Rigidbody>(1000.0f);
    for (glm::vec3 m : {glm::vec3(-0.7f, -0.2f, 1.3f), glm::vec3(0.7f, -0.2f, 1.3f), glm::vec3(-0.7f, -0.2f, -1.3f), glm::vec3(0.7f, -0.2f, -1.3f)})
    {
        auto& w = scene.CreateObject("Wheel", &car);
        w.transform.SetLocalPosition(m);
        w.AddComponent<WheelCollider>().radius = 0.35f;
    }
    auto& player = scene.CreateObject("Player");
    player.transform.SetPosition({5, 0.02f, 40});
    player.AddComponent<CharacterController>(0.4f, 1.8f, glm::vec3(0, 0.9f, 0));
    for (int i = 0; i < 100; ++i) scene.Frame(0.02);  // settle
}

void PhysicsStep(benchmark::State& state)
{
    Scene scene;
    BuildShop(scene);
    for (auto _ : state) scene.Frame(0.02);
    // The count runs from the scene's start, so it includes the steps made while settling as well
    // as the timed ones.
    state.counters["steps"] = static_cast<double>(scene.Service<PhysicsWorld>().stepCount());
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

void PlayerFrameQueries(benchmark::State& state)
{
    Scene scene;
    BuildShop(scene);
    auto* cc = scene.Find("Player")->GetComponent<CharacterController>();
    float dir = 1.0f;
    // No scene frame runs inside this loop, so the time is that of the two queries and the move
    // alone.
    for (auto _ : state)
    {
        RaycastHit hit;
        // From eye height the ray drops less than 1 over its reach of 3, so it ends above the
        // ground; the sphere below is centred on the ground's surface and overlaps it.
        benchmark::DoNotOptimize(Physics::Raycast({5, 1.6f, 40}, {0, -0.3f, 1}, hit, 3.0f));
        benchmark::DoNotOptimize(Physics::CheckSphere({5, 0.0f, 40}, 0.3f));
        cc->Move({0.05f * dir, -0.01f, 0});
        // Stepping back and forth keeps the player near x = 5 for any number of iterations. One
        // way only, 0.05 a move would reach the ground's edge at x = 100 after 1,900 moves.
        dir = -dir;
    }
}
BENCHMARK(PlayerFrameQueries)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
