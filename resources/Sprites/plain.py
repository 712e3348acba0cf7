"""The plain obstacles and the metal jail and vine covers, in the house style (called by generate.py).

Every piece sits in a 64-unit square: a 3-unit outline in a darker shade of its fill, light from the
top left (a white gloss there, a deeper band at the bottom)."""

WOOD = ("#E0A45E", "#F5CB8E", "#B87634", "#7A4A1C")  # base, light, shade, outline
METAL = ("#B9BFD0", "#F2F4FA", "#7F8599", "#4A4F63")
GLOSS = '<ellipse cx="22" cy="13" rx="10" ry="4" fill="#FFFFFF" opacity="0.55" transform="rotate(-15 22 13)"/>'


def draw(svg, grad, write, colors, symbols):
    def stamp(c, x, y, scale):
        # The colour's own symbol, so the colour is told by its shape too.
        return (f'<g transform="translate({x} {y}) scale({scale}) translate(-34 -33)">'
                f'{symbols[c]("#FFFFFF", colors[c][4])}</g>')

    def crate(fill, band, bands, defs, extra=""):
        base, light, dark, outline = fill
        body = (f'<rect x="3" y="5" width="58" height="57" rx="12" fill="{dark}"/>'
                f'<rect x="3" y="2" width="58" height="56" rx="12" fill="url(#f)" stroke="{outline}" stroke-width="3"/>')
        for y in bands:
            body += f'<rect x="7" y="{y}" width="50" height="5" rx="2.5" fill="{band}" opacity="0.85"/>'
        # Iron corners, so a painted crate never reads as a block.
        for x, y in ((5, 4), (47, 4), (5, 44), (47, 44)):
            body += (f'<rect x="{x}" y="{y}" width="12" height="12" rx="4" fill="#9AA0B5" stroke="#4A4F63" '
                     'stroke-width="2"/>')
        return svg(64, 64, body + extra + GLOSS, defs or grad("f", light, base))

    # Coloured boxes: the crate painted in its block colour, with the colour's symbol stamped on.
    for c, (_, base, light, dark, outline) in colors.items():
        write(f"game/box_colored_{c}", crate((base, light, dark, outline), dark, (12, 45), None, stamp(c, 32, 30, 0.55)))
    # The goal icon of coloured boxes (any colour): a crate striped in all six.
    stripes = "".join(f'<rect x="{6 + 9 * (c - 1)}" y="6" width="9" height="48" fill="{colors[c][1]}"/>'
                      for c in colors)
    write("game/box_colored", svg(64, 64,
                                  '<clipPath id="k"><rect x="3" y="2" width="58" height="56" rx="12"/></clipPath>'
                                  f'<rect x="3" y="5" width="58" height="57" rx="12" fill="#7A4A1C"/>'
                                  f'<g clip-path="url(#k)">{stripes}</g>'
                                  '<rect x="3" y="2" width="58" height="56" rx="12" fill="none" stroke="#4B2E83" '
                                  f'stroke-width="3"/>{GLOSS}'))

    def balloon(base, light, outline, mark=""):
        return svg(64, 64,
                   f'<path d="M32 50 Q30 56 34 62" stroke="{outline}" stroke-width="2" fill="none"/>'
                   f'<ellipse cx="32" cy="27" rx="21" ry="24" fill="url(#b)" stroke="{outline}" stroke-width="3"/>'
                   f'<path d="M28 50 L36 50 L32 54 Z" fill="{outline}"/>'
                   + mark +
                   '<ellipse cx="23" cy="15" rx="6" ry="9" fill="#FFFFFF" opacity="0.6" transform="rotate(25 23 15)"/>',
                   grad("b", light, base))

    # The plain balloon: candy stripes under a deep outline, so it stands out on the pale cells and
    # never passes for one of the coloured balloons.
    stripes = "".join(f'<path d="M{x} 2 Q{x + 10} 27 {x} 52" stroke="#FF6FA3" stroke-width="7" fill="none"/>'
                      for x in (20, 34, 48))
    write("game/balloon", svg(64, 64,
                              '<clipPath id="k"><ellipse cx="32" cy="27" rx="21" ry="24"/></clipPath>'
                              '<path d="M32 50 Q28 56 34 62" stroke="#4B2E83" stroke-width="2.5" fill="none"/>'
                              '<ellipse cx="32" cy="27" rx="21" ry="24" fill="url(#b)"/>'
                              f'<g clip-path="url(#k)">{stripes}</g>'
                              '<ellipse cx="32" cy="27" rx="21" ry="24" fill="none" stroke="#4B2E83" stroke-width="3"/>'
                              '<path d="M27 50 L37 50 L32 55 Z" fill="#4B2E83"/>'
                              '<ellipse cx="23" cy="15" rx="6" ry="9" fill="#FFFFFF" opacity="0.75" '
                              'transform="rotate(25 23 15)"/>',
                              grad("b", "#FFFFFF", "#FFD6E6")))
    for c, (_, base, light, dark, outline) in colors.items():
        write(f"game/balloon_{c}", balloon(base, light, outline, stamp(c, 32, 28, 0.5)))
    # The goal icon of coloured balloons (any colour): a balloon in six bands of the block colours, as
    # the coloured boxes' icon is a crate in six stripes.
    bands = "".join(f'<rect x="{11 + 7 * (c - 1)}" y="2" width="7" height="50" fill="{colors[c][1]}"/>'
                    for c in colors)
    write("game/balloon_colored", svg(64, 64,
                                      '<clipPath id="k"><ellipse cx="32" cy="27" rx="21" ry="24"/></clipPath>'
                                      '<path d="M32 50 Q28 56 34 62" stroke="#4B2E83" stroke-width="2.5" fill="none"/>'
                                      f'<g clip-path="url(#k)">{bands}</g>'
                                      '<ellipse cx="32" cy="27" rx="21" ry="24" fill="none" stroke="#4B2E83" '
                                      'stroke-width="3"/>'
                                      '<path d="M27 50 L37 50 L32 55 Z" fill="#4B2E83"/>'
                                      '<ellipse cx="23" cy="15" rx="6" ry="9" fill="#FFFFFF" opacity="0.6" '
                                      'transform="rotate(25 23 15)"/>'))

    # A round bush with two long ears sticking out.
    write("game/bush", svg(64, 64,
                           '<ellipse cx="24" cy="12" rx="5" ry="11" fill="#F6E7F0" stroke="#8C6C80" stroke-width="2.5"/>'
                           '<ellipse cx="38" cy="11" rx="5" ry="11" fill="#F6E7F0" stroke="#8C6C80" stroke-width="2.5"/>'
                           '<circle cx="20" cy="38" r="16" fill="url(#g)" stroke="#22661E" stroke-width="3"/>'
                           '<circle cx="44" cy="38" r="16" fill="url(#g)" stroke="#22661E" stroke-width="3"/>'
                           '<circle cx="32" cy="30" r="17" fill="url(#g)" stroke="#22661E" stroke-width="3"/>'
                           '<rect x="6" y="44" width="52" height="14" rx="7" fill="#3A9B31"/>' + GLOSS,
                           grad("g", "#A3EE8E", "#3A9B31")))

    # The chick egg: whole, cracked, about to hatch, and the chick out of its shell.
    cracks = {0: "", 1: "M14 30 L22 26 L28 32 L34 27", 2: "M12 32 L20 26 L27 33 L34 26 L41 32 L50 27"}
    for stage in (0, 1, 2):
        crack = (f'<path d="{cracks[stage]}" stroke="#8A6A3C" stroke-width="2.5" fill="none" '
                 'stroke-linejoin="round"/>') if cracks[stage] else ""
        write(f"game/chick_egg_{stage}", svg(64, 64,
                                              '<ellipse cx="32" cy="34" rx="21" ry="27" fill="url(#e)" stroke="#B08A4E" '
                                              f'stroke-width="3"/>{crack}{GLOSS}',
                                              grad("e", "#FFFDF5", "#F0DDB5")))
    write("game/chick_egg_3", svg(64, 64,
                                  '<circle cx="32" cy="30" r="20" fill="url(#c)" stroke="#A4650A" stroke-width="3"/>'
                                  '<circle cx="25" cy="27" r="3" fill="#4B2E83"/><circle cx="39" cy="27" r="3" fill="#4B2E83"/>'
                                  '<path d="M28 34 L36 34 L32 40 Z" fill="#FF8A2B" stroke="#9A4108" stroke-width="1.5"/>'
                                  '<path d="M10 46 L18 40 L24 47 L32 40 L40 47 L46 40 L54 46 L54 58 L10 58 Z" '
                                  'fill="#FFF6E6" stroke="#B08A4E" stroke-width="3" stroke-linejoin="round"/>' + GLOSS,
                                  grad("c", "#FFE58A", "#FFC93C")))

    # The gift box: ribbon tied, loosened, and half open.
    for stage in (0, 1, 2):
        lid = {0: 0, 1: -3, 2: -8}[stage]
        write(f"game/gift_box_{stage}", svg(64, 64,
                                             '<rect x="6" y="22" width="52" height="38" rx="8" fill="url(#p)" stroke="#522581" '
                                             'stroke-width="3"/><rect x="28" y="22" width="8" height="38" fill="#FFC93C"/>'
                                             f'<g transform="translate(0 {lid}) rotate({-4 * stage} 32 20)">'
                                             '<rect x="3" y="14" width="58" height="12" rx="5" fill="#A462E6" stroke="#522581" '
                                             'stroke-width="3"/><rect x="28" y="14" width="8" height="12" fill="#FFC93C"/>'
                                             '<path d="M32 14 C22 2 14 8 22 14 Z M32 14 C42 2 50 8 42 14 Z" fill="#FFC93C" '
                                             'stroke="#A4650A" stroke-width="2"/></g>' + GLOSS,
                                             grad("p", "#D1A6FF", "#A462E6")))

    # The metal box: a crate in a riveted steel case.
    base, light, dark, outline = METAL
    rivets = "".join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#F2F4FA" stroke="{outline}" stroke-width="1"/>'
                     for x, y in ((10, 9), (54, 9), (10, 51), (54, 51), (32, 9), (32, 51)))
    write("game/box_metal", svg(64, 64,
                                f'<rect x="3" y="5" width="58" height="57" rx="12" fill="{dark}"/>'
                                f'<rect x="3" y="2" width="58" height="56" rx="12" fill="url(#m)" stroke="{outline}" '
                                f'stroke-width="3"/><rect x="12" y="16" width="40" height="28" rx="6" fill="{WOOD[0]}" '
                                f'stroke="{outline}" stroke-width="2.5"/>'
                                f'<path d="M12 16 L52 44 M52 16 L12 44" stroke="{dark}" stroke-width="4"/>{rivets}{GLOSS}',
                                grad("m", light, base)))

    # Pop corn: a red-and-white striped cup heaped with golden kernels; once hit, the kernels have
    # popped into white puffs.  The red stripes and dark outline keep it clear on the pale cells.
    def corn_cup(top):
        cup = ('<clipPath id="c"><path d="M12 30 L52 30 L46 60 L18 60 Z"/></clipPath>'
               '<path d="M12 30 L52 30 L46 60 L18 60 Z" fill="#FFFFFF"/>'
               '<g clip-path="url(#c)">'
               + "".join(f'<rect x="{x}" y="28" width="7" height="34" fill="#F2475C"/>' for x in (14, 28, 42))
               + '</g><path d="M12 30 L52 30 L46 60 L18 60 Z" fill="none" stroke="#8E1C2E" stroke-width="3" '
               'stroke-linejoin="round"/>')
        return svg(64, 64, top + cup + GLOSS, grad("w", "#FFFFFF", "#FFE6B0"))

    kernels = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="#FFC93C" stroke="#A4650A" stroke-width="2.5"/>'
                      for x, y in ((18, 28), (28, 26), (38, 26), (47, 28), (24, 20), (36, 19), (30, 13)))
    write("game/pop_corn_0", corn_cup(kernels))
    puffs = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#w)" stroke="#A4650A" stroke-width="2.5"/>'
                    for x, y, r in ((16, 26, 9), (48, 26, 9), (26, 18, 10), (40, 16, 10), (32, 26, 9), (33, 7, 7)))
    write("game/pop_corn", corn_cup(puffs + '<circle cx="26" cy="20" r="2.5" fill="#FFC93C"/>'
                                    '<circle cx="41" cy="17" r="2.5" fill="#FFC93C"/>'))

    # The seal in its block of ice: thick ice, then cracked, then broken to a rim, then the seal
    # alone.  The seal is drawn over the ice, and the ice is a deep blue with a dark rim, so both
    # read on the pale cells.
    seal = ('<ellipse cx="32" cy="44" rx="17" ry="12" fill="#E9EEF7" stroke="#3A4560" stroke-width="3"/>'
            '<path d="M16 50 Q8 52 10 44 M48 50 Q56 52 54 44" fill="#E9EEF7" stroke="#3A4560" stroke-width="3" '
            'stroke-linecap="round"/>'
            '<circle cx="32" cy="30" r="12" fill="#F6F8FC" stroke="#3A4560" stroke-width="3"/>'
            '<circle cx="27.5" cy="28" r="2.3" fill="#1E2640"/><circle cx="36.5" cy="28" r="2.3" fill="#1E2640"/>'
            '<ellipse cx="32" cy="33" rx="3.2" ry="2.2" fill="#1E2640"/>'
            '<path d="M25 34 L18 33 M25 36 L18 38 M39 34 L46 33 M39 36 L46 38" stroke="#3A4560" stroke-width="1.5"/>')
    ice_top = ('<rect x="3" y="3" width="58" height="58" rx="12" fill="url(#i)" stroke="#1F5FA0" stroke-width="3"/>'
               '<path d="M10 14 L22 8 M44 56 L56 48" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" '
               'opacity="0.8"/>')
    cracks = {1: "M6 22 L20 28 L28 18",
              2: "M6 22 L20 28 L28 18 M58 40 L44 36 L40 48 M30 60 L34 50"}
    ice = grad("i", "#9ED8FF", "#4FA8E8")
    write("game/seal_0", svg(64, 64, ice_top + f'<g opacity="0.55">{seal}</g>' + GLOSS, ice))
    for stage in (1, 2):
        write(f"game/seal_{stage}", svg(64, 64,
                                        ice_top + f'<g opacity="{0.55 + 0.2 * stage}">{seal}</g>'
                                        f'<path d="{cracks[stage]}" stroke="#FFFFFF" stroke-width="3" fill="none" '
                                        'stroke-linecap="round" stroke-linejoin="round"/>' + GLOSS, ice))
    write("game/seal_3", svg(64, 64,
                             '<path d="M6 58 L6 46 L14 50 L20 42 L26 52 L38 50 L44 42 L50 50 L58 46 L58 58 Z" '
                             'fill="url(#i)" stroke="#1F5FA0" stroke-width="3" stroke-linejoin="round"/>'
                             + seal + GLOSS, ice))

    # A small tree in a pot.
    write("game/tree", svg(64, 64,
                           '<rect x="28" y="36" width="8" height="16" fill="#8A5A2B" stroke="#5A3A18" stroke-width="2"/>'
                           '<path d="M16 52 L48 52 L44 62 L20 62 Z" fill="#C9683A" stroke="#7A3A18" stroke-width="2.5"/>'
                           '<circle cx="32" cy="22" r="19" fill="url(#t)" stroke="#22661E" stroke-width="3"/>' + GLOSS,
                           grad("t", "#A3EE8E", "#3A9B31")))

    # Broccoli: in its crate, then alone.
    floret = ('<circle cx="22" cy="24" r="11" fill="url(#g)" stroke="#22661E" stroke-width="2.5"/>'
              '<circle cx="42" cy="24" r="11" fill="url(#g)" stroke="#22661E" stroke-width="2.5"/>'
              '<circle cx="32" cy="16" r="12" fill="url(#g)" stroke="#22661E" stroke-width="2.5"/>'
              '<path d="M26 32 L38 32 L36 56 L28 56 Z" fill="#A3EE8E" stroke="#22661E" stroke-width="2.5"/>')
    green = grad("g", "#A3EE8E", "#3A9B31")
    write("game/brocoli", svg(64, 64, floret + GLOSS, green))
    write("game/brocoli_box", svg(64, 64,
                                  floret + f'<rect x="4" y="30" width="56" height="30" rx="8" fill="{WOOD[0]}" '
                                  f'stroke="{WOOD[3]}" stroke-width="3"/><rect x="8" y="42" width="48" height="5" rx="2.5" '
                                  f'fill="{WOOD[2]}"/>' + GLOSS, green))

    # The corn can: closed, then open with the corn showing.
    can = ('<rect x="10" y="10" width="44" height="48" rx="8" fill="url(#c)" stroke="#124F8C" stroke-width="3"/>'
           '<rect x="10" y="24" width="44" height="18" fill="#FFC93C" stroke="#A4650A" stroke-width="2"/>'
           '<circle cx="32" cy="33" r="6" fill="#FFE58A" stroke="#A4650A" stroke-width="2"/>')
    blue = grad("c", "#8FD0FF", "#2175C4")
    write("game/corn_can", svg(64, 64, can + '<ellipse cx="32" cy="10" rx="22" ry="5" fill="#C9CEDD" '
                                             'stroke="#4A4F63" stroke-width="2.5"/>' + GLOSS, blue))
    write("game/corn_can_open", svg(64, 64, can + '<ellipse cx="32" cy="10" rx="22" ry="5" fill="#FFC93C" '
                                                  'stroke="#A4650A" stroke-width="2.5"/>'
                                                  '<path d="M12 8 Q22 -4 40 2" stroke="#C9CEDD" stroke-width="4" '
                                                  'fill="none"/>' + GLOSS, blue))

    # A sponge: a soft yellow block with holes.
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#E59A12" opacity="0.7"/>'
                    for x, y, r in ((18, 20, 4), (40, 16, 3), (46, 36, 5), (24, 42, 3.5), (34, 30, 2.5)))
    write("game/sponge", svg(64, 64,
                             '<rect x="4" y="8" width="56" height="50" rx="12" fill="url(#s)" stroke="#A4650A" '
                             f'stroke-width="3"/>{holes}{GLOSS}', grad("s", "#FFE58A", "#FFC93C")))

    # A four-leaf clover.
    leaves = "".join(f'<circle cx="{x}" cy="{y}" r="12" fill="url(#g)" stroke="#22661E" stroke-width="3"/>'
                     for x, y in ((22, 20), (42, 20), (22, 40), (42, 40)))
    write("game/clover", svg(64, 64, '<path d="M32 32 Q40 50 48 60" stroke="#22661E" stroke-width="4" fill="none"/>'
                             + leaves + '<circle cx="32" cy="30" r="4" fill="#A3EE8E"/>' + GLOSS, green))

    # The metal jail: a riveted blue-steel frame with bars (the rope-grey jail is a plainer cage);
    # the two-layer one has crossbars too.
    light, dark, outline, base = "#E3EEF9", "#6E8EB2", "#34506E", "#9DB9D8"
    rivets = "".join(f'<circle cx="{x}" cy="{y}" r="3.2" fill="#F4F8FC" stroke="{outline}" stroke-width="1.5"/>'
                     for x, y in ((9, 9), (55, 9), (9, 55), (55, 55)))
    for layers in (1, 2):
        bars = "".join(f'<rect x="{x}" y="5" width="7" height="54" rx="3.5" fill="url(#m)" stroke="{outline}" '
                       'stroke-width="2"/>' for x in (14, 28.5, 43))
        if layers == 2:
            bars += "".join(f'<rect x="5" y="{y}" width="54" height="7" rx="3.5" fill="url(#m)" stroke="{outline}" '
                            'stroke-width="2"/>' for y in (18, 39))
        write(f"game/metal_jail_{layers}", svg(64, 64,
                                               f'<rect x="4" y="4" width="56" height="56" rx="12" fill="none" '
                                               f'stroke="{outline}" stroke-width="8"/><rect x="4" y="4" width="56" '
                                               f'height="56" rx="12" fill="none" stroke="{base}" stroke-width="4"/>{bars}'
                                               f'{rivets}',
                                               grad("m", light, dark, 1, 0)))

    # The vine: green tendrils over the block, thicker with two layers.
    for layers in (1, 2):
        paths = ['M4 12 C20 20 28 4 40 14 S56 30 60 22', 'M6 50 C18 40 30 58 42 46 S58 40 60 54']
        if layers == 2:
            paths += ['M12 4 C20 24 8 36 20 60', 'M52 4 C44 24 58 40 46 60']
        body = "".join(f'<path d="{d}" stroke="#22661E" stroke-width="8" fill="none" stroke-linecap="round"/>'
                       f'<path d="{d}" stroke="#5BCB4B" stroke-width="4" fill="none" stroke-linecap="round"/>'
                       for d in paths)
        body += "".join(f'<ellipse cx="{x}" cy="{y}" rx="6" ry="3.5" fill="#A3EE8E" stroke="#22661E" '
                        f'stroke-width="2" transform="rotate(-30 {x} {y})"/>'
                        for x, y in ((22, 12), (46, 20), (18, 48), (40, 48)))
        write(f"game/vine_{layers}", svg(64, 64, body))
