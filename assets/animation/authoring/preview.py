"""Quick look at clip files while authoring: stick figures of a few samples
per clip, side view above and top view below, written as a PNG.

  python3 preview.py out.png clip_name [clip_name ...]

(The engine's pose sheet tool draws every shipped clip through the runtime;
this is only the authoring loop's fast check.)
"""
import json
import os
import struct
import sys

sys.dont_write_bytecode = True  # keep the asset folder free of caches
import zlib

from rig import BONES, PARENT, OFFSET, qeuler, qmul, qrot, add
from pose import qslerp

HERE = os.path.dirname(os.path.abspath(__file__))
CLIPS = os.path.join(HERE, "..", "clips")
TIP = {"head": (0, 0.20, 0.02), "hand_l": (0, -0.10, 0), "hand_r": (0, -0.10, 0),
       "foot_l": (0, -0.08, 0.17), "foot_r": (0, -0.08, 0.17)}
COLORS = {"l": (40, 90, 230), "r": (220, 50, 40), "c": (30, 30, 30)}


def sample_track(keys, t, field, interp):
    if t <= keys[0]["t"]:
        return keys[0][field]
    for a, b in zip(keys, keys[1:]):
        if t <= b["t"]:
            f = (t - a["t"]) / (b["t"] - a["t"]) if b["t"] > a["t"] else 1
            return interp(a[field], b[field], f)
    return keys[-1][field]


def fk(clip, t):
    rot, pos = {}, {}
    hips = sample_track(clip["hips"], t, "pos", lambda a, b, f: [x + (y - x) * f for x, y in zip(a, b)])
    root = (0, 0, 0)
    if "root" in clip:
        root = sample_track(clip["root"], t, "pos", lambda a, b, f: [x + (y - x) * f for x, y in zip(a, b)])
    for b in BONES:
        keys = clip["bones"].get(b)
        q = (1, 0, 0, 0)
        if keys:
            q = sample_track(keys, t, "rot", lambda a, c, f: qslerp(qeuler(a), qeuler(c), f))
            if len(q) == 3:
                q = qeuler(q)
        p = PARENT[b]
        if p is None:
            rot[b], pos[b] = q, add(tuple(hips), tuple(root))
        else:
            rot[b] = qmul(rot[p], q)
            pos[b] = add(pos[p], qrot(rot[p], OFFSET[b]))
    segs = []
    for b in BONES:
        p = PARENT[b]
        if p is not None and b not in ("shoulder_l", "shoulder_r"):
            segs.append((pos[p], pos[b], b))
        if b in TIP:
            segs.append((pos[b], add(pos[b], qrot(rot[b], TIP[b])), b))
    for s in ("l", "r"):
        segs.append((pos["chest"], pos["upperarm_" + s], "shoulder_" + s))
        segs.append((pos["hips"], pos["thigh_" + s], "thigh_" + s))
    return segs


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray([255] * (w * h * 3))

    def dot(self, x, y, c, r=1):
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                xx, yy = int(x) + dx, int(y) + dy
                if 0 <= xx < self.w and 0 <= yy < self.h:
                    i = (yy * self.w + xx) * 3
                    self.px[i:i + 3] = bytes(c)

    def line(self, a, b, c, r=1):
        n = int(max(abs(b[0] - a[0]), abs(b[1] - a[1]))) + 1
        for i in range(n + 1):
            f = i / n
            self.dot(a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, c, r)

    def save(self, path):
        raw = b"".join(b"\0" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))
        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def side_of(bone):
    return bone[-1] if bone.endswith(("_l", "_r")) else "c"


def main():
    out, names = sys.argv[1], sys.argv[2:]
    n, cw, ch = 6, 170, 470
    s = 100.0
    cv = Canvas(cw * n, ch * len(names))
    for row, name in enumerate(names):
        clip = json.load(open(os.path.join(CLIPS, name + ".json")))
        clip.pop("root", None)  # draw in the object's own frame
        for col in range(n):
            t = clip["length"] * col / (n - 1)
            ox, oy = col * cw, row * ch
            side = (ox + 50, oy + 195)     # side view from the fighter's left: z to the right
            front = (ox + 85, oy + 390)    # front view: the fighter's left on the picture's right
            top = (ox + 85, oy + 440)      # top view: forward up
            for base in (side, front):
                cv.line((ox, base[1]), (ox + cw, base[1]), (180, 180, 180), 0)
            cv.line((side[0] + 0.8 * s, side[1]), (side[0] + 0.8 * s, side[1] - 1.6 * s), (200, 200, 120), 0)
            for a, b, bone in fk(clip, t):
                c = COLORS[side_of(bone)]
                cv.line((side[0] + a[2] * s, side[1] - a[1] * s), (side[0] + b[2] * s, side[1] - b[1] * s), c)
                k = s * 0.55
                cv.line((front[0] + a[0] * k, front[1] - a[1] * k), (front[0] + b[0] * k, front[1] - b[1] * k), c)
                k = s * 0.4
                cv.line((top[0] + a[0] * k, top[1] - a[2] * k), (top[0] + b[0] * k, top[1] - b[2] * k), c, 0)
            cv.line((ox, oy), (ox, oy + ch), (220, 220, 220), 0)
        cv.line((0, oy), (cv.w, oy), (120, 120, 120), 0)
    cv.save(out)


if __name__ == "__main__":
    main()
