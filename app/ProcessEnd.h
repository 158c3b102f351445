#pragma once

namespace ws {

// Whether a windowed run frees everything before the process ends. A build under the leak
// checker does, so it sees what the game itself would leak. A normal build, once the engine
// has gone (saving progress, settings and best runs) and the window with it, leaves the sound
// device and the memory to the system: closing the device waits two buffers for a drain nobody
// hears, and the system frees memory faster than the destructors.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kFreeEverythingAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
inline constexpr bool kFreeEverythingAtExit = true;
#else
inline constexpr bool kFreeEverythingAtExit = false;
#endif
#else
inline constexpr bool kFreeEverythingAtExit = false;
#endif

}  // namespace ws
