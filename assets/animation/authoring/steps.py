"""Feet that stay planted on the floor while root motion moves the object,
stepping only when told to."""
import math

from rig import sub
from stance import LEAD_ANKLE, REAR_ANKLE


def feet(clip, plan, start=None):
    """plan: {"l": [(t0, t1, (x, y, z), lift), ...], "r": [...]}, each step moving
    the ankle to a floor spot given in the clip's starting frame. Returns an
    override function for Clip.override."""
    start = start or {"l": LEAD_ANKLE, "r": REAR_ANKLE}

    def world(side, t):
        pos = start[side]
        for t0, t1, goal, lift in plan.get(side, []):
            if t <= t0:
                break
            if t >= t1:
                pos = goal
                continue
            u = (t - t0) / (t1 - t0)
            s = u * u * (3 - 2 * u)
            p = tuple(a + (b - a) * s for a, b in zip(pos, goal))
            return (p[0], p[1] + lift * math.sin(math.pi * u), p[2])
        return pos

    def fn(t):
        r = clip.root_at(t)
        return {"ankle_" + s: sub(world(s, t), r) for s in "lr"}

    return fn
