#pragma once
#include <map>
#include <vector>

#include "engine/platform/PlatformEvent.h"

union SDL_Event;
struct _SDL_GameController;

namespace ws {

class Window;

// Turns SDL's event queue into PlatformEvents. Game controllers are opened
// as they are plugged in. Touches are reported once, as touches: SDL's
// touch-to-mouse and mouse-to-touch echoes are filtered out.
class EventPump {
public:
    explicit EventPump(const Window* window);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    std::vector<PlatformEvent> poll();

    // One SDL event to zero or one PlatformEvent; public so it can be checked alone.
    bool translate(const SDL_Event& event, PlatformEvent& out);

private:
    float toPixelsX(float windowX) const;
    float toPixelsY(float windowY) const;  // flips to the bottom-left origin

    const Window* window_;
    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
};

}  // namespace ws
