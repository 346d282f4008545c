#!/usr/bin/env python3
"""Builds the character skeletons (player.json, zombie_normal.json) from the
art's rigs (art/characters/<name>/parts.json) and the key poses below.

    python3 tools/skeletons/build_skeletons.py

The rig: one bone per body part with its origin on the part's joint (the
part's pivot), placed where parts.json attaches it on its parent, under a root
bone on the ground point between the feet.

Poses are written for a character facing right, in pixels, y up. A character
drawn facing left gets every rotation and horizontal offset mirrored, so one
vocabulary serves both:
  bone angles   degrees added to the setup pose, counter-clockwise: a hanging
                limb swings forward with a positive angle, the torso and the
                head lean forward with a negative one.
  "hip"         (dx, dy) offset of the hips (the torso bone) from the setup.
  "feet"        {"back": (x, y), "front": (x, y)}: where each sole should be,
                as an offset from where it is in the setup pose. The legs are
                solved to reach it (two-bone IK, knees forward), so planted
                feet stay planted while the body moves over them.
  "curve"       how the motion eases from this pose to the next.
Keys are sampled from the poses; the engine interpolates between them.
"""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, '..', '..', 'assets')
ART = os.path.join(ASSETS, 'art', 'characters')
OUT = os.path.join(ASSETS, 'skeletons')

# Where the sole sits below the knee, in the shin's own image (from the art's notes).
SOLE_BELOW_KNEE = {'player': 36, 'zombie_normal': 42}


class Rig:
    def __init__(self, character):
        with open(os.path.join(ART, character, 'parts.json')) as f:
            self.parts = json.load(f)
        self.character = character
        self.mirror = self.parts.get('facing', 'right') == 'left'
        self.sign = -1 if self.mirror else 1
        by_name = {p['name']: p for p in self.parts['parts']}
        self.bones = [{'name': 'root', 'x': 0, 'y': 0, 'rotation': 0, 'parent': None}]
        done = {'root'}
        pending = list(self.parts['parts'])
        while pending:  # parents before children
            for p in list(pending):
                parent = p['parent'] or 'root'
                if parent not in done:
                    continue
                ax, ay = p['attach']
                if p['parent'] is None:
                    x, y = ax, -ay  # relative to the ground point under the hips
                else:
                    px, py = by_name[p['parent']]['pivot']
                    x, y = ax - px, -(ay - py)  # image y runs down, bones' y up
                self.bones.append({'name': p['name'], 'parent': parent, 'x': x, 'y': y,
                                   'rotation': -p.get('rotation', 0)})  # the art counts clockwise
                done.add(p['name'])
                pending.remove(p)
        self.bone = {b['name']: b for b in self.bones}
        self.ordered = sorted(self.parts['parts'], key=lambda p: p['drawOrder'])
        self.sole = SOLE_BELOW_KNEE[character]
        self.setup_soles = {side: self.sole_position(side, {}) for side in ('back', 'front')}

    def world(self, name, offsets):
        """World (position, rotation) of a bone's origin with rotation offsets
        {bone: degrees} and the hip offset offsets['hip'] (actual space)."""
        b = self.bone[name]
        rot = b['rotation'] + offsets.get(name, 0)
        x, y = b['x'], b['y']
        if name == 'torso':
            hx, hy = offsets.get('hip', (0, 0))
            x, y = x + hx, y + hy
        if b['parent'] is None:
            return (x, y), rot
        (px, py), prot = self.world(b['parent'], offsets)
        r = math.radians(prot)
        return (px + x * math.cos(r) - y * math.sin(r), py + x * math.sin(r) + y * math.cos(r)), prot + rot

    def sole_position(self, side, offsets):
        (kx, ky), rot = self.world('shin_' + side, offsets)
        r = math.radians(rot)
        return kx + self.sole * math.sin(r), ky - self.sole * math.cos(r)

    def solve_leg(self, side, offsets, target):
        """Thigh and shin angle offsets that put the sole on `target` (actual space)."""
        (hx, hy), torso_rot = self.world('thigh_' + side, {**offsets, 'thigh_' + side: 0})
        torso_rot -= self.bone['thigh_' + side]['rotation']
        shin = self.bone['shin_' + side]
        l1 = math.hypot(shin['x'], shin['y'])
        l2 = self.sole
        dx, dy = target[0] - hx, target[1] - hy
        d = min(math.hypot(dx, dy), l1 + l2 - 0.01)
        base = math.atan2(dy, dx)
        alpha = math.acos(max(-1, min(1, (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d))))
        # Knees point the way the character faces.
        candidates = [base + alpha, base - alpha]
        phi1 = max(candidates, key=lambda a: self.sign * math.cos(a))
        kx, ky = hx + l1 * math.cos(phi1), hy + l1 * math.sin(phi1)
        phi2 = math.atan2(target[1] - ky, target[0] - kx)
        knee_dir = math.degrees(math.atan2(shin['y'], shin['x']))  # the knee as seen from the hip, thigh-local
        thigh_world = math.degrees(phi1) - knee_dir
        thigh = thigh_world - torso_rot - self.bone['thigh_' + side]['rotation']
        shin_world = math.degrees(phi2) + 90
        shin_off = shin_world - thigh_world - shin['rotation']
        return wrap(thigh), wrap(shin_off)


def wrap(a):
    return (a + 180) % 360 - 180


def build_animation(rig, anim):
    """Poses -> bone timelines (actual space)."""
    s = rig.sign
    tracks = {}

    def add(bone, kind, key):
        tracks.setdefault(bone, {}).setdefault(kind, []).append(key)

    def setup(name):  # a bone's setup rotation, seen facing right
        return s * rig.bone[name]['rotation']

    for pose in anim['poses']:
        t = round(pose['t'], 4)
        curve = pose.get('curve')
        offsets = {}
        for name, value in pose.items():
            if name in ('t', 'curve', 'hip', 'feet', 'move', 'scale', 'front_arm', 'back_arm'):
                continue
            offsets[name] = s * value
        # Arms by direction relative to the torso (0 forward, 90 up, -90 hanging).
        for arm, side in (('front_arm', 'front'), ('back_arm', 'back')):
            if arm not in pose:
                continue
            dirs = pose[arm]
            upper, fore = 'upper_arm_' + side, 'forearm_' + side
            offsets[upper] = s * (dirs[0] + 90 - setup(upper))
            offsets[fore] = s * (dirs[1] - dirs[0] - setup(fore))
            if len(dirs) > 2:  # the tool in the fist, pointing along its length
                offsets['injector'] = s * (dirs[2] - dirs[1] - 90 - setup('injector'))
        if 'hip' in pose:
            offsets['hip'] = (s * pose['hip'][0], pose['hip'][1])
        for side, (fx, fy) in pose.get('feet', {}).items():
            sx, sy = rig.setup_soles[side]
            thigh, shin = rig.solve_leg(side, offsets, (sx + s * fx, sy + fy))
            offsets['thigh_' + side] = thigh
            offsets['shin_' + side] = shin
        for name, value in offsets.items():
            if name == 'hip':
                key = {'time': t, 'x': round(value[0], 2), 'y': round(value[1], 2)}
                if curve:
                    key['curve'] = curve
                add('torso', 'translate', key)
                continue
            key = {'time': t, 'angle': round(value, 2)}
            if curve:
                key['curve'] = curve
            add(name, 'rotate', key)
        for name, (mx, my) in pose.get('move', {}).items():
            key = {'time': t, 'x': round(s * mx, 2), 'y': round(my, 2)}
            if curve:
                key['curve'] = curve
            add(name, 'translate', key)
        for name, (sx, sy) in pose.get('scale', {}).items():
            key = {'time': t, 'x': sx, 'y': sy}
            if curve:
                key['curve'] = curve
            add(name, 'scale', key)
    # Each rotation takes the short way to its next key, as the poses intend.
    for channels in tracks.values():
        keys = channels.get('rotate', [])
        for previous, key in zip(keys, keys[1:]):
            key['angle'] = round(previous['angle'] + wrap(key['angle'] - previous['angle']), 2)
    out = {'duration': anim['duration'], 'bones': tracks}
    if anim.get('events'):
        out['events'] = [{'time': round(t, 4), 'name': n, 'text': x} for t, n, x in anim['events']]
    if anim.get('fade'):
        start, end = anim['fade']
        out['slots'] = {p['name']: {'color': [{'time': start, 'color': 'ffffffff', 'curve': 'easeIn'},
                                              {'time': end, 'color': 'ffffff00'}]} for p in rig.ordered}
    return out


def build(character, animations, events, mix):
    rig = Rig(character)
    doc = {
        'name': character,
        'pixelsPerUnit': rig.parts.get('pixelsPerUnit', 100),
        'bones': [{k: v for k, v in b.items() if v is not None and not (k == 'rotation' and v == 0)}
                  for b in rig.bones],
        'slots': [{'name': p['name'], 'bone': p['name'], 'attachment': p['name']} for p in rig.ordered],
        'attachments': {
            p['name']: {p['name']: {'image': 'art/characters/%s/%s' % (character, p['file']),
                                    'width': p['size'][0], 'height': p['size'][1], 'pivot': p['pivot']}}
            for p in rig.ordered},
        'events': {e: {'text': ''} for e in events},
        'mix': mix,
        'animations': {name: build_animation(rig, a) for name, a in animations.items()},
    }
    path = os.path.join(OUT, character + '.json')
    text = json.dumps(doc, indent=1)
    # One line per bone, slot, attachment and key: objects holding no others.
    text = re.sub(r'\{[^{}\[\]]*\}', lambda m: re.sub(r'\s*\n\s*', ' ', m.group(0)), text)
    text = re.sub(r'\[[^{}\[\]]*\]', lambda m: re.sub(r'\s*\n\s*', ' ', m.group(0)), text)
    with open(path, 'w') as f:
        f.write(text + '\n')
    print('wrote', path)


def cycle(duration, samples, fn):
    """Poses at `samples` evenly spaced times of a loop; the last repeats the first."""
    poses = []
    for i in range(samples + 1):
        u = (i % samples) / samples
        pose = fn(u)
        pose['t'] = duration * i / samples
        poses.append(pose)
    return poses


def stride(u, length, lift, stance=0.5):
    """A foot's offset over one gait cycle: planted and sliding back for the
    first `stance` of the cycle, then lifted and swung forward."""
    if u < stance:
        k = u / stance
        return (length / 2 - length * k, 0.0)
    k = (u - stance) / (1 - stance)
    ease = 0.5 - 0.5 * math.cos(math.pi * k)
    return (-length / 2 + length * ease, lift * math.sin(math.pi * k))


# ---------------------------------------------------------------------------
# Player (faces right, throws to the right). Arms: (upper arm, forearm, injector)
# directions relative to the torso.

NEUTRAL = {'hip': (0, -1.5), 'torso': -1, 'head': 1, 'front_arm': (-65, 5, 30), 'back_arm': (-102, -82)}
STANCE = {'back': (-9, 0), 'front': (9, 0)}
WIDE = {'back': (-16, 0), 'front': (14, 0)}
# The wound-up throw that "xuli" holds and "touzhi" starts from: injector by the
# ear, the free arm pointing at the target, weight on the back foot.
DRAWN = {'hip': (-6, -4), 'torso': 12, 'head': -6, 'front_arm': (170, 95, 70), 'back_arm': (-12, -2), 'feet': WIDE}


def player_idle(u):
    b = math.sin(2 * math.pi * u)  # breathing
    return {'hip': (0.5 * b, -1.5 + 1.5 * b), 'torso': -1 + 1.2 * b, 'head': 1 - 1.5 * b,
            'front_arm': (-65 + 2 * b, 5 - b, 30), 'back_arm': (-102 - 2 * b, -82 - b),
            'feet': STANCE, 'curve': 'linear'}


def player_run(u):
    stance = 0.35
    swing = math.sin(2 * math.pi * u)
    upper_f, upper_b = -75 + 55 * swing, -75 - 55 * swing
    # Lowest in mid-stance (u = 0.175 and 0.675), highest in the flight between.
    bounce = -10 + 9 * abs(math.sin(2 * math.pi * (u - stance / 2)))
    return {'hip': (6, bounce), 'torso': -20 + 3 * abs(swing), 'head': 12,
            'front_arm': (upper_f, upper_f + 95, upper_f + 105), 'back_arm': (upper_b, upper_b + 95),
            'feet': {'back': stride(u, 66, 26, stance), 'front': stride((u + 0.5) % 1, 66, 26, stance)},
            'curve': 'linear'}


def player_retreat(u):
    # Walking backwards while facing the zombies: short wary steps; the world
    # slides to the right under the stance foot.
    stance = 0.6
    back = stride(u, 26, 10, stance)
    front = stride((u + 0.5) % 1, 26, 10, stance)
    sway = math.sin(2 * math.pi * u)
    return {'hip': (0, -4 + 2.5 * math.cos(4 * math.pi * u)), 'torso': 4 + sway, 'head': -4,
            'front_arm': (-55 + 4 * sway, 20, 35), 'back_arm': (-95 - 6 * sway, -70),
            'feet': {'back': (-back[0] - 10, back[1]), 'front': (-front[0] + 10, front[1])}, 'curve': 'linear'}


PLAYER = {
    'daiji': {'duration': 1.6, 'poses': cycle(1.6, 8, player_idle)},
    'xuli': {'duration': 0.35, 'poses': [
        {'t': 0, **NEUTRAL, 'feet': STANCE, 'curve': 'easeIn'},
        # Anticipation: a small dip forward before the arm goes back.
        {'t': 0.08, 'hip': (2, -5), 'torso': -5, 'head': 2, 'front_arm': (-75, -10, 15), 'back_arm': (-95, -75),
         'feet': STANCE, 'curve': 'easeOut'},
        {'t': 0.28, 'hip': (-7, -5), 'torso': 15, 'head': -8, 'front_arm': (175, 100, 65), 'back_arm': (-15, -5),
         'feet': WIDE, 'curve': 'easeInOut'},
        {'t': 0.35, **DRAWN},
    ]},
    'touzhi': {'duration': 0.5, 'events': [(0.1, 'START', 'fs'), (0.42, 'START', 'js')], 'poses': [
        {'t': 0, **DRAWN, 'curve': 'easeIn'},
        # The whip: the hips drive forward first, the arm comes over the top with
        # the forearm trailing.
        {'t': 0.06, 'hip': (0, -4), 'torso': 0, 'head': -2, 'front_arm': (120, 120, 70), 'back_arm': (-60, -40),
         'feet': WIDE, 'curve': 'linear'},
        {'t': 0.1, 'hip': (7, -6), 'torso': -16, 'head': 4, 'front_arm': (55, 50, 40), 'back_arm': (-120, -100),
         'feet': WIDE, 'curve': 'easeOut'},
        # Follow-through: the arm carries on down across the body.
        {'t': 0.2, 'hip': (9, -9), 'torso': -24, 'head': 8, 'front_arm': (-40, -30, -10), 'back_arm': (-135, -120),
         'feet': WIDE, 'curve': 'easeInOut'},
        {'t': 0.5, **NEUTRAL, 'feet': STANCE},
    ]},
    'yubeishouji': {'duration': 0.6, 'poses': [
        {'t': 0, **NEUTRAL, 'feet': STANCE, 'curve': 'easeOut'},
        # Struck: snapped back at the shoulders, head whipped, arms flung up.
        {'t': 0.08, 'hip': (-8, -4), 'torso': 22, 'head': 18, 'front_arm': (-10, 40, 60), 'back_arm': (-40, 0),
         'feet': {'back': (-12, 0), 'front': (9, 3)}, 'curve': 'easeOut'},
        {'t': 0.3, 'hip': (-6, -10), 'torso': 8, 'head': -6, 'front_arm': (-40, 50, 70), 'back_arm': (-70, -20),
         'feet': {'back': (-12, 0), 'front': (11, 0)}, 'curve': 'easeInOut'},
        # Recovering into a guard.
        {'t': 0.6, 'hip': (-2, -6), 'torso': -4, 'head': 2, 'front_arm': (-50, 45, 60), 'back_arm': (-75, -30),
         'feet': {'back': (-12, 0), 'front': (11, 0)}},
    ]},
    'shiwang': {'duration': 1.3, 'poses': [
        {'t': 0, **NEUTRAL, 'feet': STANCE, 'curve': 'easeOut'},
        {'t': 0.12, 'hip': (-6, -3), 'torso': 18, 'head': 20, 'front_arm': (-10, 30, 50), 'back_arm': (-30, 0),
         'feet': STANCE, 'curve': 'easeInOut'},
        # The knees give way...
        {'t': 0.45, 'hip': (-8, -24), 'torso': 10, 'head': -15, 'front_arm': (-60, -40, -10), 'back_arm': (-80, -60),
         'feet': {'back': (-6, 0), 'front': (12, 0)}, 'curve': 'easeIn'},
        # ...and the body topples back onto the ground, bounces once and lies still.
        {'t': 0.8, 'hip': (-22, -46), 'torso': 80, 'head': 5, 'front_arm': (-70, -60, -40), 'back_arm': (60, 90),
         'feet': {'back': (40, 0), 'front': (52, 4)}, 'curve': 'easeOut'},
        {'t': 0.92, 'hip': (-24, -42), 'torso': 84, 'head': 0, 'front_arm': (-84, -76, -55), 'back_arm': (65, 95),
         'feet': {'back': (40, 3), 'front': (52, 6)}, 'curve': 'easeInOut'},
        {'t': 1.3, 'hip': (-24, -46), 'torso': 86, 'head': 2, 'front_arm': (-92, -88, -65), 'back_arm': (60, 90),
         'feet': {'back': (40, 0), 'front': (52, 0)}},
    ]},
    'houtui': {'duration': 0.9, 'poses': cycle(0.9, 12, player_retreat),
               'events': [(0.0, 'SY', 'jby'), (0.45, 'SY', 'jby')]},
    'benpao': {'duration': 0.4, 'poses': cycle(0.4, 12, player_run),
               'events': [(0.0, 'SY', 'jby'), (0.2, 'SY', 'jby')]},
    'shengli': {'duration': 1.2, 'poses': [
        {'t': 0, **NEUTRAL, 'feet': STANCE, 'curve': 'easeIn'},
        # Crouch to jump...
        {'t': 0.2, 'hip': (0, -16), 'torso': -12, 'head': 6, 'front_arm': (-80, -30, 0), 'back_arm': (-110, -60),
         'feet': STANCE, 'curve': 'easeOut'},
        # ...up, the injector thrust at the sky...
        {'t': 0.45, 'hip': (0, 22), 'torso': 4, 'head': 10, 'front_arm': (35, 70, 95), 'back_arm': (-40, 20),
         'feet': {'back': (-10, 16), 'front': (8, 22)}, 'curve': 'easeIn'},
        # ...land with bent knees and hold the pose.
        {'t': 0.7, 'hip': (0, -8), 'torso': -4, 'head': 4, 'front_arm': (28, 62, 88), 'back_arm': (-60, -10),
         'feet': STANCE, 'curve': 'easeOut'},
        {'t': 1.2, 'hip': (0, -2), 'torso': 2, 'head': 10, 'front_arm': (32, 68, 92), 'back_arm': (-70, -30),
         'feet': STANCE},
    ]},
    'shibai': {'duration': 1.2, 'poses': [
        {'t': 0, **NEUTRAL, 'feet': STANCE, 'curve': 'easeInOut'},
        # Shoulders sag, the head drops, the knees soften: it is over.
        {'t': 0.6, 'hip': (2, -10), 'torso': -14, 'head': -26, 'front_arm': (-85, -40, -20),
         'back_arm': (-100, -90), 'feet': STANCE, 'curve': 'easeOut'},
        {'t': 1.2, 'hip': (2, -12), 'torso': -18, 'head': -30, 'front_arm': (-88, -50, -30),
         'back_arm': (-100, -95), 'feet': STANCE},
    ]},
}

# ---------------------------------------------------------------------------
# Normal zombie (drawn facing left; written here as if facing right). Its arms
# reach forward in the setup pose.

ZNEUTRAL = {'hip': (0, -2), 'torso': -2, 'head': 0, 'tie': 0, 'rag': 0, 'front_arm': (-22, -8), 'back_arm': (-35, -10)}
ZSTANCE = {'back': (-6, 0), 'front': (8, 0)}
ZLUNGE = {'back': (-14, 0), 'front': (14, 0)}


def zombie_idle(u):
    b = math.sin(2 * math.pi * u)
    c = math.cos(2 * math.pi * u)
    return {'hip': (0, -2 + 1.5 * b), 'torso': -2 + 2 * b, 'head': 4 * c, 'tie': -4 * b, 'rag': 5 * c,
            'front_arm': (-22 + 4 * c, -8 - 3 * b), 'back_arm': (-35 + 3 * b, -10 + 4 * c),
            'feet': ZSTANCE, 'curve': 'linear'}


def zombie_walk(u):
    # A shamble, two steps a loop. Each step: the trailing foot drags forward
    # while the body lurches over the planted one, then the foot slaps down and
    # the weight sinks and settles before the next step.
    half = u * 2 % 1
    step = 0.4  # the part of each half spent stepping
    length = 50
    if half < step:
        k = half / step
        e = 0.5 - 0.5 * math.cos(math.pi * k)
        moving = (-length / 2 + length * e, 6 * math.sin(math.pi * k))  # barely lifted: dragged
        planted = (length / 2 - length * e, 0)  # slides back as the body moves on
        hip_y = -7 + 6 * math.sin(math.pi * k)
        lurch = -8 - 6 * math.sin(math.pi * k)
    else:
        k = (half - step) / (1 - step)
        moving = (length / 2, 0)
        planted = (-length / 2, 0)
        hip_y = -7 - 4 * math.sin(math.pi * k)
        lurch = -8 + 3 * math.sin(math.pi * k)
    back, front = (moving, planted) if u < 0.5 else (planted, moving)
    swing = math.sin(2 * math.pi * u)
    return {'hip': (0, hip_y), 'torso': lurch, 'head': 6 * math.sin(4 * math.pi * u + 1), 'tie': 6 * swing,
            'rag': -8 * swing, 'front_arm': (-22 + 6 * swing, -8 - 4 * swing),
            'back_arm': (-35 - 6 * swing, -10 + 4 * swing),
            'feet': {'back': back, 'front': front}, 'curve': 'linear'}


ZOMBIE = {
    'XZ': {'duration': 1.6, 'poses': cycle(1.6, 16, zombie_walk),
           # "xz": a step starts (the zombie moves on); "dj": the foot is planted
           # (it stands); "SY": the footfall's sound.
           'events': [(0.0, 'DJ', 'xz'), (0.32, 'DJ', 'dj'), (0.32, 'SY', 'jby'),
                      (0.8, 'DJ', 'xz'), (1.12, 'DJ', 'dj'), (1.12, 'SY', 'jby')]},
    'DJ': {'duration': 1.4, 'poses': cycle(1.4, 8, zombie_idle)},
    'GJ': {'duration': 1.0, 'events': [(0.5, 'GJ', 'gj')], 'poses': [
        {'t': 0, **ZNEUTRAL, 'feet': ZSTANCE, 'curve': 'easeOut'},
        # Wind-up: rears back, both arms raised high.
        {'t': 0.38, 'hip': (-6, -2), 'torso': 18, 'head': 14, 'tie': -10, 'rag': 8, 'front_arm': (80, 120),
         'back_arm': (70, 115), 'feet': ZLUNGE, 'curve': 'easeIn'},
        # The blow: a lunge, both arms crash down and forward.
        {'t': 0.5, 'hip': (10, -10), 'torso': -28, 'head': -12, 'tie': 16, 'rag': -10, 'front_arm': (-5, -20),
         'back_arm': (-10, -25), 'feet': ZLUNGE, 'curve': 'easeOut'},
        {'t': 0.62, 'hip': (11, -12), 'torso': -32, 'head': -6, 'tie': 20, 'rag': -6, 'front_arm': (-25, -35),
         'back_arm': (-30, -40), 'feet': ZLUNGE, 'curve': 'easeInOut'},
        {'t': 1.0, **ZNEUTRAL, 'feet': ZSTANCE},
    ]},
    'SW': {'duration': 1.9, 'fade': (1.55, 1.9), 'poses': [
        {'t': 0, **ZNEUTRAL, 'feet': ZSTANCE, 'curve': 'easeOut'},
        # Hit: thrown back, the head snapping.
        {'t': 0.12, 'hip': (-8, -3), 'torso': 20, 'head': 25, 'tie': -15, 'front_arm': (10, 20), 'back_arm': (0, 15),
         'feet': ZSTANCE, 'curve': 'easeInOut'},
        # Buckles at the knees, sagging forward...
        {'t': 0.5, 'hip': (-6, -30), 'torso': -10, 'head': -20, 'tie': 10, 'front_arm': (-60, -50),
         'back_arm': (-70, -60), 'feet': {'back': (-6, 0), 'front': (10, 0)}, 'curve': 'easeIn'},
        # ...then topples backwards to the ground, bounces once and lies still.
        {'t': 0.85, 'hip': (-26, -58), 'torso': 84, 'head': -6, 'tie': 30, 'rag': 40, 'front_arm': (-80, -70),
         'back_arm': (70, 100), 'feet': {'back': (44, 0), 'front': (58, 4)}, 'curve': 'easeOut'},
        {'t': 0.97, 'hip': (-28, -54), 'torso': 88, 'head': -12, 'tie': 40, 'rag': 50, 'front_arm': (-90, -82),
         'back_arm': (75, 105), 'feet': {'back': (44, 3), 'front': (58, 6)}, 'curve': 'easeInOut'},
        {'t': 1.25, 'hip': (-28, -57), 'torso': 88, 'head': -8, 'tie': 45, 'rag': 55, 'front_arm': (-95, -90),
         'back_arm': (72, 100), 'feet': {'back': (44, 0), 'front': (58, 0)}},
    ]},
}

if __name__ == '__main__':
    build('player', PLAYER, ['START', 'SY'],
          {'default': 0.1, 'pairs': [
              {'from': 'daiji', 'to': 'xuli', 'duration': 0.05},
              {'from': 'xuli', 'to': 'touzhi', 'duration': 0},
              {'from': 'touzhi', 'to': 'daiji', 'duration': 0.05},
              {'from': 'benpao', 'to': 'daiji', 'duration': 0.2}]})
    build('zombie_normal', ZOMBIE, ['DJ', 'SY', 'GJ'],
          {'default': 0.15, 'pairs': [{'from': 'XZ', 'to': 'GJ', 'duration': 0.1}]})
