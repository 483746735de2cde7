#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/ILoad.h"
#include "core/ISave.h"
#include "core/SingletonManager.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "tutorial/TutorialEventClass.h"
#include "tutorial/TutorialMessage.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/TutorialWaypoint.h"

/// The tutorial's progress: whether it is over, the current step, the queue
/// of steps still to come, and their persistence in the player record
/// (tutorialDone, savedTutorialStep).
///
/// The tutorial runs while a tutorial manager is present and `isTutorial` is
/// false; every guard elsewhere tests that first (IsRunning, IsAt, GuardStep),
/// naming the step it wants (TutorialStep). At creation the
/// manager loads its progress and, 0.1 game seconds later, builds the queue
/// from the saved step and begins it. Each raise of generateTutorialStep then
/// begins the next step and saves it; the raise that finds the last step
/// current ends the tutorial (in memory only).
class TutorialManager : public SingletonManager<TutorialManager>, public ILoad, public ISave
{
public:
    /// True means the tutorial is over (not that it is in progress).
    bool isTutorial = false;
    /// The current step: its position in tutorialEvents.
    int currentTutorialStep = 0;
    /// The step record last taken from the queue (empty before the first).
    std::shared_ptr<TutorialEventClass> currentTutorialEvent;
    Ref<TutorialMessage> tutorialMessage;    ///< the message banner
    Ref<TutorialWaypoint> tutorialWaypoint;  ///< the on-screen arrow
    /// The authored steps, in order; an empty entry stands for a missing record.
    std::vector<std::shared_ptr<TutorialEventClass>> tutorialEvents;
    Ref<SceneObject> newBox;               ///< place of the empty parcel boxes
    Ref<SceneObject> shelf;                ///< the shelf the order step sends the player to
    Ref<SceneObject> bikePosition;         ///< the delivery bike
    Ref<SceneObject> bikeStoragePosition;  ///< the bike's parcel storage
    std::string starterCartonPath;         ///< path of the starter carton (made at the store's start-up)

    /// Registers the singleton, then LoadData.
    void OnCreate() override;
    /// Subscribes GenerateTutorialStep to generateTutorialStep.
    void OnEnable() override;
    /// Unsubscribes GenerateTutorialStep.
    void OnDisable() override;

    /// Takes the progress from the player record (with the tutorial done, it
    /// starts the ads manager's interstitial loop when one is present), logs "Loaded" and starts the
    /// start-up routine (0.1 game seconds, then the queue and the first step).
    void LoadData() override;
    /// Writes the progress into the player record and has the player file written.
    void SaveData() override;
    /// Builds the queue from the current step to the last authored step
    /// (nothing while the tutorial is over or with no authored steps).
    void PopulateTutorialEventQueue();
    /// Ends the tutorial at the last step, otherwise begins the next queued
    /// step: arrow down, save, message, arrow, banner, the step's event list.
    void GenerateTutorialStep();

    /// Steps still waiting in the queue.
    size_t QueuedSteps() const { return tutorialEventQueue.size(); }

    /// The presence test of every tutorial guard: a tutorial manager is
    /// present and its tutorial is not over.
    static bool IsRunning();
    /// The tutorial runs and its current step is `step`.
    static bool IsAt(TutorialStep step);
    /// The guard of an action the tutorial allows only at `step`: true with no
    /// tutorial running; at `step`, raises generateTutorialStep and is true;
    /// at any other step, raises `refusal` as an alert and is false.
    static bool GuardStep(TutorialStep step, const std::string& refusal);
    /// The tutorial's guard on the shop sign (the game manager's tutorialAllowsSign):
    /// only at TutorialStep::OpenShop, which it ends; "Complete Tutorial First" otherwise.
    static bool AllowsSign();

    /// Game seconds from creation to the start-up step.
    static constexpr double startUpDelay = 0.1;

private:
    Routine StartUp();
    SceneObject* ResolveTarget(const TutorialEventClass& record) const;

    std::deque<std::shared_ptr<TutorialEventClass>> tutorialEventQueue;
};
