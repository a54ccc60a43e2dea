#pragma once

#include "runtime/art/ArtLibrary.h"
#include "runtime/core/Scheduler.h"

#include <filesystem>

namespace runtime {

// What every loader shares: the tick that delivers its events, the class
// registry its files join, and the folder every address is confined to.
// Made once at start-up; it must outlive the loaders.
struct LoaderContext {
    Scheduler& scheduler;
    ArtLibrary& library;
    std::filesystem::path assetRoot;
};

} // namespace runtime
