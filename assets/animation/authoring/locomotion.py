"""Guard and the four footwork loops of the "Locomotion" blend.

All five loops last CYCLE seconds so that the blend's shared normalized time
keeps their bounce in step. Footwork is step-and-drag: the foot on the side
of travel steps first, the other follows, so the stance never crosses.
"""
import math

from clip import Clip
from rig import add
from stance import GUARD, pose, LEAD_ANKLE, REAR_ANKLE, FLAT_ANKLE, BALL_ANKLE

CYCLE = 1.4
SHUFFLES = 5          # step-and-drag repetitions per cycle
WALK_FWD, WALK_BACK, SIDESTEP = 1.2, 1.0, 0.9   # metres per second


def breathing(t, depth=1.0):
    """Chest rise, shoulder lift and a light bounce on the balls of the feet."""
    b = math.sin(2 * math.pi * t / CYCLE)            # one breath per cycle
    bounce = 0.5 - 0.5 * math.cos(2 * math.pi * 2 * t / CYCLE)  # two bounces
    chest = GUARD["chest"]
    return {
        "chest": (chest[0] - 1.5 * b * depth, chest[1], chest[2]),
        "shoulder_l": (0.0, -6.0, 4.0 + 2.0 * b * depth),
        "shoulder_r": (0.0, 6.0, -4.0 - 2.0 * b * depth),
        "hips_pos": add(GUARD["hips_pos"], (0.0, -0.012 * bounce, 0.0)),
        "head": (GUARD["head"][0] + 1.0 * b * depth, GUARD["head"][1], 0.0),
    }


def guard():
    c = Clip("guard", CYCLE, loop=True)
    c.pose_fn(lambda t: pose(**breathing(t)))
    return c


def _swing(u):
    """Foot travel 0..1 over its swing, eased, plus a lift profile."""
    s = u * u * (3 - 2 * u)
    return s, math.sin(math.pi * u)


def _foot_offset(phase, start, end):
    """How far along its step a foot has gone (0 planted behind .. 1 planted ahead)
    at a phase 0..1 of one shuffle, and how high it is lifted."""
    if phase < start:
        return 0.0, 0.0
    if phase > end:
        return 1.0, 0.0
    return _swing((phase - start) / (end - start))


def footwork(name, direction, speed, first):
    """direction: unit (x, z) of travel in the fighter's frame; first: "l" or "r",
    the foot that steps out first."""
    step = speed * CYCLE / SHUFFLES
    dx, dz = direction
    windows = {first: (0.0, 0.42), ("r" if first == "l" else "l"): (0.38, 0.82)}
    home = {"l": LEAD_ANKLE, "r": REAR_ANKLE}

    def fn(t):
        k = (t / CYCLE) * SHUFFLES
        n = int(math.floor(k)) if t < CYCLE else SHUFFLES - 1
        phase = k - n
        base = breathing(t, 0.5)
        p = pose(**base)
        # the object travels steadily; feet advance in steps around their home spot
        travelled = step * (k if t < CYCLE else SHUFFLES)
        drive = math.sin(2 * math.pi * phase)  # the body leans into each push
        for side in "lr":
            a, b = windows[side]
            along, lift = _foot_offset(phase, a, b)
            # planted feet slide back relative to the travelling object; each
            # shuffle opens the stance by one step and closes it again, so the
            # cycle starts and ends in the guard
            rel = (n + along) * step - travelled
            h = home[side]
            lift_h = 0.05 * lift
            p["ankle_" + side] = (h[0] + dx * rel, h[1] + lift_h, h[2] + dz * rel)
        p["hips_pos"] = add(p["hips_pos"], (0.012 * dx * drive, 0.0, 0.015 * dz * drive))
        p["spine"] = add(GUARD["spine"], (2.0 * dz * drive, 0.0, -2.0 * dx * drive))
        return p

    c = Clip(name, CYCLE, loop=True)
    c.pose_fn(fn)
    c.root_key(0.0, (0, 0, 0)).root_key(CYCLE, (dx * speed * CYCLE, 0, dz * speed * CYCLE))
    return c


def clips():
    return [
        guard(),
        footwork("walk_fwd", (0.0, 1.0), WALK_FWD, "l"),
        footwork("walk_back", (0.0, -1.0), WALK_BACK, "r"),
        footwork("step_left", (1.0, 0.0), SIDESTEP, "l"),
        footwork("step_right", (-1.0, 0.0), SIDESTEP, "r"),
    ]
