"""Spectator loops (the same skeleton as the fighters) and the cinematic
bars' curve-only clips.

Idle variants by "animID": 0 standing sway, 1 standing and looking around
(hands on hips), 2 seated sway, 3 seated, leaning on the knees and looking
around, 4 standing with arms folded, nodding. Seated variants sit on a seat
0.45 m high whose front edge is at the object origin.
"""
import math

from clip import Clip
from rig import add
from showcase import square, breathe
from stance import pose, flat, knee_for_yaw, FLAT_ANKLE

STAND = square(hips_pos=(0.0, 0.94, 0.0),
               wrist_l=("model", (0.22, 0.86, 0.04)), elbow_l=("model", (0.4, 0.0, -1.0)),
               wrist_r=("model", (-0.22, 0.86, 0.04)), elbow_r=("model", (-0.4, 0.0, -1.0)))
SEATED = pose(STAND, pelvis=(0.0, -6.0, 0.0), spine=(8.0, 0.0, 0.0), chest=(4.0, 0.0, 0.0),
              hips_pos=(0.0, 0.52, -0.12),
              ankle_l=(0.15, FLAT_ANKLE, 0.34), knee_l=(0.0, 0.3, 1.0), foot_l=flat(6.0),
              ankle_r=(-0.15, FLAT_ANKLE, 0.34), knee_r=(0.0, 0.3, 1.0), foot_r=flat(-6.0),
              wrist_l=("model", (0.16, 0.56, 0.22)), elbow_l=("model", (1.0, 0.0, -0.6)),
              wrist_r=("model", (-0.16, 0.56, 0.22)), elbow_r=("model", (-1.0, 0.0, -0.6)))


def loop(name, length, base, extra=None, depth=1.0):
    c = Clip(name, length, loop=True)
    c.pose_fn(breathe(base, length, depth=depth, extra=extra))
    return c


def idles():
    def sway(t, p, length=3.0):
        a = 2 * math.pi * t / length
        return {"hips_pos": add(p["hips_pos"], (0.03 * math.sin(a), 0.0, 0.0)),
                "pelvis": (0.0, 2.0, 3.5 * math.sin(a)), "spine": (2.0, 0.0, -3.0 * math.sin(a))}

    def look(t, p, length=4.0):
        a = 2 * math.pi * t / length
        return {"neck": (0.0, 25.0 * math.sin(a), 0.0), "head": (-4.0, 25.0 * math.sin(a), 0.0)}

    def seated_sway(t, p, length=3.6):
        a = 2 * math.pi * t / length
        return {"spine": (8.0, 0.0, 4.0 * math.sin(a)), "chest": (4.0, 4.0 * math.sin(a), 0.0)}

    hands_on_hips = pose(STAND, wrist_l=("model", (0.20, 0.98, -0.02)), elbow_l=("model", (1.0, 0.0, -0.2)),
                         wrist_r=("model", (-0.20, 0.98, -0.02)), elbow_r=("model", (-1.0, 0.0, -0.2)))
    leaning = pose(SEATED, spine=(24.0, 0.0, 0.0), chest=(10.0, 0.0, 0.0), neck=(-16.0, 0.0, 0.0),
                   head=(-10.0, 0.0, 0.0),
                   wrist_l=("model", (0.08, 0.62, 0.34)), elbow_l=("model", (0.6, -0.6, 0.3)),
                   wrist_r=("model", (-0.08, 0.62, 0.34)), elbow_r=("model", (-0.6, -0.6, 0.3)))
    folded = pose(STAND, wrist_l=("chest", (-0.14, 0.10, 0.16)), elbow_l=("chest", (1.0, -0.4, 0.3)),
                  wrist_r=("chest", (0.15, 0.08, 0.18)), elbow_r=("chest", (-1.0, -0.4, 0.3)))

    def nod(t, p, length=2.4):
        a = 2 * math.pi * t / length
        return {"neck": (6.0 * max(0.0, math.sin(2 * a)), 8.0 * math.sin(a), 0.0),
                "hips_pos": add(p["hips_pos"], (0.02 * math.sin(a), 0.0, 0.0))}

    return [
        loop("crowd_stand_sway", 3.0, STAND, sway),
        loop("crowd_look_around", 4.0, hands_on_hips, look),
        loop("crowd_seated_sway", 3.6, SEATED, seated_sway),
        loop("crowd_seated_look", 4.0, leaning, lambda t, p: {"head": (-10.0, 30.0 * math.sin(2 * math.pi * t / 4.0), 0.0)}),
        loop("crowd_arms_folded", 2.4, folded, nod),
    ]


def clap():
    def hands(t, p):
        k = 0.5 + 0.5 * math.cos(2 * math.pi * 3 * t / 1.2)  # three claps per loop
        gap = 0.03 + 0.15 * k
        return {"wrist_l": ("chest", (gap, 0.14, 0.32)), "wrist_r": ("chest", (-gap, 0.14, 0.32)),
                "elbow_l": ("chest", (1.0, -1.0, 0.0)), "elbow_r": ("chest", (-1.0, -1.0, 0.0))}
    return loop("crowd_clap", 1.2, pose(STAND, head=(-6.0, 0.0, 0.0)), hands)


def cheer():
    def wave(t, p):
        a = 2 * math.pi * t / 1.2
        jump = max(0.0, math.sin(2 * a))
        return {"hips_pos": add(p["hips_pos"], (0.0, 0.04 * jump - 0.03, 0.0)),
                "wrist_l": ("model", (0.30 + 0.08 * math.sin(a), 1.98, 0.10)),
                "wrist_r": ("model", (-0.30 + 0.08 * math.sin(a), 1.98, 0.10)),
                "elbow_l": ("model", (1.0, 0.0, 0.0)), "elbow_r": ("model", (-1.0, 0.0, 0.0))}
    return loop("crowd_cheer", 1.2, pose(STAND, head=(-16.0, 0.0, 0.0), neck=(-8.0, 0.0, 0.0)), wave, depth=2.0)


def bars():
    hidden = Clip("bars_hidden", 0.5, loop=True).curve("BarsAmount", [(0.0, 0.0), (0.5, 0.0)])
    bars_in = Clip("bars_in", 0.6).curve("BarsAmount", [(0.0, 0.0), (0.6, 1.0)])
    bars_out = Clip("bars_out", 0.6).curve("BarsAmount", [(0.0, 1.0), (0.6, 0.0)])
    return [hidden, bars_in, bars_out]


def clips():
    return idles() + [clap(), cheer()] + bars()
