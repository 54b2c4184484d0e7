"""Block, dodge, the hit reactions chosen by "HitID", the fall and the two
get-ups. Reactions, falls and get-ups carry a "Busy" curve (the computer
opponent makes no decision while it is not 0) and a "Grounded" curve on the
floor clips (the controller takes no hit and no celebration while it is 1).
"""
from clip import Clip
from rig import add
from stance import GUARD, pose, flat, knee_for_yaw, LEAD_ANKLE, REAR_ANKLE, FLAT_ANKLE
from steps import feet


def busy(c, until, fade=0.05, start=1.0):
    c.curve("Busy", [(0.0, start), (until, 1.0), (round(until + fade, 4), 0.0), (c.length, 0.0)])


def block():
    """Both gloves up at the forehead, forearms shielding the face, elbows
    tight to the ribs, chin tucked; a shallow breath while held."""
    cover = pose(pelvis=(-24.0, 6.0, 0.0), spine=(6.0, 4.0, 0.0), chest=(5.0, 6.0, 0.0),
                 neck=(6.0, 6.0, 0.0), head=(8.0, 6.0, 0.0),
                 shoulder_l=(0.0, -10.0, 7.0), shoulder_r=(0.0, 10.0, -7.0),
                 hips_pos=add(GUARD["hips_pos"], (0.0, -0.03, -0.01)),
                 wrist_l=("chest", (0.095, 0.33, 0.20)), elbow_l=("chest", (0.3, -1.0, 0.2)),
                 wrist_r=("chest", (-0.095, 0.33, 0.19)), elbow_r=("chest", (-0.3, -1.0, 0.2)),
                 hand_l=(-30.0, 0.0, 0.0), hand_r=(-30.0, 0.0, 0.0))
    c = Clip("block", 1.0, loop=True)
    c.key(0.0, cover)
    c.key(0.5, pose(cover, chest=(4.0, 6.0, 0.0), shoulder_l=(0.0, -10.0, 9.0), shoulder_r=(0.0, 10.0, -9.0),
                    hips_pos=add(cover["hips_pos"], (0.0, -0.008, 0.0))))
    c.key(1.0, cover)
    return c


def dodge():
    """Slip to the right under the line of the punch while the feet take the
    body back and to the right: 0.4 m of root motion."""
    c = Clip("dodge", 0.6)
    travel = (-0.16, 0.0, -0.36)

    def root(t):
        u = min(1.0, max(0.0, (t - 0.03) / 0.40))
        s = u * u * (3 - 2 * u)
        return (travel[0] * s, 0.0, travel[2] * s), 0.0

    c.root_fn(root)
    slip = pose(pelvis=(-38.0, 14.0, 0.0), spine=(10.0, 0.0, 10.0), chest=(10.0, 6.0, 8.0),
                neck=(-10.0, 10.0, -6.0), head=(-8.0, 8.0, 0.0),
                hips_pos=add(GUARD["hips_pos"], (-0.08, -0.09, 0.0)),
                knee_l=knee_for_yaw(-20.0), knee_r=knee_for_yaw(-55.0))
    c.key(0.0, GUARD)
    c.key(0.18, slip, "out")
    c.key(0.32, pose(slip, hips_pos=add(GUARD["hips_pos"], (-0.06, -0.07, 0.0))))
    c.key(0.6, GUARD)
    dest = {s: add(p, travel) for s, p in (("l", LEAD_ANKLE), ("r", REAR_ANKLE))}
    c.override(feet(c, {"r": [(0.03, 0.22, dest["r"], 0.05)], "l": [(0.18, 0.40, dest["l"], 0.05)]}))
    return c


def head_snap(name, pain, side):
    """side +1: the head is knocked toward the fighter's own left (+X)."""
    c = Clip(name, 0.6)
    s = side
    snap = pose(pelvis=(-30.0 + 8.0 * s, 0.0, 0.0), spine=(-2.0, 6.0 + 6.0 * s, -4.0 * s),
                chest=(-4.0, 8.0 + 8.0 * s, -6.0 * s),
                neck=(-10.0, 8.0 + 14.0 * s, -12.0 * s), head=(-12.0, 7.0 + 22.0 * s, -14.0 * s),
                hips_pos=add(GUARD["hips_pos"], (0.03 * s, -0.02, -0.03)),
                wrist_l=("chest", (0.16 + 0.06 * s, 0.14, 0.30)), wrist_r=("chest", (-0.14 + 0.06 * s, 0.16, 0.24)))
    c.key(0.0, GUARD)
    c.key(0.07, snap, "snap")
    c.key(0.2, pose(snap, head=(-8.0, 7.0 + 18.0 * s, -10.0 * s), hips_pos=add(GUARD["hips_pos"], (0.02 * s, -0.04, -0.02))))
    c.key(0.42, pose(neck=(-2.0, 8.0 + 3.0 * s, -2.0 * s)))
    c.key(0.6, GUARD)
    c.root_key(0.0, (0, 0, 0)).root_key(0.25, (0, 0, -0.08)).root_key(0.6, (0, 0, -0.08))
    c.override(feet(c, {"l": [(0.08, 0.26, add(LEAD_ANKLE, (0, 0, -0.08)), 0.03)],
                        "r": [(0.04, 0.20, add(REAR_ANKLE, (0, 0, -0.08)), 0.03)]}))
    c.event(0.02, pain)
    busy(c, 0.5)
    return c


def hit_body():
    c = Clip("hit_body", 0.8)
    fold = pose(pelvis=(-26.0, 12.0, 0.0), spine=(20.0, 0.0, 0.0), chest=(16.0, 6.0, 0.0),
                neck=(-14.0, 8.0, 0.0), head=(-8.0, 6.0, 0.0),
                hips_pos=add(GUARD["hips_pos"], (0.0, -0.07, -0.06)),
                wrist_l=("chest", (0.10, 0.02, 0.24)), elbow_l=("chest", (0.3, -1.0, 0.0)),
                wrist_r=("chest", (-0.09, -0.02, 0.22)), elbow_r=("chest", (-0.3, -1.0, 0.0)))
    c.key(0.0, GUARD)
    c.key(0.1, fold, "snap")
    c.key(0.42, pose(fold, spine=(16.0, 0.0, 0.0), hips_pos=add(GUARD["hips_pos"], (0.0, -0.06, -0.05))))
    c.key(0.8, GUARD)
    c.root_key(0.0, (0, 0, 0)).root_key(0.3, (0, 0, -0.1)).root_key(0.8, (0, 0, -0.1))
    c.override(feet(c, {"r": [(0.05, 0.24, add(REAR_ANKLE, (0, 0, -0.1)), 0.03)],
                        "l": [(0.14, 0.34, add(LEAD_ANKLE, (0, 0, -0.1)), 0.03)]}))
    c.event(0.03, "PainSFX3")
    busy(c, 0.7)
    return c


# Staggering backward with the arms thrown up: the end of hit_heavy, the start of fall.
STAGGER = pose(pelvis=(-10.0, -12.0, 0.0), spine=(-10.0, 0.0, 0.0), chest=(-8.0, 0.0, 0.0),
               neck=(-10.0, 0.0, 0.0), head=(-14.0, 0.0, 0.0),
               hips_pos=(0.0, 0.86, -0.12),
               wrist_l=("chest", (0.40, 0.30, 0.10)), elbow_l=("chest", (1.0, -0.2, 0.0)),
               wrist_r=("chest", (-0.40, 0.28, 0.12)), elbow_r=("chest", (-1.0, -0.2, 0.0)),
               ankle_l=(0.12, FLAT_ANKLE, 0.15), foot_l=flat(-10.0), knee_l=knee_for_yaw(-10.0),
               ankle_r=(-0.14, FLAT_ANKLE, -0.30), foot_r=flat(-30.0), knee_r=knee_for_yaw(-30.0))


def hit_heavy():
    c = Clip("hit_heavy", 0.5)
    c.key(0.0, GUARD)
    c.key(0.08, pose(STAGGER, head=(-24.0, 10.0, 0.0), spine=(-14.0, 0.0, 0.0)), "snap")
    c.key(0.5, STAGGER)
    c.root_key(0.0, (0, 0, 0)).root_key(0.5, (0, 0, -0.25))
    c.event(0.02, "PainSFX1")
    c.curve("Busy", [(0.0, 1.0), (0.5, 1.0)])
    return c


LIE_SUPINE = pose(pelvis=(0.0, -90.0, 0.0), spine=(4.0, 0.0, 0.0), chest=(2.0, 0.0, 0.0),
                  neck=(4.0, 0.0, 0.0), head=(-6.0, 10.0, 0.0),
                  shoulder_l=(0.0, 0.0, 0.0), shoulder_r=(0.0, 0.0, 0.0),
                  hips_pos=(0.0, 0.13, -0.15),
                  wrist_l=("model", (0.52, 0.08, -0.55)), elbow_l=("model", (0.0, 1.0, 0.0)),
                  wrist_r=("model", (-0.50, 0.08, -0.62)), elbow_r=("model", (0.0, 1.0, 0.0)),
                  ankle_l=(0.16, 0.09, 0.69), knee_l=(0.0, 1.0, 0.0), foot_l=("rel", (-30.0, 0.0, 0.0)),
                  ankle_r=(-0.18, 0.09, 0.64), knee_r=(0.0, 1.0, 0.0), foot_r=("rel", (-30.0, 0.0, 0.0)))


def fall():
    """From the stagger the knees give, the fighter sits down hard and rolls
    onto its back, then lies still."""
    c = Clip("fall", 1.4)
    c.root_key(0.0, (0, 0, 0)).root_key(0.7, (0, 0, -0.45)).root_key(1.4, (0, 0, -0.45))
    buckle = pose(STAGGER, pelvis=(-5.0, -20.0, 0.0), spine=(14.0, 0.0, 0.0), chest=(8.0, 0.0, 0.0),
                  head=(4.0, 0.0, 0.0), hips_pos=(0.0, 0.55, -0.20),
                  wrist_l=("chest", (0.30, 0.0, 0.25)), wrist_r=("chest", (-0.30, 0.0, 0.25)),
                  knee_l=(0.0, 0.6, 1.0), knee_r=(0.0, 0.6, 1.0))
    sit = pose(buckle, pelvis=(0.0, -40.0, 0.0), spine=(20.0, 0.0, 0.0), hips_pos=(0.0, 0.14, -0.18),
               wrist_l=("model", (0.30, 0.08, -0.40)), elbow_l=("model", (0.5, 0.5, -0.5)),
               wrist_r=("model", (-0.30, 0.08, -0.40)), elbow_r=("model", (-0.5, 0.5, -0.5)),
               ankle_l=(0.16, FLAT_ANKLE, 0.45), knee_l=(0.0, 1.0, 0.3), foot_l=flat(0.0),
               ankle_r=(-0.18, FLAT_ANKLE, 0.40), knee_r=(0.0, 1.0, 0.3), foot_r=flat(0.0))
    c.key(0.0, STAGGER)
    c.key(0.35, buckle, "in")
    c.key(0.6, sit, "in")
    c.key(0.85, pose(LIE_SUPINE, head=(-20.0, 0.0, 0.0)), "out")
    c.key(1.0, LIE_SUPINE)
    c.key(1.4, pose(LIE_SUPINE, chest=(4.0, 0.0, 0.0)))
    c.curve("Busy", [(0.0, 1.0), (1.4, 1.0)])
    c.curve("Grounded", [(0.0, 1.0), (1.4, 1.0)])
    return c


def getup_supine():
    c = Clip("getup_supine", 2.0)
    situp = pose(LIE_SUPINE, pelvis=(0.0, -35.0, 0.0), spine=(24.0, 0.0, 0.0), chest=(10.0, 0.0, 0.0),
                 head=(10.0, 0.0, 0.0), hips_pos=(0.0, 0.14, -0.15),
                 wrist_l=("model", (0.30, 0.08, -0.38)), elbow_l=("model", (0.4, 0.5, -0.6)),
                 wrist_r=("model", (-0.34, 0.08, -0.36)), elbow_r=("model", (-0.4, 0.5, -0.6)),
                 ankle_l=(0.16, FLAT_ANKLE, 0.30), knee_l=(0.0, 1.0, 0.3), foot_l=flat(0.0),
                 ankle_r=(-0.16, FLAT_ANKLE, 0.36), knee_r=(0.0, 1.0, 0.3), foot_r=flat(0.0))
    turn = pose(situp, pelvis=(-50.0, -10.0, 10.0), spine=(30.0, -10.0, 0.0), hips_pos=(-0.05, 0.22, -0.18),
                wrist_r=("model", (-0.30, 0.08, 0.05)), elbow_r=("model", (-1.0, 0.3, 0.0)),
                wrist_l=("model", (-0.05, 0.08, 0.12)),
                ankle_r=(-0.20, FLAT_ANKLE, -0.30), knee_r=(-0.3, -0.2, 0.9), foot_r=flat(-40.0, 40.0))
    kneel = pose(GUARD, pelvis=(-20.0, 10.0, 0.0), spine=(14.0, 0.0, 0.0), hips_pos=(0.0, 0.56, -0.12),
                 ankle_l=(0.14, FLAT_ANKLE, 0.30), knee_l=knee_for_yaw(-10.0), foot_l=flat(-10.0),
                 ankle_r=(-0.14, 0.10, -0.52), knee_r=(0.0, -1.0, 0.3), foot_r=flat(-20.0, 60.0),
                 wrist_l=("chest", (0.14, 0.10, 0.30)), wrist_r=("chest", (-0.12, 0.12, 0.26)))
    rise = pose(GUARD, pelvis=(-26.0, 8.0, 0.0), spine=(8.0, 6.0, 0.0), hips_pos=(0.0, 0.82, -0.04),
                wrist_l=("chest", (0.12, 0.16, 0.30)), wrist_r=("chest", (-0.10, 0.18, 0.22)))
    c.key(0.0, LIE_SUPINE)
    c.key(0.45, situp)
    c.key(0.85, turn)
    c.key(1.25, kneel)
    c.key(1.65, rise)
    c.key(2.0, GUARD)
    c.event(0.3, "GetUpSFX")
    busy(c, 1.85, 0.1)
    c.curve("Grounded", [(0.0, 1.0), (1.65, 1.0), (1.8, 0.0), (2.0, 0.0)])
    return c


LIE_PRONE = pose(pelvis=(0.0, 90.0, 0.0), spine=(-4.0, 0.0, 0.0), chest=(-2.0, 0.0, 0.0),
                 neck=(-20.0, 0.0, 0.0), head=(-20.0, 20.0, 0.0),
                 hips_pos=(0.0, 0.13, -0.25),
                 wrist_l=("model", (0.30, 0.07, 0.40)), elbow_l=("model", (1.0, 0.5, 0.0)),
                 wrist_r=("model", (-0.30, 0.07, 0.45)), elbow_r=("model", (-1.0, 0.5, 0.0)),
                 ankle_l=(0.16, 0.10, -1.02), knee_l=(0.0, -1.0, 0.0), foot_l=("rel", (40.0, 0.0, 0.0)),
                 ankle_r=(-0.18, 0.10, -1.00), knee_r=(0.0, -1.0, 0.0), foot_r=("rel", (40.0, 0.0, 0.0)))


def getup_prone():
    c = Clip("getup_prone", 2.0)
    push = pose(LIE_PRONE, pelvis=(0.0, 75.0, 0.0), spine=(-10.0, 0.0, 0.0), chest=(-8.0, 0.0, 0.0),
                hips_pos=(0.0, 0.2, -0.25),
                wrist_l=("model", (0.22, 0.07, 0.30)), elbow_l=("model", (0.3, 0.0, -1.0)),
                wrist_r=("model", (-0.22, 0.07, 0.30)), elbow_r=("model", (-0.3, 0.0, -1.0)))
    fours = pose(push, pelvis=(0.0, 80.0, 0.0), spine=(0.0, 0.0, 0.0), chest=(0.0, 0.0, 0.0),
                 neck=(-20.0, 0.0, 0.0), head=(-20.0, 0.0, 0.0), hips_pos=(0.0, 0.52, -0.35),
                 wrist_l=("model", (0.20, 0.07, 0.30)), wrist_r=("model", (-0.20, 0.07, 0.30)),
                 ankle_l=(0.14, 0.10, -0.78), knee_l=(0.0, -1.0, 0.3), foot_l=("rel", (40.0, 0.0, 0.0)),
                 ankle_r=(-0.14, 0.10, -0.78), knee_r=(0.0, -1.0, 0.3), foot_r=("rel", (40.0, 0.0, 0.0)))
    step = pose(fours, pelvis=(-15.0, 50.0, 0.0), spine=(6.0, 0.0, 0.0), hips_pos=(0.0, 0.58, -0.22),
                wrist_l=("chest", (0.14, 0.0, 0.30)), elbow_l=("chest", (0.4, -1.0, 0.0)),
                ankle_l=(0.14, FLAT_ANKLE, 0.20), knee_l=knee_for_yaw(-10.0), foot_l=flat(-10.0))
    rise = pose(GUARD, pelvis=(-26.0, 12.0, 0.0), spine=(10.0, 6.0, 0.0), hips_pos=(0.0, 0.80, -0.06),
                wrist_l=("chest", (0.12, 0.16, 0.30)), wrist_r=("chest", (-0.10, 0.18, 0.22)))
    c.key(0.0, LIE_PRONE)
    c.key(0.45, push)
    c.key(0.8, fours)
    c.key(1.2, step)
    c.key(1.65, rise)
    c.key(2.0, GUARD)
    c.event(0.3, "GetUpSFX")
    busy(c, 1.85, 0.1)
    c.curve("Grounded", [(0.0, 1.0), (1.65, 1.0), (1.8, 0.0), (2.0, 0.0)])
    return c


def clips():
    return [block(), dodge(),
            head_snap("hit_head_left", "PainSFX1", 1), head_snap("hit_head_right", "PainSFX2", -1),
            hit_body(), hit_heavy(), fall(), getup_supine(), getup_prone()]
