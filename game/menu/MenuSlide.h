#pragma once
#include "engine/core/Math.h"
#include "game/tween/Ease.h"

namespace ws {

class Component;

// The slide every side page of the menu shares: it waits off-screen to the left,
// inactive, comes back to where the scene placed it when opened, and leaves
// again when closed. Positions are local; only x moves.
class MenuSlide {
public:
    static constexpr float kHiddenX = -1500.0f;
    static constexpr float kOpenDelay = 0.25f;  // lets the page being left get out of the way
    static constexpr float kOpenTime = 0.35f;
    static constexpr float kCloseTime = 0.15f;

    // Returns the page's scene position (its shown position) and parks it at kHiddenX.
    static Vec3 park(Component& page);
    // Slides back to the shown x, with a small overshoot.
    static void open(Component& page, const Vec3& shown);
    // Slides out to kHiddenX and deactivates the page through its `Disableit` once out.
    static void close(Component& page, Ease ease);
    // (Re)schedules the page's `Disableit` for when a close slide ends; a newer close
    // replaces a pending one, so two quick closes deactivate it once.
    static void disableLater(Component& page);
};

}  // namespace ws
