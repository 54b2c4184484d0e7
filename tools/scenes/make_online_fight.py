#!/usr/bin/env python3
"""Writes assets/scenes/OnlineFight.json: the offline fight's arena, camera
and HUD, two online fighters present from the start, the matchmaking
component beside a switched-off match manager, the waiting screen and the
online line of the fight HUD. Run it again after changing the offline fight's
shared objects."""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parents[2]
offline = json.loads((root / "assets/scenes/OfflineFight.json").read_text())
shared = {"arena", "L_pos", "E_pos", "fist_target1", "fist_target2", "camera_rig", "cam_mount", "cam_holder",
          "main_camera", "startup_rot", "game_rot", "hud", "key_hints"}
objects = [json.loads(json.dumps(o)) for o in offline["objects"] if o["id"] in shared]
# The fight's screen shows from the bell on (the match manager shows it), not
# behind the waiting screen.
for o in objects:
    if o["id"] == "hud":
        ov = o.setdefault("overrides", {})
        ov.setdefault("game_screen", {})["active"] = False
        # A pause would stop only this copy's clock while the other fights on:
        # no pause button online either.
        ov.setdefault("pause_btn", {})["active"] = False
        # An online fight is not recorded: its result screens have no REPLAY.
        for replay in ("win_replay_btn", "lose_replay_btn", "draw_replay_btn"):
            ov.pop(replay, None)
        for target in ov.values():
            if "add_components" in target:
                target["add_components"] = [c for c in target["add_components"] if c["type"] != "PauseKeys"]
    # Nor a pause key in the key strip.
    if o["id"] == "key_hints":
        for c in o["components"]:
            if c["type"] == "KeyHintText":
                c["fields"]["ShowPause"] = False
by_id = {o["id"]: o for o in offline["objects"]}

manager = json.loads(json.dumps(by_id["game_settings"]))
# Escape belongs to the matchmaking here (leaving the room), and a pause
# would stop only this copy's clock: no pause keys online.
manager["components"] = [c for c in manager["components"] if c["type"] != "PauseKeys"]
fk = manager["components"][0]
fk["enabled"] = False
f = fk["fields"]
f.update({"Players": ["host"], "Enemies": ["client"], "OfflineReward": False, "OnlineReward": True,
          "MatchStarted": False, "IntroAct": False, "CinemeticStart": False, "RandomPlayerName": [],
          # Online blows land less often than offline ones: a longer round, so
          # that a match ends on a knockout rather than on the clock.
          "PerRoundTime": 6})
manager["components"].append({"type": "GlobalNetworkControl", "fields": {
    "ServerName": "1.0", "MaxPlayer": 2, "NetUI": "net_ui", "GameUI": "game_ui",
    "HostPlayer": "host", "ClientPlayer": "client", "ManagerFK": "game_settings",
    "ConnectionLostUI": "lost_ui", "OpponentLeftUI": "left_ui",
    # An opponent unheard for this long has left (the survivor is told within
    # 3 s); one that has never streamed gets longer, as its ownership request
    # goes reliably and is slow on a poor network.
    "SilenceLimit": 2.5, "FirstStreamLimit": 8.0}})
# A pad's d-pad and A button reach the drop panels' MENU button.
manager["components"] += [{"type": "ControllerRefocus", "fields": {"Menu": panel}} for panel in ("lost_ui", "left_ui")]


def fighter(fid, name, view_id, look_of):
    look = by_id[look_of]["overrides"][""]["components"]["HumanBody"]
    return {"id": fid, "prefab": "fighters/fighter", "name": name, "overrides": {"": {
        "components": {
            "HumanBody": look,
            "User_Stats": {"fields": {"UserCam": "camera_rig", "InvertedControl": False}},
            "HitReaction": {"fields": {"Online": True}}},
        "add_components": [
            {"type": "NetworkView",
             "fields": {"viewID": view_id, "RemoteCalls": ["SetName", "TakeDamage", "TakeStamina"]}},
            {"type": "MovementSync", "enabled": False},
            {"type": "PlayerNetworkControl", "enabled": False, "fields": {"AS_Scripts": fid}}]}}}


def rect(**kw):
    fields = {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
              "sizeDelta": [0, 0]}
    fields.update(kw)
    return {"type": "RectTransform", "fields": fields}


def canvas(cid, name):
    return {"id": cid, "name": name, "components": [
        rect(anchorMin=[0, 0], anchorMax=[0, 0]),
        {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}}]}


def text(tid, parent, value, size, y, w=1400, h=90, colour=(1, 1, 1, 1), bold=False, anchor_y=0.5):
    return {"id": tid, "name": tid, "parent": parent, "components": [
        rect(anchorMin=[0.5, anchor_y], anchorMax=[0.5, anchor_y], anchoredPosition=[0, y], sizeDelta=[w, h]),
        {"type": "Text", "fields": {"text": value, "fontSize": size, "bold": bold, "alignment": 4, "wrap": False,
                                    "bestFit": True, "color": list(colour), "outline": 2,
                                    "outlineColor": [0.02, 0.02, 0.06, 1], "shadowColor": [0, 0, 0, 0.5],
                                    "shadowOffset": [0, -4], "shadowBlur": 3}}]}


status = lambda oid, mode: {"type": "NetStatusLine", "fields": {"Label": oid, "Mode": mode}}

# Connecting and searching, until a room is joined.
search = [canvas("search_ui", "SearchUI"),
          text("search_line", "search_ui", "Connecting...", 44, -120, colour=(1, 0.92, 0.7, 1), anchor_y=1.0)]
search[1]["components"].append(status("search_line", 0))

# The waiting screen: shown from the room join until both players are in.
net_ui = [canvas("net_ui", "NetUI"),
          {"id": "net_panel", "name": "net_panel", "parent": "net_ui", "prefab": "ui/panel",
           "overrides": {"": {"components": {"RectTransform": {"fields": {"sizeDelta": [1100, 560]}}}},
                         "title": {"components": {"Text": {"fields": {"text": "ONLINE MATCH"}}}}}},
          text("net_waiting", "net_panel", "Waiting for an opponent...", 64, 40, w=1000, h=100, bold=True),
          text("net_status", "net_panel", "", 38, -70, w=1000, h=60, colour=(0.75, 0.85, 1, 1)),
          text("net_hint", "net_panel", "Press Escape to leave", 36, -150, w=1000, h=50, colour=(1, 0.8, 0.3, 1)),
          # The mouse's and the finger's way out, as Escape is the keyboard's.
          {"id": "net_leave_btn", "name": "net_leave_btn", "prefab": "ui/button", "parent": "net_panel", "overrides": {
              "": {"components": {
                  "RectTransform": {"fields": {"anchoredPosition": [0, -225], "sizeDelta": [320, 90]}},
                  "Button": {"fields": {"onClick": [
                      {"target": "game_settings", "component": "GlobalNetworkControl", "method": "Leave"}]}}}},
              "label": {"components": {"Text": {"fields": {"text": "LEAVE"}}}}}}]
net_ui[3]["components"].append(status("net_status", 1))

# The fight's online line, under the HUD's clock; its area keeps clear of the
# top banners as the HUD's screen does, so the two move down together.
game_ui = [canvas("game_ui", "GameUI"),
           {"id": "game_net_area", "name": "game_net_area", "parent": "game_ui",
            "components": [rect(anchorMin=[0, 0], anchorMax=[1, 1]), {"type": "BannerClearance"}]},
           text("game_net_line", "game_net_area", "", 30, -250, w=700, h=44, colour=(0.8, 0.9, 1, 0.9),
                anchor_y=1.0)]
game_ui[2]["components"].append(status("game_net_line", 2))



def drop_panel(pid, title, message, header, gradient):
    """A panel that ends the fight when the network does: what happened and a
    MENU button (Escape and the pad's Back do the same)."""
    body = text(pid + "_text", pid + "_panel", message, 44, 30, w=960, h=150)
    body["components"][1]["fields"]["wrap"] = True
    return [dict(canvas(pid, pid), active=False),
            {"id": pid + "_panel", "name": pid + "_panel", "parent": pid, "prefab": "ui/panel", "overrides": {
                "": {"components": {"RectTransform": {"fields": {"sizeDelta": [1100, 560]}}}},
                "title": {"components": {"Text": {"fields": {"text": title}}}},
                "header": {"components": {"Image": {"fields": {"color": header, "gradientColor": gradient}}}}}},
            body,
            {"id": pid + "_menu_btn", "name": pid + "_menu_btn", "prefab": "ui/button", "parent": pid + "_panel",
             "overrides": {
                 "": {"components": {
                     "RectTransform": {"fields": {"anchoredPosition": [0, -172], "sizeDelta": [460, 112]}},
                     "Button": {"fields": {"onClick": [
                         {"target": "game_settings", "component": "GlobalNetworkControl", "method": "BackToMenu"}]}}}},
                 "label": {"components": {"Text": {"fields": {"text": "MENU"}}}}}}]


drops = (drop_panel("lost_ui", "CONNECTION LOST",
                    "Connection lost. The match is over and nobody wins.\nPress Escape to go back to the menu.",
                    [0.75, 0.2, 0.2, 1], [0.4, 0.05, 0.05, 1]) +
         drop_panel("left_ui", "OPPONENT LEFT",
                    "Opponent left. You win by forfeit.\nPress Escape to go back to the menu.",
                    [0.3, 0.75, 0.35, 1], [0.05, 0.4, 0.1, 1]))

scene = {"name": "OnlineFight",
         "objects": [manager] + objects + [fighter("host", "HostPlayer", 1, "player0"),
                                           fighter("client", "ClientPlayer", 2, "enemy0")] + search + net_ui + game_ui +
         drops}
(root / "assets/scenes/OnlineFight.json").write_text(json.dumps(scene, indent=1) + "\n")
print("wrote assets/scenes/OnlineFight.json with", len(scene["objects"]), "objects")
