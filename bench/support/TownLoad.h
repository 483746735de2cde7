#pragma once

class Scene;

/// The town made busy for the benchmarks, as the game itself would make it
/// over time: the street at its fullest.
namespace TownLoad
{
/// Sends every pedestrian still in the pool out walking, spread over the
/// town's paths, and keeps the releases going. Returns the pedestrians out.
int FillStreet(Scene& scene);

/// The pedestrians the authored pool holds (assets/pedestrians.json), or -1 without a pool.
int PoolSize();
}
