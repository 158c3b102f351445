"""The wingsuit's flight as the game steps it, flown the way the autopilot flies.

The course generator places every ring and marker on the path this model flies,
so a course is flyable by construction: the model turns toward each target at
the stick's rate, dives only where a target lies below its glide, and falls
through each stunt as the stunt clip lets the body fall.
"""

import json
import math
import os

# The flight controller's numbers, shared with the game and its autopilot.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "flight.json")) as _fh:
    _TABLE = json.load(_fh)

STEP = _TABLE["step"]                  # physics step, s
GRAVITY = _TABLE["gravity"]
SPEED = 50.0               # m/s along the path before the first stunt
SPEED_AFTER_STUNT = 60.0   # a stunt's end leaves the speed value higher
STICK_TURN_RATE = float(_TABLE["stickTurnRate"])    # degrees of heading a second at full stick
TURN_PER_STEP = STICK_TURN_RATE * STEP              # degrees of heading accumulator per step
BODY_FOLLOW = 2 * STEP     # the body's share of the way to the accumulator per step
DIVE_RATE = _TABLE["diveRate"]                      # degrees of dive angle per step
DIVE_FLOOR = float(_TABLE["diveFloor"])             # a let-go dive sinks back to this angle, never below
DIVE_LIMIT = float(_TABLE["diveLimit"])
START_ANGLE = float(_TABLE["startAngle"])
HEADING_LIMIT = float(_TABLE["headingLimit"])       # around the spawn heading
STUNT_SECONDS = _TABLE["stuntSeconds"]              # the longer of the clips: never below the course
STUNT_DELAY = 0.1          # from entering the window to pressing the button
LAUNCH = (0.0, 1000.0, 0.0)


def wrap180(d):
    d = math.fmod(d, 360.0)
    if d > 180.0:
        d -= 360.0
    if d <= -180.0:
        d += 360.0
    return d


class Flight:
    """One flight, stepped one physics step at a time."""

    def __init__(self):
        self.x, self.y, self.z = LAUNCH
        self.heading = 0.0      # the body's, degrees
        self.accumulator = 0.0  # the heading it turns toward
        self.angle = START_ANGLE
        self.speed = SPEED
        self.run = 0.0          # horizontal way flown
        self.time = 0.0
        self.trail = [(self.x, self.y, self.z)]

    def copy(self):
        f = Flight.__new__(Flight)
        f.__dict__.update(self.__dict__)
        f.trail = list(self.trail)
        return f

    @property
    def position(self):
        return (self.x, self.y, self.z)

    # Heights ahead, as the autopilot predicts them.
    def glide_height(self, distance, angle=None, diving=False):
        a = self.angle if angle is None else angle
        step = self.speed * STEP
        h, covered = self.y, 0.0
        while True:
            nxt = min(a + DIVE_RATE, DIVE_LIMIT) if diving else (a - DIVE_RATE if a > DIVE_FLOOR else a)
            run = step * math.cos(math.radians(a))
            drop = step * math.sin(math.radians(a)) + GRAVITY * STEP * STEP
            if nxt == a:
                return h - (distance - covered) * drop / run if run > 1e-4 else -1e9
            if covered + run >= distance:
                return h - (distance - covered) / run * drop
            covered += run
            h -= drop
            a = nxt

    def _move(self, dive):
        h = math.radians(self.heading)
        a = math.radians(self.angle)
        vx = math.sin(h) * math.cos(a) * self.speed
        vz = math.cos(h) * math.cos(a) * self.speed
        vy = -math.sin(a) * self.speed - GRAVITY * STEP
        self._advance(vx, vy, vz)
        self.heading += (self.accumulator - self.heading) * BODY_FOLLOW
        if dive:
            self.angle = min(self.angle + DIVE_RATE, DIVE_LIMIT)
        elif self.angle > DIVE_FLOOR:
            self.angle -= DIVE_RATE

    def _advance(self, vx, vy, vz):
        self.x += vx * STEP
        self.y += vy * STEP
        self.z += vz * STEP
        self.run += math.hypot(vx, vz) * STEP
        self.time += STEP
        self.trail.append((self.x, self.y, self.z))

    def _steer(self, tx, tz, close):
        bearing = math.degrees(math.atan2(tx - self.x, tz - self.z))
        setpoint = max(-HEADING_LIMIT, min(HEADING_LIMIT, wrap180(bearing)))
        if not close:
            error = setpoint - self.accumulator
            if abs(error) >= 0.05:
                self.accumulator += max(-1.0, min(1.0, error / (2 * TURN_PER_STEP))) * TURN_PER_STEP
        return bearing, setpoint

    def ahead(self, tx, tz):
        h = math.radians(self.heading)
        return (tx - self.x) * math.sin(h) + (tz - self.z) * math.cos(h)

    def fly_to(self, target, half_height, dive=True, limit=60.0):
        """Flies until `target` (x, y, z) is passed; returns where it was crossed.

        With `dive` the model dives as the autopilot does: while heading for the
        target, and only while a step more of dive brings the let-go glide
        nearer the target's middle than it is by half the target's half height.
        """
        tx, ty, tz = target
        end = self.time + limit
        while self.time < end:
            ahead = self.ahead(tx, tz)
            if ahead <= 0.0:
                return self.position
            bearing, setpoint = self._steer(tx, tz, close=ahead < self.speed * 0.5)
            diving = False
            if dive:
                distance = math.hypot(tx - self.x, tz - self.z)
                aligned = abs(wrap180(bearing - self.heading)) < 20 and abs(self.accumulator - setpoint) < 5
                miss_now = abs(self.glide_height(distance) - ty)
                deeper = min(self.angle + DIVE_RATE, DIVE_LIMIT)
                miss_deeper = abs(self.glide_height(distance, deeper) - ty)
                diving = aligned and miss_deeper < miss_now and miss_now > 0.5 * half_height
            self._move(diving)
        raise RuntimeError("target %s never reached" % (target,))

    def stunt(self):
        """Presses the stunt button just inside a window and falls through the clip."""
        for _ in range(round(STUNT_DELAY / STEP)):
            self._move(False)
        h = math.radians(self.heading)
        a = math.radians(self.angle)
        vx = math.sin(h) * math.cos(a) * self.speed
        vz = math.cos(h) * math.cos(a) * self.speed
        vy = -math.sin(a) * self.speed
        for _ in range(round(STUNT_SECONDS / STEP)):
            vy -= GRAVITY * STEP
            self._advance(vx, vy, vz)
        self.speed = SPEED_AFTER_STUNT


def point_at_z(trail, z):
    """The trail's point where it crosses `z` (the trail runs toward +z)."""
    for (x0, y0, z0), (x1, y1, z1) in zip(trail, trail[1:]):
        if z0 <= z <= z1 and z1 > z0:
            f = (z - z0) / (z1 - z0)
            return (x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, z)
    raise ValueError("the flight never crosses z = %.1f" % z)


def heading_at_z(trail, z):
    """Degrees of the trail's travel direction where it crosses `z`."""
    for (x0, _, z0), (x1, _, z1) in zip(trail, trail[1:]):
        if z0 <= z <= z1 and z1 > z0:
            return math.degrees(math.atan2(x1 - x0, z1 - z0))
    raise ValueError("the flight never crosses z = %.1f" % z)
