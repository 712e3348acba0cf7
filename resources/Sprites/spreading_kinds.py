"""The pieces that make, spread and sleep: crab, balloon nest (awake and asleep), hen, egg rabbit.

Drawn in the house style: bright rounded bodies, 3-unit darker outlines, light from the top left with a
white gloss, readable at 68 units a cell.  generate.py calls draw(svg, write).
"""


def _gloss(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#FFFFFF" opacity="0.55"/>'


def _eyes(y, gap, r=4):
    return "".join(f'<circle cx="{34 + dx}" cy="{y}" r="{r}" fill="#FFFFFF" stroke="#3A2A1A" stroke-width="2"/>'
                   f'<circle cx="{34 + dx + 1}" cy="{y + 1}" r="1.8" fill="#3A2A1A"/>' for dx in (-gap, gap))


def crab():
    claws = ('<circle cx="12" cy="22" r="9" fill="#FF6A4D" stroke="#B8321C" stroke-width="3"/>'
             '<circle cx="56" cy="22" r="9" fill="#FF6A4D" stroke="#B8321C" stroke-width="3"/>')
    legs = "".join(f'<path d="M{x} 46 l{d} 10" stroke="#B8321C" stroke-width="3" stroke-linecap="round"/>'
                   for x, d in ((18, -6), (24, -4), (44, 4), (50, 6)))
    body = '<ellipse cx="34" cy="40" rx="22" ry="15" fill="#FF6A4D" stroke="#B8321C" stroke-width="3"/>'
    return claws + legs + body + _gloss(26, 34, 8, 4) + _eyes(28, 7)


def nest(asleep):
    bowl = ('<path d="M8 36 Q34 66 60 36 Z" fill="#C98B4A" stroke="#7A4E22" stroke-width="3" '
            'stroke-linejoin="round"/>'
            '<path d="M14 44 L54 44 M18 50 L50 50" stroke="#7A4E22" stroke-width="2" opacity="0.6"/>')
    balloons = "" if asleep else (
        '<ellipse cx="26" cy="22" rx="10" ry="12" fill="#FF5A7A" stroke="#B02A48" stroke-width="3"/>'
        '<ellipse cx="42" cy="20" rx="10" ry="12" fill="#4DB8FF" stroke="#1F6FB0" stroke-width="3"/>'
        + _gloss(23, 17, 3, 4) + _gloss(39, 15, 3, 4))
    zz = ('<text x="40" y="26" font-family="sans-serif" font-weight="bold" font-size="18" fill="#7B5CC4">z</text>'
          if asleep else "")
    return balloons + bowl + zz


def hen():
    # A 2 x 2 piece: 132 units square.
    body = '<ellipse cx="66" cy="76" rx="50" ry="42" fill="#FFFFFF" stroke="#9C8A74" stroke-width="3"/>'
    comb = '<path d="M52 30 q6 -14 12 0 q6 -14 12 0 q6 -12 10 2 Z" fill="#FF4D4D" stroke="#B02020" stroke-width="3"/>'
    beak = '<path d="M60 66 L72 66 L66 78 Z" fill="#FFB020" stroke="#B07010" stroke-width="3" stroke-linejoin="round"/>'
    eyes = ('<circle cx="52" cy="56" r="5" fill="#3A2A1A"/><circle cx="80" cy="56" r="5" fill="#3A2A1A"/>')
    wing = '<path d="M24 84 q20 -18 36 8" fill="none" stroke="#C9B8A0" stroke-width="3" stroke-linecap="round"/>'
    return body + _gloss(44, 50, 16, 8) + comb + beak + eyes + wing


def egg_rabbit():
    ears = ('<ellipse cx="24" cy="16" rx="6" ry="13" fill="#F4E6FF" stroke="#8A6FB0" stroke-width="3"/>'
            '<ellipse cx="44" cy="16" rx="6" ry="13" fill="#F4E6FF" stroke="#8A6FB0" stroke-width="3"/>')
    head = '<circle cx="34" cy="40" r="20" fill="#F4E6FF" stroke="#8A6FB0" stroke-width="3"/>'
    egg = '<ellipse cx="34" cy="54" rx="10" ry="12" fill="#FFD34D" stroke="#C09010" stroke-width="3"/>'
    return ears + head + _gloss(27, 32, 7, 4) + _eyes(38, 7, 3.5) + egg


def draw(svg, write):
    write("game/crab", svg(64, 64, crab()))
    write("game/balloon_nest", svg(64, 64, nest(False)))
    write("game/balloon_nest_sleep", svg(64, 64, nest(True)))
    write("game/hen", svg(132, 132, hen()))
    write("game/egg_rabbit", svg(64, 64, egg_rabbit()))
