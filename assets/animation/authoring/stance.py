"""The orthodox fighting stance every fighter clip starts and ends in, and
helpers to derive poses from it.

Lead (left) foot forward, rear (right) foot back on its ball, hips turned
30 degrees toward the fighter's right, shoulders squarer than the hips,
lead glove at cheek height in front, rear glove by the chin, elbows down.
"""
import math

from rig import add, normalize

# Ankle heights: flat foot 0.08 m; on the ball with the heel lifted 15 deg about 0.12 m.
FLAT_ANKLE = 0.08
BALL_ANKLE = 0.12

LEAD_ANKLE = (0.12, FLAT_ANKLE, 0.24)
REAR_ANKLE = (-0.15, BALL_ANKLE, -0.26)

GUARD = {
    "hips_pos": (0.0, 0.885, 0.0),
    "pelvis": (-30.0, 3.0, 0.0),
    "spine": (3.0, 6.0, 0.0),
    "chest": (3.0, 8.0, 0.0),
    "neck": (-1.0, 8.0, 0.0),
    "head": (-2.0, 7.0, 0.0),
    "shoulder_l": (0.0, -6.0, 4.0),
    "shoulder_r": (0.0, 6.0, -4.0),
    "wrist_l": ("chest", (0.10, 0.21, 0.31)),
    "elbow_l": ("chest", (0.45, -1.0, 0.05)),
    "wrist_r": ("chest", (-0.08, 0.23, 0.21)),
    "elbow_r": ("chest", (-0.45, -1.0, 0.05)),
    "hand_l": (-15.0, 0.0, 0.0),
    "hand_r": (-15.0, 0.0, 0.0),
    "ankle_l": LEAD_ANKLE,
    "knee_l": (-0.25, 0.0, 1.0),
    "foot_l": ("flat", -12.0, 0.0),
    "ankle_r": REAR_ANKLE,
    "knee_r": (-0.75, 0.0, 0.65),
    "foot_r": ("flat", -45.0, 15.0),
}


def pose(base=None, **changes):
    """A copy of base (the guard by default) with some fields replaced.

    A field given as a tuple of numbers with a leading "+" string adds to the
    base value: bump=("+", 0, 0.02, 0).
    """
    p = dict(GUARD if base is None else base)
    for k, v in changes.items():
        if isinstance(v, tuple) and v and v[0] == "+":
            old = p[k]
            if isinstance(old[0], str):  # tagged goal: ("chest", vec)
                p[k] = (old[0], tuple(a + b for a, b in zip(old[1], v[1:])))
            else:
                p[k] = tuple(a + b for a, b in zip(old, v[1:]))
        elif v is None:
            p.pop(k, None)
        else:
            p[k] = v
    return p


def flat(yaw, pitch=0.0):
    return ("flat", yaw, pitch)


def knee_for_yaw(yaw_deg, inward=0.0):
    """A kneecap direction over a foot pointing at yaw."""
    y = math.radians(yaw_deg)
    return normalize((math.sin(y) + inward, 0.0, math.cos(y)))


def shifted(p, dx=0.0, dy=0.0, dz=0.0):
    """Moves the hips (and so the whole upper body) without moving the feet."""
    return pose(p, hips_pos=add(p["hips_pos"], (dx, dy, dz)))
