#pragma once
#include <string>

class Scene;
class SceneObject;
class SingleEntrySequencer;
class DataManager;
class UIManager;
class GameManager;

/// Builds the game core's managers into a scene, for the world builder.
///
/// Objects (paths are stable):
///   "Managers"              active; carries the SingleEntrySequencer
///   "Managers/DataManager"  inactive; DataManager, switched on first (0.1 s)
///   "Managers/UIManager"    inactive; UIManager, switched on second (0.2 s)
///   "Managers/GameManager"  inactive; GameManager, switched on third (0.3 s)
/// The data manager's fields hold the authored initial records (read from
/// `initialFolder`; faults are error lines naming file and field). Wire the
/// UI references and the shop signs on the returned components before the
/// scene runs; later managers join the start-up order with AddManager, at
/// their place in the start-up table (scene/StartupTable.h).
class CoreScene
{
public:
    struct Objects
    {
        SceneObject* root = nullptr;
        SingleEntrySequencer* sequencer = nullptr;
        DataManager* dataManager = nullptr;
        UIManager* uiManager = nullptr;
        GameManager* gameManager = nullptr;
    };

    /// Creates the objects above; the initial records come from `initialFolder`
    /// (empty: the folder shipped with the game).
    static Objects Build(Scene& scene, const std::string& initialFolder = "");
    /// Creates the inactive manager object "Managers/<name>" and files it in the sequencer's
    /// list at its place in the start-up table; a manager without a line there is an error
    /// line and starts after every listed one.
    static SceneObject& AddManager(Scene& scene, const Objects& core, const std::string& name);
};
