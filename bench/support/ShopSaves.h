#pragma once
#include <functional>
#include <string>

class Scene;

/// Shop saves for the benchmarks, made by playing the shop into shape rather
/// than checked in: the benchmarks start the game on them as a player would.
namespace ShopSaves
{
/// Builds the world on `dataDir` and runs frames until the shop is restored
/// (the store manager is up) and ten more. False with a reason otherwise.
bool Start(Scene& scene, const std::string& dataDir, std::string& error);

/// Writes a save into `dataDir` (emptied first): "fresh" (the shop as a new
/// game leaves it after its first pause), "stress" (20 full shelving units
/// behind the shop and 100 full cartons on its floor), "showcase" (a full
/// shelving unit at each of the shop's own unit places) or a number of shelved
/// products (full units until at least that many stand on shelves, and the
/// same 100 cartons). Returns the number of shelved products, or −1 with a
/// reason in `error`.
int Make(const std::string& dataDir, const std::string& kind, std::string& error);

/// A fresh copy of `source` at `target` (emptied first), so that a run that
/// saves does not change the save a benchmark measures on.
bool Copy(const std::string& source, const std::string& target, std::string& error);

/// Peak resident memory of this process so far, in megabytes.
double PeakResidentMegabytes();
/// Runs frames of 1/60 s until the loading screen and the start panel have
/// gone (at most `maxFrames`), calling `each` after every frame; the frames run.
int PastTheFrontEnd(Scene& scene, int maxFrames = 600, const std::function<void()>& each = nullptr);
/// Sends every free pedestrian of the pool out, spread over the paths; the number walking.
int FillStreet(Scene& scene);
}
