// The windowed run's entry point in its own module: the executable loads it only for a
// windowed run, so a headless run never loads the window, GL and sound libraries.
#include "app/Options.h"
#include "app/WindowedRun.h"

extern "C" __attribute__((visibility("default"))) int wingsuit_run_windowed(const ws::Options* options) {
    return ws::WindowedRun::run(*options);
}
