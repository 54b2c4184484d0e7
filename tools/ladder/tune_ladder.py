#!/usr/bin/env python3
"""Writes the ladder opponents' designer values into the offline fight scene
from one table, a value per level (1 to 10); opponent 0 (a random
opponent's first pick) takes level 1's. Run from the repository root, then
check the ladder with `roundhouse --balance 100 --balance-player all` (on
five cores: `taskset -c 0-4`). The training room copies the ladder's
opponents, so rebuild it after:

    python3 tools/ladder/tune_ladder.py
    python3 tools/scenes/make_training.py
"""
import json
import os
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENE = os.path.join(ROOT, "assets", "scenes", "OfflineFight.json")

# Where each level stands between the weakest opponent (0) and the
# strongest (1): a gentle first step for a new player, then small steps.
STANDING = [0.11, 0.36, 0.45, 0.485, 0.51, 0.54, 0.57, 0.60, 0.63, 0.66]

# name: (component, weakest, strongest), placed by STANDING.
SCALED = {
    "Quickness": ("User_Stats", 0.85, 1.15),
    "PunchDelayTime": ("AIControlInput", 3.5, 0.4),
    "DodgeChance": ("AIControlInput", 0.5, 0.0),
    "DistanceToReact": ("HitReaction", 0.92, 1.08),
}

# name: (component, value per level 1 to 10). Their endurance is
# what lets them wear a held guard down and still have the breath to punish
# it; their toughness (below 1: they take more from the player's blows)
# keeps them beatable for a player who fights back. The first two levels
# rest until their blows carry weight and kick more, so that a guard held
# all match falls there too; so does the third, the first to press a
# broken guard within the minute and a half.
BY_LEVEL = {
    "Power": ("User_Stats", [0.8, 0.95, 0.95, 0.985, 1.01, 1.04, 1.07, 1.1, 1.13, 1.16]),
    "Endurance": ("User_Stats", [1.7, 1.7, 1.8, 1.7, 1.5, 1.45, 1.4, 1.4, 1.4, 1.4]),
    "Toughness": ("User_Stats", [0.6, 0.65, 0.65, 0.67, 0.71, 0.74, 0.73, 0.75, 0.74, 0.72]),
    "Regeneration": ("User_Stats", [0.0, 0.3, 0.6, 1, 1, 1, 1, 1, 1, 1]),
    "BlockDie": ("AIControlInput", [5, 4, 4, 3, 3, 3, 2, 2, 2, 1]),
    "GuardPressure": ("AIControlInput", [0.9] * 10),
    "RestBalance": ("AIControlInput", [0.4, 0.4, 0.4, 0.339, 0.357, 0.378, 0.399, 0.42, 0.441, 0.462]),
    "KickChance": ("AIControlInput", [0.3, 0.3, 0.25, 0.145, 0.153, 0.162, 0.171, 0.18, 0.189, 0.198]),
}

def values(level):
    out = {}
    t = STANDING[level - 1]
    for name, (comp, lo, hi) in SCALED.items():
        out[name] = (comp, round(lo + (hi - lo) * t, 3))
    for name, (comp, table) in BY_LEVEL.items():
        out[name] = (comp, table[level - 1])
    return out


def main():
    with open(SCENE) as f:
        scene = json.load(f)
    by_id = {o["id"]: o for o in scene["objects"]}
    fk = next(c for c in by_id["game_settings"]["components"] if c["type"] == "FKManage")["fields"]
    for index, oid in enumerate(fk["Enemies"]):
        over = by_id[oid]["overrides"][""]
        comps = over.setdefault("components", {})
        ai = next(c for c in over["add_components"] if c["type"] == "AIControlInput")["fields"]
        for name, (comp, v) in values(max(1, index)).items():
            if comp == "AIControlInput":
                ai[name] = v
            else:
                comps.setdefault(comp, {}).setdefault("fields", {})[name] = v
    with open(SCENE, "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
    subprocess.check_call([sys.executable, os.path.join(ROOT, "tools", "format_json.py"), SCENE])


if __name__ == "__main__":
    main()
