"""A mountain valley shaped round a flown course, written as a 16-bit grey PNG.

The floor runs a set depth under the path all the way, so nothing the course
asks for is ever inside the ground; the walls rise from a floor wide enough for
the turns, in ridges, to peaks well above the flight. Behind the launch the
ground climbs to the launch cliff.
"""

import math
import random
import struct
import zlib

import flight


class Noise:
    """Smooth gradient noise in the plane, its own table per seed."""

    def __init__(self, seed):
        rng = random.Random(seed)
        self.perm = list(range(256))
        rng.shuffle(self.perm)
        self.perm += self.perm
        self.grad = [(math.cos(a), math.sin(a)) for a in (rng.random() * 2 * math.pi for _ in range(256))]

    def _dot(self, ix, iz, x, z):
        g = self.grad[self.perm[(self.perm[ix & 255] + iz) & 255]]
        return g[0] * (x - ix) + g[1] * (z - iz)

    def at(self, x, z):
        ix, iz = math.floor(x), math.floor(z)
        fx, fz = x - ix, z - iz
        u = fx * fx * fx * (fx * (fx * 6 - 15) + 10)
        v = fz * fz * fz * (fz * (fz * 6 - 15) + 10)
        a = self._dot(ix, iz, x, z) + u * (self._dot(ix + 1, iz, x, z) - self._dot(ix, iz, x, z))
        b = self._dot(ix, iz + 1, x, z) + u * (self._dot(ix + 1, iz + 1, x, z) - self._dot(ix, iz + 1, x, z))
        return a + v * (b - a)  # about -0.7 .. 0.7

    def fbm(self, x, z, octaves=5, ridges=0.0):
        """0 .. about 1: rolling noise, turned toward sharp ridges by `ridges` (0..1)."""
        amp, freq, smooth, ridged, total = 0.5, 1.0, 0.0, 0.0, 0.0
        for _ in range(octaves):
            p = self.at(x * freq, z * freq) * 1.4
            smooth += amp * (0.5 + 0.5 * p)
            q = 1.0 - abs(p)
            ridged += amp * q * q
            total += amp
            amp *= 0.5
            freq *= 2.0
        return (smooth + (ridged - smooth) * ridges) / total


class Valley:
    """Ground heights round the course, on the terrain grid."""

    def __init__(self, seed, trail, corner, size, resolution, depth, width, ridges, frequency, flats, skirt=None,
                 surfaces=()):
        """`trail`: the flown path (x, y, z) toward +z; `depth`: floor under the path;
        `width`: half the floor's width; `flats`: (x0, x1, z0, z1, y) areas levelled
        to y (under the meadows); `skirt`: (slope, rise) if set, the ground round a
        flat climbs at that slope to `rise` over the flat's level at its edge, so a
        meadow lies in the valley instead of standing out of it on a rock table;
        `surfaces`: (x0, x1, z0, z1, y) areas round the flats whose grid samples lie no
        lower than y, so the ground drawn over a flat meets its surroundings."""
        self.noise = Noise(seed)
        self.corner, self.size, self.n = corner, size, resolution
        self.depth, self.width = depth, width
        self.ridges, self.frequency = ridges, frequency
        self.flats = flats
        self.skirt = skirt
        self.surfaces = surfaces
        self._rows = [self._path_at(corner[1] + size * r / (resolution - 1), trail) for r in range(resolution)]
        self.heights = [[self._height(c, r) for c in range(resolution)] for r in range(resolution)]
        flat = [h for row in self.heights for h in row]
        self.low, self.high = min(flat), max(flat)

    @staticmethod
    def _path_at(z, trail):
        """The path's middle, height and heading at z, carried on before and after the trail."""
        x0, y0, z0 = trail[0]
        x1, y1, z1 = trail[-1]
        if z <= z0:
            return x0, y0, 0.0
        if z >= z1:
            (ax, _, az), (bx, by, bz) = trail[-40], trail[-1]
            heading = math.degrees(math.atan2(bx - ax, bz - az))
            # On past the finish it keeps sinking at the resting glide.
            return x1 + math.tan(math.radians(heading)) * (z - z1) * 0.3, y1 - 0.27 * (z - z1), heading
        x, y, _ = flight.point_at_z(trail, z)
        return x, y, flight.heading_at_z(trail, z)

    def _height(self, col, row):
        x = self.corner[0] + self.size * col / (self.n - 1)
        z = self.corner[1] + self.size * row / (self.n - 1)
        for x0, x1, z0, z1, y in self.flats:
            if x0 <= x <= x1 and z0 <= z <= z1:
                return y
        px, py, heading = self._rows[row]
        u, v = x / self.size * self.frequency, z / self.size * self.frequency
        floor = py - self.depth - 25.0 * self.noise.fbm(u * 3 + 11.0, v * 3)
        # Across the valley, square to the path where it runs aslant.
        d = abs(x - px) * math.cos(math.radians(heading))
        rise = max(0.0, d - self.width)
        wall = 0.9 * rise + 0.0006 * rise * rise
        peaks = 700.0 * self.noise.fbm(u, v, ridges=self.ridges) * min(1.0, rise / 400.0)
        h = floor + wall + peaks
        # Behind the launch the ground climbs to the cliff's foot.
        if z < 0.0:
            h = max(h, min(py - 80.0, floor + (-z) * 0.9))
        if self.skirt:
            slope, rise = self.skirt
            for x0, x1, z0, z1, y in self.flats:
                out = math.hypot(max(x0 - x, 0.0, x - x1), max(z0 - z, 0.0, z - z1))
                h = max(h, y + rise - slope * out)
        for x0, x1, z0, z1, y in self.surfaces:
            if x0 <= x <= x1 and z0 <= z <= z1:
                h = max(h, y)
        return h

    def height_at(self, x, z):
        """The surface under (x, z), as the terrain triangulates it."""
        fx = min(max((x - self.corner[0]) / self.size * (self.n - 1), 0.0), self.n - 1.0)
        fz = min(max((z - self.corner[1]) / self.size * (self.n - 1), 0.0), self.n - 1.0)
        c, r = min(int(fx), self.n - 2), min(int(fz), self.n - 2)
        u, v = fx - c, fz - r
        h = self.heights
        if u + v <= 1.0:
            return h[r][c] + (h[r][c + 1] - h[r][c]) * u + (h[r + 1][c] - h[r][c]) * v
        return h[r + 1][c + 1] + (h[r + 1][c] - h[r + 1][c + 1]) * (1 - u) + (h[r][c + 1] - h[r + 1][c + 1]) * (1 - v)

    def lowest_under(self, x0, x1, z0, z1):
        """The lowest grid height inside a box, and round its edge."""
        step = self.size / (self.n - 1)
        lo = float("inf")
        z = z0 - step
        while z <= z1 + step:
            x = x0 - step
            while x <= x1 + step:
                lo = min(lo, self.height_at(x, z))
                x += step / 2
            z += step / 2
        return lo

    def png(self):
        """The heights as a grey 16-bit PNG: black is `low`, white is `high`; rows along +z."""
        span = self.high - self.low
        raw = bytearray()
        for row in self.heights:
            raw.append(0)
            for h in row:
                raw += struct.pack(">H", round((h - self.low) / span * 65535))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.n, self.n, 16, 0, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
            chunk(b"IEND", b"")
