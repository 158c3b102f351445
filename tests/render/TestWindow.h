#pragma once

#include "engine/platform/Window.h"

namespace ws {

// A GL test's window: its exact size, unthrottled, not resizable (an offscreen SDL window
// under CI's Mesa).
inline WindowConfig testWindow(int width, int height, GraphicsApi api = GraphicsApi::Auto) {
    WindowConfig c;
    c.width = width;
    c.height = height;
    c.vsync = false;
    c.maxFps = 0;
    c.resizable = false;
    c.api = api;
    return c;
}

}  // namespace ws
