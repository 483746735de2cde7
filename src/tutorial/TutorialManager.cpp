/*
 * Walks the player through the authored steps, one per raise of generateTutorialStep. Loading sets
 * the current step, the delayed start-up queues the steps from there and begins the first, and
 * each later raise takes the next from the front. The static guards read the same isTutorial flag
 * and step number, and GuardStep raises the event itself, which closes the loop.
 */
#include "tutorial/TutorialManager.h"

#include "ads/AdsManager.h"
#include "core/DataManager.h"
#include "core/FPS_Constaints.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

void TutorialManager::OnCreate()
{
    SingletonManager<TutorialManager>::OnCreate();
    // A duplicate stops here, so it starts neither the ad loop nor a second start-up routine.
    if (IsDuplicate()) return;
    LoadData();
}

void TutorialManager::OnEnable()
{
    if (IsDuplicate()) return;
    FPS_Constaints::generateTutorialStep.Subscribe(this, &TutorialManager::GenerateTutorialStep);
}

void TutorialManager::OnDisable()
{
    FPS_Constaints::generateTutorialStep.Unsubscribe(this, &TutorialManager::GenerateTutorialStep);
}

void TutorialManager::LoadData()
{
    if (DataManager* data = DataManager::instance.Get())
    {
        isTutorial = data->playerData.tutorialDone;
        currentTutorialStep = data->playerData.savedTutorialStep;
        if (data->playerData.tutorialDone)
            if (AdsManager* ads = AdsManager::instance.Get()) ads->StartLoopInterstitialAd();
        Log::Info("Loaded");
    }
    else
        Log::Error("Tutorial manager: no data manager to load from");
    // Runs without a data manager too; progress then keeps the fields' present values, step 0 by
    // default.
    StartRoutine(StartUp());
}

void TutorialManager::SaveData()
{
    DataManager* data = DataManager::instance.Get();
    if (!data)
    {
        Log::Error("Tutorial manager: no data manager to save to");
        return;
    }
    data->playerData.tutorialDone = isTutorial;
    data->playerData.savedTutorialStep = currentTutorialStep;
    DataManager::SaveData(SaveFileType::PlayerData, data->playerData);
}

Routine TutorialManager::StartUp()
{
    co_await WaitSeconds(startUpDelay);
    // The queue must be filled first, since GenerateTutorialStep begins whatever is at its front.
    PopulateTutorialEventQueue();
    GenerateTutorialStep();
}

void TutorialManager::PopulateTutorialEventQueue()
{
    if (isTutorial || tutorialEvents.empty()) return;
    tutorialEventQueue.clear();
    // A negative saved step counts as 0. With 6 authored steps and a saved step of 3, the queue
    // gets 3, 4 and 5.
    for (size_t i = currentTutorialStep < 0 ? 0 : static_cast<size_t>(currentTutorialStep); i < tutorialEvents.size();
         ++i)
    {
        if (tutorialEvents[i]) tutorialEvents[i]->tutorialStep = static_cast<int>(i);
        tutorialEventQueue.push_back(tutorialEvents[i]);
    }
}

void TutorialManager::GenerateTutorialStep()
{
    const int lastStep = static_cast<int>(tutorialEvents.size()) - 1;
    // With 6 steps lastStep is 5, so a raise at step 5 ends the tutorial; with none it is -1 and
    // step 0 ends it at once. TutorialExitPanel is what saves the flag.
    if (isTutorial || currentTutorialStep >= lastStep)
    {
        isTutorial = true;
        Log::Info("tutorial: True");
        return;
    }
    Log::Info("Generating tutorial step");
    if (TutorialWaypoint* arrow = tutorialWaypoint.Get()) arrow->DeactivateWaypoint();
    if (tutorialEventQueue.empty())
    {
        Log::Info("TutorialEventQueue is empty!");
        return;
    }
    currentTutorialEvent = tutorialEventQueue.front();
    tutorialEventQueue.pop_front();
    if (!currentTutorialEvent)
    {
        Log::Info("No More Tutorials");
        return;
    }
    // Hold the record for the whole call: its event list may change the list it came from.
    std::shared_ptr<TutorialEventClass> record = currentTutorialEvent;
    // The number comes from the record, not from counting up. Saving it before the step plays
    // means a restart at step 2 queues from 2 and begins that step again.
    currentTutorialStep = record->tutorialStep;
    SaveData();
    TutorialMessage* message = tutorialMessage.Get();
    if (record->turnOnMessage && message) message->PopulateText(record->tutorialDescription);
    if (record->hasWaypoint)
        if (TutorialWaypoint* arrow = tutorialWaypoint.Get())
            if (SceneObject* target = ResolveTarget(*record)) arrow->SetWaypoint(target->transform, record->waypointOffset);
    if (message)
    {
        message->gameObject().SetActive(record->turnOnMessage);
        // A banner the player slid away has its tab: a step without a message takes that too.
        if (!record->turnOnMessage)
            if (SceneObject* tab = message->retractedTab.Get()) tab->SetActive(false);
    }
    // Comes last because an event that raises generateTutorialStep begins the next step inside
    // this call; banner or arrow changes made afterwards would overwrite that step's.
    record->tutorialEvent.Invoke();
}

// A wired target wins over the path. Null leaves the arrow down, as GenerateTutorialStep lowered
// it beforehand.
SceneObject* TutorialManager::ResolveTarget(const TutorialEventClass& record) const
{
    if (SceneObject* wired = record.waypointTarget.Get()) return wired;
    const std::string& path = record.waypointTargetPath;
    if (path.empty()) return nullptr;
    if (path == "@newBox") return newBox.Get();
    if (path == "@shelf") return shelf.Get();
    if (path == "@bikePosition") return bikePosition.Get();
    if (path == "@bikeStoragePosition") return bikeStoragePosition.Get();
    if (path == "@starterCarton") return starterCartonPath.empty() ? nullptr : scene().Find(starterCartonPath);
    return scene().Find(path);
}

bool TutorialManager::IsRunning()
{
    TutorialManager* m = instance.Get();
    return m && !m->isTutorial;
}

bool TutorialManager::IsAt(TutorialStep step)
{
    // IsRunning goes first because it also proves the instance exists before it is dereferenced.
    return IsRunning() && instance.Get()->currentTutorialStep == static_cast<int>(step);
}

bool TutorialManager::AllowsSign() { return GuardStep(TutorialStep::OpenShop, "Complete Tutorial First"); }

bool TutorialManager::GuardStep(TutorialStep step, const std::string& refusal)
{
    if (!IsRunning()) return true;
    if (!IsAt(step))
    {
        FPS_Constaints::newAlert.Raise(refusal);
        return false;
    }
    // The subscribed manager moves on during this raise, so the caller acts with the next step
    // usually current already, and IsAt(step) may be false by then.
    FPS_Constaints::generateTutorialStep.Raise();
    return true;
}
