"""Small builders for UI objects in the scene format (assets/scenes/*.json)."""


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(amin), "anchorMax": list(amax if amax else amin),
        "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(inset=0, pos=(0, 0)):
    return rect((0, 0), (1, 1), (0.5, 0.5), pos, (-2 * inset, -2 * inset))


def obj(oid, parent=None, comps=(), name=None, active=True, **extra):
    o = {"id": oid, "name": name or oid}
    if parent:
        o["parent"] = parent
    if not active:
        o["active"] = False
    o["components"] = list(comps)
    o.update(extra)
    return o


def image(color, **fields):
    f = {"color": list(color)}
    for k, v in fields.items():
        f[k] = list(v) if isinstance(v, tuple) else v
    return {"type": "Image", "fields": f}


def text(s, size=40, color=(1, 1, 1, 1), align=4, bold=False, **fields):
    f = {"text": s, "fontSize": size, "color": list(color), "alignment": align, "bold": bold}
    for k, v in fields.items():
        f[k] = list(v) if isinstance(v, tuple) else v
    return {"type": "Text", "fields": f}


def call(target, component, method, **arg):
    c = {"target": target, "component": component, "method": method}
    c.update(arg)
    return c


# A control that keys or a pad have reached stands out clearly from the rest.
FOCUS_TINT = [1.5, 1.5, 1.5, 1]


def button(oid, parent, label, clicks, amin=(0.5, 0.5), pos=(0, 0), size=(380, 112), style=None, label_size=None,
           active=True):
    """A ui/button prefab instance with its label and onClick calls."""
    comps = {"RectTransform": {"fields": rect(amin, None, (0.5, 0.5), pos, size)["fields"]},
             "Button": {"fields": {"onClick": clicks, "selectedColor": FOCUS_TINT}}}
    if style:
        comps["Image"] = {"fields": style}
    label_fields = {"text": label}
    if label_size:
        label_fields["fontSize"] = label_size
    o = {"id": oid, "prefab": "ui/button", "parent": parent,
         "overrides": {"": {"name": oid, "components": comps},
                       "label": {"components": {"Text": {"fields": label_fields}}}}}
    if not active:
        o["overrides"][""]["active"] = False
    return o


def icon_button(oid, parent, icon, clicks, amin=(0.5, 0.5), pos=(0, 0), size=(132, 132), style=None):
    comps = {"RectTransform": {"fields": rect(amin, None, (0.5, 0.5), pos, size)["fields"]},
             "Button": {"fields": {"onClick": clicks, "selectedColor": FOCUS_TINT}}}
    if style:
        comps["Image"] = {"fields": style}
    return {"id": oid, "prefab": "ui/icon_button", "parent": parent,
            "overrides": {"": {"name": oid, "components": comps},
                          "icon": {"components": {"Image": {"fields": {"sprite": icon}}}}}}


def canvas(oid, first_selected=None, sort=0):
    es = {"type": "EventSystem"}
    if first_selected:
        es["fields"] = {"firstSelected": first_selected}
    return obj(oid, comps=[rect((0, 0), (0, 0), (0.5, 0.5), (0, 0), (0, 0)),
                           {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5,
                                                         "sortOrder": sort}}, es])


# Shared colours of the menus.
GOLD = (1.0, 0.8, 0.3, 1)
NAVY = (0.09, 0.12, 0.26, 0.96)
NAVY_DEEP = (0.03, 0.04, 0.11, 0.97)
TITLE_OUTLINE = (0.38, 0.05, 0.0, 1)


def panel_bg(color=NAVY, grad=NAVY_DEEP, radius=44, outline=GOLD, outline_width=5):
    return image(color, gradient=1, gradientColor=grad, cornerRadius=radius, outlineWidth=outline_width,
                 outlineColor=outline, shadowColor=(0, 0, 0, 0.6), shadowOffset=(0, -14), shadowBlur=34)


def title_text(s, size=68):
    return text(s, size, (1, 1, 1, 1), 4, True, wrap=False, bestFit=True, letterSpacing=3, outline=3,
                outlineColor=TITLE_OUTLINE, shadowColor=(0, 0, 0, 0.5), shadowOffset=(0, -5), shadowBlur=3)


def coin_badge(oid, parent, label_id, amin, pos, size=(300, 96), initial="0"):
    """A coin icon and the cash label beside it."""
    return [
        obj(oid, parent, [rect(amin, None, (0.5, 0.5), pos, size),
                          image((0.05, 0.07, 0.16, 0.92), cornerRadius=48, outlineWidth=4, outlineColor=GOLD,
                                shadowColor=(0, 0, 0, 0.5), shadowOffset=(0, -6), shadowBlur=12)]),
        obj(oid + "_icon", oid, [rect((0, 0.5), None, (0.5, 0.5), (48, 0), (70, 70)),
                                  image((1.0, 0.82, 0.2, 1), sprite="coin", raycastTarget=False,
                                        shadowColor=(0, 0, 0, 0.4), shadowOffset=(0, -3), shadowBlur=3)]),
        obj(label_id, oid, [rect((0, 0), (1, 1), (0.5, 0.5), (40, 0), (-100, 0)),
                            text(initial, 50, (1.0, 0.92, 0.55, 1), 4, True, wrap=False, outline=2.5,
                                 outlineColor=(0.3, 0.15, 0.0, 1))]),
    ]


def loading_overlay(oid, parent, text_id, word="Loading "):
    """A dark full-screen cover with a glove and the dotted text."""
    return [
        obj(oid, parent, [stretch(), image((0.0, 0.0, 0.02, 0.88), gradient=1, gradientColor=(0.03, 0.04, 0.12, 0.95)),
                          {"type": "CanvasGroup"}], active=False),
        obj(oid + "_glove", oid, [rect((0.5, 0.5), None, (0.5, 0.5), (0, 80), (170, 170)),
                                   image((1.0, 0.45, 0.15, 1), sprite="glove", raycastTarget=False,
                                         shadowColor=(0, 0, 0, 0.5), shadowOffset=(0, -6), shadowBlur=8)]),
        # Left-aligned so the dots grow without moving the word.
        obj(text_id, oid, [rect((0.5, 0.5), None, (0.5, 0.5), (40, -70), (440, 90)),
                           text(word, 64, (1, 1, 1, 1), 3, True, wrap=False, outline=3,
                                outlineColor=TITLE_OUTLINE)]),
    ]
