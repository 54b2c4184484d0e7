#!/usr/bin/env python3
"""Writes the ladder opponents' designer values into the offline fight scene:
each value runs from its level-1 figure to its level-10 figure along a curve,
so the whole ladder is tuned from one table. Opponent 0 (a random
opponent's first pick) takes level 1's values. Run from the repository root,
then check the result with `roundhouse --balance 20 --balance-player all`:

    python3 tools/ladder/tune_ladder.py
"""
import json
import os
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENE = os.path.join(ROOT, "assets", "scenes", "OfflineFight.json")

# name: (component, level 1, level 10, curve exponent, integer)
LADDER = {
    "Power": ("User_Stats", 0.5, 1.45, 1.0, False),
    "Quickness": ("User_Stats", 0.85, 1.15, 1.0, False),
    "Endurance": ("User_Stats", 0.9, 1.2, 1.0, False),
    "PunchDelayTime": ("AIControlInput", 3.5, 0.4, 0.8, False),
    "KickChance": ("AIControlInput", 0.0, 0.3, 1.0, False),
    "BlockDie": ("AIControlInput", 5, 1, 1.0, True),
    "DodgeChance": ("AIControlInput", 0.5, 0.0, 1.0, False),
    "RestBalance": ("AIControlInput", 0.0, 0.7, 1.3, False),
    "GuardPressure": ("AIControlInput", 0.0, 0.8, 1.0, False),
    "DistanceToReact": ("HitReaction", 0.92, 1.08, 1.0, False),
}


def value(level, spec):
    _, lo, hi, curve, integer = spec
    t = ((level - 1) / 9.0) ** curve
    v = lo + (hi - lo) * t
    return int(round(v)) if integer else round(v, 3)


def main():
    with open(SCENE) as f:
        scene = json.load(f)
    by_id = {o["id"]: o for o in scene["objects"]}
    fk = next(c for c in by_id["game_settings"]["components"] if c["type"] == "FKManage")["fields"]
    for index, oid in enumerate(fk["Enemies"]):
        level = max(1, index)
        over = by_id[oid]["overrides"][""]
        comps = over.setdefault("components", {})
        ai = next(c for c in over["add_components"] if c["type"] == "AIControlInput")["fields"]
        for name, spec in LADDER.items():
            if spec[0] == "AIControlInput":
                ai[name] = value(level, spec)
            else:
                comps.setdefault(spec[0], {}).setdefault("fields", {})[name] = value(level, spec)
    with open(SCENE, "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
    subprocess.check_call([sys.executable, os.path.join(ROOT, "tools", "format_json.py"), SCENE])


if __name__ == "__main__":
    main()
