"""The level map's pictures, in the house style: rounded tiles with a darker 3-unit outline, light
from the top left with a white gloss.  A cleared level shows its stars, the current one glows warm,
a locked one is grey with a padlock; two banner strips run across the map's width.

Called from generate.py; StageScene names these pictures.
"""


def _tile(svg, grad, gid, top, bottom, outline, extra=""):
    return svg(120, 120,
               f'<rect x="6" y="12" width="108" height="104" rx="30" fill="{outline}"/>'
               f'<rect x="6" y="6" width="108" height="104" rx="30" fill="url(#{gid})" stroke="{outline}" '
               'stroke-width="3"/>'
               '<ellipse cx="40" cy="22" rx="24" ry="7" fill="#FFFFFF" opacity="0.45"/>' + extra,
               grad(gid, top, bottom))


def draw(svg, grad, write, star_path):
    for stars in (1, 2, 3):
        marks = ""
        for i in range(3):
            x = 32 + 28 * i
            y = 92 if i == 1 else 86
            fill, stroke = ("#FFD23F", "#C47A0A") if i < stars else ("#CFC6E0", "#8C7FB0")
            marks += (f'<path d="{star_path(x, y, 13, 6)}" fill="{fill}" stroke="{stroke}" stroke-width="2.5" '
                      'stroke-linejoin="round"/>')
        write(f"stage_cell_cleared_{stars}", _tile(svg, grad, "g", "#8EE86F", "#3FAF36", "#22661E", marks))
    write("stage_cell_current", _tile(svg, grad, "g", "#FFE27A", "#FF9F2B", "#9A4108",
                                      '<rect x="14" y="14" width="92" height="88" rx="24" fill="none" '
                                      'stroke="#FFFFFF" stroke-width="4" opacity="0.8"/>'))
    padlock = ('<rect x="40" y="56" width="40" height="34" rx="8" fill="#8C7FB0" stroke="#4F4470" stroke-width="3"/>'
               '<path d="M47 56 V46 A13 13 0 0 1 73 46 V56" fill="none" stroke="#4F4470" stroke-width="6" '
               'stroke-linecap="round"/><circle cx="60" cy="71" r="5" fill="#4F4470"/>')
    write("stage_cell_lock", _tile(svg, grad, "g", "#E4DDF0", "#BDB3D4", "#6E6290", padlock))
    # A soft halo of rounded rings fading outwards (the rasteriser draws flat fills only).
    glow = "".join(f'<rect x="{i * 5}" y="{i * 5}" width="{150 - i * 10}" height="{150 - i * 10}" rx="{44 - i * 3}" '
                   f'fill="#FFE98A" opacity="{0.10 + 0.06 * i:.2f}"/>' for i in range(6))
    write("stage_cell_glow", svg(150, 150, glow))
    for name, top, bottom, outline in (("banner_offer", "#FF8FA0", "#F2475C", "#8E1C2E"),
                                       ("banner_cross", "#8FD0FF", "#2F8CE0", "#124F8C")):
        write(name, svg(640, 120,
                        f'<rect x="6" y="12" width="628" height="104" rx="40" fill="{outline}"/>'
                        f'<rect x="6" y="6" width="628" height="104" rx="40" fill="url(#b)" stroke="{outline}" '
                        'stroke-width="3"/><ellipse cx="120" cy="22" rx="90" ry="8" fill="#FFFFFF" opacity="0.4"/>',
                        grad("b", top, bottom)))
