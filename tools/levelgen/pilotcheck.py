"""The autopilot's own reckoning of a course, so a laid-out course can be checked
against what the autopilot will decide (autopilot/Autopilot.cpp, StuntTiming.cpp).

A course it reckons out of reach is one it would not fly, even if the flight
could: after each target, the next must lie outside the circle of its tightest
turn and within its glide; at each stunt marker, a stunt made there at once
must keep every ring ahead.
"""

import math

from flight import DIVE_FLOOR, GRAVITY, STEP, STICK_TURN_RATE, STUNT_SECONDS, Flight

TURN_RATE = STICK_TURN_RATE  # degrees per second at full stick
HEADING_LAG = 0.5     # s the body takes to follow the stick
REACH = 0.6           # share of a target's half height off its middle that is still in reach
TURN_MARGIN = 1.2     # the turn circle, made this much larger for the check


def turn_circle_clear(pos, heading, speed, target, half_width):
    """Whether the autopilot sees `target` outside its tightest turn from here."""
    radius = TURN_MARGIN * speed / math.radians(TURN_RATE)
    h = math.radians(heading)
    ox, oz = target[0] - pos[0], target[2] - pos[2]
    forward = ox * math.sin(h) + oz * math.cos(h)
    lateral = abs(ox * math.cos(h) - oz * math.sin(h)) - 0.5 * half_width
    ahead = forward - speed * HEADING_LAG
    if lateral <= 0:
        return forward > 0
    return ahead > 0 and ahead * ahead + (lateral - radius) ** 2 >= radius * radius


def max_turn(distance, speed, half_width):
    """The largest bearing change, degrees, to a target `distance` ahead that the check allows."""
    best = 0.0
    for tenth in range(0, 700):
        a = tenth / 10.0
        t = (distance * math.sin(math.radians(a)), 0.0, distance * math.cos(math.radians(a)))
        if not turn_circle_clear((0.0, 0.0, 0.0), 0.0, speed, t, half_width):
            break
        best = a
    return best


class Glide:
    """The autopilot's glide state: where, the dive angle, the speed."""

    def __init__(self, pos, angle, speed):
        self.pos = list(pos)
        self.angle = angle
        self.speed = speed

    def copy(self):
        return Glide(self.pos, self.angle, self.speed)

    def released(self, distance):
        f = Flight()
        f.x, f.y, f.z = self.pos
        f.angle, f.speed = self.angle, self.speed
        return f.glide_height(distance)


def across(a, b):
    return math.hypot(b[0] - a[0], b[2] - a[2])


def passes(s, target, half):
    d = across(s.pos, target)
    glide = s.released(d)
    if glide < target[1] - REACH * half:
        return False
    if glide > target[1] + REACH * half and d > 0:
        need = math.degrees(math.atan2(s.pos[1] - target[1], d))
        s.angle = max(s.angle, min(need, DIVE_FLOOR))
        s.pos = list(target)
    else:
        s.pos = [target[0], glide, target[2]]
    return True


def rings_kept_by_stunt_now(pos, heading, angle, speed, ahead, speed_after):
    """Rings of `ahead` a stunt pressed now keeps, as the autopilot reckons it.

    `ahead`: (kind, (x, y, z), half height) in the order they come; kind "ring" or
    "stunt" (a marker where a later stunt that is still needed will be made).
    Returns (kept, rings).
    """
    h, a = math.radians(heading), math.radians(angle)
    vx = math.sin(h) * math.cos(a) * speed
    vz = math.cos(h) * math.cos(a) * speed
    vy = -math.sin(a) * speed
    t = STUNT_SECONDS
    s = Glide((pos[0] + vx * t, pos[1] + vy * t - 0.5 * GRAVITY * t * t, pos[2] + vz * t), angle, speed_after)
    kept = 0
    for kind, target, half in ahead:
        if not passes(s, target, half):
            continue
        if kind == "ring":
            kept += 1
        else:
            s.pos[1] -= 0.5 * GRAVITY * t * t
            s.speed = speed_after
    return kept, sum(1 for k, _, _ in ahead if k == "ring")


def glide_reaches(pos, angle, speed, target, half):
    """Whether the target is not above the autopilot's glide from here."""
    s = Glide(pos, angle, speed)
    return s.released(across(pos, target)) >= target[1] - REACH * half


