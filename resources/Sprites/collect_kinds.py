"""The tractor and the fall-down collectibles (game/), in the house style: rounded, a 3-unit outline
in a darker shade, light from the top left with a white gloss.  Called from generate.py."""


def draw(svg, grad, write, colors):
    tractors(svg, grad, write, colors)
    doll(svg, grad, write)
    rabbit(svg, grad, write)


def tractors(svg, grad, write, colors):
    # Two cells wide: a cab in the tractor's colour over two dark wheels, and a gauge on the bonnet that
    # fills in quarters (step 0 empty to 4 full) as blocks of its colour arrive.
    for c, (name, base, light, dark, outline) in colors.items():
        for step in range(5):
            fill = 60 * step / 4
            body = (
                # Shadow and body.
                f'<rect x="6" y="14" width="120" height="34" rx="14" fill="{dark}"/>'
                f'<rect x="6" y="10" width="120" height="34" rx="14" fill="url(#t)" stroke="{outline}" stroke-width="3"/>'
                # The cab.
                f'<rect x="74" y="2" width="42" height="30" rx="10" fill="url(#t)" stroke="{outline}" stroke-width="3"/>'
                f'<rect x="82" y="8" width="26" height="14" rx="5" fill="#DDF3FF" stroke="{outline}" stroke-width="2"/>'
                # The gauge: a cream slot, filled from the left in the light shade.
                f'<rect x="12" y="18" width="60" height="12" rx="6" fill="#FFF6E6" stroke="{outline}" stroke-width="2"/>'
                + (f'<rect x="13" y="19" width="{fill - 2:.1f}" height="10" rx="5" fill="{light}"/>' if step else "")
                # Wheel arches; the wheels are pictures of their own on top (game/tractor_wheel), so they
                # can turn as it drives.
                + f'<circle cx="30" cy="50" r="13" fill="{outline}"/>'
                f'<circle cx="96" cy="47" r="17" fill="{outline}"/>'
                # Gloss from the top left.
                f'<ellipse cx="34" cy="14" rx="18" ry="3.5" fill="#FFFFFF" opacity="0.55"/>'
                f'<ellipse cx="88" cy="6" rx="9" ry="2.5" fill="#FFFFFF" opacity="0.55"/>')
            write(f"game/tractor_{c}_{step}", svg(132, 64, body, grad("t", light, base)))
    # A wheel with a tread and four spokes, so its turning shows; drawn at 26 and 34 units.
    spokes = "".join(f'<rect x="18.5" y="6" width="3" height="28" rx="1.5" fill="#C9CEDD" '
                     f'transform="rotate({a} 20 20)"/>' for a in (0, 45, 90, 135))
    write("game/tractor_wheel", svg(40, 40,
                                    '<circle cx="20" cy="20" r="18" fill="#3A3550" stroke="#1E1A2E" stroke-width="3"/>'
                                    '<circle cx="20" cy="20" r="12" fill="#55506E"/>' + spokes +
                                    '<circle cx="20" cy="20" r="5" fill="#E6E9F2" stroke="#1E1A2E" stroke-width="2"/>'
                                    '<ellipse cx="13" cy="11" rx="5" ry="2.5" fill="#FFFFFF" opacity="0.35"/>'))


def doll(svg, grad, write):
    # A pink plush bunny sitting up: long ears, round head, a bow.
    pink, light, outline = "#FF9CC2", "#FFD1E3", "#B84A7A"
    body = (
        f'<ellipse cx="22" cy="14" rx="6" ry="13" fill="url(#d)" stroke="{outline}" stroke-width="3"/>'
        f'<ellipse cx="42" cy="14" rx="6" ry="13" fill="url(#d)" stroke="{outline}" stroke-width="3"/>'
        f'<ellipse cx="22" cy="15" rx="2.5" ry="8" fill="#FF6FA3" opacity="0.7"/>'
        f'<ellipse cx="42" cy="15" rx="2.5" ry="8" fill="#FF6FA3" opacity="0.7"/>'
        f'<ellipse cx="32" cy="50" rx="20" ry="12" fill="url(#d)" stroke="{outline}" stroke-width="3"/>'
        f'<circle cx="32" cy="33" r="16" fill="url(#d)" stroke="{outline}" stroke-width="3"/>'
        f'<circle cx="26" cy="31" r="2.5" fill="#3A2040"/><circle cx="38" cy="31" r="2.5" fill="#3A2040"/>'
        f'<ellipse cx="32" cy="37" rx="3" ry="2" fill="#E0457F"/>'
        f'<path d="M24 47 L32 51 L40 47 L40 55 L32 51 L24 55 Z" fill="#5BCB4B" stroke="#22661E" stroke-width="2"/>'
        f'<ellipse cx="25" cy="24" rx="6" ry="3" fill="#FFFFFF" opacity="0.6"/>')
    write("game/doll_s", svg(64, 64, body, grad("d", light, pink)))
    # The large doll: the same bunny, twice the size, in lavender with a yellow bow, so the two are
    # told apart at a glance.
    lavender, pale, deep = "#B9A4F0", "#E4DBFF", "#6A4FB8"
    large = (body.replace(outline, deep).replace("#FF6FA3", "#9B7BEA").replace("#E0457F", "#7A57D6")
             .replace("#5BCB4B", "#FFC93C").replace("#22661E", "#A0700A"))
    write("game/doll_l", svg(132, 132, f'<g transform="scale(2.0625)">{large}</g>', grad("d", pale, lavender)))


def rabbit(svg, grad, write):
    # A brown rabbit mid-hop: ears back, feet tucked, so it reads as the one that jumps.
    brown, light, outline = "#C98B55", "#F0C595", "#7A4A1C"
    body = (
        f'<ellipse cx="18" cy="16" rx="5" ry="13" fill="url(#r)" stroke="{outline}" stroke-width="3" '
        f'transform="rotate(-25 18 16)"/>'
        f'<ellipse cx="30" cy="12" rx="5" ry="13" fill="url(#r)" stroke="{outline}" stroke-width="3" '
        f'transform="rotate(-10 30 12)"/>'
        f'<ellipse cx="36" cy="44" rx="21" ry="14" fill="url(#r)" stroke="{outline}" stroke-width="3"/>'
        f'<circle cx="27" cy="32" r="13" fill="url(#r)" stroke="{outline}" stroke-width="3"/>'
        f'<circle cx="56" cy="44" r="5" fill="#FFF6E6" stroke="{outline}" stroke-width="2"/>'
        f'<circle cx="23" cy="30" r="2.5" fill="#2A1A10"/>'
        f'<ellipse cx="16" cy="35" rx="2.5" ry="2" fill="#E0457F"/>'
        f'<ellipse cx="30" cy="57" rx="8" ry="4" fill="{light}" stroke="{outline}" stroke-width="2"/>'
        f'<ellipse cx="24" cy="24" rx="5" ry="2.5" fill="#FFFFFF" opacity="0.6"/>')
    write("game/rabbit_jump", svg(64, 64, body, grad("r", light, brown)))
