#pragma once
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/UIButtons.h"
#include "core/UIManager.h"
#include "interaction/Interaction.h"
#include "interaction/InteractionStateMachine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIEventSystem.h"
#include "player/FPS_CameraSetup.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "scene/World.h"
#include "store/ProductBox.h"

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

    /// Builds the world (optionally after writing a player file), runs past
    /// the loading screen and the start panel, and then `seconds` more.
    void Start(double seconds = 0.6)
    {
        StartAtTheFrontEnd();
        PastTheStartPanel();
        RunSeconds(seconds);
    }
    /// Builds the world and stops before its first frame.
    void StartAtTheFrontEnd()
    {
        scene = std::make_unique<Scene>();
        WorldOptions o = worldOptions;
        o.dataDir = dataDir.string();
        std::string error;
        ASSERT_TRUE(BuildWorld(*scene, o, error)) << error;
        input = std::make_unique<ScriptedInput>(*scene);
    }
    /// Runs until the start panel has gone (it switches the tutorial and the orders on then).
    void PastTheStartPanel()
    {
        SceneObject* panel = scene->Find("UI/StartPanel");
        for (int i = 0; panel && panel->activeSelf() && i < 60 * 20; ++i) scene->Frame(1.0 / 60.0);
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

    // The hand, used as a player does: turn the view onto a thing, press the on-screen use button.

    /// Turns the view (through the look targets) until its centre is on `point`.
    void LookAt(const glm::vec3& point)
    {
        auto* look = Find("Player").GetComponent<FPS_CameraSetup>();
        glm::vec3 d = point - Find("Player/Head").transform.position();
        look->yInput = glm::degrees(std::atan2(d.x, d.z));
        look->xInput = glm::degrees(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
        RunSeconds(0.5);
    }
    void LookAt(const std::string& path) { LookAt(Find(path).transform.position()); }
    /// Puts the player at a spot on the floor and lets it settle.
    void Place(const glm::vec3& p)
    {
        auto& body = Find("Player");
        auto* cc = body.GetComponent<CharacterController>();
        cc->SetEnabled(false);
        body.transform.SetPosition(p);
        cc->SetEnabled(true);
        RunSeconds(0.3);
    }
    /// Path of the interactable under the crosshair, or "none".
    std::string Focused()
    {
        auto* m = scene->FindObjectOfType<InteractionStateMachine>();
        Interaction* f = m ? m->currentInteractable.Get() : nullptr;
        return f ? f->gameObject().Path() : "none";
    }
    Button* UseButton()
    {
        UIManager* ui = UIManager::instance.Get();
        const auto i = static_cast<size_t>(UIButtons::UseButton);
        return ui && i < ui->buttons.size() ? ui->buttons[i].Get() : nullptr;
    }
    /// Presses the use button through the UI route; false when it cannot be pressed.
    bool PressUse()
    {
        Button* b = UseButton();
        bool pressed = b && scene->Service<UIEventSystem>().ClickElement(b->gameObject(), nullptr);
        RunSeconds(0.1);
        return pressed;
    }
    /// Presses a UI element by its path through the pointer route (a test
    /// failure saying why when it cannot be pressed), then lets 0.05 s pass.
    bool Click(const std::string& path)
    {
        std::string why;
        bool ok = scene->Service<UIEventSystem>().ClickElement(Find(path), &why);
        EXPECT_TRUE(ok) << path << ": " << why;
        RunSeconds(0.05);
        return ok;
    }
    /// Uses the shop sign from in front of it: the shop opens (or closes when open).
    void OpenShop()
    {
        glm::vec3 sign = Find("Shop/Sign").transform.position();
        Place({sign.x, 0.2f, sign.z + 1.5f});
        LookAt("Shop/Sign");
        ASSERT_EQ(Focused(), "Shop/Sign");
        ASSERT_TRUE(PressUse());
        RunSeconds(0.1);
    }
    /// Puts the parcel in hand into the bike's cargo box, from behind the bike.
    void LoadIntoTheBike()
    {
        const glm::vec3 parked = Find("Town/Bike").transform.position();
        Place({parked.x - 1.9f, 0.2f, parked.z});
        LookAt("Town/Bike/Storage");
        ASSERT_EQ(Focused(), "Town/Bike/Storage");
        ASSERT_TRUE(PressUse());
        RunSeconds(1.0);
    }
    static constexpr const char* kStarterCarton = "Shop/Stock/Boxes/BlueberryYogurtBox";
    static constexpr const char* kStarterLevel = "Shop/Stock/Furniture/SingleFridge/Model/Level1";
    /// Picks the starter carton up and puts every piece of it on the starter unit's second level.
    void ShelveStarterCarton()
    {
        const int pieces = Find(kStarterCarton).GetComponent<ProductBox>()->quantity;
        glm::vec3 at = Find(kStarterCarton).transform.position();
        Place({at.x - 1.2f, 0.2f, at.z});
        LookAt(kStarterCarton);
        ASSERT_EQ(Focused(), kStarterCarton);
        ASSERT_TRUE(PressUse());
        RunSeconds(0.5);
        glm::vec3 unit = Find("Shop/Stock/Furniture/SingleFridge").transform.position();
        Place({unit.x, 0.2f, unit.z - 1.4f});
        LookAt(Find(kStarterLevel).transform.position() + glm::vec3(0, 0.15f, 0));
        ASSERT_EQ(Focused(), kStarterLevel);
        for (int i = 0; i < pieces; ++i) ASSERT_TRUE(PressUse());
        RunSeconds(0.6);
    }

    std::filesystem::path dataDir;
    WorldOptions worldOptions;  ///< what Start builds with (the data folder is always dataDir)
    std::unique_ptr<Scene> scene;
    std::unique_ptr<ScriptedInput> input;
    LogCapture log;
};
