#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tutorial/TutorialEventClass.h"
#include "tutorial/TutorialStep.h"

/// The authored name ("tutorialName") each named step must carry at its
/// position in the tutorial file, so that a reordered file is refused instead
/// of silently moving the guards onto other steps.
class TutorialStepNames
{
public:
    struct Entry
    {
        TutorialStep step;
        std::string_view name;          ///< the enumeration member, for messages
        std::string_view tutorialName;  ///< the step's "tutorialName" in the file
    };

    static constexpr std::array<Entry, 8> entries{{
        {TutorialStep::Welcome, "Welcome", "Welcome"},
        {TutorialStep::FirstCarton, "FirstCarton", "First carton"},
        {TutorialStep::Shelf, "Shelf", "Fill the shelf"},
        {TutorialStep::TrashCan, "TrashCan", "Throw the carton away"},
        {TutorialStep::OpenShop, "OpenShop", "Open the shop"},
        {TutorialStep::FirstOrder, "FirstOrder", "First order"},
        {TutorialStep::BuyStock, "BuyStock", "Buy stock"},
        {TutorialStep::SecondCarton, "SecondCarton", "Carry in the delivery"},
    }};

    /// Appends "<fileName>: steps[N]: ..." to `errors` for each named step that
    /// is missing or not where its number says; true when every one is in place.
    static bool Check(const std::vector<std::shared_ptr<TutorialEventClass>>& steps, const std::string& fileName,
                      std::vector<std::string>& errors);
};
