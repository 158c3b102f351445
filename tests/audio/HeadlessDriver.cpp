// The audio tests never reach a real sound card, even when the runner sets
// no driver: SDL's dummy driver mixes in real time into nothing.
#include <cstdlib>

namespace {
const int kDummyDriver = setenv("SDL_AUDIODRIVER", "dummy", 0);
}  // namespace
