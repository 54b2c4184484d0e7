#!/usr/bin/env python3
"""Writes assets/scenes/Training.json: the training room. The offline fight's
arena, camera, HUD and roster face a dummy fighter that takes blows and
reacts through the fight code, whose health refills after a breather, and
that can fight back as any ladder opponent (the ladder's fighters come along,
switched off, as the source of each level's designer values). No clock, no
reward, nothing recorded. Run it again after changing the offline fight:

    python3 tools/scenes/make_training.py
"""
import copy
import json
import pathlib
import sys

root = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(root / "tools" / "menu_scenes"))
from ui import GOLD, button, call, canvas, obj, panel_bg, rect, text, title_text  # noqa: E402

offline = json.loads((root / "assets/scenes/OfflineFight.json").read_text())
by_id = {o["id"]: o for o in offline["objects"]}
shared = ["arena", "L_pos", "E_pos", "fist_target1", "fist_target2", "camera_rig", "cam_mount", "cam_holder",
          "main_camera", "startup_rot", "game_rot", "hud", "key_hints"]
objects = [copy.deepcopy(by_id[i]) for i in shared]

fk_offline = next(c for c in by_id["game_settings"]["components"] if c["type"] == "FKManage")["fields"]
players = fk_offline["Players"]
ladder = fk_offline["Enemies"][1:]  # opponent 0 is a random fight's first pick; levels are 1 to 10

# Nobody is knocked out here: health stops at 1 and refills after two
# seconds without a blow landing.
ROOM_HIT = {"LowestHealth": 1.0}
REFILL = {"type": "HealthRefill", "fields": {"RefillDelay": 2.0}}

for o in objects:
    if o["id"] != "hud":
        continue
    ov = o["overrides"]
    # Escape leaves the room, and there is no clock to stop: no pause.
    ov.setdefault("pause_btn", {})["active"] = False
    ov.setdefault("clock_badge", {})["active"] = False
    for replay in ("win_replay_btn", "lose_replay_btn", "draw_replay_btn"):
        ov.pop(replay, None)
    ov[""]["add_components"] = [c for c in ov[""]["add_components"] if c["type"] != "PauseKeys"]

# The room opens on the fight's own view, with no intro shots to come from.
for o in objects:
    if o["id"] == "cam_mount":
        o["position"] = fk_offline["GamePos"]
        o["rotation"] = by_id["game_rot"]["rotation"]
    if o["id"] == "key_hints":
        o["components"][0]["fields"]["ShowPause"] = False

roster = []
for pid in players:
    p = copy.deepcopy(by_id[pid])
    comps = p["overrides"][""].setdefault("components", {})
    comps.setdefault("HitReaction", {}).setdefault("fields", {}).update(ROOM_HIT)
    p["overrides"][""].setdefault("add_components", []).append(copy.deepcopy(REFILL))
    roster.append(p)

levels = []
for k, eid in enumerate(ladder):
    e = copy.deepcopy(by_id[eid])
    e["id"] = "level%d" % (k + 1)
    e["active"] = False
    levels.append(e)

e_pos = by_id["E_pos"]
dummy = {"id": "dummy", "prefab": "fighters/fighter", "name": "Dummy",
         "position": e_pos["position"], "rotation": e_pos["rotation"],
         "overrides": {"": {
             "components": {
                 # A sparring dummy's kit: grey top, black shorts, white gloves.
                 "HumanBody": {"fields": {"height": 1.8, "shoulderWidth": 1.0, "limbThickness": 1.0,
                                          "skin": [0.78, 0.62, 0.5, 1], "top": [0.45, 0.47, 0.5, 1],
                                          "shorts": [0.08, 0.08, 0.09, 1], "gloves": [0.92, 0.92, 0.9, 1],
                                          "trim": [0.95, 0.75, 0.2, 1], "hair": [0.2, 0.2, 0.22, 1],
                                          "hairStyle": 3}},
                 "User_Stats": {"fields": {"UserCam": "camera_rig", "Is_enemy": True}},
                 "HitReaction": {"fields": dict(ROOM_HIT, SlowmotionKO=False)}},
             "add_components": [
                 copy.deepcopy(REFILL),
                 {"type": "TrainingDummy", "fields": {"DummyMode": 0, "Levels": [l["id"] for l in levels],
                                                      "Level": 1}}]}}}

manager = copy.deepcopy(by_id["game_settings"])
fk = next(c for c in manager["components"] if c["type"] == "FKManage")
fk["fields"].update({"Is_Practice": True, "Players": players, "Enemies": [], "Enemy": "dummy",
                     "IntroAct": False, "CinemeticStart": False, "FriendlyStart": False, "OfflineReward": False,
                     "OnlineReward": False, "RandomPlayerName": ["Dummy"], "WaitTimer": 0, "StartingBell": "",
                     "RoundClock": False})
manager["components"] = [fk, {"type": "TrainingRoom", "fields": {
    "Manager": "game_settings", "Dummy": "dummy", "Readout": "training_ui", "Panel": "dummy_panel",
    "Bar": "training_bar", "ModeButtons": ["mode_btn%d" % m for m in range(5)], "LevelText": "level_text",
    "ModeText": "readout_mode", "KeysText": "readout_keys"}}]

# ---- the room's screen, over the fight's HUD
ui = [canvas("training_ui")]
ui[0]["name"] = "TrainingUI"
ui[0]["components"] = [c for c in ui[0]["components"] if c["type"] != "EventSystem"]
ui[0]["components"][1]["fields"]["sortOrder"] = 1
ui[0]["components"].append({"type": "TrainingReadout", "fields": {
    "Manager": "game_settings", "DamageText": "readout_damage", "ComboText": "readout_combo",
    "LandedText": "readout_landed", "BlockedText": "readout_blocked"}})

# The readout and the buttons sit in a screen that starts below the banners
# shown at the top, as the fight's HUD does, so they stay under the name
# plates whichever banners show.
ui.append(obj("training_screen", "training_ui", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                                                 {"type": "BannerClearance"}]))

# The readout, under the player's name plate.
ui.append(obj("readout_box", "training_screen", [rect((0, 1), None, (0, 1), (40, -232), (600, 200)),
                                             panel_bg(outline_width=3, radius=26)]))
ui.append(obj("readout_mode", "readout_box", [rect((0, 1), (1, 1), (0.5, 1), (0, -10), (-40, 44)),
                                              text("DUMMY: STAND", 30, GOLD, 4, True, wrap=False, bestFit=True)]))
for k, (cell, caption) in enumerate((("damage", "LAST BLOW"), ("combo", "COMBO"), ("landed", "LANDED"),
                                     ("blocked", "BLOCKED"))):
    x = 20 + 140 * k
    ui.append(obj("readout_%s_caption" % cell, "readout_box",
                  [rect((0, 1), None, (0, 1), (x, -58), (140, 30)),
                   text(caption, 22, (0.75, 0.82, 1, 1), 4, True, wrap=False, bestFit=True)]))
    ui.append(obj("readout_%s" % cell, "readout_box",
                  [rect((0, 1), None, (0, 1), (x, -88), (140, 60)),
                   text("0", 48, (1, 1, 1, 1), 4, True, wrap=False, bestFit=True, outline=2,
                        outlineColor=(0, 0, 0, 0.8))]))
ui.append(obj("readout_keys", "readout_box", [rect((0, 0), (1, 0), (0.5, 0), (0, 10), (-30, 34)),
                                              text("", 22,
                                                   (0.85, 0.88, 1, 0.85), 4, False, wrap=False, bestFit=True)]))

# The fight's three buttons, under the dummy's name plate.
ui.append(obj("training_bar", "training_screen", [rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                                              {"type": "CanvasGroup"}]))
for k, (bid, label, method) in enumerate((("leave_btn", "LEAVE", "Leave"), ("reset_btn", "RESET", "ResetFighters"),
                                          ("dummy_btn", "DUMMY", "OpenPanel"))):
    b = button(bid, "training_bar", label, [call("game_settings", "TrainingRoom", method)], (1, 1),
               (-120 - 172 * k, -268), (160, 72), label_size=32)
    ui.append(b)

# The dummy's panel: its mode, the ladder level it fights back as, and the way back.
ui.append({"id": "dummy_panel", "name": "dummy_panel", "parent": "training_ui", "prefab": "ui/panel", "active": False,
           "overrides": {"": {"components": {"RectTransform": {"fields": {"sizeDelta": [900, 880]}}}},
                         "title": {"components": {"Text": {"fields": {"text": "DUMMY"}}}}}})
modes = ["STAND", "GUARD", "GUARD AFTER 1ST BLOW", "DODGE", "FIGHT BACK"]
for m, label in enumerate(modes):
    ui.append(button("mode_btn%d" % m, "dummy_panel", label,
                     [call("game_settings", "TrainingRoom", "SetMode", int=m)], (0.5, 0.5), (0, 230 - 94 * m),
                     (600, 84), label_size=40))
ui.append(button("level_down_btn", "dummy_panel", "<", [call("game_settings", "TrainingRoom", "PreviousLevel")],
                 (0.5, 0.5), (-230, -250), (110, 80), label_size=44))
ui.append(obj("level_text", "dummy_panel", [rect((0.5, 0.5), None, (0.5, 0.5), (0, -250), (320, 80)),
                                            text("LEVEL 1", 44, (1, 1, 1, 1), 4, True, wrap=False, bestFit=True)]))
ui.append(button("level_up_btn", "dummy_panel", ">", [call("game_settings", "TrainingRoom", "NextLevel")],
                 (0.5, 0.5), (230, -250), (110, 80), label_size=44))
ui.append(button("panel_done_btn", "dummy_panel", "DONE", [call("game_settings", "TrainingRoom", "ClosePanel")],
                 (0.5, 0.5), (-150, -358), (260, 84), label_size=40))
ui.append(button("panel_leave_btn", "dummy_panel", "LEAVE", [call("game_settings", "TrainingRoom", "Leave")],
                 (0.5, 0.5), (150, -358), (260, 84), label_size=40,
                 style={"color": [0.75, 0.14, 0.1, 1], "gradientColor": [0.35, 0.04, 0.03, 1]}))

scene = {"name": "Training", "objects": [manager] + objects + roster + [dummy] + levels + ui}
(root / "assets/scenes/Training.json").write_text(json.dumps(scene, indent=1) + "\n")
print("wrote assets/scenes/Training.json with", len(scene["objects"]), "objects")
