"""Celebration, the two ring-walk intros, the menu idle and the eight roster
showcase poses ("s_0".."s_7"), each a loop with a breath in it."""
import math

from clip import Clip
from rig import add
from stance import GUARD, pose, flat, knee_for_yaw, FLAT_ANKLE

SQUARE = dict(pelvis=(0.0, 2.0, 0.0), spine=(2.0, 0.0, 0.0), chest=(1.0, 0.0, 0.0),
              neck=(0.0, 0.0, 0.0), head=(0.0, 0.0, 0.0), hips_pos=(0.0, 0.92, 0.0),
              ankle_l=(0.15, FLAT_ANKLE, 0.02), knee_l=knee_for_yaw(8.0), foot_l=flat(8.0),
              ankle_r=(-0.15, FLAT_ANKLE, -0.02), knee_r=knee_for_yaw(-8.0), foot_r=flat(-8.0))


def square(**kw):
    return pose(pose(**SQUARE), **kw)


def breathe(base, length, depth=1.0, bounce=0.0, bounces=1, extra=None):
    """A loop holding base with a breath (and an optional bounce) per cycle."""
    def fn(t):
        b = math.sin(2 * math.pi * t / length)
        up = 0.5 - 0.5 * math.cos(2 * math.pi * bounces * t / length)
        ch = base.get("chest", (0.0, 0.0, 0.0))
        p = pose(base, chest=(ch[0] - 1.5 * b * depth, ch[1], ch[2]),
                 shoulder_l=add(base.get("shoulder_l", (0, 0, 0)), (0.0, 0.0, 2.0 * b * depth)),
                 shoulder_r=add(base.get("shoulder_r", (0, 0, 0)), (0.0, 0.0, -2.0 * b * depth)),
                 hips_pos=add(base["hips_pos"], (0.0, -bounce * up, 0.0)))
        if extra:
            p.update(extra(t, p))
        return p
    return fn


def celebrate():
    c = Clip("celebrate", 1.6, loop=True)
    up = square(head=(-15.0, 0.0, 0.0), neck=(-10.0, 0.0, 0.0), chest=(-4.0, 0.0, 0.0),
                wrist_l=("model", (0.30, 2.02, 0.06)), elbow_l=("model", (1.0, 0.0, 0.0)),
                wrist_r=("model", (-0.30, 2.02, 0.06)), elbow_r=("model", (-1.0, 0.0, 0.0)))

    def pump(t, p):
        k = 0.5 + 0.5 * math.cos(2 * math.pi * 2 * t / 1.6)  # two pumps per loop
        return {"wrist_l": ("model", (0.30, 1.90 + 0.14 * k, 0.06)),
                "wrist_r": ("model", (-0.30, 1.90 + 0.14 * k, 0.06))}
    c.pose_fn(breathe(up, 1.6, depth=2.0, bounce=0.05, bounces=2, extra=pump))
    return c


def intro_glove_tap():
    """Walks up, reaches out both gloves to touch the opponent's, nods and
    backs into the stance."""
    c = Clip("intro_glove_tap", 2.6)
    reach = square(spine=(8.0, 0.0, 0.0), chest=(6.0, 0.0, 0.0), hips_pos=(0.0, 0.92, 0.06),
                   wrist_l=("model", (0.08, 1.25, 0.52)), elbow_l=("model", (0.5, -1.0, 0.0)),
                   wrist_r=("model", (-0.08, 1.25, 0.52)), elbow_r=("model", (-0.5, -1.0, 0.0)),
                   ankle_l=(0.14, FLAT_ANKLE, 0.25), foot_l=flat(0.0), knee_l=knee_for_yaw(0.0))
    c.key(0.0, GUARD)
    c.key(0.5, square(wrist_l=("chest", (0.12, 0.05, 0.28)), wrist_r=("chest", (-0.12, 0.05, 0.28))))
    c.key(0.9, reach)
    c.key(1.05, pose(reach, wrist_l=("model", (0.08, 1.20, 0.58)), wrist_r=("model", (-0.08, 1.20, 0.58))))
    c.key(1.2, reach)
    c.key(1.45, pose(reach, neck=(18.0, 0.0, 0.0), head=(12.0, 0.0, 0.0)))
    c.key(1.7, pose(reach, neck=(0.0, 0.0, 0.0)))
    c.key(2.2, pose(GUARD, hips_pos=add(GUARD["hips_pos"], (0.0, 0.01, 0.0))))
    c.key(2.6, GUARD)
    return c


def intro_shoulder_roll():
    """Rolls the shoulders, loosens the neck side to side, bumps the gloves."""
    c = Clip("intro_shoulder_roll", 2.8)
    loose = square(wrist_l=("chest", (0.16, -0.05, 0.22)), wrist_r=("chest", (-0.16, -0.05, 0.22)),
                   elbow_l=("chest", (0.6, -1.0, 0.0)), elbow_r=("chest", (-0.6, -1.0, 0.0)))

    def fn(t):
        p = dict(loose)
        if t < 1.2:  # two shoulder rolls
            a = 2 * math.pi * 2 * t / 1.2
            p["shoulder_l"] = (0.0, -8.0 * math.cos(a), 6.0 + 8.0 * math.sin(a))
            p["shoulder_r"] = (0.0, 8.0 * math.cos(a), -6.0 - 8.0 * math.sin(a))
        elif t < 2.0:  # head tilts left, right
            a = 2 * math.pi * (t - 1.2) / 0.8
            p["neck"] = (4.0, 0.0, -14.0 * math.sin(a))
            p["head"] = (2.0, 0.0, -10.0 * math.sin(a))
        else:  # glove bump, then the stance
            u = min(1.0, (t - 2.0) / 0.8)
            bump = math.sin(math.pi * min(1.0, u * 2.0))
            g = pose(GUARD)
            s = u * u * (3 - 2 * u)
            for k in ("pelvis", "spine", "chest", "neck", "head", "hips_pos", "ankle_l", "ankle_r",
                      "shoulder_l", "shoulder_r"):
                va, vb = loose[k], g[k]
                p[k] = tuple(x + (y - x) * s for x, y in zip(va, vb))
            for k in ("knee_l", "knee_r", "foot_l", "foot_r", "elbow_l", "elbow_r"):
                p[k] = g[k] if s > 0.5 else loose[k]
            x = 0.10 * (1 - bump)
            p["wrist_l"] = ("model", (0.03 + x, 1.35 + 0.12 * s, 0.35)) if u < 1 else g["wrist_l"]
            p["wrist_r"] = ("model", (-0.03 - x, 1.35 + 0.12 * s, 0.35)) if u < 1 else g["wrist_r"]
        return p

    keys = [0.0, 0.3, 0.6, 0.9, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4, 2.6, 2.8]
    c.key(0.0, GUARD)
    for t in keys[1:-1]:
        c.key(t, fn(t), "linear")
    c.key(2.8, GUARD)
    return c


def idle1():
    """Menu idle: standing easy, gloves low, weight drifting, glancing about."""
    c = Clip("idle1", 3.2, loop=True)
    easy = square(hips_pos=(0.0, 0.935, 0.0),
                  wrist_l=("model", (0.24, 0.98, 0.10)), elbow_l=("model", (0.6, -0.2, -1.0)),
                  wrist_r=("model", (-0.24, 0.98, 0.10)), elbow_r=("model", (-0.6, -0.2, -1.0)))

    def sway(t, p):
        a = 2 * math.pi * t / 3.2
        return {"hips_pos": add(p["hips_pos"], (0.025 * math.sin(a), 0.0, 0.0)),
                "pelvis": (0.0, 2.0, 3.0 * math.sin(a)),
                "spine": (2.0, 0.0, -2.5 * math.sin(a)),
                "head": (0.0, 14.0 * math.sin(2 * a), 0.0)}
    c.pose_fn(breathe(easy, 3.2, extra=sway))
    return c


def showcase_poses():
    """Eight roster poses, in roster order."""
    guard_bounce = pose(head=(4.0, 7.0, 0.0))
    crossed = square(head=(-8.0, 0.0, 0.0),
                     wrist_l=("chest", (-0.14, 0.13, 0.16)), elbow_l=("chest", (1.0, -0.3, 0.3)),
                     wrist_r=("chest", (0.15, 0.11, 0.18)), elbow_r=("chest", (-1.0, -0.3, 0.3)))
    biceps = square(hips_pos=(0.0, 0.90, 0.0), ankle_l=(0.22, FLAT_ANKLE, 0.0), ankle_r=(-0.22, FLAT_ANKLE, 0.0),
                    chest=(-4.0, 0.0, 0.0), head=(-6.0, 0.0, 0.0),
                    shoulder_l=(0.0, 0.0, 12.0), shoulder_r=(0.0, 0.0, -12.0),
                    wrist_l=("chest", (0.42, 0.50, 0.02)), elbow_l=("chest", (1.0, -0.2, -0.2)),
                    wrist_r=("chest", (-0.42, 0.50, 0.02)), elbow_r=("chest", (-1.0, -0.2, -0.2)))
    knee_up = pose(pelvis=(-24.0, -2.0, 0.0), hips_pos=(0.0, 0.90, -0.03),
                   ankle_l=(0.10, 0.46, 0.18), knee_l=(0.0, 0.5, 1.0), foot_l=("rel", (30.0, 0.0, 0.0)),
                   ankle_r=(-0.10, FLAT_ANKLE, -0.10), foot_r=flat(-30.0), knee_r=knee_for_yaw(-30.0),
                   wrist_l=("chest", (0.09, 0.30, 0.44)))
    point = square(pelvis=(10.0, 2.0, 0.0), head=(-4.0, -6.0, 0.0),
                   wrist_r=("model", (-0.05, 1.46, 0.75)), elbow_r=("model", (-1.0, -0.5, 0.0)),
                   wrist_l=("model", (0.26, 1.0, 0.02)), elbow_l=("model", (1.0, 0.0, -0.4)))
    long_guard = pose(pelvis=(-34.0, 10.0, 0.0), spine=(8.0, 6.0, 0.0), hips_pos=(0.0, 0.80, -0.02),
                      ankle_l=(0.16, FLAT_ANKLE, 0.34), ankle_r=(-0.18, 0.12, -0.34),
                      wrist_l=("chest", (0.08, 0.24, 0.46)), wrist_r=("chest", (-0.06, 0.26, 0.32)))
    bump = square(wrist_l=("chest", (0.03, 0.12, 0.30)), wrist_r=("chest", (-0.03, 0.12, 0.30)),
                  elbow_l=("chest", (1.0, -0.6, 0.0)), elbow_r=("chest", (-1.0, -0.6, 0.0)))
    victory = square(head=(-12.0, 0.0, 0.0),
                     wrist_r=("model", (-0.18, 2.06, 0.06)), elbow_r=("model", (-1.0, 0.0, 0.0)),
                     wrist_l=("model", (0.26, 1.0, 0.04)), elbow_l=("model", (1.0, 0.0, -0.4)))

    def glove_bump(t, p):
        k = abs(math.sin(2 * math.pi * t / 1.0))  # two taps per second
        return {"wrist_l": ("chest", (0.03 + 0.08 * k, 0.12, 0.30)),
                "wrist_r": ("chest", (-0.03 - 0.08 * k, 0.12, 0.30))}

    specs = [(guard_bounce, 1.4, dict(bounce=0.015, bounces=2)), (crossed, 2.4, {}), (biceps, 2.4, {}),
             (knee_up, 2.0, {}), (point, 2.0, {}), (long_guard, 2.0, {}),
             (bump, 2.0, dict(extra=glove_bump)), (victory, 2.4, {})]
    out = []
    for i, (base, length, kw) in enumerate(specs):
        c = Clip("s_%d" % i, length, loop=True)
        c.pose_fn(breathe(base, length, **kw))
        out.append(c)
    return out


def clips():
    return [celebrate(), intro_glove_tap(), intro_shoulder_roll(), idle1()] + showcase_poses()
