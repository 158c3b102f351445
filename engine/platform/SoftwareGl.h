#pragma once
#include <optional>
#include <string_view>

namespace ws {

// Settings the game gives Mesa's software GL (llvmpipe) for itself, before the GL context
// exists. A player's own environment always wins: nothing already set is changed.
class SoftwareGl {
public:
    // Raster threads for a machine with `cores` usable cores, or nothing to leave the
    // driver's default (one a core). On a small machine the game's own thread shares the
    // cores with the driver's; more raster threads than cores let the others take over the
    // tiles of one that is put aside, instead of the frame waiting for it. Two a core
    // (measured on two cores, whole levels fenced: the median 4-13 % shorter than with
    // three threads, which had already cut the 99th-percentile frame by about 30 %).
    static std::optional<int> rasterThreads(int cores);
    // Sets LP_NUM_THREADS from the cores this process may run on, unless it is set.
    static void tuneBeforeContext();
    // Whether the driver named in the window's GL version line ("... on llvmpipe (...)")
    // compiles each program for each render state at its first draw, on the drawing thread.
    static bool compilesAtDraw(std::string_view glVersion) { return glVersion.find("llvmpipe") != std::string_view::npos; }
};

}  // namespace ws
