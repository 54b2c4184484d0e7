"""The five punches chosen by "Style": jab, cross, lead hook, rear hook,
rear uppercut. Each starts and ends in the guard, snaps out on an ease-out
and comes back slower; the hips drive the rear-hand punches.

Targets: the opponent stands about 0.8 m ahead, chin at about 1.5 m.
"""
from clip import Clip
from stance import GUARD, pose, flat, knee_for_yaw, BALL_ANKLE, REAR_ANKLE, LEAD_ANKLE
from rig import add

CHIN = 1.49


def attacking(c, on, off, fade=0.04):
    """0 at the start, exactly 1 from `on` to `off`, back to 0 `fade` later."""
    c.curve("Attacking", [(0.0, 0.0), (on, 1.0), (off, 1.0), (round(off + fade, 4), 0.0), (c.length, 0.0)])


def strike(c, wind, damage, impact, hit_id, sfx="SwishSFX"):
    c.event(wind, sfx).event(round(wind + (impact - wind) * 0.4, 4), "SetDamage", float=damage)
    c.event(impact, "HitReact", int=hit_id)


def jab():
    c = Clip("jab", 0.5)
    out = pose(pelvis=(-36.0, 5.0, 0.0), spine=(5.0, 2.0, 0.0), chest=(4.0, 0.0, 0.0),
               shoulder_l=(0.0, -16.0, 2.0), neck=(-2.0, 12.0, 4.0), head=(0.0, 10.0, 0.0),
               hips_pos=add(GUARD["hips_pos"], (0.0, -0.01, 0.05)),
               wrist_l=("model", (0.03, CHIN, 0.95)), elbow_l=("model", (0.7, -0.7, 0.0)),
               hand_l=(0.0, 0.0, 0.0),
               ankle_l=add(LEAD_ANKLE, (0.0, 0.0, 0.06)))
    c.key(0.0, GUARD)
    c.key(0.05, pose(hips_pos=add(GUARD["hips_pos"], (0.0, -0.008, 0.01))))
    c.key(0.13, out, "snap")
    c.key(0.19, pose(out, wrist_l=("model", (0.03, CHIN, 0.8))))
    c.key(0.34, pose(wrist_l=("chest", (0.10, 0.23, 0.33))), "out")
    c.key(0.5, GUARD)
    attacking(c, 0.04, 0.38)
    strike(c, 0.05, 3.0, 0.13, 0)
    return c


def cross():
    c = Clip("cross", 0.6)
    load = pose(pelvis=(-34.0, 5.0, 0.0), hips_pos=add(GUARD["hips_pos"], (0.0, -0.012, -0.01)))
    out = pose(pelvis=(2.0, 8.0, 0.0), spine=(6.0, 10.0, 0.0), chest=(5.0, 10.0, 0.0),
               shoulder_r=(0.0, 16.0, -2.0), shoulder_l=(0.0, 6.0, 2.0),
               neck=(-3.0, -6.0, 0.0), head=(-2.0, -8.0, 0.0),
               hips_pos=add(GUARD["hips_pos"], (-0.01, -0.02, 0.08)),
               wrist_r=("model", (-0.02, CHIN, 1.0)), elbow_r=("model", (-0.7, -0.7, 0.0)),
               hand_r=(0.0, 0.0, 0.0),
               wrist_l=("chest", (0.12, 0.22, 0.22)),
               ankle_r=add(REAR_ANKLE, (0.0, 0.03, 0.0)), foot_r=flat(-5.0, 32.0),
               knee_r=knee_for_yaw(10.0), knee_l=knee_for_yaw(-5.0))
    c.key(0.0, GUARD)
    c.key(0.07, load)
    c.key(0.17, out, "snap")
    c.key(0.24, pose(out, wrist_r=("model", (-0.02, CHIN, 0.85))))
    c.key(0.42, pose(pelvis=(-24.0, 4.0, 0.0), wrist_r=("chest", (-0.08, 0.24, 0.25))), "out")
    c.key(0.6, GUARD)
    attacking(c, 0.05, 0.48)
    strike(c, 0.07, 6.0, 0.17, 1)
    return c


def lead_hook():
    c = Clip("lead_hook", 0.6)
    load = pose(pelvis=(-22.0, 6.0, 0.0), chest=(6.0, 10.0, 0.0),
                hips_pos=add(GUARD["hips_pos"], (0.02, -0.025, 0.0)),
                wrist_l=("chest", (0.22, 0.20, 0.26)), elbow_l=("chest", (1.0, -0.6, 0.0)))
    swing = pose(load, pelvis=(-40.0, 6.0, 0.0), chest=(5.0, 0.0, 0.0),
                 wrist_l=("model", (0.30, 1.44, 0.48)), elbow_l=("model", (1.0, 0.1, -0.3)))
    hit = pose(pelvis=(-62.0, 6.0, 0.0), spine=(6.0, -6.0, 0.0), chest=(5.0, -10.0, 0.0),
               neck=(-4.0, 30.0, 0.0), head=(-2.0, 30.0, 0.0),
               shoulder_l=(0.0, -12.0, 8.0),
               hips_pos=add(GUARD["hips_pos"], (0.0, -0.02, 0.03)),
               wrist_l=("model", (-0.04, 1.46, 0.54)), elbow_l=("model", (1.0, 0.25, 0.0)),
               hand_l=(0.0, 0.0, 0.0),
               foot_l=flat(-50.0, 12.0), ankle_l=add(LEAD_ANKLE, (0.0, 0.025, 0.0)),
               knee_l=knee_for_yaw(-55.0), wrist_r=("chest", (-0.10, 0.24, 0.18)))
    c.key(0.0, GUARD)
    c.key(0.08, load)
    c.key(0.14, swing, "in")
    c.key(0.19, hit, "out")
    c.key(0.26, pose(hit, wrist_l=("model", (-0.10, 1.46, 0.46))), "out")
    c.key(0.44, pose(pelvis=(-36.0, 4.0, 0.0), wrist_l=("chest", (0.14, 0.22, 0.30))), "smooth")
    c.key(0.6, GUARD)
    attacking(c, 0.05, 0.48)
    strike(c, 0.09, 3.0, 0.19, 0)
    return c


def rear_hook():
    c = Clip("rear_hook", 0.65)
    load = pose(pelvis=(-38.0, 6.0, 0.0), hips_pos=add(GUARD["hips_pos"], (-0.02, -0.025, 0.0)),
                wrist_r=("chest", (-0.22, 0.20, 0.20)), elbow_r=("chest", (-1.0, -0.5, 0.0)))
    swing = pose(load, pelvis=(-10.0, 6.0, 0.0), chest=(5.0, 14.0, 0.0),
                 wrist_r=("model", (-0.34, 1.44, 0.42)), elbow_r=("model", (-1.0, 0.1, -0.4)))
    hit = pose(pelvis=(18.0, 7.0, 0.0), spine=(6.0, 12.0, 0.0), chest=(5.0, 14.0, 0.0),
               neck=(-4.0, -20.0, 0.0), head=(-2.0, -20.0, 0.0),
               shoulder_r=(0.0, 14.0, -8.0),
               hips_pos=add(GUARD["hips_pos"], (0.0, -0.02, 0.06)),
               wrist_r=("model", (0.06, 1.46, 0.56)), elbow_r=("model", (-1.0, 0.25, 0.0)),
               hand_r=(0.0, 0.0, 0.0),
               ankle_r=add(REAR_ANKLE, (0.0, 0.03, 0.0)), foot_r=flat(5.0, 30.0),
               knee_r=knee_for_yaw(15.0), wrist_l=("chest", (0.12, 0.24, 0.22)))
    c.key(0.0, GUARD)
    c.key(0.09, load)
    c.key(0.15, swing, "in")
    c.key(0.21, hit, "out")
    c.key(0.28, pose(hit, wrist_r=("model", (0.14, 1.46, 0.46))), "out")
    c.key(0.47, pose(pelvis=(-24.0, 4.0, 0.0), wrist_r=("chest", (-0.10, 0.24, 0.24))))
    c.key(0.65, GUARD)
    attacking(c, 0.05, 0.52)
    strike(c, 0.10, 6.0, 0.21, 1)
    return c


def uppercut():
    c = Clip("uppercut", 0.65)
    dip = pose(pelvis=(-40.0, 10.0, 0.0), spine=(10.0, 2.0, -6.0), chest=(6.0, 6.0, -4.0),
               hips_pos=add(GUARD["hips_pos"], (-0.02, -0.07, 0.0)),
               wrist_r=("chest", (-0.14, 0.02, 0.26)), elbow_r=("chest", (-0.3, -1.0, -0.2)))
    hit = pose(pelvis=(10.0, 2.0, 0.0), spine=(0.0, 10.0, 4.0), chest=(-2.0, 10.0, 2.0),
               neck=(-2.0, -10.0, 0.0), head=(-4.0, -8.0, 0.0),
               shoulder_r=(0.0, 12.0, -6.0),
               hips_pos=add(GUARD["hips_pos"], (0.0, 0.005, 0.05)),
               wrist_r=("model", (0.0, 1.52, 0.48)), elbow_r=("model", (-0.2, -1.0, 0.3)),
               hand_r=(0.0, 0.0, 0.0),
               ankle_r=add(REAR_ANKLE, (0.0, 0.03, 0.0)), foot_r=flat(0.0, 30.0),
               knee_r=knee_for_yaw(10.0), wrist_l=("chest", (0.12, 0.24, 0.22)))
    c.key(0.0, GUARD)
    c.key(0.12, dip)
    c.key(0.22, hit, "snap")
    c.key(0.29, pose(hit, wrist_r=("model", (0.0, 1.58, 0.44))), "out")
    c.key(0.47, pose(pelvis=(-24.0, 4.0, 0.0), wrist_r=("chest", (-0.10, 0.22, 0.24))))
    c.key(0.65, GUARD)
    attacking(c, 0.05, 0.52)
    strike(c, 0.11, 6.0, 0.22, 1)
    return c


def clips():
    return [jab(), cross(), lead_hook(), rear_hook(), uppercut()]
