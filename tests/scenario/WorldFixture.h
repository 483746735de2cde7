#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "scene/World.h"

/// The whole authored world, headless, in a fresh data folder per case.
class WorldFixture : public ::testing::Test
{
protected:
    WorldFixture()
    {
        Log::SetConsole(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() /
                  (std::string("pr-world-") + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dataDir);
    }
    ~WorldFixture() override
    {
        scene.reset();
        std::filesystem::remove_all(dataDir);
    }

    /// Builds the world (optionally after writing a player file) and runs past start-up.
    void Start(double seconds = 0.6)
    {
        scene = std::make_unique<Scene>();
        WorldOptions o;
        o.dataDir = dataDir.string();
        std::string error;
        ASSERT_TRUE(BuildWorld(*scene, o, error)) << error;
        input = std::make_unique<ScriptedInput>(*scene);
        RunSeconds(seconds);
    }
    void RunSeconds(double seconds)
    {
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) scene->Frame(1.0 / 60.0);
    }
    SceneObject& Find(const std::string& path)
    {
        SceneObject* o = scene->Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    void WriteSave(const std::string& file, const std::string& json)
    {
        std::filesystem::create_directories(dataDir / "Saves");
        std::ofstream(dataDir / "Saves" / file) << json;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<ScriptedInput> input;
    LogCapture log;
};
