/*
 * Builds the core managers under one inactive root and wakes the root once everything is in place.
 * Each manager object is created inactive and listed with the sequencer, so the list order is the
 * creation order: data, then UI, then game.
 */
#include "core/CoreSetup.h"

#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/InitialRecords.h"
#include "core/SingleEntrySequencer.h"
#include "core/UIManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

CoreSetup::Objects CoreSetup::Build(Scene& scene, const std::string& initialFolder)
{
    Objects o;
    o.root = &scene.CreateObject("Managers");
    // Asleep while being filled, so the sequencer starts with its whole list.
    o.root->SetActive(false);
    o.sequencer = &o.root->AddComponent<SingleEntrySequencer>();

    SceneObject& data = AddManager(scene, o, "DataManager");
    o.dataManager = &data.AddComponent<DataManager>();
    std::vector<std::string> errors;
    // The initial records must be in the fields before the manager's creation step, which passes
    // those fields to the loader as the fallback for missing or damaged files. Load errors are
    // logged and the build goes on.
    InitialRecords::Load(initialFolder.empty() ? InitialRecords::DefaultFolder() : initialFolder, errors)
        .ApplyTo(*o.dataManager);
    for (const std::string& e : errors) Log::Error("Initial records: " + e);

    o.uiManager = &AddManager(scene, o, "UIManager").AddComponent<UIManager>();
    o.gameManager = &AddManager(scene, o, "GameManager").AddComponent<GameManager>();
    o.root->SetActive(true);
    return o;
}

SceneObject& CoreSetup::AddManager(Scene& scene, const Objects& core, const std::string& name)
{
    SceneObject& obj = scene.CreateObject(name, core.root);
    obj.SetActive(false);
    // Appending here makes the order of AddManager calls significant.
    core.sequencer->managerSequence.push_back(Ref<SceneObject>(&obj));
    return obj;
}
