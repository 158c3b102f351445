#pragma once

namespace ws {

// Easing curves for tweens. Back curves overshoot (the value leaves [0, 1] on the way).
enum class Ease { Linear, OutBack, InBack, InOutBack, OutSine, OutExpo };

// The eased progress for a linear progress t, clamped to [0, 1]; 0 maps to 0 and 1 to 1.
float ease(Ease curve, float t);

}  // namespace ws
