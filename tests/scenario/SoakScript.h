#pragma once
#include <string>

/// The scripts of a long run of working days, played through the game's own
/// automation commands (walk, look, use, click) as a person plays them.
///
/// Each day: a piece is taken from the carton in use and put on one of the
/// starter fridge's levels (the four in turn), the carton put down by the
/// delivery marks (or thrown into the trash can once empty), the shop opened at its sign, and on the
/// shop computer a lot of parcel boxes bought and the stock tab looked
/// through (a new carton bought there when the last one ran out). Then the hours run out, the day is ended at the top bar's
/// button and the next one begins from the end-of-day screen.
///
/// Orders: the first of a run comes 2 s after the shop opens with stock on a
/// shelf and is declined on its tile; every later one would come 25 to 45 s
/// after the day began, later than a day lasts on the soak's day speed, so
/// the script knows each tile's number. An accepted order holds the day's end
/// until its parcel has been delivered, which no script can do yet without
/// driving, so none is accepted.
///
/// The object keeps what a run leaves behind (where the carton stands, how
/// many pieces it holds), so the next session's script goes on from there.
/// After every day the script reports `figures`, `day`, `objects`, `memory`,
/// `cash`, `stock`, `reserved`, `cartons`, `boxAmount` and the carton's contents.
class SoakScript
{
public:
    /// `daySeconds`: game seconds of a working day on the chosen day speed
    /// (under 25 s: no order comes but a run's first); `cartonPieces`: the pieces a new carton holds.
    SoakScript(double daySeconds, int cartonPieces);

    /// The script of one run of the program: `days` working days from where
    /// the last session ended, then quit. `firstRun` is the first start of the
    /// game on its data folder (the starter carton stands where a new game puts it).
    std::string Session(int days, bool firstRun);

    /// The path of the carton in use, as the next session finds it.
    const std::string& CartonPath() const { return carton; }
    /// Pieces left in the carton in use.
    int CartonPieces() const { return pieces; }
    /// Cartons bought so far.
    int CartonsBought() const { return cartonsBought; }
    /// Parcel box lots bought so far.
    int BoxLotsBought() const { return boxLots; }
    /// Working days played so far.
    int Days() const { return day; }

    /// Parcel boxes in a lot bought on the shop computer.
    static constexpr int kBoxLot = 10;

private:
    void Day(std::string& out, bool firstOfSession);

    double daySeconds;
    int cartonCapacity;
    int pieces;
    std::string carton;
    int day = 0;
    int cartonsBought = 0;
    int boxLots = 0;
};
