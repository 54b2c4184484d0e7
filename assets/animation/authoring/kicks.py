"""The five kicks chosen by "Style": lead front kick (teep), rear low kick,
rear body roundhouse, rear high roundhouse, spinning back kick.

Roundhouses turn the hips over: the support foot pivots until its heel
points at the target, the pelvis yaws past square and rolls so the kicking
hip rises, the torso leans away and the rear arm swings down for balance.
"""
from clip import Clip
from punches import attacking, strike
from rig import add
from stance import GUARD, pose, flat, knee_for_yaw, LEAD_ANKLE, REAR_ANKLE, FLAT_ANKLE

REAR_ARM_SWING = {"wrist_r": ("chest", (-0.22, -0.30, -0.10)), "elbow_r": ("chest", (-1.0, 0.0, 0.3))}


def drive(c, t0, t1, distance):
    c.root_key(0.0, (0, 0, 0)).root_key(t0, (0, 0, 0)).root_key(t1, (0, 0, distance))
    c.root_key(c.length, (0, 0, distance))


def front_kick():
    c = Clip("front_kick", 0.75)
    chamber = pose(pelvis=(-18.0, -4.0, 0.0), spine=(-2.0, 4.0, 0.0), chest=(0.0, 6.0, 0.0),
                   hips_pos=add(GUARD["hips_pos"], (-0.02, 0.0, -0.06)),
                   ankle_l=(0.08, 0.52, 0.22), knee_l=(0.0, 0.3, 1.0), foot_l=("rel", (-10.0, 0.0, 0.0)),
                   ankle_r=(-0.15, FLAT_ANKLE, -0.26), foot_r=flat(-45.0, 0.0))
    extend = pose(chamber, pelvis=(-10.0, -7.0, 0.0), spine=(-4.0, 2.0, 0.0), chest=(-2.0, 4.0, 0.0),
                  hips_pos=add(GUARD["hips_pos"], (-0.01, 0.01, 0.0)),
                  ankle_l=(0.06, 0.98, 0.78), knee_l=(0.0, 1.0, 0.2), foot_l=("rel", (-25.0, 0.0, 0.0)))
    c.key(0.0, GUARD)
    c.key(0.13, chamber)
    c.key(0.25, extend, "snap")
    c.key(0.31, pose(extend, ankle_l=(0.06, 0.95, 0.74)))
    c.key(0.44, chamber)
    c.key(0.6, pose(ankle_l=add(LEAD_ANKLE, (0.0, 0.02, 0.0))))
    c.key(0.75, GUARD)
    drive(c, 0.12, 0.32, 0.18)
    attacking(c, 0.05, 0.62)
    strike(c, 0.10, 7.0, 0.25, 2, "SwashSFX")
    return c


def roundhouse(name, length, ankle, knee, pelvis_roll, lean, damage, hit_id, reach_t=0.3):
    """Rear-leg roundhouse at a target height; timing scales from the body kick."""
    c = Clip(name, length)
    k = length / 0.85
    pivot = pose(pelvis=(-12.0, 4.0, 0.0), hips_pos=add(GUARD["hips_pos"], (0.03, 0.0, 0.04)),
                 ankle_l=(0.17, FLAT_ANKLE + 0.01, 0.27), foot_l=flat(30.0, 10.0), knee_l=knee_for_yaw(30.0),
                 ankle_r=(-0.22, 0.30, -0.16), knee_r=(-0.4, 0.4, 0.8), foot_r=("rel", (30.0, 0.0, 0.0)))
    chamber = pose(pivot, pelvis=(45.0, 0.0, pelvis_roll * 0.5), spine=(0.0, 0.0, lean * 0.5),
                   chest=(0.0, 5.0, 0.0), hips_pos=add(GUARD["hips_pos"], (0.08, 0.0, 0.10)),
                   ankle_l=(0.17, FLAT_ANKLE + 0.01, 0.27), foot_l=flat(90.0, 10.0), knee_l=knee_for_yaw(90.0),
                   ankle_r=(-0.12, ankle[1] * 0.72, 0.16), knee_r=(0.3, 0.8, 0.5),
                   **REAR_ARM_SWING)
    impact = pose(chamber, pelvis=(88.0, -5.0, pelvis_roll), spine=(-4.0, 0.0, lean), chest=(-2.0, 4.0, lean * 0.3),
                  neck=(0.0, -30.0, 0.0), head=(0.0, -30.0, 0.0),
                  hips_pos=add(GUARD["hips_pos"], (0.09, 0.0, 0.12)),
                  foot_l=flat(125.0, 10.0), knee_l=knee_for_yaw(125.0),
                  ankle_r=ankle, knee_r=knee, foot_r=("rel", (40.0, 0.0, 0.0)),
                  wrist_r=("chest", (-0.26, -0.32, -0.18)))
    follow = pose(impact, pelvis=(100.0, -5.0, pelvis_roll), ankle_r=add(ankle, (0.22, -0.08, -0.22)))
    recoil = pose(chamber, pelvis=(20.0, 2.0, pelvis_roll * 0.3), foot_l=flat(60.0, 10.0),
                  knee_l=knee_for_yaw(60.0), ankle_r=(-0.12, 0.45, 0.0), knee_r=(-0.2, 0.6, 0.8))
    c.key(0.0, GUARD)
    c.key(0.10 * k, pivot)
    c.key(0.20 * k, chamber)
    c.key(reach_t * k, impact, "snap")
    c.key(0.40 * k, follow, "out")
    c.key(0.55 * k, recoil)
    c.key(0.70 * k, pose(ankle_r=add(REAR_ANKLE, (0.0, 0.02, 0.0))))
    c.key(length, GUARD)
    drive(c, 0.05 * k, 0.35 * k, 0.12)
    attacking(c, 0.05, round(0.70 * k, 3))
    strike(c, round(0.12 * k, 3), damage, round(reach_t * k, 3), hit_id, "SwashSFX")
    return c


def low_kick():
    return roundhouse("low_kick", 0.8, ankle=(0.30, 0.40, 0.72), knee=(0.6, 0.7, 0.3),
                      pelvis_roll=-8.0, lean=-6.0, damage=7.0, hit_id=2)


def body_kick():
    return roundhouse("body_kick", 0.85, ankle=(0.28, 1.02, 0.70), knee=(0.9, 0.4, 0.2),
                      pelvis_roll=-22.0, lean=-10.0, damage=8.0, hit_id=2)


def high_kick():
    return roundhouse("high_kick", 0.95, ankle=(0.22, 1.62, 0.60), knee=(0.9, 0.5, 0.1),
                      pelvis_roll=-34.0, lean=-8.0, damage=9.0, hit_id=1)


def spinning_back_kick():
    """Turns clockwise on the lead foot until the back faces the opponent,
    thrusts the rear heel straight back, recoils and unwinds to the guard."""
    c = Clip("spinning_back_kick", 1.1)

    def turned(yaw, **kw):
        base = dict(pelvis=(yaw, 6.0, 0.0), foot_l=flat(yaw + 18.0, 12.0), knee_l=knee_for_yaw(yaw + 18.0),
                    ankle_l=add(LEAD_ANKLE, (0.0, 0.02, 0.0)),
                    neck=(0.0, min(80.0, max(-80.0, -0.45 * (yaw + 30.0))), 0.0),
                    head=(0.0, min(80.0, max(-80.0, -0.45 * (yaw + 30.0))), 0.0))
        base.update(kw)
        return pose(**base)

    spin1 = turned(-110.0, hips_pos=add(GUARD["hips_pos"], (0.05, -0.01, 0.08)),
                   ankle_r=(-0.28, 0.14, -0.05), knee_r=(-1.0, 0.0, -0.2), foot_r=flat(-120.0, 20.0))
    back = turned(-185.0, hips_pos=add(GUARD["hips_pos"], (0.08, -0.02, 0.14)),
                  ankle_r=(-0.05, 0.55, 0.02), knee_r=(0.0, -0.3, -1.0), foot_r=("rel", (-20.0, 0.0, 0.0)))
    kick = turned(-185.0, pelvis=(-185.0, 28.0, 0.0), spine=(10.0, 0.0, 0.0),
                  hips_pos=add(GUARD["hips_pos"], (0.08, -0.04, 0.10)),
                  ankle_r=(0.02, 1.00, 0.86), knee_r=(0.0, -1.0, 0.0), foot_r=("rel", (-30.0, 0.0, 0.0)))
    c.key(0.0, GUARD)
    c.key(0.16, spin1)
    c.key(0.30, back)
    c.key(0.42, kick, "snap")
    c.key(0.50, pose(kick, ankle_r=(0.02, 0.98, 0.80)))
    c.key(0.64, pose(back, pelvis=(-175.0, 10.0, 0.0)))
    c.key(0.80, turned(-95.0, hips_pos=add(GUARD["hips_pos"], (0.04, -0.01, 0.06)),
                       ankle_r=(-0.28, 0.16, -0.08), knee_r=(-1.0, 0.0, -0.2), foot_r=flat(-110.0, 15.0)))
    c.key(0.95, pose(ankle_r=add(REAR_ANKLE, (0.0, 0.01, 0.0))))
    c.key(1.1, GUARD)
    drive(c, 0.30, 0.46, 0.2)
    attacking(c, 0.05, 0.92)
    strike(c, 0.20, 9.0, 0.42, 2, "SwashSFX")
    return c


def clips():
    return [front_kick(), low_kick(), body_kick(), high_kick(), spinning_back_kick()]
