"""The three animation controllers: fighter, spectator and cinematic bars.

Fighter notes (also in ../README.md):
- "X" > 0 steps toward the fighter's own left, "Y" > 0 walks toward the
  opponent; both nominally -1..1.
- "Style" picks the attack variant by rounding (0..4); each variant is its
  own state, so a new "Style" drawn mid-attack does not switch the motion.
- "HitID" picks the reaction by rounding: 0 head knocked left, 1 head
  knocked right, 2 body, 3 or more heavy (falls, then gets up supine).
- "Grounded" is curve-driven, 1 in the floor states; hits and the
  celebration are not taken while it is 1.
- "Reset" returns to "Locomotion" from any state, the current one included
  (so a trigger fired in "Locomotion" never lingers into the next attack).
"""
import json
import math
import os

FIGHTER_ATTACKS = {
    "Punch": ["Jab", "Cross", "LeadHook", "RearHook", "Uppercut"],
    "Kick": ["FrontKick", "LowKick", "BodyKick", "HighKick", "SpinningBackKick"],
}
ATTACK_CLIPS = {
    "Jab": "jab", "Cross": "cross", "LeadHook": "lead_hook", "RearHook": "rear_hook", "Uppercut": "uppercut",
    "FrontKick": "front_kick", "LowKick": "low_kick", "BodyKick": "body_kick", "HighKick": "high_kick",
    "SpinningBackKick": "spinning_back_kick",
}
HITS = [("HitHeadLeft", "hit_head_left", None, 0.5), ("HitHeadRight", "hit_head_right", 0.5, 1.5),
        ("HitBody", "hit_body", 1.5, 2.5), ("HitHeavy", "hit_heavy", 2.5, None)]
ATTACK_FADE_OUT = 0.12


def cond(param, op, value=None):
    c = {"param": param, "op": op}
    if value is not None:
        c["value"] = value
    return c


def band(param, lo, hi):
    out = []
    if lo is not None:
        out.append(cond(param, "greater", lo))
    if hi is not None:
        out.append(cond(param, "less", hi))
    return out


def attack_exit(clip):
    """Normalized time at which the attack may leave: once "Attacking" is back
    at 0 and no earlier than a fade-out that ends with the clip."""
    pts = clip.curves["Attacking"]
    zero = next(t for t, v in pts if v == 0.0 and t > 0)
    return math.ceil(max(zero, clip.length - ATTACK_FADE_OUT) / clip.length * 1000) / 1000


def fighter(clips):
    params = [("X", "float", 0), ("Y", "float", 0), ("Style", "float", 0), ("Attacking", "float", 0),
              ("HitID", "float", 0), ("Busy", "float", 0), ("Grounded", "float", 0),
              ("Dodge", "bool", False), ("Block", "bool", False), ("Punch", "bool", False),
              ("Kick", "bool", False), ("Celebrate", "bool", False),
              ("Intro", "trigger", None), ("Intro2", "trigger", None), ("Hit", "trigger", None),
              ("Reset", "trigger", None)]
    states = [{"name": "Locomotion", "blend2d": {"x": "X", "y": "Y", "children": [
        {"clip": "guard", "pos": [0, 0]}, {"clip": "walk_fwd", "pos": [0, 1]},
        {"clip": "walk_back", "pos": [0, -1]}, {"clip": "step_left", "pos": [1, 0]},
        {"clip": "step_right", "pos": [-1, 0]}]}}]
    for kind in ("Punch", "Kick"):
        for s in FIGHTER_ATTACKS[kind]:
            states.append({"name": s, "clip": ATTACK_CLIPS[s]})
    states += [{"name": "Block", "clip": "block"}, {"name": "Dodge", "clip": "dodge"}]
    states += [{"name": n, "clip": c} for n, c, _, _ in HITS]
    states += [{"name": "Fall", "clip": "fall"}, {"name": "GetUpSupine", "clip": "getup_supine"},
               {"name": "GetUpProne", "clip": "getup_prone"},
               {"name": "Celebrate", "clip": "celebrate"},
               {"name": "Intro", "clip": "intro_glove_tap"}, {"name": "Intro2", "clip": "intro_shoulder_roll"},
               {"name": "idle1", "clip": "idle1"}]
    states += [{"name": "s_%d" % i, "clip": "s_%d" % i} for i in range(8)]

    tr = [{"from": "*", "to": "Locomotion", "conditions": [cond("Reset", "trigger")], "duration": 0.1,
           "can_self": True}]
    for name, _, lo, hi in reversed(HITS):
        tr.append({"from": "*", "to": name,
                   "conditions": [cond("Hit", "trigger")] + band("HitID", lo, hi) + [cond("Grounded", "less", 0.5)],
                   "duration": 0.05, "can_self": True})
    tr.append({"from": "*", "to": "Celebrate",
               "conditions": [cond("Celebrate", "true"), cond("Grounded", "less", 0.5)], "duration": 0.3})
    tr.append({"from": "Locomotion", "to": "Block", "conditions": [cond("Block", "true")], "duration": 0.08})
    tr.append({"from": "Locomotion", "to": "Dodge", "conditions": [cond("Dodge", "true")], "duration": 0.06})
    for kind in ("Punch", "Kick"):
        for i, s in enumerate(FIGHTER_ATTACKS[kind]):
            lo = None if i == 0 else i - 0.5
            hi = None if i == 4 else i + 0.5
            tr.append({"from": "Locomotion", "to": s, "conditions": [cond(kind, "true")] + band("Style", lo, hi),
                       "duration": 0.06})
    # A kick comes straight out of the guard, as it does out of locomotion.
    for i, s in enumerate(FIGHTER_ATTACKS["Kick"]):
        lo = None if i == 0 else i - 0.5
        hi = None if i == 4 else i + 0.5
        tr.append({"from": "Block", "to": s, "conditions": [cond("Kick", "true")] + band("Style", lo, hi),
                   "duration": 0.06})
    tr.append({"from": "Locomotion", "to": "Intro", "conditions": [cond("Intro", "trigger")], "duration": 0.2})
    tr.append({"from": "Locomotion", "to": "Intro2", "conditions": [cond("Intro2", "trigger")], "duration": 0.2})
    for kind in ("Punch", "Kick"):
        for s in FIGHTER_ATTACKS[kind]:
            tr.append({"from": s, "to": "Locomotion", "exit_time": attack_exit(clips[ATTACK_CLIPS[s]]),
                       "duration": ATTACK_FADE_OUT})
    tr.append({"from": "Block", "to": "Locomotion", "conditions": [cond("Block", "false")], "duration": 0.12})
    tr.append({"from": "Dodge", "to": "Locomotion", "exit_time": 0.85, "duration": 0.12})
    for name, _, _, _ in HITS[:3]:
        tr.append({"from": name, "to": "Locomotion", "exit_time": 0.85, "duration": 0.15})
    tr.append({"from": "HitHeavy", "to": "Fall", "exit_time": 0.95, "duration": 0.05})
    tr.append({"from": "Fall", "to": "GetUpSupine", "exit_time": 1.0, "duration": 0.1})
    tr.append({"from": "GetUpSupine", "to": "Locomotion", "exit_time": 0.93, "duration": 0.15})
    tr.append({"from": "GetUpProne", "to": "Locomotion", "exit_time": 0.93, "duration": 0.15})
    tr.append({"from": "Celebrate", "to": "Locomotion", "conditions": [cond("Celebrate", "false")], "duration": 0.3})
    tr.append({"from": "Intro", "to": "Locomotion", "exit_time": 0.92, "duration": 0.2})
    tr.append({"from": "Intro2", "to": "Locomotion", "exit_time": 0.92, "duration": 0.2})
    return controller("fighter", params, "Locomotion", states, tr)


def spectator():
    params = [("Clap", "bool", False), ("animID", "float", 0), ("Celebrate", "bool", False)]
    idle = ["crowd_stand_sway", "crowd_look_around", "crowd_seated_sway", "crowd_seated_look", "crowd_arms_folded"]
    states = [{"name": "Idle", "blend1d": {"param": "animID", "children": [
                  {"clip": c, "threshold": i} for i, c in enumerate(idle)]}},
              {"name": "Clap", "clip": "crowd_clap"}, {"name": "Cheer", "clip": "crowd_cheer"}]
    tr = [{"from": "*", "to": "Cheer", "conditions": [cond("Celebrate", "true")], "duration": 0.3},
          {"from": "Idle", "to": "Clap", "conditions": [cond("Clap", "true")], "duration": 0.25},
          {"from": "Clap", "to": "Idle", "conditions": [cond("Clap", "false")], "duration": 0.25},
          {"from": "Cheer", "to": "Clap", "conditions": [cond("Celebrate", "false"), cond("Clap", "true")],
           "duration": 0.3},
          {"from": "Cheer", "to": "Idle", "conditions": [cond("Celebrate", "false")], "duration": 0.3}]
    return controller("crowd", params, "Idle", states, tr)


def cinematic_bars():
    params = [("BarsAmount", "float", 0)]
    states = [{"name": "Hidden", "clip": "bars_hidden"},
              {"name": "CinematicBarsIn", "clip": "bars_in"},
              {"name": "CinematicBarsOut", "clip": "bars_out"}]
    return controller("cinematic_bars", params, "Hidden", states, [])


def controller(name, params, default, states, transitions):
    ps = []
    for n, t, d in params:
        p = {"name": n, "type": t}
        if t != "trigger":
            p["default"] = d
        ps.append(p)
    return {"name": name, "parameters": ps, "default_state": default, "states": states,
            "transitions": transitions}


def write(folder, doc):
    def block(items, indent="    "):
        return "[\n" + ",\n".join(indent + json.dumps(i) for i in items) + "\n  ]"
    text = "{\n"
    text += '  "name": %s,\n' % json.dumps(doc["name"])
    text += '  "parameters": %s,\n' % block(doc["parameters"])
    text += '  "default_state": %s,\n' % json.dumps(doc["default_state"])
    text += '  "states": %s,\n' % block(doc["states"])
    text += '  "transitions": %s\n' % (block(doc["transitions"]) if doc["transitions"] else "[]")
    text += "}\n"
    path = os.path.join(folder, doc["name"] + ".json")
    with open(path, "w") as f:
        f.write(text)
    return path


def all_controllers(clips):
    return [fighter(clips), spectator(), cinematic_bars()]
