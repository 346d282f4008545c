#!/usr/bin/env python3
"""Builds the interface's celebration skeletons and the art they show:

    victory_banner.json   the victory box's banner: the word VICTORY drops onto the
                          panel's ribbon while rays burst behind it ("animation")
    defeat_banner.json    the defeat box's banner: DEFEAT falls onto its ribbon and sags ("1")
    reward_reveal.json    a reward box's reveal: the closed box shakes, its lid
                          bursts open in a flash, a glow stays behind the prize ("animation")
    relive_effect.json    the relive panel's decoration: a slow ring of light and
                          sparks around the countdown (looping "animation")
    reward_button.json    the daily-reward button while a reward waits: the star
                          badge pulses and a glow turns behind it (looping "animation")

    python3 tools/skeletons/build_ui_skeletons.py

The words are drawn as strokes, letter by letter, in the logo's manner: a dark
outline pass, a shade pass, the fill and a small highlight (nanosvg reads no
<text>). Skeleton files use the engine's format (see SkeletonData.h): bones
placed in pixels, y up; one slot per picture.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, '..', '..', 'assets')
UI_ART = os.path.join(ASSETS, 'art', 'ui')
OUT = os.path.join(ASSETS, 'skeletons')
OUTLINE = '#1c1526'

# Letters as stroke paths in a 60 x 84 box (SVG space, y down), and how far each advances.
LETTERS = {
    'A': ('M0 84L30 0L60 84M13 54L47 54', 60),
    'C': ('M57 14C47 -2 3 -4 2 42C3 88 47 86 57 70', 58),
    'D': ('M0 0L0 84L24 84C50 84 60 66 60 42C60 18 50 0 24 0Z', 60),
    'E': ('M54 0L0 0L0 84L54 84M0 42L42 42', 54),
    'F': ('M54 0L0 0L0 84M0 42L42 42', 52),
    'I': ('M0 0L0 84', 0),
    'O': ('M30 0C8 0 0 20 0 42C0 64 8 84 30 84C52 84 60 64 60 42C60 20 52 0 30 0Z', 60),
    'R': ('M0 84L0 0L32 0C52 0 58 10 58 22C58 36 50 44 32 44L0 44M30 44L58 84', 58),
    'T': ('M0 0L60 0M30 0L30 84', 60),
    'V': ('M0 0L30 84L60 0', 60),
    'Y': ('M0 0L30 40L60 0M30 40L30 84', 60),
}
GAP = 44  # between letters' strokes, outline included


def word_svg(word, fill, shade, light, comment):
    """The word in bold stroked letters; returns (svg text, width, height)."""
    pad = 24
    x, parts = pad, []
    for i, ch in enumerate(word):
        path, advance = LETTERS[ch]
        tilt = (-3, 2, -2, 3)[i % 4]  # letters set a little askew, hand-lettered
        stem = ch in 'DEFIR'
        g = f'<g transform="translate({x} {pad}) rotate({tilt} {advance / 2} 42)">'
        g += f'<path d="{path}" fill="none" stroke="{OUTLINE}" stroke-width="38" transform="translate(0 6)"/>'
        g += f'<path d="{path}" fill="none" stroke="{OUTLINE}" stroke-width="38"/>'
        g += f'<path d="{path}" fill="none" stroke="{shade}" stroke-width="27"/>'
        g += f'<path d="{path}" fill="none" stroke="{fill}" stroke-width="25" transform="translate(0 -3)"/>'
        g += (f'<path d="M{-3 if stem else 6} 10L{-3 if stem else 10} 28" fill="none" '
              f'stroke="{light}" stroke-width="5" stroke-opacity="0.85"/>')
        parts.append(g + '</g>')
        x += advance + GAP
    width, height = x - GAP + pad, 84 + 2 * pad + 6
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}">\n  <!-- {comment} Lettering is drawn as shapes, no text. -->\n'
           f'  <g stroke-linejoin="round" stroke-linecap="round">\n    ' + '\n    '.join(parts) + '\n  </g>\n</svg>\n')
    return svg, width, height


def rays_svg(size, count, colour, comment):
    """A burst of soft rays around a glowing centre."""
    c = size / 2

    def p(a, r):
        return f'{c + r * math.cos(a):.1f} {c + r * math.sin(a):.1f}'

    rays = []
    for i in range(count):
        a0 = 2 * math.pi * i / count
        a1 = a0 + math.pi / count * 0.9
        rays.append(f'M{p(a0, 18)}L{p(a0, c)}L{p(a1, c)}L{p(a1, 18)}Z')
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">
  <!-- {comment} -->
  <defs>
    <radialGradient id="glow" cx="{c}" cy="{c}" r="{c}" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#fff3a0" stop-opacity="0.95"/><stop offset="0.45" stop-color="{colour}" stop-opacity="0.45"/><stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>
  </defs>
  <path d="{' '.join(rays)}" fill="url(#glow)"/>
  <circle cx="{c}" cy="{c}" r="{c * 0.42:.1f}" fill="url(#glow)"/>
</svg>
'''


SPARK = '''<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
  <!-- A four-pointed spark of warm light with a dark rim, for celebrations and the relive ring. -->
  <path d="M20 1L25 15L39 20L25 25L20 39L15 25L1 20L15 15Z" fill="#ffc35a" stroke="#1c1526" stroke-width="3" stroke-linejoin="round"/>
  <path d="M20 9L22 18L31 20L22 22L20 31L18 22L9 20L18 18Z" fill="#fff3a0"/>
</svg>
'''

RING = '''<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300" viewBox="0 0 300 300">
  <!-- The relive ring: a broken circle of serum-green light around the countdown, brighter on one side. -->
  <defs>
    <radialGradient id="halo" cx="150" cy="150" r="150" gradientUnits="userSpaceOnUse"><stop offset="0.55" stop-color="#7dff5a" stop-opacity="0"/><stop offset="0.8" stop-color="#7dff5a" stop-opacity="0.35"/><stop offset="1" stop-color="#7dff5a" stop-opacity="0"/></radialGradient>
  </defs>
  <circle cx="150" cy="150" r="148" fill="url(#halo)"/>
  <g fill="none" stroke-linecap="round">
    <path d="M150 22A128 128 0 0 1 278 150" stroke="#1c1526" stroke-width="16"/>
    <path d="M150 278A128 128 0 0 1 22 150" stroke="#1c1526" stroke-width="16"/>
    <path d="M150 22A128 128 0 0 1 278 150" stroke="#7dff5a" stroke-width="8"/>
    <path d="M150 278A128 128 0 0 1 22 150" stroke="#5fd14a" stroke-width="8"/>
    <path d="M170 26A124 124 0 0 1 232 58" stroke="#ffffff" stroke-width="3" stroke-opacity="0.8"/>
  </g>
</svg>
'''


def write(path, text):
    with open(path, 'w') as f:
        f.write(text)


def image(path, w, h, scale=1.0):
    return {'image': path, 'width': round(w * scale), 'height': round(h * scale),
            'pivot': [round(w * scale / 2), round(h * scale / 2)]}


def keys(kind, *points):
    """One timeline's keys: scale/translate (t, x, y[, curve]), rotate (t, angle[, curve]),
    color (t, rrggbbaa[, curve]), attachment (t, name)."""
    out = []
    for p in points:
        if kind == 'rotate':
            k, rest = {'time': p[0], 'angle': p[1]}, p[2:]
        elif kind == 'color':
            k, rest = {'time': p[0], 'color': p[1]}, p[2:]
        elif kind == 'attachment':
            k, rest = {'time': p[0], 'name': p[1]}, ()
        else:
            k, rest = {'time': p[0], 'x': p[1], 'y': p[2]}, p[3:]
        if rest:
            k['curve'] = rest[0]
        out.append(k)
    return out


def skeleton(name, bones, slots, attachments, animations):
    data = {'name': name, 'pixelsPerUnit': 100,
            'bones': [{'name': 'root', 'x': 0, 'y': 0}] + [
                {'name': b, 'parent': parent, 'x': x, 'y': y} for b, parent, x, y in bones],
            'slots': [{'name': s, 'bone': bone, 'attachment': att} for s, bone, att in slots],
            'attachments': attachments, 'events': {}, 'mix': {'default': 0}, 'animations': animations}
    with open(os.path.join(OUT, name + '.json'), 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')


def banner(name, animation, word, entrance, rays=None):
    """The word, dropping onto the result panel's own ribbon; `rays` (a picture) burst behind it when given."""
    bones = [('word', 'root', 0, 0)]
    slots = [('word', 'word', 'word')]
    atts = {'word': {'word': image(*word, scale=0.52)}}
    end = entrance['duration']
    anim = {'duration': end, 'bones': {'word': entrance['word']}, 'slots': {'word': {'color': entrance['fade']}}}
    if rays:
        bones.insert(0, ('rays', 'root', 0, 0))
        slots.insert(0, ('rays', 'rays', 'rays'))
        atts['rays'] = {'rays': image(*rays)}
        anim['bones']['rays'] = {'rotate': keys('rotate', (0, 0), (end, 40)),
                                 'scale': keys('scale', (0, 0.2, 0.2), (0.35, 1.1, 1.1, 'easeOut'), (end, 1, 1))}
        anim['slots']['rays'] = {'color': keys('color', (0, 'ffffff00'), (0.3, 'ffffffff'), (end, 'ffffff58'))}
    skeleton(name, bones, slots, atts, {animation: anim})


def main():
    svg, vw, vh = word_svg('VICTORY', '#ffc83a', '#e0822a', '#ffffff',
                           'The word VICTORY in bold gold letters with a dark outline, for the victory ribbon.')
    write(os.path.join(UI_ART, 'word_victory.svg'), svg)
    svg, dw, dh = word_svg('DEFEAT', '#a9a5c6', '#59557c', '#e4e2f2',
                           'The word DEFEAT in bold stone-grey letters with a dark outline, for the defeat ribbon.')
    write(os.path.join(UI_ART, 'word_defeat.svg'), svg)
    write(os.path.join(UI_ART, 'celebration_rays.svg'),
          rays_svg(520, 16, '#ffc35a', 'Warm rays of a celebration, turning behind a banner or a prize.'))
    write(os.path.join(UI_ART, 'spark.svg'), SPARK)
    write(os.path.join(UI_ART, 'relive_ring.svg'), RING)

    # VICTORY drops onto the ribbon from large, lands with a squash and settles while the rays burst behind.
    banner('victory_banner', 'animation', ('art/ui/word_victory.svg', vw, vh),
           {'duration': 1.0,
            'word': {'translate': keys('translate', (0, 0, 90), (0.25, 0, -6, 'easeIn'), (0.35, 0, 3), (0.45, 0, 0)),
                     'scale': keys('scale', (0, 2.2, 2.2), (0.25, 1, 1, 'easeIn'), (0.32, 1.12, 0.86),
                                   (0.45, 1, 1), (0.7, 1.08, 1.08, 'easeOut'), (1.0, 1, 1, 'easeIn'))},
            'fade': keys('color', (0, 'ffffff00'), (0.15, 'ffffffff'))},
           rays=('art/ui/celebration_rays.svg', 520, 520))
    # DEFEAT falls onto its ribbon, bounces once and slumps askew.
    banner('defeat_banner', '1', ('art/ui/word_defeat.svg', dw, dh),
           {'duration': 1.2,
            'word': {'translate': keys('translate', (0, 0, 160), (0.35, 0, -10, 'easeIn'), (0.5, 0, 5),
                                       (0.62, 0, 0), (0.9, 0, -6, 'easeOut'), (1.2, 0, -5)),
                     'rotate': keys('rotate', (0, 0), (0.5, 0), (0.9, -5, 'easeOut'), (1.05, -3), (1.2, -4))},
            'fade': keys('color', (0, 'ffffff00'), (0.2, 'ffffffff'))})

    # A reward box's reveal: shake, burst open in a flash; the glow stays behind the prize.
    sparks = [('spark1', -60, 40, 0.28, 90), ('spark2', 64, 30, 0.3, -90), ('spark3', 0, 62, 0.32, 120)]
    bones = [('glow', 'root', 0, 0), ('box', 'root', 0, -4)] + [(s, 'root', x, y) for s, x, y, _, _ in sparks]
    slots = [('glow', 'glow', 'rays'), ('box', 'box', 'closed')] + [(s, s, 'spark') for s, *_ in sparks]
    atts = {'glow': {'rays': image('art/ui/celebration_rays.svg', 520, 520, 0.42)},
            'box': {'closed': image('art/ui/reward_box_closed.svg', 120, 120),
                    'open': image('art/ui/reward_box_open.svg', 120, 120)}}
    reveal_bones = {
        'box': {'rotate': keys('rotate', (0, 0), (0.05, 9), (0.1, -9), (0.15, 7), (0.2, -5), (0.25, 0)),
                'scale': keys('scale', (0, 0.6, 0.6), (0.1, 1, 1), (0.25, 1.15, 0.9), (0.33, 1.2, 1.2, 'easeOut'),
                              (0.6, 1.4, 1.4))},
        'glow': {'scale': keys('scale', (0, 0.1, 0.1), (0.25, 0.1, 0.1), (0.4, 1.2, 1.2, 'easeOut'), (0.6, 1, 1)),
                 'rotate': keys('rotate', (0, 0), (0.6, 30))}}
    reveal_slots = {
        'box': {'attachment': keys('attachment', (0, 'closed'), (0.28, 'open')),
                'color': keys('color', (0, 'ffffff00'), (0.08, 'ffffffff'), (0.36, 'ffffffff'), (0.6, 'ffffff00'))},
        'glow': {'color': keys('color', (0, 'ffffff00'), (0.28, 'ffffff00'), (0.36, 'ffffffff'), (0.6, 'ffffff90'))}}
    for s, x, y, start, turn in sparks:
        atts[s] = {'spark': image('art/ui/spark.svg', 40, 40)}
        # Each spark flies out from the box's middle to its place and fades.
        reveal_bones[s] = {'translate': keys('translate', (0, -x, -y), (start, -x, -y), (start + 0.24, 0, 0, 'easeOut')),
                           'rotate': keys('rotate', (0, 0), (0.6, turn))}
        reveal_slots[s] = {'color': keys('color', (0, 'ffffff00'), (start, 'ffffffff'), (0.6, 'ffffff00'))}
    skeleton('reward_reveal', bones, slots, atts,
             {'animation': {'duration': 0.6, 'bones': reveal_bones, 'slots': reveal_slots}})

    # The relive panel's ring of light: turning slowly, breathing, two sparks running round it.
    skeleton('relive_effect',
             [('ring', 'root', 0, 0), ('orbit', 'root', 0, 0), ('spark1', 'orbit', 0, 128),
              ('spark2', 'orbit', 0, -128)],
             [('ring', 'ring', 'ring'), ('spark1', 'spark1', 'spark'), ('spark2', 'spark2', 'spark')],
             {'ring': {'ring': image('art/ui/relive_ring.svg', 300, 300)},
              'spark1': {'spark': image('art/ui/spark.svg', 40, 40)},
              'spark2': {'spark': image('art/ui/spark.svg', 40, 40, 0.7)}},
             {'animation': {
                 'duration': 2.0,
                 'bones': {'ring': {'rotate': keys('rotate', (0, 0), (1, -180), (2, -360)),
                                    'scale': keys('scale', (0, 1, 1), (1, 1.05, 1.05, 'easeInOut'),
                                                  (2, 1, 1, 'easeInOut'))},
                           'orbit': {'rotate': keys('rotate', (0, 0), (1, 180), (2, 360))},
                           'spark1': {'rotate': keys('rotate', (0, 0), (2, -720))},
                           'spark2': {'rotate': keys('rotate', (0, 0), (2, 720))}},
                 'slots': {'ring': {'color': keys('color', (0, 'ffffffc0'), (1, 'ffffffff', 'easeInOut'),
                                                  (2, 'ffffffc0', 'easeInOut'))}}}})

    # The daily-reward button while a reward waits: the star badge pulses over a turning glow.
    skeleton('reward_button',
             [('glow', 'root', 0, 0), ('star', 'root', 0, 0)],
             [('glow', 'glow', 'glow'), ('star', 'star', 'star')],
             {'glow': {'glow': image('art/ui/celebration_rays.svg', 520, 520, 0.2)},
              'star': {'star': image('art/ui/icon_star.svg', 56, 56)}},
             {'animation': {
                 'duration': 1.2,
                 'bones': {'star': {'scale': keys('scale', (0, 1, 1), (0.3, 1.3, 1.3, 'easeOut'),
                                                  (0.6, 1, 1, 'easeIn'), (1.2, 1, 1)),
                                    'rotate': keys('rotate', (0, 0), (0.15, 12), (0.3, -12), (0.45, 0), (1.2, 0))},
                           'glow': {'rotate': keys('rotate', (0, 0), (1.2, -60))}},
                 'slots': {'glow': {'color': keys('color', (0, 'ffffff60'), (0.3, 'ffffffff'),
                                                  (1.2, 'ffffff60'))}}}})


if __name__ == '__main__':
    main()
