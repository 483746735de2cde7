#pragma once
#include <array>
#include <string_view>

/// The tutorial steps whose meaning the game fixes: other subsystems' guards
/// test these, by name. The value is the step's position in
/// assets/tutorial.json, which loading checks (TutorialStepNames).
enum class TutorialStep
{
    Welcome = 0,       ///< the welcome screen (welcome card, then the controls)
    FirstCarton = 1,   ///< take up the starter carton
    Shelf = 2,         ///< fill the shelf from the carton
    TrashCan = 3,      ///< throw the empty carton away
    OpenShop = 4,      ///< use the sign
    FirstOrder = 5,    ///< accept, pack and load the first order
    BuyStock = 6,      ///< buy stock on the shop computer
    SecondCarton = 7,  ///< carry in the delivered carton
};
