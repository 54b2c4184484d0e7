"""A clip under construction: key poses (or a pose function of time), root
motion, curves and events; sampled, solved and written as clip JSON."""
import json
import math
import os

from pose import solve, ease, qslerp
from rig import BONES, qto_euler, qeuler

RATE = 30.0           # solver samples per second
TOLERANCE_DEG = 0.4   # a sample that slerp between its neighbours reproduces this well is dropped


def _angle_between(a, b):
    d = abs(sum(x * y for x, y in zip(a, b)))
    return math.degrees(2 * math.acos(min(1.0, d)))


def _thin(samples):
    """Drops samples that interpolation between the kept neighbours recovers."""
    if len(samples) <= 2:
        return samples
    kept = [samples[0]]
    i = 0
    while i < len(samples) - 1:
        j = i + 2
        # grow the span while every skipped sample stays within tolerance
        while j < len(samples):
            t0, q0 = samples[i][0], samples[i][2]
            t1, q1 = samples[j][0], samples[j][2]
            ok = True
            for k in range(i + 1, j):
                tk, qk = samples[k][0], samples[k][2]
                f = (tk - t0) / (t1 - t0)
                if _angle_between(qslerp(q0, q1, f), qk) > TOLERANCE_DEG:
                    ok = False
                    break
            if not ok:
                break
            j += 1
        i = j - 1
        kept.append(samples[i])
    return kept


def _r(v, digits):
    r = round(v, digits)
    return 0.0 if r == 0 else r


class Clip:
    def __init__(self, name, length, loop=False):
        self.name, self.length, self.loop = name, length, loop
        self.keys = []
        self.fn = None
        self.overrides = None
        self.root = []
        self.curves = {}
        self.events = []

    # --- authoring ---------------------------------------------------------
    def key(self, t, pose, how="smooth"):
        self.keys.append((t, pose, how))
        self.keys.sort(key=lambda k: k[0])
        return self

    def override(self, fn):
        """fn(t) -> fields that replace those of the interpolated keys (e.g. feet
        planted in the world while root motion carries the object)."""
        self.overrides = fn
        return self

    def root_fn(self, fn, rate=RATE):
        """Root motion sampled from fn(t) -> ((x, y, z), yaw)."""
        n = max(1, int(round(self.length * rate)))
        self.root = []
        for i in range(n + 1):
            t = round(self.length * i / n, 4)
            pos, yaw = fn(t)
            self.root.append((t, pos, round(yaw, 2)))
        return self

    def root_at(self, t):
        """Root position at t by the same linear interpolation the engine uses."""
        if not self.root:
            return (0.0, 0.0, 0.0)
        if t <= self.root[0][0]:
            return self.root[0][1]
        for (ta, pa, _), (tb, pb, _) in zip(self.root, self.root[1:]):
            if t <= tb:
                f = (t - ta) / (tb - ta) if tb > ta else 1.0
                return tuple(x + (y - x) * f for x, y in zip(pa, pb))
        return self.root[-1][1]

    def pose_fn(self, fn):
        self.fn = fn
        return self

    def root_key(self, t, pos, yaw=0.0):
        self.root.append((t, pos, yaw))
        return self

    def curve(self, name, points):
        self.curves[name] = points
        return self

    def event(self, t, fn, **arg):
        self.events.append((t, fn, arg))
        return self

    # --- evaluation --------------------------------------------------------
    def pose_at(self, t):
        if self.fn is not None:
            return solve(self.fn(t))
        keys = self.keys
        pa, pb, f = keys[-1][1], keys[-1][1], 0.0
        if t <= keys[0][0]:
            pa = pb = keys[0][1]
        else:
            for (ta, ka, _), (tb, kb, how) in zip(keys, keys[1:]):
                if t <= tb:
                    pa, pb = ka, kb
                    f = ease(how, (t - ta) / (tb - ta)) if tb > ta else 1.0
                    break
        if self.overrides is not None:
            extra = self.overrides(t)
            pa, pb = dict(pa, **extra), dict(pb, **extra)
        return solve(pa, pb, f)

    def sample_times(self):
        n = max(1, int(round(self.length * RATE)))
        ts = {round(self.length * i / n, 4) for i in range(n + 1)}
        ts |= {round(k[0], 4) for k in self.keys if 0 <= k[0] <= self.length}
        return sorted(ts)

    # --- output ------------------------------------------------------------
    def to_dict(self):
        if self.fn is None and not self.keys:  # curves only (UI-driving clips)
            out = {"name": self.name, "length": self.length, "loop": self.loop, "bones": {}}
            out["curves"] = {k: [{"t": t, "v": v} for t, v in pts] for k, pts in self.curves.items()}
            return out
        times = self.sample_times()
        tracks = {b: [] for b in BONES}
        hips = []
        for t in times:
            local, hips_pos, _ = self.pose_at(t)
            for b in BONES:
                q = local.get(b, (1.0, 0.0, 0.0, 0.0))
                e = tuple(_r(c, 1) for c in qto_euler(q))
                tracks[b].append((t, e, qeuler(e)))
            hips.append((t, tuple(_r(c, 4) for c in hips_pos)))
        bones = {}
        for b in BONES:
            if all(max(abs(c) for c in s[1]) < 0.05 for s in tracks[b]):
                continue
            bones[b] = [{"t": _r(t, 4), "rot": list(e)} for t, e, _ in _thin(tracks[b])]
        out = {"name": self.name, "length": self.length, "loop": self.loop, "bones": bones}
        # hips: keep only the positions that linear interpolation cannot recover
        kept = [hips[0]]
        for i in range(1, len(hips) - 1):
            t0, p0 = kept[-1]
            t1, p1 = hips[i + 1]
            t, p = hips[i]
            f = (t - t0) / (t1 - t0)
            if max(abs(p0[k] + (p1[k] - p0[k]) * f - p[k]) for k in range(3)) > 0.002:
                kept.append(hips[i])
        if len(hips) > 1:
            kept.append(hips[-1])
        out["hips"] = [{"t": _r(t, 4), "pos": list(p)} for t, p in kept]
        if self.root:
            out["root"] = [{"t": t, "pos": [_r(c, 4) for c in p], "yaw": y} for t, p, y in self.root]
        if self.curves:
            out["curves"] = {k: [{"t": t, "v": v} for t, v in pts] for k, pts in self.curves.items()}
        if self.events:
            evs = []
            for t, fn, arg in sorted(self.events, key=lambda e: e[0]):
                e = {"t": t, "fn": fn}
                e.update(arg)
                evs.append(e)
            out["events"] = evs
        return out

    def write(self, folder):
        d = self.to_dict()
        path = os.path.join(folder, self.name + ".json")
        with open(path, "w") as f:
            f.write(format_clip(d))
        return path


def format_clip(d):
    """JSON with one key per line: readable diffs, still small."""
    lines = ["{"]
    lines.append('  "name": %s,' % json.dumps(d["name"]))
    lines.append('  "length": %s,' % json.dumps(d["length"]))
    lines.append('  "loop": %s,' % json.dumps(d["loop"]))
    parts = []
    bl = ['  "bones": {']
    names = list(d["bones"])
    for i, b in enumerate(names):
        keys = ",\n      ".join(json.dumps(k) for k in d["bones"][b])
        bl.append('    %s: [\n      %s\n    ]%s' % (json.dumps(b), keys, "," if i + 1 < len(names) else ""))
    bl.append("  }")
    parts.append("\n".join(bl))
    for field in ("hips", "root"):
        if field in d:
            keys = ",\n    ".join(json.dumps(k) for k in d[field])
            parts.append('  "%s": [\n    %s\n  ]' % (field, keys))
    if "curves" in d:
        cl = []
        for k, pts in d["curves"].items():
            cl.append('    %s: [%s]' % (json.dumps(k), ", ".join(json.dumps(p) for p in pts)))
        parts.append('  "curves": {\n' + ",\n".join(cl) + "\n  }")
    if "events" in d:
        parts.append('  "events": [\n    ' + ",\n    ".join(json.dumps(e) for e in d["events"]) + "\n  ]")
    if not d["bones"]:
        parts[0] = '  "bones": {}'
    lines.append(",\n".join(parts))
    lines.append("}")
    return "\n".join(lines) + "\n"
