"""Key poses and their solution into local bone rotations.

A pose is a dict. Torso and simple bones take Euler angles (degrees) under
their bone name; the hips are given as "pelvis": (yaw, pitch, roll), turned in
that order about their own axes. A limb is either given by Euler angles of its bones or by a
goal that two-bone IK reaches:

  arms: "wrist_l": (frame, (x, y, z)), "elbow_l": (frame, direction)
        frame "chest" (follows the torso) or "model" (the object's space)
  legs: "ankle_l": (x, y, z) in model space, "knee_l": direction the kneecap faces,
        "foot_l": ("flat", yaw, pitch) world-aligned, or ("rel", (x, y, z)) on the shin

Between two keys every number is interpolated; a limb that is Euler-driven in
one key and goal-driven in the other is converted to a goal first.
"""
import math

from rig import (IDENTITY, OFFSET, UPPER_ARM, FOREARM, THIGH, SHIN, Frames, add, qeuler, qmul,
                 qconj, qrot, qaxis, two_bone, limb_frame, lerp, normalize, sub, dot, scale)

TORSO = ["hips", "spine", "chest", "neck", "head", "shoulder_l", "shoulder_r"]
ARM = {"l": ("upperarm_l", "forearm_l", "hand_l"), "r": ("upperarm_r", "forearm_r", "hand_r")}
LEG = {"l": ("thigh_l", "shin_l", "foot_l"), "r": ("thigh_r", "shin_r", "foot_r")}
ZERO = (0.0, 0.0, 0.0)


def qslerp(a, b, t):
    d = sum(x * y for x, y in zip(a, b))
    if d < 0:
        b, d = tuple(-c for c in b), -d
    if d > 0.9995:
        q = tuple(x + (y - x) * t for x, y in zip(a, b))
    else:
        th = math.acos(d)
        s = math.sin(th)
        wa, wb = math.sin((1 - t) * th) / s, math.sin(t * th) / s
        q = tuple(wa * x + wb * y for x, y in zip(a, b))
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q)


def ease(kind, t):
    if kind == "linear":
        return t
    if kind == "in":
        return t * t
    if kind == "out":
        return 1 - (1 - t) * (1 - t)
    if kind == "snap":
        return 1 - (1 - t) ** 3
    if kind == "hold":
        return 0.0
    return t * t * (3 - 2 * t)


def _arm_mode(p, s):
    return "goal" if ("wrist_" + s) in p else "euler"


def _leg_mode(p, s):
    return "goal" if ("ankle_" + s) in p else "euler"


def _resolve_frame(fr, tagged, is_dir):
    frame, v = tagged
    if frame == "model":
        return v
    if is_dir:
        return qrot(fr.rot[frame], v)
    return fr.to_model(frame, v)


def _arm_goal_from_euler(fr, p, s):
    up, fo, _ = ARM[s]
    sh = "shoulder_" + s
    ru = qmul(fr.rot[sh], qeuler(p.get(up, ZERO)))
    root = add(fr.pos[sh], qrot(fr.rot[sh], OFFSET[up]))
    elbow = add(root, qrot(ru, OFFSET[fo]))
    rf = qmul(ru, qeuler(p.get(fo, ZERO)))
    wrist = add(elbow, qrot(rf, OFFSET[ARM[s][2]]))
    mid = scale(add(root, wrist), 0.5)
    pole = sub(elbow, mid)
    if math.sqrt(dot(pole, pole)) < 1e-4:
        pole = qrot(ru, (0, 0, -1))
    return wrist, normalize(pole)


def _arm_goal(fr, p, s):
    if _arm_mode(p, s) == "euler":
        return _arm_goal_from_euler(fr, p, s)
    return (_resolve_frame(fr, p["wrist_" + s], False),
            normalize(_resolve_frame(fr, p.get("elbow_" + s, ("chest", (0, -1, 0))), True)))


def _leg_goal_from_euler(fr, p, s):
    th, sh, _ = LEG[s]
    rt = qmul(fr.rot["hips"], qeuler(p.get(th, ZERO)))
    root = add(fr.pos["hips"], qrot(fr.rot["hips"], OFFSET[th]))
    knee = add(root, qrot(rt, OFFSET[sh]))
    rs = qmul(rt, qeuler(p.get(sh, ZERO)))
    ankle = add(knee, qrot(rs, OFFSET[LEG[s][2]]))
    return ankle, normalize(qrot(rt, (0, 0, 1)))


def _foot_world(fr_shin_rot, foot):
    if foot[0] == "flat":
        return qmul(qaxis((0, 1, 0), foot[1]), qaxis((1, 0, 0), foot[2]))
    return qmul(fr_shin_rot, qeuler(foot[1]))


def pelvis_quat(ypr):
    """The hips turned by yaw, then pitched forward about their own left-right
    axis, then rolled about their own forward axis (negative roll lifts the
    right hip)."""
    yaw, pitch, roll = ypr
    return qmul(qaxis((0, 1, 0), yaw), qmul(qaxis((1, 0, 0), pitch), qaxis((0, 0, 1), roll)))


class Sample:
    """Interpolates between two key poses and solves the result."""

    def __init__(self, a, b, t):
        self.a, self.b, self.t = a, b, t

    def num(self, key, default=ZERO):
        va, vb = self.a.get(key, default), self.b.get(key, default)
        return lerp(va, vb, self.t)


def solve(a, b=None, t=0.0):
    """Local rotations (quaternions) of every bone and the hips position."""
    b = a if b is None else b
    s = Sample(a, b, t)
    hips_pos = s.num("hips_pos", (0, 0.95, 0))
    fr = Frames(hips_pos)
    local = {}
    for bone in ["hips", "spine", "chest", "neck", "head", "shoulder_l", "shoulder_r"]:
        if bone == "hips" and "pelvis" in a:
            local[bone] = pelvis_quat(s.num("pelvis"))
        else:
            local[bone] = qeuler(s.num(bone))
        fr.place(bone, local[bone])

    for side in "lr":
        up, fo, ha = ARM[side]
        if _arm_mode(a, side) == "euler" and _arm_mode(b, side) == "euler":
            local[up] = qeuler(s.num(up))
            local[fo] = qeuler(s.num(fo))
        else:
            wa, pa = _arm_goal(fr, a, side)
            wb, pb = _arm_goal(fr, b, side)
            wrist, pole = lerp(wa, wb, t), normalize(lerp(pa, pb, t))
            root = fr.joint_of(up)
            e1, e2, p, bend = two_bone(root, wrist, UPPER_ARM, FOREARM, pole)
            bend_dir = sub(e2, scale(e1, dot(e2, e1)))
            if math.sqrt(dot(bend_dir, bend_dir)) < 1e-4:
                bend_dir = scale(p, -1)
            world = limb_frame(e1, bend_dir)
            local[up] = qmul(qconj(fr.rot["shoulder_" + side]), world)
            local[fo] = qaxis((1, 0, 0), -bend)
        fr.place(up, local[up])
        fr.place(fo, local[fo])
        local[ha] = qeuler(s.num(ha))
        fr.place(ha, local[ha])

    for side in "lr":
        th, sh, ft = LEG[side]
        if _leg_mode(a, side) == "euler" and _leg_mode(b, side) == "euler":
            local[th] = qeuler(s.num(th))
            local[sh] = qeuler(s.num(sh))
            fr.place(th, local[th])
            fr.place(sh, local[sh])
            local[ft] = qeuler(s.num(ft))
            fr.place(ft, local[ft])
            continue
        ga = (a["ankle_" + side], normalize(a.get("knee_" + side, (0, 0, 1)))) \
            if _leg_mode(a, side) == "goal" else _leg_goal_from_euler(fr, a, side)
        gb = (b["ankle_" + side], normalize(b.get("knee_" + side, (0, 0, 1)))) \
            if _leg_mode(b, side) == "goal" else _leg_goal_from_euler(fr, b, side)
        ankle, pole = lerp(ga[0], gb[0], t), normalize(lerp(ga[1], gb[1], t))
        root = fr.joint_of(th)
        e1, e2, p, bend = two_bone(root, ankle, THIGH, SHIN, pole)
        world = limb_frame(e1, p)
        local[th] = qmul(qconj(fr.rot["hips"]), world)
        local[sh] = qaxis((1, 0, 0), bend)
        fr.place(th, local[th])
        fr.place(sh, local[sh])
        fa = a.get(ft, ("rel", ZERO)) if _leg_mode(a, side) == "goal" else ("rel", a.get(ft, ZERO))
        fb = b.get(ft, ("rel", ZERO)) if _leg_mode(b, side) == "goal" else ("rel", b.get(ft, ZERO))
        if fa[0] == "flat" and fb[0] == "flat":
            qw = _foot_world(fr.rot[sh], ("flat", lerp(fa[1], fb[1], t), lerp(fa[2], fb[2], t)))
        else:
            qw = qslerp(_foot_world(fr.rot[sh], fa), _foot_world(fr.rot[sh], fb), t)
        local[ft] = qmul(qconj(fr.rot[sh]), qw)
        fr.place(ft, local[ft])

    for bone in local:
        if bone not in fr.rot:
            fr.place(bone, local[bone])
    return local, hips_pos, fr
