/*
 * Compares the loaded steps with the table of fixed names by position, and reports each mismatch
 * without stopping at the first.
 */
#include "tutorial/TutorialStepNames.h"

bool TutorialStepNames::Check(const std::vector<std::shared_ptr<TutorialEventClass>>& steps,
                              const std::string& fileName, std::vector<std::string>& errors)
{
    bool ok = true;
    for (const Entry& e : entries)
    {
        const size_t at = static_cast<size_t>(e.step);
        const std::string where = fileName + ": steps[" + std::to_string(at) + "]: ";
        const std::string wanted = "the step " + std::string(e.name) + " (\"" + std::string(e.tutorialName) + "\")";
        // A short list or a null record counts as missing: with 5 steps, the entries at 5, 6 and 7
        // each add an error.
        if (at >= steps.size() || !steps[at])
        {
            errors.push_back(where + "missing; " + wanted + " belongs here");
            ok = false;
        }
        else if (steps[at]->tutorialName != e.tutorialName)
        {
            errors.push_back(where + "is \"" + steps[at]->tutorialName + "\" where " + wanted + " belongs");
            ok = false;
        }
    }
    return ok;
}
