#pragma once

namespace ws {

class Overlay;
namespace ui {
class UiDrawList;
}

// Copies what the UI shows this frame into the renderer's 2D overlay.
void fillOverlay(const ui::UiDrawList& list, Overlay& overlay);

}  // namespace ws
