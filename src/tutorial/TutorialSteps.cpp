/*
 * Turns the tutorial's JSON text into step records, all or nothing. Load reads the file, hands the
 * text to Parse and then has TutorialStepNames check the positions; Parse walks the list and
 * StepReader builds one record per entry. Faults are collected in the caller's `errors`, and
 * reading goes on after a faulty field so that one run can report several. A step's object
 * switches are packed into its event, to run when that event is raised.
 */
#include "tutorial/TutorialSteps.h"

#include <set>

#include <nlohmann/json.hpp>

#include "core/Assets.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AssetReader.h"
#include "platform/storage/Storage.h"
#include "tutorial/TutorialStepNames.h"

namespace
{
using nlohmann::json;

// Holds `errors` by reference, so the caller's list must outlive the reader. The field readers
// return false only after Fail has added an error, which Parse relies on when it counts errors.
class StepReader
{
public:
    StepReader(const std::string& file, std::vector<std::string>& errors) : file(file), errors(errors) {}

    bool Fail(const std::string& field, const std::string& what)
    {
        errors.push_back(file + ": " + field + ": " + what);
        return false;
    }

    // An absent optional key is a success and leaves `out` as it was; a present key of the wrong
    // type fails even when optional.
    bool String(const json& step, const std::string& where, const char* key, bool required, std::string& out)
    {
        auto it = step.find(key);
        if (it == step.end()) return required ? Fail(where + "." + key, "missing") : true;
        if (!it->is_string()) return Fail(where + "." + key, "expected a text");
        out = it->get<std::string>();
        return true;
    }

    bool Bool(const json& step, const std::string& where, const char* key, bool& out)
    {
        auto it = step.find(key);
        if (it == step.end()) return Fail(where + "." + key, "missing");
        if (!it->is_boolean()) return Fail(where + "." + key, "expected true or false");
        out = it->get<bool>();
        return true;
    }

    // Whole numbers pass as well as fractions: [0, 2, 0.5] is accepted, while [0, 2] fails on its
    // length. An absent key keeps the offset already in `out`.
    bool Vector(const json& step, const std::string& where, const char* key, glm::vec3& out)
    {
        auto it = step.find(key);
        if (it == step.end()) return true;
        if (!it->is_array() || it->size() != 3) return Fail(where + "." + key, "expected three numbers [x, y, z]");
        for (int i = 0; i < 3; ++i)
        {
            const json& v = (*it)[static_cast<size_t>(i)];
            if (!v.is_number()) return Fail(where + "." + key, "expected three numbers [x, y, z]");
            out[i] = v.get<float>();
        }
        return true;
    }

    bool Paths(const json& step, const std::string& where, const char* key, std::vector<std::string>& out)
    {
        auto it = step.find(key);
        if (it == step.end()) return true;
        if (!it->is_array()) return Fail(where + "." + key, "expected a list of object paths");
        for (const json& p : *it)
        {
            if (!p.is_string() || p.get<std::string>().empty())
                return Fail(where + "." + key, "expected a list of object paths");
            out.push_back(p.get<std::string>());
        }
        return true;
    }

    std::shared_ptr<TutorialEventClass> Step(const json& step, size_t index, Scene& scene)
    {
        const std::string where = "steps[" + std::to_string(index) + "]";
        if (!step.is_object())
        {
            Fail(where, "expected an object");
            return nullptr;
        }
        // A misspelt optional key would otherwise pass as absent; here it is reported by name. A
        // new field must be added to this set as well as read below.
        static const std::set<std::string> known{"tutorialName",   "turnOnMessage",  "hasWaypoint",
                                                 "tutorialDescription", "waypointTarget", "waypointOffset",
                                                 "activate",       "deactivate"};
        bool ok = true;
        for (auto it = step.begin(); it != step.end(); ++it)
            if (!known.count(it.key())) ok = Fail(where + "." + it.key(), "unknown field");

        auto record = std::make_shared<TutorialEventClass>();
        record->tutorialStep = static_cast<int>(index);
        std::vector<std::string> activate, deactivate;
        // The reader stands left of `&& ok` so that it runs even after an earlier failure; turned
        // round, the first fault would hide the ones behind it.
        ok = String(step, where, "tutorialName", true, record->tutorialName) && ok;
        ok = Bool(step, where, "turnOnMessage", record->turnOnMessage) && ok;
        ok = Bool(step, where, "hasWaypoint", record->hasWaypoint) && ok;
        ok = String(step, where, "tutorialDescription", true, record->tutorialDescription) && ok;
        ok = String(step, where, "waypointTarget", false, record->waypointTargetPath) && ok;
        ok = Vector(step, where, "waypointOffset", record->waypointOffset) && ok;
        ok = Paths(step, where, "activate", activate) && ok;
        ok = Paths(step, where, "deactivate", deactivate) && ok;
        // The rules between fields wait for `ok`: a description that is missing or of the wrong
        // type is also empty and would be reported twice.
        if (ok && record->turnOnMessage && record->tutorialDescription.empty())
            ok = Fail(where + ".tutorialDescription", "a step with a message needs a text");
        if (ok && record->hasWaypoint && record->waypointTargetPath.empty())
            ok = Fail(where + ".waypointTarget", "a step with an arrow needs a target");
        if (!ok) return nullptr;

        if (!activate.empty() || !deactivate.empty())
        {
            // The handler copies the path lists but keeps a plain pointer to the scene, which must
            // outlive the record's event. Deactivation runs first, so a path in both lists is
            // switched on last.
            Scene* s = &scene;
            record->tutorialEvent.AddWired([s, activate, deactivate] {
                for (const std::string& p : deactivate)
                    if (SceneObject* o = s->Find(p)) o->SetActive(false);
                for (const std::string& p : activate)
                    if (SceneObject* o = s->Find(p)) o->SetActive(true);
            });
        }
        return record;
    }

private:
    std::string file;
    std::vector<std::string>& errors;
};

}

std::string TutorialSteps::DefaultFile() { return Assets::Path("tutorial.json"); }

std::vector<std::shared_ptr<TutorialEventClass>> TutorialSteps::Load(const std::string& path, Scene& scene,
                                                                     std::vector<std::string>& errors)
{
    auto text = Storage::ReadText(path);
    if (!text)
    {
        errors.push_back(AssetReader::FileName(path) + ": the file could not be read");
        return {};
    }
    auto steps = Parse(*text, AssetReader::FileName(path), scene, errors);
    if (steps.empty()) return steps;
    // The steps the game's guards name must stand where their numbers say.
    if (!TutorialStepNames::Check(steps, AssetReader::FileName(path), errors)) return {};
    return steps;
}

std::vector<std::shared_ptr<TutorialEventClass>> TutorialSteps::Parse(const std::string& text,
                                                                      const std::string& fileName, Scene& scene,
                                                                      std::vector<std::string>& errors)
{
    StepReader reader(fileName, errors);
    // `errors` may already hold entries from the caller, so success is judged by its growth, not
    // by its being empty.
    const size_t before = errors.size();
    // The last argument turns exceptions off: bad JSON gives a discarded value, tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded())
    {
        reader.Fail("(file)", "not valid JSON");
        return {};
    }
    if (!doc.is_object() || !doc.contains("steps"))
    {
        reader.Fail("steps", "missing");
        return {};
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "steps") reader.Fail(it.key(), "unknown field");
    const json& steps = doc["steps"];
    if (!steps.is_array())
    {
        reader.Fail("steps", "expected a list of steps");
        return {};
    }
    std::vector<std::shared_ptr<TutorialEventClass>> out;
    for (size_t i = 0; i < steps.size(); ++i)
        if (auto record = reader.Step(steps[i], i, scene)) out.push_back(std::move(record));
    // A rejected step is left out of `out`, which would shift the later ones; returning nothing on
    // any new error keeps each record's place equal to its tutorialStep.
    if (errors.size() != before) return {};
    return out;
}
