"""The pictures of the obstacle kinds with rules of their own (game/), in the house style: bright,
rounded, a 3-unit outline in a darker shade, light from the top left with a white gloss.

Called from generate.py; the board names these pictures through OwnKindArt.cpp.  A 2 x 2 piece is
drawn on 132 units, a one-cell piece on 64.
"""

GLOSS = '<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#FFFFFF" opacity="0.5"/>'
SOIL = ("#B07A45", "#D39E66", "#7E5228", "#4F3216")   # base, light, shade, outline
WOOD = ("#E0A45E", "#F5CB8E", "#B87634", "#7A4A1C")
GOLD = ("#FFD54A", "#FFF0A0", "#E0A418", "#9A6A08")


def gloss(x, y, rx, ry):
    return GLOSS.format(x=x, y=y, rx=rx, ry=ry)


def carrot(cx, cy, s=1.0):
    # An orange root pointing down with a green top.
    return (f'<path d="M{cx - 9 * s} {cy - 6 * s} Q{cx} {cy - 10 * s} {cx + 9 * s} {cy - 6 * s} L{cx} {cy + 16 * s} Z" '
            f'fill="#FF8A2B" stroke="#9A4108" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M{cx - 5 * s} {cy - 8 * s} L{cx - 8 * s} {cy - 18 * s} M{cx} {cy - 9 * s} L{cx} {cy - 21 * s} '
            f'M{cx + 5 * s} {cy - 8 * s} L{cx + 8 * s} {cy - 18 * s}" stroke="#3A9B31" stroke-width="4" '
            f'stroke-linecap="round"/>')


def ball(cx, cy, r, c, colors):
    _, base, light, dark, outline = colors[c]
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{base}" stroke="{outline}" stroke-width="3"/>'
            f'<circle cx="{cx - r * 0.35}" cy="{cy - r * 0.35}" r="{r * 0.3}" fill="{light}"/>')


def panel(w, h, colors4, rx=14):
    base, light, dark, outline = colors4
    return (f'<rect x="3" y="5" width="{w - 6}" height="{h - 6}" rx="{rx}" fill="{dark}"/>'
            f'<rect x="3" y="2" width="{w - 6}" height="{h - 6}" rx="{rx}" fill="url(#p)" stroke="{outline}" '
            f'stroke-width="3"/>')


def draw(svg, grad, write, colors, symbols):
    # The farm is drawn in parts: the tilled patch, and each of its nine carrots on it (the board
    # places them where CarrotFarm says, three rows of three, 40 units apart).
    body = panel(132, 132, SOIL, 20)
    for y in (30, 70, 110):
        body += (f'<ellipse cx="66" cy="{y + 6}" rx="54" ry="8" fill="{SOIL[2]}" opacity="0.55"/>'
                 f'<ellipse cx="66" cy="{y + 4}" rx="50" ry="5" fill="{SOIL[3]}" opacity="0.35"/>')
    write("game/carrot_farm", svg(132, 132, body + gloss(36, 14, 22, 5), grad("p", SOIL[1], SOIL[0])))
    # One carrot, its root half in the soil and its leaves up, on 28 x 42.
    write("game/carrot", svg(28, 42, carrot(14, 22, 1.0).replace("stroke-width=\"4\"", "stroke-width=\"4.5\"")
                             + '<ellipse cx="10" cy="17" rx="3" ry="1.6" fill="#FFFFFF" opacity="0.6"/>'))

    def paint(c):
        # A paint pot; the first hit splashes it with a colour.
        fill = colors[c][1] if c else "#FFF6E6"
        edge = colors[c][4] if c else "#9AA0B5"
        body = ('<path d="M12 18 L52 18 L48 58 Q32 62 16 58 Z" fill="url(#p)" stroke="#4A4F63" stroke-width="3" '
                'stroke-linejoin="round"/>'
                f'<ellipse cx="32" cy="18" rx="20" ry="7" fill="{fill}" stroke="{edge}" stroke-width="3"/>'
                f'<rect x="18" y="30" width="28" height="14" rx="5" fill="{fill}" stroke="{edge}" stroke-width="2"/>')
        if c:
            body += (f'<path d="M22 20 Q20 30 24 34 Q28 30 27 22 Z" fill="{fill}" stroke="{edge}" stroke-width="2"/>'
                     f'<circle cx="44" cy="10" r="4" fill="{fill}" stroke="{edge}" stroke-width="2"/>')
        return svg(64, 64, body + gloss(22, 24, 4, 8), grad("p", "#F2F4FA", "#9AA0B5", 1, 0))

    for c in range(7):
        write(f"game/paint_{c}", paint(c))

    def chest(open_, prize):
        # A small golden chest; open, it shows what it holds.
        base, light, dark, outline = GOLD
        body = (f'<rect x="6" y="28" width="52" height="32" rx="8" fill="url(#p)" stroke="{outline}" stroke-width="3"/>'
                f'<rect x="28" y="34" width="8" height="10" rx="2" fill="{dark}"/>')
        if open_:
            body += (f'<path d="M6 28 L10 8 L54 8 L58 28 Z" fill="{dark}" stroke="{outline}" stroke-width="3" '
                     f'stroke-linejoin="round"/>{prize}')
        else:
            body += f'<path d="M6 30 Q32 8 58 30 Z" fill="url(#p)" stroke="{outline}" stroke-width="3"/>'
        return svg(64, 64, body + gloss(20, 34, 8, 3), grad("p", light, base))

    golden = ('<path d="M24 20 Q32 16 40 20 L32 40 Z" fill="#FFD54A" stroke="#9A6A08" stroke-width="3" '
              'stroke-linejoin="round"/><path d="M28 18 L26 10 M32 17 L32 8 M36 18 L38 10" stroke="#3A9B31" '
              'stroke-width="3" stroke-linecap="round"/>')
    write("game/carrot_case_closed", chest(False, ""))
    write("game/carrot_case_open", chest(True, golden))

    def cuckoo(open_):
        base, light, dark, outline = WOOD
        body = (f'<path d="M6 26 L32 4 L58 26 Z" fill="{dark}" stroke="{outline}" stroke-width="3" '
                f'stroke-linejoin="round"/>'
                f'<rect x="10" y="24" width="44" height="36" rx="8" fill="url(#p)" stroke="{outline}" stroke-width="3"/>')
        if open_:
            body += ('<circle cx="32" cy="40" r="11" fill="#4B2E83"/>'
                     '<circle cx="32" cy="38" r="8" fill="#3FA3F0" stroke="#124F8C" stroke-width="2.5"/>'
                     '<path d="M38 38 L46 40 L38 42 Z" fill="#FFC93C" stroke="#A4650A" stroke-width="1.5"/>'
                     '<circle cx="34" cy="36" r="1.8" fill="#FFFFFF"/>')
        else:
            body += (f'<circle cx="32" cy="40" r="11" fill="{dark}" stroke="{outline}" stroke-width="3"/>'
                     f'<circle cx="38" cy="41" r="1.8" fill="{outline}"/>')
        return svg(64, 64, body + gloss(22, 30, 8, 3), grad("p", light, base))

    write("game/cuckoo_closed", cuckoo(False))
    write("game/cuckoo_open", cuckoo(True))

    def mole(up):
        base, light, dark, outline = SOIL
        body = ''
        if up:
            body += ('<ellipse cx="32" cy="32" rx="16" ry="18" fill="#8A6A5A" stroke="#4A3228" stroke-width="3"/>'
                     '<circle cx="26" cy="28" r="2.5" fill="#1E1410"/><circle cx="38" cy="28" r="2.5" fill="#1E1410"/>'
                     '<ellipse cx="32" cy="36" rx="5" ry="4" fill="#F2A0B0" stroke="#8E1C2E" stroke-width="2"/>'
                     '<ellipse cx="27" cy="24" rx="4" ry="2" fill="#FFFFFF" opacity="0.5"/>')
        body += (f'<path d="M4 60 Q10 38 32 42 Q54 38 60 60 Z" fill="url(#p)" stroke="{outline}" stroke-width="3" '
                 f'stroke-linejoin="round"/>')
        return svg(64, 64, body + gloss(20, 48, 7, 2.5), grad("p", light, base))

    write("game/mole_up", mole(True))
    write("game/mole_down", mole(False))

    def monkey(cx, cy):
        return (f'<circle cx="{cx - 11}" cy="{cy - 4}" r="5" fill="#A06A3C" stroke="#5A3616" stroke-width="2.5"/>'
                f'<circle cx="{cx + 11}" cy="{cy - 4}" r="5" fill="#A06A3C" stroke="#5A3616" stroke-width="2.5"/>'
                f'<circle cx="{cx}" cy="{cy}" r="11" fill="#A06A3C" stroke="#5A3616" stroke-width="3"/>'
                f'<ellipse cx="{cx}" cy="{cy + 3}" rx="7" ry="5.5" fill="#F2CFA0"/>'
                f'<circle cx="{cx - 3.5}" cy="{cy - 1.5}" r="1.8" fill="#1E1410"/>'
                f'<circle cx="{cx + 3.5}" cy="{cy - 1.5}" r="1.8" fill="#1E1410"/>'
                f'<ellipse cx="{cx - 4}" cy="{cy - 7}" rx="3.5" ry="1.6" fill="#FFFFFF" opacity="0.5"/>')

    # A monkey, drawn over the tree where LargeTree seats it; it jumps off at each of the first hits.
    write("game/monkey", svg(30, 30, monkey(15, 16)))

    def tree(health):
        # The crown thins at each hit: full with three apples, then two lobes and one apple, then
        # bare branches with a few leaves left.
        body = '<rect x="56" y="78" width="20" height="50" rx="6" fill="#9A6232" stroke="#5A3616" stroke-width="3"/>'
        if health >= 3:
            body += ('<circle cx="66" cy="56" r="50" fill="url(#p)" stroke="#22661E" stroke-width="3"/>'
                     '<circle cx="40" cy="70" r="6" fill="#F2475C" stroke="#8E1C2E" stroke-width="2"/>'
                     '<circle cx="92" cy="76" r="6" fill="#F2475C" stroke="#8E1C2E" stroke-width="2"/>'
                     '<circle cx="68" cy="30" r="6" fill="#F2475C" stroke="#8E1C2E" stroke-width="2"/>')
        elif health == 2:
            body += ('<circle cx="48" cy="58" r="34" fill="url(#p)" stroke="#22661E" stroke-width="3"/>'
                     '<circle cx="84" cy="56" r="34" fill="url(#p)" stroke="#22661E" stroke-width="3"/>'
                     '<path d="M30 58 Q66 40 102 58" fill="none" stroke="#3A9B31" stroke-width="3"/>'
                     '<circle cx="92" cy="76" r="6" fill="#F2475C" stroke="#8E1C2E" stroke-width="2"/>')
        else:
            body += ('<path d="M66 82 L66 50 M66 64 L40 40 M66 60 L94 36 M52 52 L44 24 M80 48 L90 22" '
                     'fill="none" stroke="#5A3616" stroke-width="9" stroke-linecap="round"/>'
                     '<path d="M66 82 L66 50 M66 64 L40 40 M66 60 L94 36 M52 52 L44 24 M80 48 L90 22" '
                     'fill="none" stroke="#9A6232" stroke-width="4" stroke-linecap="round"/>'
                     '<circle cx="40" cy="38" r="13" fill="url(#p)" stroke="#22661E" stroke-width="3"/>'
                     '<circle cx="94" cy="34" r="12" fill="url(#p)" stroke="#22661E" stroke-width="3"/>'
                     '<circle cx="66" cy="46" r="11" fill="url(#p)" stroke="#22661E" stroke-width="3"/>')
        return svg(132, 132, body + gloss(42, 22, 18, 7), grad("p", "#A3EE8E", "#3A9B31"))

    for h in (1, 2, 3):
        write(f"game/tree_l_{h}", tree(h))

    # The toy box and the grape box are drawn in parts: the empty box, and each toy or grape on it
    # (the board places them where ToyBox and GrapeBox say).
    body = panel(132, 132, WOOD, 20)
    body += (f'<rect x="14" y="16" width="104" height="96" rx="14" fill="{WOOD[2]}" opacity="0.45"/>'
             f'<rect x="10" y="62" width="112" height="8" rx="4" fill="{WOOD[2]}" opacity="0.8"/>')
    write("game/toy_box", svg(132, 132, body + gloss(36, 12, 22, 4), grad("p", WOOD[1], WOOD[0])))

    def toy(c):
        # A toy ball with a band and the colour's symbol, so each toy is told by shape as well.
        _, base, light, dark, outline = colors[c]
        return svg(38, 38,
                   f'<circle cx="19" cy="19" r="16.5" fill="url(#p)" stroke="{outline}" stroke-width="3"/>'
                   f'<path d="M4 22 Q19 28 34 22" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.8"/>'
                   f'<g transform="translate(19 17) scale(0.42) translate(-34 -33)">{symbols[c]("#FFFFFF", outline)}</g>'
                   + gloss(12, 10, 5, 2.5), grad("p", light, base))

    body = panel(64, 64, WOOD, 12)
    body += f'<rect x="10" y="10" width="44" height="44" rx="9" fill="{WOOD[2]}" opacity="0.45"/>'
    write("game/grape_box", svg(64, 64, body + gloss(20, 8, 10, 3), grad("p", WOOD[1], WOOD[0])))

    def grape(c):
        # A little bunch of three berries on a stalk.
        _, base, light, dark, outline = colors[c]
        berries = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="url(#p)" stroke="{outline}" stroke-width="2.2"/>'
                          f'<circle cx="{x - 2}" cy="{y - 2}" r="1.8" fill="#FFFFFF" opacity="0.7"/>'
                          for x, y in ((8, 10), (16, 10), (12, 17)))
        return svg(24, 24, '<path d="M12 5 L14 1" stroke="#3A9B31" stroke-width="2.5" stroke-linecap="round"/>'
                   + berries, grad("p", light, base))

    for c in range(1, 7):
        write(f"game/toy_{c}", toy(c))
        write(f"game/grape_{c}", grape(c))

    def chameleon(c):
        _, base, light, dark, outline = colors[c]
        body = (f'<path d="M10 44 Q8 22 30 18 Q52 16 56 36 Q58 50 42 52 L20 52 Q10 52 10 44 Z" fill="url(#p)" '
                f'stroke="{outline}" stroke-width="3" stroke-linejoin="round"/>'
                f'<path d="M42 52 Q52 60 58 52 Q60 46 54 46" fill="none" stroke="{outline}" stroke-width="3" '
                f'stroke-linecap="round"/>'
                f'<circle cx="24" cy="32" r="7" fill="#FFFFFF" stroke="{outline}" stroke-width="2.5"/>'
                f'<circle cx="25" cy="32" r="3" fill="#1E1410"/>'
                f'<path d="M34 40 Q40 44 46 40" fill="none" stroke="{outline}" stroke-width="2.5" stroke-linecap="round"/>')
        return svg(64, 64, body + gloss(30, 22, 9, 3), grad("p", light, base))

    for c in range(1, 7):
        write(f"game/chameleon_{c}", chameleon(c))

    base, light, dark, outline = ("#7A5434", "#A47A52", "#523620", "#33200F")
    write("game/mud", svg(64, 64,
                          f'<path d="M6 40 Q4 20 22 18 Q30 6 44 14 Q60 16 58 36 Q62 54 44 56 Q32 62 20 56 Q4 54 6 40 Z" '
                          f'fill="url(#p)" stroke="{outline}" stroke-width="3" stroke-linejoin="round"/>'
                          f'<circle cx="40" cy="40" r="4" fill="{dark}"/><circle cx="24" cy="42" r="3" fill="{dark}"/>'
                          + gloss(24, 24, 8, 3), grad("p", light, base)))
    write("game/mud_bottle", svg(64, 64,
                                 '<rect x="26" y="4" width="12" height="12" rx="3" fill="#C98B4A" stroke="#7A4A1C" '
                                 'stroke-width="3"/>'
                                 '<path d="M24 16 L40 16 L40 22 Q54 28 52 44 Q52 60 32 60 Q12 60 12 44 Q10 28 24 22 Z" '
                                 'fill="url(#p)" stroke="#3F6E7A" stroke-width="3" stroke-linejoin="round"/>'
                                 f'<path d="M14 40 Q32 34 50 40 Q50 58 32 58 Q14 58 14 40 Z" fill="{base}"/>'
                                 + gloss(22, 30, 4, 8), grad("p", "#E6F8FF", "#9FD6E6")))

    def pistachio(health):
        shell = ('<path d="M12 36 Q10 12 32 10 Q54 12 52 36 Q52 58 32 58 Q12 58 12 36 Z" fill="url(#p)" '
                 'stroke="#8A6A3A" stroke-width="3"/>')
        if health >= 2:
            body = shell + '<path d="M32 12 Q28 34 32 56" fill="none" stroke="#8A6A3A" stroke-width="2.5"/>'
        else:
            body = (shell + '<path d="M22 16 Q32 28 42 16 Q46 36 32 50 Q18 36 22 16 Z" fill="#8CCB4A" '
                    'stroke="#3A6E1E" stroke-width="2.5"/>')
        return svg(64, 64, body + gloss(24, 20, 7, 3), grad("p", "#F5E6C4", "#D6BE8C"))

    for h in (1, 2):
        write(f"game/pistachio_{h}", pistachio(h))

    def gold_stone(health):
        body = ('<path d="M8 40 L14 16 L34 8 L54 18 L58 42 L40 58 L18 56 Z" fill="url(#p)" stroke="#4A4F63" '
                'stroke-width="3" stroke-linejoin="round"/>'
                '<path d="M24 30 L32 24 L40 30 L36 40 L28 40 Z" fill="#FFD54A" stroke="#9A6A08" stroke-width="2.5"/>')
        if health < 2:
            body += ('<path d="M14 20 L24 30 M40 30 L54 22 M36 40 L42 56" fill="none" stroke="#4A4F63" '
                     'stroke-width="2.5" stroke-linecap="round"/>')
        return svg(64, 64, body + gloss(22, 18, 7, 3), grad("p", "#D7DAE6", "#8A8FA3"))

    for h in (1, 2):
        write(f"game/gold_stone_{h}", gold_stone(h))

    def basket(c):
        band = colors[c][1] if c else "#FFF6E6"
        band_edge = colors[c][4] if c else "#9AA0B5"
        body = (f'<path d="M8 40 L124 40 L112 126 L20 126 Z" fill="url(#p)" stroke="{WOOD[3]}" stroke-width="3" '
                f'stroke-linejoin="round"/>'
                f'<path d="M30 40 Q66 -6 102 40" fill="none" stroke="{WOOD[3]}" stroke-width="9" stroke-linecap="round"/>'
                f'<path d="M30 40 Q66 -6 102 40" fill="none" stroke="{WOOD[1]}" stroke-width="4" stroke-linecap="round"/>')
        for y in (60, 104):
            body += f'<rect x="14" y="{y}" width="104" height="5" rx="2.5" fill="{WOOD[2]}" opacity="0.7"/>'
        body += f'<rect x="16" y="72" width="100" height="24" rx="10" fill="{band}" stroke="{band_edge}" stroke-width="3"/>'
        return svg(132, 132, body + gloss(38, 50, 20, 5), grad("p", WOOD[1], WOOD[0]))

    for c in range(7):
        write(f"game/block_basket_{c}", basket(c))
