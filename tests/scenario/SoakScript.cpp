#include "SoakScript.h"

#include <algorithm>

#include <fmt/format.h>

namespace
{
const std::string kUnit = "Shop/Stock/Furniture/SingleFridge";
const std::string kLevels = kUnit + "/Model/Level";
constexpr int kLevelCount = 4;
const std::string kStoredCarton = "Shop/Stock/Boxes/BlueberryYogurtBox";
const std::string kPutDownCarton = "BlueberryYogurtBox";
const std::string kMenu = "UI/StorePanel";
// Game seconds after the opening by which a run's first order has surely
// come: 2 s after the shop opens with stock on a shelf (assets/orders.json).
constexpr double kFirstOrderWait = 2.5;

void Walk(std::string& out, const std::string& path)
{
    out += fmt::format("walk {0}\nlook {0}\nuse\n", path);
}
}

SoakScript::SoakScript(double daySeconds, int cartonPieces)
    : daySeconds(daySeconds), cartonCapacity(cartonPieces), pieces(cartonPieces), carton(kStoredCarton)
{
}

std::string SoakScript::Session(int days, bool firstRun)
{
    std::string out = fmt::format("# {} working days from day {}{}\nwait 3.5\n", days, day + 1,
                                  firstRun ? ", the first start of the game" : "");
    // The loading screen and the start panel go by themselves first.
    // The start restores the carton under the shop's cartons, wherever it was put down.
    carton = kStoredCarton;
    for (int i = 0; i < days; ++i) Day(out, i == 0);
    out += "quit\n";
    return out;
}

void SoakScript::Day(std::string& out, bool firstOfSession)
{
    ++day;
    out += fmt::format("# day {}\n", day);
    // One piece from the carton onto a level of the fridge.
    Walk(out, carton);
    out += "wait 0.6\n";
    out += fmt::format("walk {0}\nlook {1}{2}\nuse\nwait 0.5\n", kUnit, kLevels, day % kLevelCount);
    --pieces;
    const bool cartonGone = pieces == 0;
    if (cartonGone)
    {
        Walk(out, "Shop/TrashCan");
        out += "wait 1.5\n";
    }
    else
    {
        // Put down on open floor by the delivery marks, away from the unit: a
        // carton standing against the unit leaves the unit under the crosshair.
        out += "walk Shop/DeliveryPoints/0\nclick UI/PickupControls/Drop\nwait 1\n";
        carton = kPutDownCarton;
    }

    // Open, then the day's purchases on the computer.
    Walk(out, "Shop/Sign");
    out += fmt::format("wait 0.2\nclick UI/ShopButton\nclick {0}/Tabs/Orders\nclick {0}/Orders/BuyBoxes\n", kMenu);
    ++boxLots;
    // The stock tab is looked through every day; a carton is bought when the last one ran out.
    out += fmt::format("click {}/Tabs/Stock\nwait 0.6\n", kMenu);
    if (cartonGone)
    {
        out += fmt::format("click \"{0}/Stock/Catalogue/Tiles/Blueberry Yogurt\"\nclick {0}/Stock/Cart/Buy\n", kMenu);
        pieces = cartonCapacity;
        carton = kStoredCarton;
        ++cartonsBought;
    }
    double waited = 0.0;
    if (firstOfSession)
    {
        // The run's first order, declined on its tile.
        out += fmt::format("click {0}/Tabs/Orders\nwait {1}\nclick {0}/Orders/List/1/Buttons/Decline\n", kMenu,
                           kFirstOrderWait);
        waited = kFirstOrderWait;
    }
    out += fmt::format("click {}/Close\n", kMenu);

    // The hours run out; the day ends at the top bar's button.
    out += fmt::format("wait {}\n", std::max(1.0, daySeconds - waited + 1.0));
    out += "click UI/TopBar/DayEndButton\nwait 2.5\nreport figures\nclick UI/DayEnd/Continue\nwait 2.5\n";
    out += "report day\nreport objects\nreport memory\nreport cash\nreport stock\nreport reserved\nreport cartons\n"
           "report boxAmount\n";
    out += fmt::format("report carton {}\n", carton);
}
