#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace ws {

struct GeneratedSprite {
    Image image;     // white shapes on transparent: the quad's colour tints them
    int border = 0;  // pixels of each edge kept unstretched when drawn sliced
};

// The UI's sprites, drawn from code with anti-aliased distance fields:
//   white, circle, ring, rounded_rect (sliceable), joystick_base, joystick_knob,
//   arrow (points up), star, and icons: icon_pause, icon_play, icon_restart,
//   icon_home, icon_sound, icon_mute, icon_settings, icon_close, icon_check,
//   icon_lock, icon_boost; suit_body (a flyer seen from above) and the suits' patterns cut to
//   it: suit_stripes, suit_chevrons, suit_bands, suit_fade, suit_stars.
class SpriteGenerator {
public:
    static std::optional<GeneratedSprite> generate(std::string_view name);
    static const std::vector<std::string_view>& names();
};

}  // namespace ws
