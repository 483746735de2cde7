/*
 * Fills a sleeping "Managers" object with the three core managers and wakes it once its start-up
 * list is complete. Build and DayScene::Build send their managers through AddManager, which shares
 * one list on the sequencer and keeps it in start-up table order. The initial records go into the
 * data manager while its object is inactive.
 */
#include "scene/CoreScene.h"

#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/InitialRecords.h"
#include "core/SingleEntrySequencer.h"
#include "core/UIManager.h"
#include "scene/StartupTable.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

CoreScene::Objects CoreScene::Build(Scene& scene, const std::string& initialFolder)
{
    Objects o;
    o.root = &scene.CreateObject("Managers");
    // Asleep while being filled, so the sequencer starts with its whole list.
    o.root->SetActive(false);
    o.sequencer = &o.root->AddComponent<SingleEntrySequencer>();

    SceneObject& data = AddManager(scene, o, "DataManager");
    o.dataManager = &data.AddComponent<DataManager>();
    std::vector<std::string> errors;
    InitialRecords::Load(initialFolder.empty() ? InitialRecords::DefaultFolder() : initialFolder, errors)
        .ApplyTo(*o.dataManager);
    // Faults in the records are only logged; the managers are built regardless.
    for (const std::string& e : errors) Log::Error("Initial records: " + e);

    o.uiManager = &AddManager(scene, o, "UIManager").AddComponent<UIManager>();
    o.gameManager = &AddManager(scene, o, "GameManager").AddComponent<GameManager>();
    o.root->SetActive(true);
    return o;
}

SceneObject& CoreScene::AddManager(Scene& scene, const Objects& core, const std::string& name)
{
    SceneObject& obj = scene.CreateObject(name, core.root);
    obj.SetActive(false);
    const int place = StartupTable::IndexOf(name);
    if (place < 0) Log::Error("Start-up table: no line for the manager \"" + name + "\"; it starts last");
    auto rank = [](const Ref<SceneObject>& o) {
        const int i = o ? StartupTable::IndexOf(o->name) : -1;
        return i < 0 ? static_cast<int>(StartupTable::managers.size()) : i;
    };
    // A manager without a table line ranks after the last one. Passing equal ranks keeps such
    // managers in order of arrival; with ranks 0 and 2 listed, rank 1 goes between them.
    const int mine = place < 0 ? static_cast<int>(StartupTable::managers.size()) : place;
    auto& list = core.sequencer->managerSequence;
    auto at = list.begin();
    while (at != list.end() && rank(*at) <= mine) ++at;
    list.insert(at, Ref<SceneObject>(&obj));
    return obj;
}
