/*
 * Builds the game's clips once, on first use, and answers lookups from that one list. Make calls
 * the recipes, running the tunes and machine loops on other threads, and collects the clips in a
 * fixed order. Instance holds the result for the life of the program, and the lookups scan it by
 * name or kind. MakeAll bypasses it and runs Make again.
 */
#include "core/sounds/SoundBank.h"

#include <chrono>
#include <future>

#include "core/sounds/AmbientRecipes.h"
#include "core/sounds/EffectRecipes.h"
#include "core/sounds/MusicRecipes.h"
#include "platform/log/Log.h"

namespace
{
struct Bank
{
    std::vector<SoundBank::Entry> entries;
    double buildSeconds = 0.0;
};

Bank Make()
{
    // Measures elapsed time, not the summed work of the threads, because the tasks overlap.
    auto begin = std::chrono::steady_clock::now();
    Bank b;
    auto add = [&](SoundKind k, ClipPtr c) { b.entries.push_back({k, std::move(c)}); };
    // The two tunes take most of the work: they are made beside the rest.
    auto shopTune = std::async(std::launch::async, MusicRecipes::ShopTune);
    auto streetTune = std::async(std::launch::async, MusicRecipes::StreetTune);
    // One task makes all three, so their order in the vector is fixed.
    auto machines = std::async(std::launch::async, [] {
        return std::vector<ClipPtr>{AmbientRecipes::VanEngine(), AmbientRecipes::BikeEngine(), AmbientRecipes::Siren()};
    });
    add(SoundKind::Effect, EffectRecipes::NewOrder());
    add(SoundKind::Effect, EffectRecipes::CashSound());
    add(SoundKind::Effect, EffectRecipes::BoxSound());
    add(SoundKind::Effect, EffectRecipes::BoxOpenSound());
    add(SoundKind::Effect, EffectRecipes::BoxCloseSound());
    add(SoundKind::Effect, EffectRecipes::CrateOpenSound());
    add(SoundKind::Effect, EffectRecipes::PutCartonSound());
    add(SoundKind::Effect, EffectRecipes::DisposeBoxSound());
    add(SoundKind::Effect, EffectRecipes::ShopOpenSound());
    add(SoundKind::Effect, EffectRecipes::ShopCloseSound());
    add(SoundKind::Effect, EffectRecipes::DayEndSound());
    // `get` waits for the tune to finish. The bank's order therefore follows these calls, not
    // which thread ends first.
    add(SoundKind::Music, shopTune.get());
    add(SoundKind::Music, streetTune.get());
    for (int i = 0; i < SoundBank::footstepVariants; ++i) add(SoundKind::Footstep, AmbientRecipes::IndoorStep(i));
    for (int i = 0; i < SoundBank::footstepVariants; ++i) add(SoundKind::Footstep, AmbientRecipes::GrassStep(i));
    for (ClipPtr& c : machines.get()) add(SoundKind::Loop, std::move(c));
    add(SoundKind::Interface, EffectRecipes::UIClick());
    b.buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return b;
}

const Bank& Instance()
{
    // A local static is initialised once even if several threads arrive together; the others wait
    // for the build to finish.
    static const Bank bank = Make();
    return bank;
}
}

// Later calls return the time of the first build again, not zero.
double SoundBank::Build() { return Instance().buildSeconds; }

std::vector<SoundBank::Entry> SoundBank::MakeAll() { return Make().entries; }

const std::vector<SoundBank::Entry>& SoundBank::All() { return Instance().entries; }

bool SoundBank::Has(const std::string& name)
{
    // Names are read through `clip` without a null check, so every recipe must return a clip.
    // Unlike Get, a miss here logs nothing.
    for (const Entry& e : All())
        if (e.clip->name() == name) return true;
    return false;
}

ClipPtr SoundBank::Get(const std::string& name)
{
    for (const Entry& e : All())
        if (e.clip->name() == name) return e.clip;
    Log::ErrorF("SoundBank: no sound named \"{}\"", name);
    return nullptr;
}

std::vector<ClipPtr> SoundBank::Group(const std::string& prefix)
{
    std::vector<ClipPtr> out;
    // Matches by name alone, across kinds: "Shop" gives ShopOpenSound, ShopCloseSound and
    // ShopTune.
    for (const Entry& e : All())
        if (e.clip->name().starts_with(prefix)) out.push_back(e.clip);
    return out;
}

std::vector<ClipPtr> SoundBank::Effects()
{
    std::vector<ClipPtr> out;
    for (const Entry& e : All())
        if (e.kind == SoundKind::Effect) out.push_back(e.clip);
    return out;
}
