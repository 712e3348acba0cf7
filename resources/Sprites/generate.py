#!/usr/bin/env python3
"""Writes the game's pictures as SVG files beside this script (the level screen's own in game/).

The style (see docs/engine.md): bright, rounded shapes readable at 68 units a cell; a 3-unit outline
in a darker shade of the fill; light from the top left (a soft gloss there, a deeper band at the
bottom); every block colour also has its own symbol, so colours can be told apart without colour.
Run it again after changing a colour or a shape:  python3 resources/Sprites/generate.py
"""
import math
import os

import spreading_kinds
import own_kinds
import plain
import collect_kinds
import map_art

HERE = os.path.dirname(os.path.abspath(__file__))

# The six block colours: (name, base, light, dark, outline).
COLORS = {
    1: ("red", "#F2475C", "#FF8A96", "#C42A40", "#8E1C2E"),
    2: ("yellow", "#FFC93C", "#FFE58A", "#E59A12", "#A4650A"),
    3: ("green", "#5BCB4B", "#A3EE8E", "#3A9B31", "#22661E"),
    4: ("blue", "#3FA3F0", "#8FD0FF", "#2175C4", "#124F8C"),
    5: ("purple", "#A462E6", "#D1A6FF", "#7A3DBA", "#522581"),
    6: ("orange", "#FF8A2B", "#FFBD7A", "#DB6210", "#9A4108"),
}
OUTLINE_DARK = "#4B2E83"   # outlines of neutral pieces (cells, frames, buttons' text side)
CREAM = "#FFF6E6"


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


def grad(id_, top, bottom, x2=0, y2=1):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def write(name, text):
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(text)


# Symbols drawn on a 68-unit block, centred at (34, 33).
def heart(fill, stroke):
    return (f'<path d="M34 48 C18 38 16 28 22 23 C27 19 32 21 34 26 C36 21 41 19 46 23 C52 28 50 38 34 48 Z" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="2.5" stroke-linejoin="round"/>')


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def star_sym(fill, stroke):
    return (f'<path d="{star_path(34, 34, 15, 7)}" fill="{fill}" stroke="{stroke}" stroke-width="2.5" '
            f'stroke-linejoin="round"/>')


def leaf(fill, stroke):
    return (f'<path d="M20 46 C20 28 32 19 49 19 C49 36 40 47 22 47 Z" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="2.5" stroke-linejoin="round"/><path d="M23 44 L40 28" stroke="{stroke}" '
            f'stroke-width="2.5" stroke-linecap="round"/>')


def drop(fill, stroke):
    return (f'<path d="M34 17 C40 27 46 33 46 39 C46 46 40 50 34 50 C28 50 22 46 22 39 C22 33 28 27 34 17 Z" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="2.5" stroke-linejoin="round"/>')


def gem(fill, stroke):
    return (f'<path d="M22 28 L28 20 L40 20 L46 28 L34 48 Z" fill="{fill}" stroke="{stroke}" stroke-width="2.5" '
            f'stroke-linejoin="round"/><path d="M22 28 L46 28 M28 20 L34 28 L40 20 M34 28 L34 48" '
            f'stroke="{stroke}" stroke-width="1.6" fill="none"/>')


def flower(fill, stroke):
    petals = "".join(
        f'<circle cx="{34 + 9 * math.cos(math.radians(a)):.1f}" cy="{34 + 9 * math.sin(math.radians(a)):.1f}" '
        f'r="6.5" fill="{fill}" stroke="{stroke}" stroke-width="2.2"/>' for a in range(-90, 270, 72))
    return petals + f'<circle cx="34" cy="34" r="5.5" fill="#FFF3B0" stroke="{stroke}" stroke-width="2.2"/>'


SYMBOLS = {1: heart, 2: star_sym, 3: leaf, 4: drop, 5: gem, 6: flower}


def block_body(c, gloss=True, opacity=1.0):
    name, base, light, dark, outline = COLORS[c]
    defs = grad("g", light, base)
    body = (f'<g opacity="{opacity}">'
            f'<rect x="3" y="5" width="62" height="61" rx="17" fill="{dark}"/>'
            f'<rect x="3" y="2" width="62" height="60" rx="17" fill="url(#g)" stroke="{outline}" stroke-width="3"/>')
    if gloss:
        body += '<ellipse cx="24" cy="14" rx="14" ry="6" fill="#FFFFFF" opacity="0.55"/>'
    body += "</g>"
    return defs, body


def hint_rocket():
    # A double arrow: this group leaves a rocket.
    return ('<g stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" fill="none">'
            '<path d="M17 33 L51 33 M24 25 L16 33 L24 41 M44 25 L52 33 L44 41"/></g>'
            '<g stroke="#5A2A7A" stroke-width="1.5" fill="none" opacity="0.35">'
            '<path d="M17 36 L51 36"/></g>')


def hint_bomb():
    return ('<circle cx="32" cy="37" r="12" fill="#FFFFFF"/>'
            '<path d="M40 27 Q44 20 50 19" stroke="#FFFFFF" stroke-width="4" fill="none" stroke-linecap="round"/>'
            '<circle cx="51" cy="18" r="3.5" fill="#FFE066"/>')


def hint_rainbow():
    arcs = ""
    for i, col in enumerate(["#FFFFFF", "#FFE9A8", "#FFFFFF"]):
        r = 17 - i * 5
        arcs += (f'<path d="M{34 - r} 44 A{r} {r} 0 0 1 {34 + r} 44" stroke="{col}" stroke-width="4.5" '
                 f'fill="none" stroke-linecap="round"/>')
    return arcs


def blocks():
    for c, (name, base, light, dark, outline) in COLORS.items():
        defs, body = block_body(c)
        write(f"block_{c}", svg(68, 68, body + SYMBOLS[c]("#FFFFFF", outline), defs))
        # The pale "empty" form: the same silhouette, no gloss, a hollow symbol.
        defs, body = block_body(c, gloss=False, opacity=0.45)
        write(f"block_empty_{c}", svg(68, 68, body + SYMBOLS[c]("none", outline), defs))
        for hint, draw in (("rocket", hint_rocket), ("bomb", hint_bomb), ("rainbow", hint_rainbow)):
            defs, body = block_body(c)
            sym = f'<g opacity="0.35">{SYMBOLS[c]("#FFFFFF", outline)}</g>'
            write(f"block_hint_{hint}_{c}", svg(68, 68, body + sym + draw(), defs))


def items():
    # Rocket: a white capsule with red tips and fins, flying both ways along its row.
    rocket = (
        '<rect x="12" y="24" width="44" height="20" rx="10" fill="#FFFFFF" stroke="#4B2E83" stroke-width="3"/>'
        '<path d="M12 34 L4 34 M56 34 L64 34" stroke="#FF7A2B" stroke-width="6" stroke-linecap="round"/>'
        '<path d="M14 25 Q6 34 14 43 Z M54 25 Q62 34 54 43 Z" fill="#F2475C" stroke="#4B2E83" stroke-width="2.5" '
        'stroke-linejoin="round"/>'
        '<path d="M28 24 L24 16 L36 24 Z M28 44 L24 52 L36 44 Z" fill="#3FA3F0" stroke="#4B2E83" stroke-width="2.5" '
        'stroke-linejoin="round"/>'
        '<circle cx="40" cy="34" r="5" fill="#8FD0FF" stroke="#4B2E83" stroke-width="2.5"/>'
        '<ellipse cx="26" cy="29" rx="8" ry="2.5" fill="#FFFFFF" opacity="0.9"/>')
    write("item_rocket_h", svg(68, 68, rocket))
    write("item_rocket_v", svg(68, 68, f'<g transform="rotate(90 34 34)">{rocket}</g>'))
    bomb = (grad("b", "#6B5BA8", "#241A4A"),
            '<circle cx="32" cy="38" r="22" fill="url(#b)" stroke="#170F33" stroke-width="3"/>'
            '<rect x="40" y="12" width="12" height="10" rx="3" transform="rotate(40 46 17)" fill="#8C84B8" '
            'stroke="#170F33" stroke-width="2.5"/>'
            '<path d="M50 12 Q54 5 60 6" stroke="#A07840" stroke-width="3" fill="none" stroke-linecap="round"/>'
            f'<path d="{star_path(61, 6, 6, 2.5, 4, 0)}" fill="#FFE066" stroke="#FF7A2B" stroke-width="1.5"/>'
            '<ellipse cx="24" cy="29" rx="8" ry="5" fill="#FFFFFF" opacity="0.55" transform="rotate(-30 24 29)"/>')
    write("item_bomb", svg(68, 68, bomb[1], bomb[0]))
    bands = ["#F2475C", "#FF8A2B", "#FFC93C", "#5BCB4B", "#3FA3F0", "#A462E6"]
    for c, (name, base, light, dark, outline) in COLORS.items():
        rings = "".join(
            f'<circle cx="34" cy="34" r="{28 - i * 3.4:.1f}" fill="{col}"/>' for i, col in enumerate(bands))
        body = (f'<circle cx="34" cy="34" r="30" fill="#FFFFFF" stroke="{OUTLINE_DARK}" stroke-width="3"/>{rings}'
                f'<circle cx="34" cy="34" r="9" fill="{base}" stroke="{outline}" stroke-width="2.5"/>'
                '<ellipse cx="24" cy="20" rx="10" ry="5" fill="#FFFFFF" opacity="0.6" transform="rotate(-25 24 20)"/>')
        write(f"rainbow_{c}", svg(68, 68, body))


def cell_and_borders():
    write("cell", svg(68, 68, '<rect x="2" y="2" width="64" height="64" rx="12" fill="#F6F0FF" opacity="0.92"/>'
                              '<rect x="2" y="2" width="64" height="64" rx="12" fill="none" stroke="#D9CCF5" '
                              'stroke-width="2"/>'))
    # The board's outline, by shape 0..14: a white rim with a purple line, drawn in a 68-unit slot.
    rim = 'stroke="#FFFFFF" stroke-width="9" fill="none" stroke-linecap="round" stroke-linejoin="round"'
    line = f'stroke="{OUTLINE_DARK}" stroke-width="3" fill="none" stroke-linecap="round" stroke-linejoin="round"'

    def piece(d):
        return svg(68, 68, f'<path d="{d}" {rim}/><path d="{d}" {line}/>')

    shapes = {
        0: "M6 34 L6 50 Q6 62 18 62 L34 62",          # OuterLeftBottom
        1: "M0 62 L68 62",                            # OuterBottom
        2: "M34 62 L50 62 Q62 62 62 50 L62 34",       # OuterRightBottom
        3: "M6 0 L6 68",                              # OuterLeft
        5: "M62 0 L62 68",                            # OuterRight
        6: "M34 6 L18 6 Q6 6 6 18 L6 34",             # OuterLeftTop
        7: "M0 6 L68 6",                              # OuterTop
        8: "M34 6 L50 6 Q62 6 62 18 L62 34",          # OuterRightTop
        9: "M34 62 Q34 34 62 34 M6 34 Q34 34 34 6",   # LeftBottomRightTop (diagonal joint)
        10: "M6 34 Q34 34 34 62 M34 6 Q34 34 62 34",  # LeftTopRightBottom
        11: "M34 68 L34 46 Q34 34 22 34 L0 34",       # InnerRightTop
        12: "M34 68 L34 46 Q34 34 46 34 L68 34",      # InnerLeftTop
        13: "M34 0 L34 22 Q34 34 22 34 L0 34",        # InnerRightBottom
        14: "M34 0 L34 22 Q34 34 46 34 L68 34",       # InnerLeftBottom
    }
    for i in range(15):
        if i == 4:  # Center: the board's own backing under a cell
            write("border_4", svg(68, 68, '<rect x="0" y="0" width="68" height="68" fill="#7B5CC4" opacity="0.55"/>'))
        else:
            write(f"border_{i}", piece(shapes[i]))


def ui():
    def pill(name, top, bottom, outline, w=240, h=96):
        defs = grad("p", top, bottom)
        body = (f'<rect x="3" y="8" width="{w - 6}" height="{h - 10}" rx="{(h - 10) / 2:.0f}" fill="{outline}"/>'
                f'<rect x="3" y="3" width="{w - 6}" height="{h - 12}" rx="{(h - 12) / 2:.0f}" fill="url(#p)" '
                f'stroke="{outline}" stroke-width="4"/>'
                f'<rect x="22" y="10" width="{w - 44}" height="{(h - 12) * 0.32:.0f}" rx="{(h - 12) * 0.16:.0f}" '
                f'fill="#FFFFFF" opacity="0.4"/>')
        write(name, svg(w, h, body, defs))

    pill("button_green", "#8EE86F", "#3FAF36", "#22661E")
    pill("button_orange", "#FFB866", "#F0701C", "#9A4108")
    pill("button_blue", "#8FD0FF", "#2F8CE0", "#124F8C")
    write("button_close", svg(96, 96,
                              '<circle cx="48" cy="51" r="42" fill="#8E1C2E"/>'
                              '<circle cx="48" cy="46" r="42" fill="#F2475C" stroke="#8E1C2E" stroke-width="4"/>'
                              '<path d="M33 31 L63 61 M63 31 L33 61" stroke="#FFFFFF" stroke-width="11" '
                              'stroke-linecap="round"/>'
                              '<ellipse cx="36" cy="22" rx="16" ry="6" fill="#FFFFFF" opacity="0.45"/>'))
    write("popup_frame", svg(200, 200,
                             '<rect x="4" y="10" width="192" height="186" rx="48" fill="#C47A2C"/>'
                             '<rect x="4" y="4" width="192" height="186" rx="48" fill="#FFF6E6" stroke="#C47A2C" '
                             'stroke-width="6"/>'
                             '<rect x="18" y="18" width="164" height="158" rx="36" fill="none" stroke="#F5DDB8" '
                             'stroke-width="4"/>'))
    write("coin", svg(72, 72,
                      '<circle cx="36" cy="39" r="31" fill="#B86E0A"/>'
                      '<circle cx="36" cy="35" r="31" fill="url(#c)" stroke="#B86E0A" stroke-width="3"/>'
                      '<circle cx="36" cy="35" r="22" fill="none" stroke="#E08A10" stroke-width="3"/>'
                      f'<path d="{star_path(36, 36, 13, 6)}" fill="#FFF3B0" stroke="#E08A10" stroke-width="2.5" '
                      'stroke-linejoin="round"/>'
                      '<ellipse cx="24" cy="18" rx="10" ry="4" fill="#FFFFFF" opacity="0.6" '
                      'transform="rotate(-25 24 18)"/>', grad("c", "#FFE98A", "#F2A91C")))
    for name, fill, stroke in (("star", "#FFD23F", "#C47A0A"), ("star_empty", "#CFC6E0", "#8C7FB0")):
        write(name, svg(96, 96, f'<path d="{star_path(48, 52, 42, 20)}" fill="{stroke}"/>'
                                f'<path d="{star_path(48, 48, 42, 20)}" fill="{fill}" stroke="{stroke}" '
                                'stroke-width="5" stroke-linejoin="round"/>'
                                '<ellipse cx="38" cy="34" rx="9" ry="5" fill="#FFFFFF" opacity="0.55" '
                                'transform="rotate(-30 38 34)"/>'))
    write("toggle_on", svg(120, 64, '<rect x="3" y="3" width="114" height="58" rx="29" fill="#5BCB4B" '
                                    'stroke="#22661E" stroke-width="4"/><circle cx="88" cy="32" r="22" '
                                    'fill="#FFFFFF" stroke="#22661E" stroke-width="3"/>'))
    write("toggle_off", svg(120, 64, '<rect x="3" y="3" width="114" height="58" rx="29" fill="#BDB3D4" '
                                     'stroke="#6E6290" stroke-width="4"/><circle cx="32" cy="32" r="22" '
                                     'fill="#FFFFFF" stroke="#6E6290" stroke-width="3"/>'))
    write("bar_back", svg(120, 44, '<rect x="2" y="2" width="116" height="40" rx="20" fill="#5B3E8F" '
                                   'stroke="#3A2466" stroke-width="3"/>'))
    write("bar_fill", svg(120, 36,
                          '<rect x="0" y="0" width="120" height="36" rx="18" fill="url(#f)"/>'
                          '<rect x="10" y="5" width="100" height="9" rx="4.5" fill="#FFFFFF" opacity="0.5"/>',
                          grad("f", "#FFE066", "#FF9F1C")))
    write("field", svg(200, 76, '<rect x="3" y="3" width="194" height="70" rx="24" fill="#FFFFFF" '
                                'stroke="#B9A6E3" stroke-width="4"/>'))
    # The store's own sheet and buttons: plain white rounded shapes, tinted by the store's window,
    # which looks like the platform's and not like the game.
    write("store_sheet", svg(120, 120, '<rect x="0" y="0" width="120" height="120" rx="36" fill="#FFFFFF"/>'))
    write("store_button", svg(120, 84, '<rect x="0" y="0" width="120" height="84" rx="22" fill="#FFFFFF"/>'))
    bubbles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" opacity="0.18"/>'
                      for x, y, r in ((90, 160, 70), (640, 300, 110), (120, 900, 90), (600, 1100, 130),
                                      (380, 620, 50)))
    write("backdrop", svg(720, 1280, f'<rect width="720" height="1280" fill="url(#s)"/>{bubbles}',
                          grad("s", "#B9E4FF", "#F8C8E8")))


def game_pieces():
    """The level screen's own pieces (game/): the obstacles the engine does not draw, in the same style."""
    wood = ("#E0A45E", "#F5CB8E", "#B87634", "#7A4A1C")  # base, light, shade, outline

    def box(health):
        # A wooden crate, sturdier for every hit it still takes: one plank band, then two with iron
        # corners, then three with rivets.
        base, light, dark, outline = wood
        body = (f'<rect x="3" y="5" width="58" height="57" rx="12" fill="{dark}"/>'
                f'<rect x="3" y="2" width="58" height="56" rx="12" fill="url(#w)" stroke="{outline}" stroke-width="3"/>')
        rows = {1: (27,), 2: (18, 36), 3: (13, 27, 41)}[health]
        for y in rows:
            body += f'<rect x="7" y="{y}" width="50" height="5" rx="2.5" fill="{dark}" opacity="0.85"/>'
        if health >= 2:
            for x, y in ((5, 4), (47, 4), (5, 44), (47, 44)):
                body += (f'<rect x="{x}" y="{y}" width="12" height="12" rx="4" fill="#9AA0B5" stroke="#4A4F63" '
                         'stroke-width="2"/>')
        if health >= 3:
            for x, y in ((11, 10), (53, 10), (11, 50), (53, 50)):
                body += f'<circle cx="{x}" cy="{y}" r="2" fill="#F2F4FA"/>'
        body += '<ellipse cx="24" cy="11" rx="10" ry="3.5" fill="#FFFFFF" opacity="0.5"/>'
        return svg(64, 64, body, grad("w", light, base))

    for health in (1, 2, 3):
        write(f"game/box_{health}", box(health))
    # A bubble: a clear ball with a pale blue rim, so the block inside stays readable.
    write("game/bubble", svg(64, 64,
                             '<circle cx="32" cy="32" r="29" fill="#BFE8FF" opacity="0.35" stroke="#3FA3F0" '
                             'stroke-width="3"/>'
                             '<ellipse cx="21" cy="17" rx="9" ry="5" fill="#FFFFFF" opacity="0.85" '
                             'transform="rotate(-30 21 17)"/>'
                             '<circle cx="46" cy="45" r="3" fill="#FFFFFF" opacity="0.75"/>'))
    # A jail: rounded grey bars over the block, with the frame in the darker shade.
    bars = "".join(f'<rect x="{x}" y="5" width="7" height="54" rx="3.5" fill="url(#m)" stroke="#4A4F63" '
                   'stroke-width="2"/>' for x in (14, 28.5, 43))
    write("game/jail", svg(64, 64,
                           f'<rect x="4" y="4" width="56" height="56" rx="12" fill="none" stroke="#4A4F63" '
                           f'stroke-width="7"/><rect x="4" y="4" width="56" height="56" rx="12" fill="none" '
                           f'stroke="#C9CEDD" stroke-width="3"/>{bars}',
                           grad("m", "#F2F4FA", "#9AA0B5", 1, 0)))


def game_hud():
    """The level screen's own HUD pieces (game/), on the house purple bands."""
    write("game/panel", svg(96, 96, '<rect x="2" y="2" width="92" height="92" rx="22" fill="#3A2466" opacity="0.9" '
                                    'stroke="#B9A6E3" stroke-width="4"/>'))
    write("game/btn_round", svg(120, 120,
                                '<circle cx="60" cy="64" r="54" fill="#124F8C"/>'
                                '<circle cx="60" cy="59" r="54" fill="url(#r)" stroke="#124F8C" stroke-width="5"/>'
                                '<ellipse cx="44" cy="30" rx="24" ry="10" fill="#FFFFFF" opacity="0.45" '
                                'transform="rotate(-20 44 30)"/>', grad("r", "#8FD0FF", "#2F8CE0")))


def game_chest():
    """The treasure chest of the win and chest popups (game/chest): a rounded wooden chest with a
    gold band and lock, its lid domed, lit from the top left."""
    body = ('<rect x="10" y="58" width="108" height="58" rx="14" fill="#7A4A1C"/>'
            '<rect x="8" y="52" width="112" height="60" rx="14" fill="url(#w)" stroke="#7A4A1C" stroke-width="3"/>'
            '<path d="M8 56 C8 18 120 18 120 56 Z" fill="url(#l)" stroke="#7A4A1C" stroke-width="3" '
            'stroke-linejoin="round"/>'
            '<rect x="8" y="50" width="112" height="12" rx="5" fill="url(#g)" stroke="#9A6A10" stroke-width="3"/>'
            '<rect x="54" y="44" width="20" height="30" rx="7" fill="url(#g)" stroke="#9A6A10" stroke-width="3"/>'
            '<circle cx="64" cy="58" r="4" fill="#7A4A1C"/>'
            '<rect x="20" y="30" width="9" height="80" rx="4.5" fill="url(#g)" stroke="#9A6A10" stroke-width="2.5"/>'
            '<rect x="99" y="30" width="9" height="80" rx="4.5" fill="url(#g)" stroke="#9A6A10" stroke-width="2.5"/>'
            '<ellipse cx="44" cy="32" rx="20" ry="6" fill="#FFFFFF" opacity="0.45" transform="rotate(-12 44 32)"/>')
    defs = grad("w", "#F5CB8E", "#C98A45") + grad("l", "#F8D49C", "#D39650") + grad("g", "#FFE58A", "#E3A91C")
    write("game/chest", svg(128, 124, body, defs))


def game_links():
    # The level screen's effects ask for the rainbow under its old name; the picture is the engine's.
    for c in COLORS:
        link = os.path.join(HERE, "game", f"rainbow_{c}.svg")
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(f"../rainbow_{c}.svg", link)


if __name__ == "__main__":
    blocks()
    items()
    cell_and_borders()
    ui()
    game_pieces()
    own_kinds.draw(svg, grad, write, COLORS, SYMBOLS)
    collect_kinds.draw(svg, grad, write, COLORS)
    game_hud()
    game_chest()
    game_links()
    spreading_kinds.draw(svg, write)
    plain.draw(svg, grad, write, COLORS, SYMBOLS)
    map_art.draw(svg, grad, write, star_path)
