#!/usr/bin/env python3
"""Writes the front-end scenes: "Startup" (the splash), "main_menu" (the
showroom with its panels) and "LevelSelection" (the ladder).

The roster and the ladder's opponents come from the offline fight scene, so
the menu shows the same fighters, looks and names the fight uses. Run from
the repository root:

    python3 tools/menu_scenes/build_menu_scenes.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui import (GOLD, NAVY, NAVY_DEEP, button, call, canvas, coin_badge, icon_button, image, loading_overlay, obj,
                panel_bg, rect, stretch, text, title_text)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")

# Roster prices, by roster index. Fighter 0 is always owned.
PRICES = [0, 500, 800, 1200, 1800, 2500]
# Cash paid per level number; entry 0 is never used by a level button.
REWARDS = [0, 250, 300, 400, 500, 650, 800, 1000, 1250, 1500, 2000]
LEVEL_BUTTONS = 10
WEB_LINK = "https://roundhouse.example.com"


def load_fight():
    with open(os.path.join(SCENES, "OfflineFight.json")) as f:
        scene = json.load(f)
    by_id = {o["id"]: o for o in scene["objects"]}
    fk = next(c for c in by_id["game_settings"]["components"] if c["type"] == "FKManage")["fields"]
    players = [by_id[i] for i in fk["Players"]]
    enemies = [by_id[i] for i in fk["Enemies"]]
    return players, enemies


def look_of(fighter):
    return fighter["overrides"][""]["components"]["HumanBody"]["fields"]


def feel_of(fighter):
    """The roster fighter's power, speed and stamina, as its fight record has them."""
    stats = fighter["overrides"][""]["components"].get("User_Stats", {}).get("fields", {})
    return {k: stats.get(k, 1.0) for k in ("Power", "Quickness", "Endurance")}


def build_list():
    with open(os.path.join(SCENES, "build.json")) as f:
        return json.load(f)["scenes"]


def write(name, objects):
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as f:
        json.dump({"name": name, "objects": objects}, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


# ---------------------------------------------------------------- Startup

def startup():
    o = [obj("camera", comps=[{"type": "Camera", "fields": {"fieldOfView": 50}}], name="Main Camera", tag="MainCamera"),
         canvas("splash_ui")]
    o.append(obj("backdrop", "splash_ui", [stretch(), image((0.07, 0.09, 0.22, 1), gradient=1,
                                                             gradientColor=(0.0, 0.0, 0.02, 1))]))
    # A spotlight pool behind the logo.
    o.append(obj("glow", "splash_ui", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 120), (1500, 620)),
                                        image((0.35, 0.16, 0.06, 0.55), sprite="circle", raycastTarget=False,
                                              shadowColor=(0.9, 0.35, 0.05, 0.35), shadowOffset=(0, 0),
                                              shadowBlur=120)]))
    o.append(obj("logo", "splash_ui", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 150), (1400, 420))]))
    o.append(obj("logo_star", "logo", [rect((0.5, 1), None, (0.5, 0.5), (0, -20), (120, 120)),
                                        image((1.0, 0.85, 0.25, 1), sprite="star", raycastTarget=False,
                                              shadowColor=(0, 0, 0, 0.5), shadowOffset=(0, -5), shadowBlur=6)]))
    o.append(obj("logo_glove_left", "logo", [rect((0, 0.5), None, (0.5, 0.5), (60, -10), (210, 210)),
                                              image((0.92, 0.12, 0.08, 1), sprite="glove", raycastTarget=False,
                                                    outlineWidth=4, outlineColor=(1, 0.85, 0.6, 1),
                                                    shadowColor=(0, 0, 0, 0.55), shadowOffset=(0, -8),
                                                    shadowBlur=10)]))
    o.append(obj("logo_glove_right", "logo", [rect((1, 0.5), None, (0.5, 0.5), (-60, -10), (210, 210)),
                                               image((0.12, 0.3, 0.9, 1), sprite="glove", raycastTarget=False,
                                                     outlineWidth=4, outlineColor=(0.75, 0.85, 1, 1),
                                                     shadowColor=(0, 0, 0, 0.55), shadowOffset=(0, -8),
                                                     shadowBlur=10)]))
    o.append(obj("logo_title", "logo", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (1000, 200)),
                                         text("ROUNDHOUSE", 170, (1.0, 0.86, 0.3, 1), 4, True, wrap=False,
                                              bestFit=True, letterSpacing=6, outline=7,
                                              outlineColor=(0.45, 0.06, 0.0, 1), shadowColor=(0, 0, 0, 0.7),
                                              shadowOffset=(0, -10), shadowBlur=6)]))
    o.append(obj("logo_tagline", "logo", [rect((0.5, 0), None, (0.5, 0.5), (0, 40), (1000, 70)),
                                           text("KICKBOXING", 54, (1, 1, 1, 0.92), 4, True, wrap=False,
                                                letterSpacing=22, outline=2, outlineColor=(0, 0, 0, 0.8))]))
    # The fill bar: a frame, a dark track and the gold fill that grows left to right.
    o.append(obj("bar", "splash_ui", [rect((0.5, 0), None, (0.5, 0.5), (0, 230), (1100, 46)),
                                       image((0.03, 0.04, 0.1, 0.94), cornerRadius=23, outlineWidth=3,
                                             outlineColor=GOLD, shadowColor=(0, 0, 0, 0.45),
                                             shadowOffset=(0, -5), shadowBlur=10, raycastTarget=False)]))
    o.append(obj("fill", "bar", [stretch(7), image((1.0, 0.93, 0.4, 1), gradient=1, gradientColor=(1.0, 0.55, 0.04, 1),
                                                    cornerRadius=16, fillMethod=1, fillOrigin=0, fillAmount=0.0,
                                                    raycastTarget=False)]))
    o.append(obj("init_text", "splash_ui", [rect((0.5, 0), None, (0, 0.5), (-170, 150), (600, 70)),
                                             text("initializing ", 44, (0.85, 0.88, 1, 1), 3, False, wrap=False,
                                                  outline=2, outlineColor=(0, 0, 0, 0.8))]))
    o.append(obj("splash", comps=[{"type": "Splash", "fields": {"Fill_bar": "fill", "Intatilizing_text": "init_text"}}],
                 name="Splash"))
    write("Startup", o)


# ------------------------------------------------------------------ intro

MENU_CAMERA = ([-1.15, 1.4, 2.75], [5, 180, 0])
SHOWROOM_SPOT = [0.3, 0, -0.6]


def look_at(pos, target):
    """Scene rotation (pitch down positive, yaw about y) that faces target."""
    dx, dy, dz = (target[i] - pos[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def intro_timeline():
    """The menu's intro: the camera circles in on the showroom from the far
    corner and settles on the menu's own view while three lines tell the
    player what awaits; its end shows the main panel."""
    chest = [SHOWROOM_SPOT[0], 1.1, SHOWROOM_SPOT[2]]
    path = [(0.0, [4.2, 2.6, -2.5]), (3.0, [4.0, 1.7, 1.8]), (5.5, [1.5, 1.5, 2.9])]
    keys = [{"time": t, "position": p, "rotation": look_at(p, chest)} for t, p in path]
    # Yaws run one way round to the menu's view (-180 is the menu's 180).
    keys.append({"time": 7.0, "position": MENU_CAMERA[0], "rotation": [MENU_CAMERA[1][0], -180, 0]})
    timeline = {
        "duration": 7.0,
        "tracks": [
            {"type": "activation", "name": "intro shot", "target": "intro_shot", "start": 0.0, "end": 7.0,
             "after": "inactive"},
            {"type": "transform", "name": "camera circles in", "target": "camera", "interpolation": "smooth",
             "keys": keys},
            {"type": "audio", "name": "bell", "time": 0.3, "clip": "bell", "volume": 0.6},
            {"type": "subtitle", "target": "subtitles", "lines": [
                {"start": 0.6, "end": 2.6, "text": "Welcome to the Roundhouse."},
                {"start": 2.8, "end": 4.8, "text": "Pick your fighter. Earn your cash."},
                {"start": 5.0, "end": 6.9, "text": "Ten fighters stand between you and the belt."}]},
        ]}
    path_out = os.path.join(ROOT, "assets", "timelines", "Intro.json")
    with open(path_out, "w") as f:
        json.dump(timeline, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path_out, ROOT))


def intro_objects():
    """Bars, subtitle line and skip button over the menu, the cutscene
    player with its manager, the intro's shot object and its trigger."""
    o = [canvas("intro_ui", sort=5)]
    o.append(obj("bars", "intro_ui", [stretch(), {"type": "Animator", "fields": {"controller": "cinematic_bars",
                                                                                 "applyRootMotion": False}},
                                      {"type": "ParameterFill", "fields": {"animator": "bars", "parameter": "BarsAmount",
                                                                           "images": ["top_bar", "bottom_bar"]}}]))
    for bid, name, amin, pivot, origin in (("top_bar", "TopBar", 1, 1, 1), ("bottom_bar", "BottomBar", 0, 0, 0)):
        o.append(obj(bid, "bars", [rect((0, amin), (1, amin), (0.5, pivot), (0, 0), (0, 136)),
                                   image((0, 0, 0, 1), fillMethod=2, fillOrigin=origin, raycastTarget=False)],
                     name=name))
    o.append(obj("subtitles", "intro_ui", [rect((0, 0), (1, 0), (0.5, 0), (0, 28), (-560, 80)),
                                           text("", 44, (1, 0.96, 0.86, 1), 4, False, italic=True, wrap=True,
                                                bestFit=True, shadowColor=(0, 0, 0, 0.8), shadowOffset=(0, -3),
                                                shadowBlur=3)], name="Subtitles", active=False))
    skip = button("skip_button", "intro_ui", "SKIP", [], (1, 0), (-170, 70), (230, 88), label_size=40, active=False)
    skip["overrides"][""]["add_components"] = [{"type": "MenuPanel", "fields": {"firstControl": "skip_button"}}]
    o.append(skip)
    o.append(obj("cutscenes", comps=[{"type": "TimelinePlayer"},
                                     {"type": "TimelineManager", "fields": {
                                         "SkipButton": "skip_button", "cutscenePlayer": "cutscenes",
                                         "Custscens": ["Intro"], "CinematicBars": "bars", "Subtitles": "subtitles",
                                         "Camera_": "camera"}}], name="Cutscenes"))
    o.append(obj("intro_shot", comps=[
        {"type": "TimelineEvents", "fields": {"SkipAble": True,
                                              "OnTimelineEnd": [call("main_panel", "MenuPanel", "Show")]}},
        # Escape and the pad's Back skip the intro too.
        {"type": "MenuBack", "fields": {"OnBack": [call("cutscenes", "TimelineManager", "SkipCutscene")]}}],
                 name="IntroShot", active=False))
    o.append(obj("intro_trigger", comps=[{"type": "TimelineController", "fields": {"Cutscene": 0}}],
                 name="IntroTrigger"))
    return o


# -------------------------------------------------------------- main_menu

def stage_rect(left, right, bottom, top):
    """A rectangle stretched over the screen with these insets (canvas units)."""
    return rect((0, 0), (1, 1), (0.5, 0.5), ((left - right) / 2, (bottom - top) / 2),
                (-(left + right), -(bottom + top)))


def sound_sprite(name, bright):
    if bright:
        return {"name": name, "color": [1.0, 0.62, 0.16, 1], "gradientColor": [0.85, 0.22, 0.05, 1],
                "outlineColor": [1.0, 0.95, 0.8, 1], "outlineWidth": 6}
    return {"name": name, "color": [0.2, 0.24, 0.38, 1], "gradientColor": [0.06, 0.08, 0.16, 1],
            "outlineColor": [0.45, 0.5, 0.7, 1], "outlineWidth": 3}


def portrait_button(i, parent, x, anchor_x=0.5):
    """A roster button: ground, a small fighter figure and a lock mark."""
    b = "roster_btn%d" % i
    part = lambda pid, amin, pos, size, sprite="", radius=0: obj(
        "%s_%s" % (b, pid), b, [rect(amin, None, (0.5, 0.5), pos, size),
                                image((1, 1, 1, 1), sprite=sprite, cornerRadius=radius, raycastTarget=False)])
    o = [obj(b, parent, [rect((anchor_x, 0), None, (0.5, 0.5), (x, 150), (190, 230)),
                         image((0.22, 0.3, 0.58, 1), gradient=1, gradientColor=(0.06, 0.08, 0.2, 1), cornerRadius=30,
                               outlineWidth=3, outlineColor=(0.5, 0.62, 0.95, 1), shadowColor=(0, 0, 0, 0.5),
                               shadowOffset=(0, -7), shadowBlur=14),
                         {"type": "Button", "fields": {"onClick": [call("menu", "main_menu", "change_player", int=i)],
                                                       "selectedColor": [1.6, 1.6, 1.6, 1]}},
                         {"type": "FighterPortrait", "fields": {
                             "head": b + "_head", "hair": b + "_hair", "torso": b + "_torso", "shorts": b + "_shorts",
                             "waistband": b + "_waist", "gloveLeft": b + "_glove_l", "gloveRight": b + "_glove_r",
                             "lockMark": b + "_lock"}}])]
    o.append(part("torso", (0.5, 0), (0, 112), (96, 78), radius=30))
    o.append(part("shorts", (0.5, 0), (0, 48), (92, 56), radius=12))
    o.append(part("waist", (0.5, 0), (0, 78), (94, 10), radius=4))
    o.append(part("head", (0.5, 0), (0, 180), (60, 68), "circle"))
    o.append(part("hair", (0.5, 0), (0, 207), (52, 18), radius=9))
    o.append(part("glove_l", (0.5, 0), (-27, 138), (48, 48), "circle"))
    o.append(part("glove_r", (0.5, 0), (27, 138), (48, 48), "circle"))
    o.append(obj(b + "_lock", b, [rect((1, 1), None, (0.5, 0.5), (-34, -34), (58, 58)),
                                  image((1, 0.85, 0.4, 1), sprite="lock", raycastTarget=False,
                                        shadowColor=(0, 0, 0, 0.7), shadowOffset=(0, -4), shadowBlur=5)],
                 active=False))
    return o


# The fighter's actions in the options, in the game's order (ControlBindings.h).
CONTROL_ROWS = ["MOVE IN", "BACK AWAY", "STEP LEFT", "STEP RIGHT", "PUNCH", "KICK", "BLOCK", "DODGE", "PAUSE"]


def options_logic():
    n = len(CONTROL_ROWS)
    return [obj("options", comps=[{"type": "OptionsMenu", "fields": {
        "VideoPage": "video_page", "ControlsPage": "controls_page", "DisplayText": "display_btn/label",
        "ResolutionText": "resolution_label", "VsyncText": "vsync_btn/label",
        "KeyTexts": ["key_btn%d/label" % i for i in range(n)], "PadTexts": ["pad_btn%d/label" % i for i in range(n)],
        "MessageText": "options_message"}}], name="Options")]


def options_panel():
    """OPTIONS beside SAVE: a VIDEO page and a CONTROLS page, sized to fit a 21:9 screen's height."""
    o = [button("options_btn", "settings_panel", "OPTIONS", [call("settings_panel", "MenuPanel", "Hide"),
                                                              call("options_panel", "MenuPanel", "Show"),
                                                              call("options", "OptionsMenu", "ShowVideo")],
                (0.5, 0), (200, 90), (340, 100))]
    back = [call("options_panel", "MenuPanel", "Hide"), call("settings_panel", "MenuPanel", "Show")]
    o.append(obj("options_panel", "menu_ui", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (1400, 860)), panel_bg(),
                                              {"type": "MenuPanel", "fields": {"firstControl": "video_tab"}},
                                              {"type": "ControllerRefocus", "fields": {"Menu": "options_panel"}},
                                              {"type": "MenuBack", "fields": {"OnBack": back}}], active=False))
    o.append(obj("options_header", "options_panel", [rect((0, 1), (1, 1), (0.5, 1), (0, -20), (-40, 96)),
                                                     image((1.0, 0.56, 0.12, 1), gradient=1,
                                                           gradientColor=(0.82, 0.14, 0.05, 1), cornerRadius=28,
                                                           raycastTarget=False)]))
    o.append(obj("options_title", "options_header", [stretch(), title_text("OPTIONS", 60)]))
    o.append(button("video_tab", "options_panel", "VIDEO", [call("options", "OptionsMenu", "ShowVideo")],
                    (0.5, 0.5), (-170, 270), (300, 70), label_size=38))
    o.append(button("controls_tab", "options_panel", "CONTROLS", [call("options", "OptionsMenu", "ShowControls")],
                    (0.5, 0.5), (170, 270), (300, 70), label_size=38))
    caption = lambda oid, parent, s, pos, size, sz=38, color=(0.85, 0.88, 1, 1): obj(
        oid, parent, [rect((0.5, 0.5), None, (0.5, 0.5), pos, size), text(s, sz, color, 4, True, wrap=False,
                                                                           bestFit=True)])
    # ---- video
    o.append(obj("video_page", "options_panel", [stretch()]))
    o.append(caption("display_caption", "video_page", "DISPLAY", (-300, 130), (420, 70)))
    o.append(button("display_btn", "video_page", "WINDOW", [call("options", "OptionsMenu", "ToggleDisplay")],
                    (0.5, 0.5), (210, 130), (420, 84), label_size=38))
    o.append(caption("resolution_caption", "video_page", "RESOLUTION", (-300, 10), (420, 70)))
    o.append(button("resolution_prev", "video_page", "<", [call("options", "OptionsMenu", "PreviousResolution")],
                    (0.5, 0.5), (30, 10), (84, 84), label_size=44))
    o.append(caption("resolution_label", "video_page", "1280 x 720", (210, 10), (260, 70), 38, (1, 1, 1, 1)))
    o.append(button("resolution_next", "video_page", ">", [call("options", "OptionsMenu", "NextResolution")],
                    (0.5, 0.5), (390, 10), (84, 84), label_size=44))
    o.append(caption("vsync_caption", "video_page", "VSYNC", (-300, -110), (420, 70)))
    o.append(button("vsync_btn", "video_page", "ON", [call("options", "OptionsMenu", "ToggleVsync")],
                    (0.5, 0.5), (210, -110), (420, 84), label_size=38))
    # ---- controls: one row per action, its keyboard key and its pad button
    o.append(obj("controls_page", "options_panel", [stretch()], active=False))
    o.append(caption("keys_caption", "controls_page", "KEYBOARD", (60, 200), (320, 50), 32, (1.0, 0.86, 0.3, 1)))
    o.append(caption("pads_caption", "controls_page", "PAD", (420, 200), (320, 50), 32, (1.0, 0.86, 0.3, 1)))
    for i, label in enumerate(CONTROL_ROWS):
        y = 148 - i * 52
        o.append(caption("action_label%d" % i, "controls_page", label, (-390, y), (380, 46), 32))
        o.append(button("key_btn%d" % i, "controls_page", "", [call("options", "OptionsMenu", "RebindKey", int=i)],
                        (0.5, 0.5), (60, y), (320, 46), label_size=30))
        o.append(button("pad_btn%d" % i, "controls_page", "", [call("options", "OptionsMenu", "RebindPad", int=i)],
                        (0.5, 0.5), (420, y), (320, 46), label_size=30))
    o.append(button("reset_controls_btn", "controls_page", "RESET TO DEFAULTS",
                    [call("options", "OptionsMenu", "ResetControls")], (0.5, 0), (-230, 50), (480, 70),
                    label_size=34, style={"color": [0.75, 0.14, 0.1, 1], "gradientColor": [0.35, 0.04, 0.03, 1]}))
    # The message line sits in the gap between the last row and the buttons.
    o.append(caption("options_message", "options_panel", "", (0, -318), (1240, 40), 30, (1.0, 0.92, 0.55, 1)))
    o.append(button("options_back_btn", "options_panel", "BACK", back, (0.5, 0), (230, 50), (360, 70),
                    label_size=38))
    return o


def main_menu(players, scenes):
    n = len(players)
    o = []
    # The showroom: the lit ring, switched on as the scene is created.
    o.append({"id": "arena", "prefab": "arena/arena", "active": False,
              "overrides": {"music": {"components": {"AudioSource": {"fields": {"playOnAwake": False}}}}}})
    o.append(obj("environment", comps=[{"type": "environment_activator", "fields": {"env": "arena"}}],
                 name="EnvironmentActivator"))
    # The camera hangs from a rig that frames the fighter into the free part
    # of the active panel (its "stage"), whatever the screen's shape.
    o.append(obj("camera_rig", comps=[{"type": "ShowroomFraming", "fields": {
        "camera": "camera", "stages": ["main_stage", "roster_stage"], "spot": SHOWROOM_SPOT,
        "height": 2.05, "width": 1.25}}], name="CameraRig"))
    o.append(obj("camera", "camera_rig", [{"type": "Camera", "fields": {"fieldOfView": 42}}], name="Main Camera",
                 tag="MainCamera", position=MENU_CAMERA[0], rotation=MENU_CAMERA[1]))
    o.append(obj("music", comps=[{"type": "AudioSource", "fields": {"loop": True, "volume": 0.35}},
                                 {"type": "MusicMan", "fields": {"MusicList": ["music1", "music3"]}}], name="Music"))
    ids = []
    for i, p in enumerate(players):
        fid = "fighter%d" % i
        ids.append(fid)
        look = dict(look_of(p))
        o.append(obj(fid, comps=[{"type": "HumanBody", "fields": look},
                                 {"type": "Animator", "fields": {"controller": "fighter", "applyRootMotion": False}},
                                 {"type": "player_stats", "fields": dict(feel_of(p), p_name=p["name"],
                                                                         p_price=PRICES[i])}],
                     name=p["name"], active=False, position=SHOWROOM_SPOT, rotation=[0, -22, 0]))
    o.append(obj("roster_pictures", comps=[{"type": "RosterPictures", "fields": {"Players": ids}}],
                 name="RosterPictures"))

    # Before the menu's event system: while it listens for a key to bind,
    # the options take the press before the focus or a panel's Back sees it.
    o += options_logic()
    o.append(canvas("menu_ui", first_selected="ladder_btn"))
    # Title in the top-left corner on every panel.
    o.append(obj("corner_logo", "menu_ui", [rect((0, 1), None, (0, 1), (50, -56), (560, 100)),
                                             text("ROUNDHOUSE", 92, (1.0, 0.86, 0.3, 1), 3, True, wrap=False,
                                                  bestFit=True, letterSpacing=4, outline=4,
                                                  outlineColor=(0.45, 0.06, 0.0, 1), shadowColor=(0, 0, 0, 0.6),
                                                  shadowOffset=(0, -6), shadowBlur=4)]))

    # ---- main panel
    o.append(obj("main_panel", "menu_ui", [stretch(), {"type": "MenuPanel", "fields": {"firstControl": "ladder_btn"}},
                                           {"type": "ControllerRefocus", "fields": {"Menu": "main_panel"}},
                                           {"type": "MenuBack", "fields": {"OnBack": [
                                               call("main_panel", "MenuPanel", "Hide"),
                                               call("quit_panel", "MenuPanel", "Show")]}}], active=False))
    o.append(obj("main_column", "main_panel", [rect((0, 0.5), None, (0, 0.5), (60, -60), (560, 860)), panel_bg()]))
    o.append(obj("main_header", "main_column", [rect((0, 1), (1, 1), (0.5, 1), (0, -22), (-44, 104)),
                                                 image((1.0, 0.56, 0.12, 1), gradient=1,
                                                       gradientColor=(0.82, 0.14, 0.05, 1), cornerRadius=28,
                                                       raycastTarget=False)]))
    o.append(obj("main_title", "main_header", [stretch(), title_text("FIGHT", 62)]))
    entries = [("ladder_btn", "LADDER", [call("menu", "main_menu", "Set_enemy_pref", int=1),
                                         call("menu", "main_menu", "Change_scene", string="LevelSelection")]),
               ("random_btn", "RANDOM FIGHT", [call("menu", "main_menu", "Set_enemy_pref", int=0),
                                               call("menu", "main_menu", "On_arcade_ad"),
                                               call("menu", "main_menu", "Change_scene", string="OfflineFight")])]
    # The two rooms to fight alone share a row: the written practice scene
    # and the training room with its dummy.
    solo = [(bid, label, [call("menu", "MainMenu", "OpenScene", int=scenes.index(scene))])
            for bid, label, scene in (("practice_btn", "PRACTICE", "Practice"), ("training_btn", "TRAINING", "Training"))
            if scene in scenes]
    if solo:
        entries.append(solo if len(solo) > 1 else solo[0])
    if "OnlineFight" in scenes:
        entries.append(("online_btn", "ONLINE", [call("menu", "main_menu", "Change_scene", string="OnlineFight")]))
    entries += [("roster_btn", "FIGHTERS", [call("menu", "main_menu", "click_select_player")]),
                ("record_btn", "RECORD", [call("main_panel", "MenuPanel", "Hide"),
                                          call("record_panel", "MenuPanel", "Show")]),
                ("settings_btn", "SETTINGS", [call("menu", "main_menu", "Setting_Click")])]
    step = 84 if len(entries) > 6 else 94 if len(entries) > 5 else 112
    top = 270 if len(entries) > 6 else 250
    for k, entry in enumerate(entries):
        row = entry if isinstance(entry, list) else [entry]
        width = (440 - 12 * (len(row) - 1)) // len(row)
        for j, (bid, label, clicks) in enumerate(row):
            x = -220 + width // 2 + j * (width + 12)
            o.append(button(bid, "main_column", label, clicks, (0.5, 0.5), (x, top - k * step), (width, 80),
                            label_size=44 if len(row) == 1 else 38))
    o.append(icon_button("link_btn", "main_column", "star", [call("menu", "main_menu", "Open_url", string=WEB_LINK)],
                         (0.5, 0), (-90, 90), (112, 112)))
    o.append(icon_button("quit_btn", "main_column", "close", [call("main_panel", "MenuPanel", "Hide"),
                                                              call("quit_panel", "MenuPanel", "Show")],
                         (0.5, 0), (90, 90), (112, 112),
                         style={"color": [0.75, 0.14, 0.1, 1], "gradientColor": [0.35, 0.04, 0.03, 1]}))
    o += coin_badge("main_coins", "main_panel", "coin_main", (1, 1), (-200, -130))
    # Where the fighter stands: between the column and the cash.
    o.append(obj("main_stage", "main_panel", [stage_rect(660, 390, 70, 40)]))

    # ---- quit confirmation
    o.append(obj("quit_panel", "menu_ui", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 0), (900, 460)), panel_bg(),
                                           {"type": "MenuPanel", "fields": {"firstControl": "no_btn"}},
                                           {"type": "ControllerRefocus", "fields": {"Menu": "quit_panel"}},
                                           {"type": "MenuBack", "fields": {"OnBack": [
                                               call("quit_panel", "MenuPanel", "Hide"),
                                               call("main_panel", "MenuPanel", "Show")]}}], active=False))
    o.append(obj("quit_title", "quit_panel", [rect((0.5, 1), None, (0.5, 1), (0, -50), (800, 110)),
                                              title_text("LEAVE THE RING?", 70)]))
    o.append(obj("quit_note", "quit_panel", [rect((0.5, 0.5), None, (0.5, 0.5), (0, 30), (800, 80)),
                                             text("Your fighters and cash are kept.", 40, (0.85, 0.88, 1, 1))]))
    o.append(button("yes_btn", "quit_panel", "YES", [call("menu", "main_menu", "Yes_exit")], (0.5, 0), (-200, 100),
                    (320, 104), style={"color": [0.75, 0.14, 0.1, 1], "gradientColor": [0.35, 0.04, 0.03, 1]}))
    o.append(button("no_btn", "quit_panel", "NO", [call("quit_panel", "MenuPanel", "Hide"),
                                                   call("main_panel", "MenuPanel", "Show")], (0.5, 0), (200, 100),
                    (320, 104)))

    # ---- roster
    o.append(obj("roster_panel", "menu_ui", [stretch(), {"type": "MenuPanel", "fields": {"firstControl": "roster_btn0"}},
                                             {"type": "ControllerRefocus", "fields": {"Menu": "roster_panel"}},
                                             {"type": "MenuBack", "fields": {"OnBack": [
                                                 call("menu", "main_menu", "back_click")]}}], active=False))
    o.append(obj("roster_strip", "roster_panel", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 330)),
                                                  image((0.0, 0.0, 0.03, 0.0), gradient=1,
                                                        gradientColor=(0.0, 0.0, 0.03, 0.85), raycastTarget=False)]))
    # From the left edge, so that a narrow (4:3) screen still shows the first
    # card whole; the fighter stands to the right of the strip.
    spacing = 220
    for i in range(n):
        o += portrait_button(i, "roster_panel", 40 + 95 + i * spacing, anchor_x=0.0)
    o.append(obj("info_card", "roster_panel", [rect((0, 0.5), None, (0, 0.5), (60, 60), (560, 520)), panel_bg()]))
    o.append(obj("info_header", "info_card", [rect((0, 1), (1, 1), (0.5, 1), (0, -22), (-44, 96)),
                                               image((1.0, 0.56, 0.12, 1), gradient=1,
                                                     gradientColor=(0.82, 0.14, 0.05, 1), cornerRadius=28,
                                                     raycastTarget=False)]))
    o.append(obj("info_title", "info_header", [stretch(), title_text("FIGHTERS", 56)]))
    o.append(obj("p_name_label", "info_card", [rect((0.5, 1), None, (0.5, 1), (0, -124), (500, 90)),
                                               text("", 72, (1, 1, 1, 1), 4, True, wrap=False, bestFit=True,
                                                    outline=3, outlineColor=(0, 0, 0, 0.8))]))
    o.append(obj("price_label", "info_card", [rect((0.5, 1), None, (0.5, 1), (30, -220), (300, 70)),
                                              text("", 56, (1.0, 0.9, 0.45, 1), 3, True, wrap=False, outline=2.5,
                                                   outlineColor=(0.3, 0.15, 0.0, 1))], active=False))
    o.append(obj("price_coin", "price_label", [rect((0, 0.5), None, (1, 0.5), (-14, 0), (64, 64)),
                                               image((1.0, 0.82, 0.2, 1), sprite="coin", raycastTarget=False)]))
    o.append(button("select_btn", "info_card", "SELECT", [call("menu", "main_menu", "click_select")], (0.5, 0),
                    (0, 80), (380, 100)))
    o.append(button("buy_btn", "info_card", "BUY", [call("menu", "main_menu", "buy_click")], (0.5, 0), (0, 80),
                    (380, 100), style={"color": [0.3, 0.85, 0.3, 1], "gradientColor": [0.05, 0.45, 0.12, 1]},
                    active=False))
    o += stat_bars("info_card", ids)
    o.append(icon_button("roster_back_btn", "roster_panel", "back", [call("menu", "main_menu", "back_click")],
                         (1, 1), (-110, -270), (120, 120)))
    o += coin_badge("roster_coins", "roster_panel", "coin_Players", (1, 1), (-200, -130))
    # Where the fighter on show stands: beside the info card, above the cards,
    # left of the cash and Back.
    o.append(obj("roster_stage", "roster_panel", [stage_rect(660, 390, 330, 40)]))

    o += record_panel()

    # ---- settings
    o.append(obj("settings_panel", "menu_ui", [rect((0.5, 0.5), None, (0.5, 0.5), (0, -20), (980, 640)), panel_bg(),
                                               {"type": "MenuPanel", "fields": {"firstControl": "volume_slider"}},
                                               {"type": "ControllerRefocus", "fields": {"Menu": "settings_panel"}},
                                               {"type": "MenuBack", "fields": {"OnBack": [
                                                   call("menu", "main_menu", "Save_setting")]}}], active=False))
    o.append(obj("settings_header", "settings_panel", [rect((0, 1), (1, 1), (0.5, 1), (0, -22), (-44, 110)),
                                                       image((1.0, 0.56, 0.12, 1), gradient=1,
                                                             gradientColor=(0.82, 0.14, 0.05, 1), cornerRadius=28,
                                                             raycastTarget=False)]))
    o.append(obj("settings_title", "settings_header", [stretch(), title_text("SETTINGS")]))
    o.append(obj("volume_caption", "settings_panel", [rect((0.5, 1), None, (0.5, 1), (0, -170), (700, 60)),
                                                      text("MUSIC & SOUND VOLUME", 40, (0.85, 0.88, 1, 1), 4, True)]))
    o.append(obj("volume_slider", "settings_panel", [
        rect((0.5, 1), None, (0.5, 0.5), (0, -270), (720, 44)),
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 0.7, "fillRect": "volume_fill",
                                      "handleRect": "volume_handle", "fillByAmount": True, "targetGraphic": "volume_track",
                                      "selectedColor": [2.2, 2.2, 2.2, 1],
                                      "onValueChanged": [call("menu", "main_menu", "Set_music_volume")]}}]))
    o.append(obj("volume_track", "volume_slider", [stretch(), image((0.03, 0.04, 0.1, 0.94), cornerRadius=22,
                                                                    outlineWidth=3, outlineColor=GOLD)]))
    o.append(obj("volume_fill", "volume_slider", [stretch(6), image((1.0, 0.93, 0.4, 1), gradient=1,
                                                                     gradientColor=(1.0, 0.55, 0.04, 1), cornerRadius=16,
                                                                     raycastTarget=False)]))
    o.append(obj("volume_handle", "volume_slider", [rect((1, 0.5), None, (0.5, 0.5), (0, 0), (60, 16)),
                                                     image((1, 1, 1, 1), sprite="circle", outlineWidth=5,
                                                           outlineColor=(1.0, 0.6, 0.1, 1), raycastTarget=False,
                                                           shadowColor=(0, 0, 0, 0.5), shadowOffset=(0, -4),
                                                           shadowBlur=8)]))
    o.append(icon_button("mute_btn", "settings_panel", "mute", [call("menu", "main_menu", "Mute_click")], (0.5, 0.5),
                         (-120, -70), (140, 140)))
    o.append(icon_button("audio_btn", "settings_panel", "sound", [call("menu", "main_menu", "Audio_click")],
                         (0.5, 0.5), (120, -70), (140, 140)))
    o.append(button("save_btn", "settings_panel", "SAVE", [call("menu", "main_menu", "Save_setting")], (0.5, 0),
                    (-200, 90), (340, 100)))
    o += options_panel()

    # ---- loading overlays
    o += loading_overlay("loading_panel", "menu_ui", "loading_text")
    o.append(obj("loading_logic", "loading_panel", [{"type": "loading", "fields": {"Intatilizing_text": "loading_text"}}]))
    o += loading_overlay("progress_panel", "menu_ui", "progress_text", "Loading 0%")

    # ---- the menu's logic
    o.append(obj("menu", comps=[
        {"type": "main_menu", "fields": {
            "Players": ids, "p_buttons": ["roster_btn%d" % i for i in range(n)],
            "main_menu_panel": "main_panel", "selction_panel": "roster_panel", "Setting_panel": "settings_panel",
            "Loading_panel": "loading_panel", "p_name": "p_name_label", "price": "price_label",
            "Select_btn": "select_btn", "Buy_btn": "buy_btn", "volume_slider": "volume_slider",
            "Mute_btn": "mute_btn", "Audio_btn": "audio_btn",
            "Audio_img": sound_sprite("Audio_img", False), "Mute_img": sound_sprite("Mute_img", False),
            "Mute_highlight": sound_sprite("Mute_highlight", True),
            "Audio_highlight": sound_sprite("Audio_highlight", True),
            "coin_main": "coin_main", "coin_Players": "coin_Players"}},
        {"type": "MainMenu", "fields": {"LoadingText": "progress_text", "loadingSign": "progress_panel",
                                        "Menu": "main_panel"}},
        {"type": "activity", "fields": {"OnStart": [call("intro_trigger", "TimelineController", "Play")]}}],
                 name="MainMenu"))
    o += intro_objects()
    write("main_menu", o)


def stat_bars(parent, fighters):
    """Power, speed and stamina of the fighter on show, as bars under its price."""
    o = []
    rows = [("power", "POWER"), ("speed", "SPEED"), ("stamina", "STAMINA")]
    for k, (key, label) in enumerate(rows):
        y = -306 - k * 24  # between the price and SELECT/BUY, clear of both
        o.append(obj("stat_%s_label" % key, parent, [rect((0.5, 1), None, (0, 0.5), (-230, y), (170, 22)),
                                                     text(label, 22, (0.85, 0.88, 1, 1), 3, True, wrap=False)]))
        o.append(obj("stat_%s_bar" % key, parent, [
            rect((0.5, 1), None, (0, 0.5), (-50, y), (270, 12)),
            {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 0.5, "hasHandle": False,
                                          "interactable": False, "fillColor": [1.0, 0.75, 0.2, 1],
                                          "cornerRadius": 9}}]))
    o.append(obj("stat_bars", parent, [{"type": "FighterStatBars", "fields": {
        "Players": fighters, "PowerBar": "stat_power_bar", "SpeedBar": "stat_speed_bar",
        "StaminaBar": "stat_stamina_bar"}}]))
    return o


def record_panel():
    """The career record: reached from the main column, left by Back, Escape or the pad's B."""
    back = [call("record_panel", "MenuPanel", "Hide"), call("main_panel", "MenuPanel", "Show")]
    o = [obj("record_panel", "menu_ui", [rect((0.5, 0.5), None, (0.5, 0.5), (0, -20), (1040, 760)), panel_bg(),
                                         {"type": "MenuPanel", "fields": {"firstControl": "record_back_btn"}},
                                         {"type": "ControllerRefocus", "fields": {"Menu": "record_panel"}},
                                         {"type": "MenuBack", "fields": {"OnBack": back}},
                                         {"type": "CareerRecord", "fields": {"Totals": "record_totals",
                                                                             "Levels": "record_levels"}}],
             active=False),
         obj("record_header", "record_panel", [rect((0, 1), (1, 1), (0.5, 1), (0, -22), (-44, 110)),
                                               image((1.0, 0.56, 0.12, 1), gradient=1,
                                                     gradientColor=(0.82, 0.14, 0.05, 1), cornerRadius=28,
                                                     raycastTarget=False)]),
         obj("record_title", "record_header", [stretch(), title_text("RECORD")]),
         obj("record_totals", "record_panel", [rect((0.5, 1), None, (0, 1), (-440, -170), (380, 400)),
                                               text("", 40, (1, 1, 1, 1), 0, True, wrap=False, lineSpacing=1.25)]),
         obj("record_levels", "record_panel", [rect((0.5, 1), None, (0, 1), (-20, -160), (460, 460)),
                                               text("", 32, (1.0, 0.9, 0.55, 1), 0, False, wrap=False,
                                                    lineSpacing=1.12)]),
         button("record_back_btn", "record_panel", "BACK", back, (0.5, 0), (0, 80), (340, 96))]
    return o


def best_stars(b, level):
    """The level's best stars, small, above its opponent's name."""
    ids = ["%s_star%d" % (b, k) for k in range(3)]
    o = [obj(sid, b, [rect((0.5, 0.5), None, (0.5, 0.5), ((k - 1) * 38, 12), (32, 32)),
                      image((0.12, 0.14, 0.26, 0.9), sprite="star", raycastTarget=False)])
         for k, sid in enumerate(ids)]
    o.append(obj(b + "_stars", b, [{"type": "LevelStars", "fields": {"Level": level, "Stars": ids}}]))
    return o


# --------------------------------------------------------- LevelSelection

def level_button(i, parent, opponent, reward):
    b = "level_btn%d" % i
    col, row = i % 5, i // 5
    x = (col - 2) * 330
    y = 120 - row * 330
    o = [obj(b, parent, [rect((0.5, 0.5), None, (0.5, 0.5), (x, y), (290, 290)),
                         image((0.24, 0.33, 0.66, 1), gradient=1, gradientColor=(0.06, 0.08, 0.22, 1), cornerRadius=40,
                               outlineWidth=5, outlineColor=GOLD, shadowColor=(0, 0, 0, 0.55), shadowOffset=(0, -9),
                               shadowBlur=18),
                         {"type": "Button", "fields": {"interactable": False, "selectedColor": [1.6, 1.6, 1.6, 1],
                                                       "onClick": [call("levels", "Level_selection", "level_click",
                                                                        int=i + 1)]}},
                         {"type": "LockedLook", "fields": {"lockMark": b + "_lock", "openMark": b + "_open"}}])]
    o.append(obj(b + "_number", b, [rect((0.5, 1), None, (0.5, 1), (0, -18), (200, 120)),
                                    text(str(i + 1), 104, (1, 1, 1, 1), 4, True, wrap=False, outline=4,
                                         outlineColor=(0.1, 0.05, 0.3, 1), shadowColor=(0, 0, 0, 0.5),
                                         shadowOffset=(0, -5), shadowBlur=3)]))
    o.append(obj(b + "_opponent", b, [rect((0.5, 0.5), None, (0.5, 0.5), (0, -28), (260, 56)),
                                      text("vs " + opponent, 38, (0.9, 0.93, 1, 1), 4, True, wrap=False,
                                           bestFit=True, outline=2, outlineColor=(0, 0, 0, 0.7))]))
    o.append(obj(b + "_reward", b, [rect((0.5, 0), None, (0.5, 0), (18, 22), (220, 56)),
                                    text(str(reward), 42, (1.0, 0.9, 0.45, 1), 4, True, wrap=False, outline=2,
                                         outlineColor=(0.3, 0.15, 0.0, 1))]))
    o.append(obj(b + "_coin", b, [rect((0.5, 0), None, (0.5, 0), (-70, 28), (46, 46)),
                                  image((1.0, 0.82, 0.2, 1), sprite="coin", raycastTarget=False)]))
    o.append(obj(b + "_open", b, [rect((1, 1), None, (0.5, 0.5), (-30, -30), (50, 50)),
                                  image((1.0, 0.85, 0.25, 1), sprite="star", raycastTarget=False)], active=False))
    o += best_stars(b, i + 1)
    o.append(obj(b + "_lock", b, [stretch(), image((0.02, 0.02, 0.05, 0.45), cornerRadius=40, raycastTarget=False)]))
    o.append(obj(b + "_lock_icon", b + "_lock", [rect((1, 1), None, (0.5, 0.5), (-36, -36), (66, 66)),
                                                 image((1, 0.85, 0.4, 1), sprite="lock", raycastTarget=False,
                                                       shadowColor=(0, 0, 0, 0.7), shadowOffset=(0, -4),
                                                       shadowBlur=5)]))
    return o


def level_selection(enemies):
    o = [{"id": "arena", "prefab": "arena/arena",
          "overrides": {"music": {"components": {"AudioSource": {"fields": {"playOnAwake": False}}}}}},
         obj("camera", comps=[{"type": "Camera", "fields": {"fieldOfView": 55}}], name="Main Camera", tag="MainCamera",
             position=[0, 3.2, 6.8], rotation=[18, 180, 0]),
         obj("music", comps=[{"type": "AudioSource", "fields": {"loop": True, "volume": 0.35}},
                             {"type": "MusicMan", "fields": {"MusicList": ["music1", "music3"]}}], name="Music"),
         canvas("levels_ui", first_selected="level_btn0")]
    o.append(obj("shade", "levels_ui", [stretch(), image((0.02, 0.03, 0.1, 0.55), gradient=1,
                                                          gradientColor=(0.0, 0.0, 0.02, 0.8), raycastTarget=False)]))
    o.append(obj("levels_panel", "levels_ui", [stretch(), {"type": "MenuPanel", "fields": {"firstControl": "level_btn0"}},
                                               {"type": "ControllerRefocus", "fields": {"Menu": "levels_panel"}},
                                               {"type": "MenuBack", "fields": {"OnBack": [
                                                   call("levels", "Level_selection", "Back_click")]}}]))
    o.append(obj("levels_header", "levels_panel", [rect((0.5, 1), None, (0.5, 1), (0, -40), (900, 130)),
                                                   image((1.0, 0.56, 0.12, 1), gradient=1,
                                                         gradientColor=(0.82, 0.14, 0.05, 1), cornerRadius=36,
                                                         outlineWidth=5, outlineColor=(1, 0.9, 0.6, 1),
                                                         shadowColor=(0, 0, 0, 0.55), shadowOffset=(0, -9),
                                                         shadowBlur=18, raycastTarget=False)]))
    o.append(obj("levels_title", "levels_header", [stretch(), title_text("THE LADDER", 80)]))
    names = []
    for i in range(LEVEL_BUTTONS):
        opponent = enemies[i + 1]["name"] if i + 1 < len(enemies) else "?"
        names.append(opponent)
        o += level_button(i, "levels_panel", opponent, REWARDS[i + 1])
    o.append(icon_button("back_btn", "levels_panel", "back", [call("levels", "Level_selection", "Back_click")],
                         (0, 1), (110, -105), (130, 130)))
    o += loading_overlay("loading_panel", "levels_ui", "loading_text")
    o.append(obj("loading_logic", "loading_panel", [{"type": "loading", "fields": {"Intatilizing_text": "loading_text"}}]))
    o.append(obj("levels", comps=[{"type": "Level_selection", "fields": {
        "Buttons": ["level_btn%d" % i for i in range(LEVEL_BUTTONS)], "Reward": REWARDS, "Loading": "loading_panel"}}],
                 name="LevelSelection"))
    write("LevelSelection", o)


def main():
    players, enemies = load_fight()
    scenes = build_list()
    startup()
    intro_timeline()
    main_menu(players, scenes)
    level_selection(enemies)


if __name__ == "__main__":
    main()
