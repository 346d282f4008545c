#!/usr/bin/env python3
"""Builds the character skeletons (player.json and the five zombie kinds,
zombie_normal/strong/flying/shell/shield.json) from the art's rigs
(art/characters/<name>/parts.json), and the five pets' (pet_bat, pet_drone,
pet_owl, pet_turtle, pet_dragon.json, from art/pets/<name>/parts.json), with
the key poses below.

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
  "move"        {bone: (dx, dy)}: offset of a bone from its setup place, in
                its parent's space (the launcher's recoil).
  "steady"      {bone: degrees}: the bone is held at its setup angle in the
                world plus this, whatever its parents do (a shield kept upright
                while the arm carrying it swings).
  "lift"        {bone: pixels}: the bone is moved so that the bottom edge of
                its image (BOTTOM_EDGES) is that high above the ground.
  "grip"        True: the front arm is solved so that its hand stays on the
                grip of the part that has one (the launcher).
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
# For the flyer it is the lowest claw of the dangling foot.
SOLE_BELOW_KNEE = {'player': 36, 'zombie_normal': 42, 'zombie_strong': 60, 'zombie_flying': 42,
                   'zombie_shell': 42, 'zombie_shield': 42}
# Toe and heel of the foot drawn on the shin, in the shin's own image. Where
# they are given, a foot on a leaning shin rolls onto its toe or heel instead of
# digging into the ground.
FOOT_ENDS = {'zombie_strong': ((12, 86), (68, 86)), 'zombie_shell': ((8, 56), (38, 56)),
             'zombie_shield': ((8, 56), (38, 56))}
# Points along the bottom edge of a part that may be carried down to the ground
# (pose key "lift"), in the part's own image.
BOTTOM_EDGES = {'zombie_shield': {'shield': [(11, 144), (37, 150), (69, 150), (95, 144)]}}


class Rig:
    def __init__(self, character):
        # Pets ("pet_bat") have their art in art/pets/bat, the others in art/characters/<name>.
        self.image_dir = ('art/pets/' + character[4:]) if character.startswith('pet_') else 'art/characters/' + character
        with open(os.path.join(ASSETS, self.image_dir, 'parts.json')) as f:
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
        self.sole = SOLE_BELOW_KNEE.get(character)  # pets have no legs to solve
        self.foot_ends = FOOT_ENDS.get(character)
        self.setup_soles = ({side: self.sole_position(side, {}) for side in ('back', 'front')}
                            if self.sole is not None else {})
        # A part with a "grip" spot is held by the front hand: where the hand
        # closes on it in the setup pose, in the forearm's bone space.
        held = [p for p in self.parts['parts'] if 'grip' in p.get('points', {})]
        if held:
            self.grip = (held[0]['name'], held[0]['points']['grip'])
            grip = self.point(self.grip[0], *self.grip[1], {})
            self.grip_hand = self.to_local('forearm_front', grip, {})

    def world(self, name, offsets):
        """World (position, rotation) of a bone's origin with rotation offsets
        {bone: degrees} and the hip offset offsets['hip'] (actual space)."""
        b = self.bone[name]
        rot = b['rotation'] + offsets.get(name, 0)
        x, y = b['x'], b['y']
        if name == 'torso':
            hx, hy = offsets.get('hip', (0, 0))
            x, y = x + hx, y + hy
        if name in offsets.get('move', {}):
            mx, my = offsets['move'][name]
            x, y = x + mx, y + my
        if b['parent'] is None:
            return (x, y), rot
        (px, py), prot = self.world(b['parent'], offsets)
        r = math.radians(prot)
        return (px + x * math.cos(r) - y * math.sin(r), py + x * math.sin(r) + y * math.cos(r)), prot + rot

    def point(self, name, px, py, offsets):
        """World position of a spot (px, py) in a part's own image pixels."""
        part = next(p for p in self.parts['parts'] if p['name'] == name)
        return self.point_in_bone(name, (px - part['pivot'][0], -(py - part['pivot'][1])), offsets)

    def point_in_bone(self, name, local, offsets):
        (bx, by), rot = self.world(name, offsets)
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        return bx + local[0] * c - local[1] * s, by + local[0] * s + local[1] * c

    def to_local(self, name, p, offsets):
        (bx, by), rot = self.world(name, offsets)
        r = math.radians(rot)
        dx, dy = p[0] - bx, p[1] - by
        return dx * math.cos(r) + dy * math.sin(r), -dx * math.sin(r) + dy * math.cos(r)

    def solve_arm(self, side, offsets, hand, target):
        """Upper arm and forearm angle offsets that put `hand` (a spot in the
        forearm's bone space) on `target` (actual space), the elbow bent the way
        it bends in the setup pose."""
        upper, fore = 'upper_arm_' + side, 'forearm_' + side
        (sx, sy), parent_rot = self.world(upper, {**offsets, upper: 0})
        parent_rot -= self.bone[upper]['rotation']
        elbow = self.bone[fore]
        l1 = math.hypot(elbow['x'], elbow['y'])
        l2 = math.hypot(*hand)
        dx, dy = target[0] - sx, target[1] - sy
        d = max(abs(l1 - l2) + 0.01, min(math.hypot(dx, dy), l1 + l2 - 0.01))
        base = math.atan2(dy, dx)
        alpha = math.acos(max(-1, min(1, (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d))))
        (ex, ey), _ = self.world(fore, {})
        (hx, hy) = self.point_in_bone(fore, hand, {})
        (ux, uy), _ = self.world(upper, {})
        bend = math.copysign(1, (ex - ux) * (hy - uy) - (ey - uy) * (hx - ux))
        phi1 = base - bend * alpha  # the elbow on the setup pose's side of the shoulder-hand line
        kx, ky = sx + l1 * math.cos(phi1), sy + l1 * math.sin(phi1)
        phi2 = math.atan2(target[1] - ky, target[0] - kx)
        upper_world = math.degrees(phi1) - math.degrees(math.atan2(elbow['y'], elbow['x']))
        fore_world = math.degrees(phi2) - math.degrees(math.atan2(hand[1], hand[0]))
        return (wrap(upper_world - parent_rot - self.bone[upper]['rotation']),
                wrap(fore_world - upper_world - elbow['rotation']))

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
            if name in ('t', 'curve', 'hip', 'feet', 'move', 'scale', 'front_arm', 'back_arm', 'steady', 'lift',
                        'grip'):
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
        if 'move' in pose:
            offsets['move'] = {name: (s * mx, my) for name, (mx, my) in pose['move'].items()}
        # A part held at an angle in the world (its setup angle plus the value),
        # whatever its parents do: a shield kept upright while the arm swings.
        for name, value in pose.get('steady', {}).items():
            _, now = rig.world(name, {**offsets, name: 0})
            _, setup_rot = rig.world(name, {})
            offsets[name] = wrap(setup_rot + s * value - now)
        # A part carried just off the ground (or resting on it): moved in its
        # parent's space so that its bottom edge is that many pixels up.
        for name, height in pose.get('lift', {}).items():
            low = min(rig.point(name, *spot, offsets)[1] for spot in BOTTOM_EDGES[rig.character][name])
            _, parent_rot = rig.world(rig.bone[name]['parent'], offsets)
            r = math.radians(parent_rot)
            rise = height - low
            mx, my = offsets.setdefault('move', {}).get(name, (0, 0))
            offsets['move'][name] = (mx + rise * math.sin(r), my + rise * math.cos(r))
        # The front hand stays closed on the held part's grip, wherever that part goes.
        if pose.get('grip'):
            part, spot = rig.grip
            target = rig.point(part, *spot, offsets)
            offsets['upper_arm_front'], offsets['forearm_front'] = rig.solve_arm(
                'front', offsets, rig.grip_hand, target)
        for side, (fx, fy) in pose.get('feet', {}).items():
            sx, sy = rig.setup_soles[side]
            target = (sx + s * fx, sy + fy)
            thigh, shin = rig.solve_leg(side, offsets, target)
            for _ in range(4 if rig.foot_ends else 0):
                solved = {**offsets, 'thigh_' + side: thigh, 'shin_' + side: shin}
                low = min(rig.point('shin_' + side, *end, solved)[1] for end in rig.foot_ends)
                if low > target[1] - 0.05:
                    break
                target = (target[0], target[1] + sy + fy - low)
                thigh, shin = rig.solve_leg(side, offsets, target)
            offsets['thigh_' + side] = thigh
            offsets['shin_' + side] = shin
        for name, value in offsets.items():
            if name == 'move':
                continue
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
        for name, (mx, my) in offsets.get('move', {}).items():
            key = {'time': t, 'x': round(mx, 2), 'y': round(my, 2)}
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
            p['name']: {p['name']: {'image': '%s/%s' % (rig.image_dir, p['file']),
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
# Zombie walks. They step the way the zombie logic moves a zombie: it is carried
# on at the monster's walking speed only between a step's "DJ" "xz" (lift-off)
# and its "DJ" "dj" (plant), and stands still in between. So each step is the
# walking speed times the stepping time long: the planted foot slides back at
# exactly that speed while the body is carried and not at all while it stands,
# and the feet stay put on the ground. The speeds are those of the kind's rows
# in the monster table (world units a second; 100 px a unit).


def walk_times(step, plant, n_step, n_plant):
    """Fractions of a two-step loop at which to sample it: each step's lift-off,
    its plant and points between, so that the keys fall on both."""
    half = step + plant
    times = []
    for start in (0, half):
        times += [start + step * i / n_step for i in range(n_step)]
        times += [start + step + plant * i / n_plant for i in range(n_plant)]
    return [t / (2 * half) for t in times]


def sampled(duration, fractions, fn):
    """Poses at the given fractions of a loop; the last repeats the first."""
    poses = []
    for u in fractions + [1.0]:
        pose = fn(u % 1)
        pose['t'] = duration * u
        poses.append(pose)
    return poses


def walk_phase(u, step, plant):
    """Where a two-step loop is at fraction u: (stepping foot, standing foot,
    stepping?, progress 0..1 through the stepping or the standing part)."""
    half = step + plant
    t = (u * 2 % 1) * half
    mover, stander = ('back', 'front') if u < 0.5 else ('front', 'back')
    if t < step - 1e-9:
        return mover, stander, True, t / step
    return mover, stander, False, (t - step) / plant


def walk_events(step, plant, sound=True):
    half = step + plant
    events = []
    for start in (0, half):
        events.append((start, 'DJ', 'xz'))
        events.append((start + step, 'DJ', 'dj'))
        if sound:
            events.append((start + step, 'SY', 'jby'))
    return events


def ease(k):
    return 0.5 - 0.5 * math.cos(math.pi * k)


def walk_feet(u, step, plant, length, lift, lead=1.0, peak=0.5, narrow=0.0):
    """Both feet over a two-step loop. The stepping foot reaches its place ahead
    after `lead` of the step and is highest at `peak`: a late peak with an early
    lead brings it down from above, a stamp. `narrow` brings the feet that much
    closer together than they stand in the setup pose, so that both legs swing
    about the hips."""
    mover, stander, stepping, k = walk_phase(u, step, plant)
    if stepping:
        rise = math.sin(math.pi * k ** (math.log(0.5) / math.log(peak)))
        feet = {mover: (-length / 2 + length * ease(min(1.0, k / lead)), lift * rise),
                stander: (length / 2 - length * k, 0.0)}
    else:
        feet = {mover: (length / 2, 0.0), stander: (-length / 2, 0.0)}
    return {'back': (feet['back'][0] + narrow / 2, feet['back'][1]),
            'front': (feet['front'][0] - narrow / 2, feet['front'][1])}


def with_fade(anim, start, end):
    anim['fade'] = (start, end)
    return anim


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


NORMAL_SPEED = 0.85  # the walkers' rows run from 0.8 to 0.94
NORMAL_STEP, NORMAL_PLANT = 0.32, 0.48


def zombie_walk(u):
    # A shamble, two steps a loop. Each step: the trailing foot drags forward
    # while the body lurches over the planted one, then the foot slaps down and
    # the weight sinks and settles before the next step.
    _, _, stepping, k = walk_phase(u, NORMAL_STEP, NORMAL_PLANT)
    if stepping:
        hip_y = -7 + 6 * math.sin(math.pi * k)
        lurch = -8 - 6 * math.sin(math.pi * k)
    else:
        hip_y = -7 - 4 * math.sin(math.pi * k)
        lurch = -8 + 3 * math.sin(math.pi * k)
    swing = math.sin(2 * math.pi * u)
    return {'hip': (0, hip_y), 'torso': lurch, 'head': 6 * math.sin(4 * math.pi * u + 1), 'tie': 6 * swing,
            'rag': -8 * swing, 'front_arm': (-22 + 6 * swing, -8 - 4 * swing),
            'back_arm': (-35 - 6 * swing, -10 + 4 * swing),
            # Barely lifted: dragged.
            'feet': walk_feet(u, NORMAL_STEP, NORMAL_PLANT, NORMAL_SPEED * NORMAL_STEP * 100, 6),
            'curve': 'linear'}


ZOMBIE = {
    'XZ': {'duration': 1.6, 'poses': sampled(1.6, walk_times(NORMAL_STEP, NORMAL_PLANT, 4, 4), zombie_walk),
           # "xz": a step starts (the zombie moves on); "dj": the foot is planted
           # (it stands); "SY": the footfall's sound.
           'events': walk_events(NORMAL_STEP, NORMAL_PLANT)},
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

# ---------------------------------------------------------------------------
# The other zombie kinds (all drawn facing left; written as if facing right).

# --- Strong: a brute three units tall with huge fists. Slow, heavy stomps; every
# plant is a thud that shakes the camera (the logic does that on "dj" itself, so
# its walk raises no separate step sound).

STRONG_SPEED = 0.6  # 0.55 to 0.65
STRONG_STEP, STRONG_PLANT = 0.8, 0.6
STRONG_LENGTH = STRONG_SPEED * STRONG_STEP * 100
SNEUTRAL = {'hip': (0, -3), 'torso': -4, 'head': 2, 'front_arm': (-80, -62), 'back_arm': (-74, -58)}
SSTANCE = {'back': (-10, 0), 'front': (10, 0)}
SWIDE = {'back': (-26, 0), 'front': (24, 0)}


def strong_walk(u):
    _, _, stepping, k = walk_phase(u, STRONG_STEP, STRONG_PLANT)
    if stepping:
        # Heaving the body over the standing leg: up, and leaning into the step.
        hip_y = -4 + 6 * math.sin(math.pi * k)
        lean = -9 - 3 * math.sin(math.pi * k)
        nod = 4 - 6 * k
    else:
        # The thud: the weight drops onto the planted foot and slowly rises again.
        drop = math.sin(math.pi * min(1.0, k / 0.6))
        hip_y = -4 - 10 * drop
        lean = -9 - 5 * drop
        nod = -2 - 6 * drop + 6 * k
    swing = math.sin(2 * math.pi * (u - 0.08))  # the arms trail the legs a little
    return {'hip': (0, hip_y), 'torso': lean, 'head': nod,
            'front_arm': (-80 + 14 * swing, -62 + 18 * swing), 'back_arm': (-74 - 14 * swing, -58 - 18 * swing),
            'feet': walk_feet(u, STRONG_STEP, STRONG_PLANT, STRONG_LENGTH, 30, 0.75, 0.62, 36), 'curve': 'linear'}


def strong_idle(u):
    b = math.sin(2 * math.pi * u)
    c = math.cos(2 * math.pi * u)
    return {'hip': (0, -3 + 2.5 * b), 'torso': -4 + 2.5 * b, 'head': 2 + 3 * c,
            'front_arm': (-80 + 3 * b, -62 + 6 * c), 'back_arm': (-74 + 3 * b, -58 - 5 * c),
            'feet': SSTANCE, 'curve': 'linear'}


STRONG = {
    'XZ': {'duration': 2 * (STRONG_STEP + STRONG_PLANT),
           'poses': sampled(2 * (STRONG_STEP + STRONG_PLANT), walk_times(STRONG_STEP, STRONG_PLANT, 8, 6),
                            strong_walk),
           'events': walk_events(STRONG_STEP, STRONG_PLANT, sound=False)},
    'DJ': {'duration': 2.0, 'poses': cycle(2.0, 8, strong_idle)},
    # A two-fisted hammer blow: both fists raised over the head, then brought down
    # onto the ground in front, which opens the hole that crawls at the player.
    'GJ': {'duration': 1.5, 'events': [(0.7, 'GJ', 'gj'), (0.7, 'DJ', 'gh')], 'poses': [
        {'t': 0, **SNEUTRAL, 'feet': SSTANCE, 'curve': 'easeInOut'},
        {'t': 0.15, 'hip': (2, -10), 'torso': -10, 'head': 6, 'front_arm': (-100, -80), 'back_arm': (-95, -80),
         'feet': SSTANCE, 'curve': 'easeInOut'},
        {'t': 0.55, 'hip': (-8, 2), 'torso': 14, 'head': 2, 'front_arm': (128, 172), 'back_arm': (122, 166),
         'feet': SWIDE, 'curve': 'easeIn'},
        {'t': 0.7, 'hip': (12, -22), 'torso': -34, 'head': -10, 'front_arm': (-30, -50), 'back_arm': (-34, -55),
         'feet': SWIDE, 'curve': 'easeOut'},
        {'t': 0.8, 'hip': (12, -19), 'torso': -31, 'head': -4, 'front_arm': (-36, -44), 'back_arm': (-38, -48),
         'feet': SWIDE, 'curve': 'easeInOut'},
        {'t': 1.05, 'hip': (10, -20), 'torso': -30, 'head': 0, 'front_arm': (-40, -50), 'back_arm': (-44, -54),
         'feet': SWIDE, 'curve': 'easeInOut'},
        {'t': 1.5, **SNEUTRAL, 'feet': SSTANCE},
    ]},
    # Rocked by the killing blow, it sinks to its knees and falls on its face.
    'SW': with_fade({'duration': 2.3, 'poses': [
        {'t': 0, **SNEUTRAL, 'feet': SSTANCE, 'curve': 'easeOut'},
        {'t': 0.15, 'hip': (-8, -2), 'torso': 14, 'head': 22, 'front_arm': (-50, -30), 'back_arm': (-60, -40),
         'feet': SSTANCE, 'curve': 'easeInOut'},
        {'t': 0.6, 'hip': (0, -30), 'torso': -8, 'head': -16, 'front_arm': (-90, -80), 'back_arm': (-90, -85),
         'feet': SSTANCE, 'curve': 'easeIn'},
        {'t': 0.9, 'hip': (2, -52), 'torso': -14, 'head': -20, 'front_arm': (-95, -85), 'back_arm': (-95, -90),
         'feet': {'back': (-60, 6), 'front': (-50, 6)}, 'curve': 'easeIn'},
        {'t': 1.3, 'hip': (10, -52), 'torso': -86, 'head': -4, 'front_arm': (84, 92), 'back_arm': (70, 80),
         'feet': {'back': (-100, 4), 'front': (-92, 6)}, 'curve': 'easeOut'},
        {'t': 1.42, 'hip': (10, -46), 'torso': -82, 'head': 4, 'front_arm': (88, 98), 'back_arm': (74, 84),
         'feet': {'back': (-100, 8), 'front': (-92, 10)}, 'curve': 'easeInOut'},
        {'t': 1.7, 'hip': (10, -52), 'torso': -86, 'head': 0, 'front_arm': (86, 94), 'back_arm': (72, 82),
         'feet': {'back': (-100, 4), 'front': (-92, 6)}},
    ]}, 1.9, 2.3),
}


# --- Flight: a bat-winged flyer. It never touches the ground until it dies: its
# loops flap, and the fly loop raises one "xz" at its start, which keeps the
# logic moving it for as long as it flies. Its wings turn about their roots;
# a positive angle beats them down.

def wing_beat(u, up=-42, down=72, downstroke=0.4):
    """Wing angle over one beat: a quick downstroke, then a slower recovery."""
    if u < downstroke:
        return up + (down - up) * ease(u / downstroke)
    return down + (up - down) * ease((u - downstroke) / (1 - downstroke))


def flyer_flap(u, up=-42, down=72, lean=0.0, reach=0.0):
    w = wing_beat(u, up, down)
    lift = math.sin(2 * math.pi * (u - 0.15))  # the body rises a little after each downstroke
    trail = math.sin(2 * math.pi * (u - 0.3))  # and the dangling legs swing after the body
    return {'hip': (0, 5 * lift), 'torso': lean + 3 * lift, 'head': -3 * lift,
            'wing_front': w, 'wing_back': wing_beat((u - 0.04) % 1, up + 6, down - 8),
            'front_arm': (-15 + reach + 6 * trail, 0 + reach + 8 * trail),
            'back_arm': (-30 + reach - 6 * trail, -5 + reach - 4 * trail),
            'thigh_front': -8 * trail, 'shin_front': -10 * trail, 'thigh_back': -6 * trail,
            'shin_back': -12 * trail, 'curve': 'linear'}


def flyer_fly(u):
    return flyer_flap(u, reach=6)  # claws out towards the player


FNEUTRAL = flyer_fly(0)  # where the one-off animations start and end, so the fly loop picks up smoothly

FLYING = {
    'FX': {'duration': 0.5, 'poses': cycle(0.5, 10, flyer_fly), 'events': [(0.0, 'DJ', 'xz')]},
    # Hovering in place: the body more upright, the beats deeper.
    'DJ': {'duration': 0.6, 'poses': cycle(0.6, 12, lambda u: flyer_flap(u, -50, 78, lean=10, reach=-6))},
    # Charging up before the dive: it rears back with its wings spread high,
    # trembles, then tips forward with the wings swept back.
    'XL': {'duration': 0.9, 'poses': [
        {**FNEUTRAL, 't': 0, 'curve': 'easeOut'},
        {'t': 0.2, 'hip': (-6, 10), 'torso': 24, 'head': -14, 'wing_front': -62, 'wing_back': -55,
         'front_arm': (-40, -10), 'back_arm': (-50, -20), 'thigh_front': 30, 'shin_front': -40, 'thigh_back': 25,
         'shin_back': -45, 'curve': 'linear'},
        *[{'t': 0.2 + 0.05 * i, 'hip': (-6, 10 + i), 'torso': 24 + (-2 if i % 2 else 2), 'head': -14,
           'wing_front': -62 + (5 if i % 2 else 0), 'wing_back': -55 + (4 if i % 2 else 0),
           'front_arm': (-40, -10), 'back_arm': (-50, -20), 'thigh_front': 30, 'shin_front': -40, 'thigh_back': 25,
           'shin_back': -45, 'curve': 'linear'} for i in range(1, 8)],
        {'t': 0.75, 'hip': (6, 0), 'torso': -22, 'head': 10, 'wing_front': 20, 'wing_back': 14,
         'front_arm': (-10, 5), 'back_arm': (-25, -10), 'thigh_front': -25, 'shin_front': 10, 'thigh_back': -30,
         'shin_back': 5, 'curve': 'easeInOut'},
        {**FNEUTRAL, 't': 0.9},
    ]},
    # A swoop: it pulls back with the claws raised, then lunges and rakes them
    # down at the player on a hard downbeat; it keeps flapping throughout.
    'GJ': {'duration': 1.0, 'events': [(0.45, 'GJ', 'gj')], 'poses': [
        {**FNEUTRAL, 't': 0, 'curve': 'easeOut'},
        {'t': 0.3, 'hip': (-12, 8), 'torso': 18, 'head': 8, 'wing_front': -50, 'wing_back': -44,
         'front_arm': (115, 155), 'back_arm': (105, 145), 'thigh_front': 15, 'shin_front': -20, 'thigh_back': 10,
         'shin_back': -25, 'curve': 'easeIn'},
        {'t': 0.45, 'hip': (16, -6), 'torso': -30, 'head': -8, 'wing_front': 55, 'wing_back': 46,
         'front_arm': (-40, -30), 'back_arm': (-50, -40), 'thigh_front': -20, 'shin_front': 10, 'thigh_back': -25,
         'shin_back': 5, 'curve': 'easeOut'},
        {'t': 0.6, 'hip': (14, -4), 'torso': -26, 'head': -4, 'wing_front': 30, 'wing_back': 24,
         'front_arm': (-80, -75), 'back_arm': (-85, -80), 'thigh_front': -10, 'shin_front': 0, 'thigh_back': -15,
         'shin_back': -5, 'curve': 'easeInOut'},
        {'t': 0.78, 'hip': (6, 4), 'torso': -8, 'head': 0, 'wing_front': -36, 'wing_back': -30,
         'front_arm': (-40, -20), 'back_arm': (-50, -30), 'thigh_front': -4, 'shin_front': -4, 'thigh_back': -6,
         'shin_back': -8, 'curve': 'easeInOut'},
        {**FNEUTRAL, 't': 1.0},
    ]},
}
# Its deaths, in the air: struck ("SW1"), it goes limp and tips into a nose dive
# ("SW2", which holds while the logic drops it at 4 units a second), and when its
# origin is half a unit below the ground line (where the logic stops the fall) it
# crashes ("SW3"). So that the crash meets the ground, the fall lifts the body
# until its lowest point is 50 px above the origin, and the crash lies there.
FLYING.update({
    'SW1': {'duration': 0.5, 'poses': [
        {**FNEUTRAL, 't': 0, 'curve': 'easeOut'},
        {'t': 0.1, 'hip': (-8, 10), 'torso': 22, 'head': 28, 'wing_front': -60, 'wing_back': -52,
         'front_arm': (40, 70), 'back_arm': (30, 60), 'thigh_front': 20, 'shin_front': -30, 'thigh_back': 15,
         'shin_back': -35, 'curve': 'easeInOut'},
        {'t': 0.3, 'hip': (-6, 20), 'torso': 10, 'head': 10, 'wing_front': 70, 'wing_back': 62,
         'front_arm': (-40, -20), 'back_arm': (-50, -30), 'thigh_front': -5, 'shin_front': 5, 'thigh_back': -10,
         'shin_back': 0, 'curve': 'easeIn'},
        {'t': 0.5, 'hip': (0, 30), 'torso': -30, 'head': -10, 'wing_front': 20, 'wing_back': 10,
         'front_arm': (-10, 10), 'back_arm': (-20, 0), 'thigh_front': -20, 'shin_front': 10, 'thigh_back': -25,
         'shin_back': 5},
    ]},
    'SW2': {'duration': 0.6, 'poses': [
        {'t': 0, 'hip': (0, 30), 'torso': -30, 'head': -10, 'wing_front': 20, 'wing_back': 10,
         'front_arm': (-10, 10), 'back_arm': (-20, 0), 'thigh_front': -20, 'shin_front': 10, 'thigh_back': -25,
         'shin_back': 5, 'curve': 'easeInOut'},
        # Head first, limp: the wings trail up behind it, the legs flop back.
        {'t': 0.6, 'hip': (-10, 60), 'torso': -110, 'head': -20, 'wing_front': 62, 'wing_back': 52,
         'front_arm': (10, 30), 'back_arm': (0, 20), 'thigh_front': -50, 'shin_front': 30, 'thigh_back': -60,
         'shin_back': 25},
    ]},
    # The crash: it lands on its face, slides and crumples flat, the wings slap
    # down over it, and it fades away.
    'SW3': with_fade({'duration': 1.3, 'poses': [
        {'t': 0, 'hip': (-10, 60), 'torso': -110, 'head': -20, 'wing_front': 62, 'wing_back': 52,
         'front_arm': (10, 30), 'back_arm': (0, 20), 'thigh_front': -50, 'shin_front': 30, 'thigh_back': -60,
         'shin_back': 25, 'curve': 'easeIn'},
        {'t': 0.15, 'hip': (10, 31), 'torso': -95, 'head': 10, 'wing_front': 80, 'wing_back': 70,
         'front_arm': (60, 80), 'back_arm': (50, 70), 'thigh_front': -60, 'shin_front': 20, 'thigh_back': -70,
         'shin_back': 15, 'curve': 'easeOut'},
        {'t': 0.3, 'hip': (16, 38), 'torso': -92, 'head': 6, 'wing_front': 112, 'wing_back': 102,
         'front_arm': (70, 90), 'back_arm': (60, 80), 'thigh_front': -70, 'shin_front': 10, 'thigh_back': -80,
         'shin_back': 5, 'curve': 'easeInOut'},
        {'t': 0.55, 'hip': (18, 33), 'torso': -94, 'head': 0, 'wing_front': 128, 'wing_back': 118,
         'front_arm': (72, 92), 'back_arm': (62, 82), 'thigh_front': -75, 'shin_front': 5, 'thigh_back': -85,
         'shin_back': 0},
    ]}, 0.9, 1.3),
})


# --- Shell: a soldier with a rocket launcher on its shoulder. The front hand
# stays on the launcher's grip in every pose. It fires from where it halts (its
# range is the width of the field): "FS" aims, fires on "DJ" "fs" and takes the
# recoil through its whole body.

SHELL_SPEED = 0.65  # 0.6 to 0.71
SHELL_STEP, SHELL_PLANT = 0.5, 0.35
SHELL_LENGTH = SHELL_SPEED * SHELL_STEP * 100
HNEUTRAL = {'hip': (0, -2), 'torso': -2, 'head': 0, 'launcher': 0, 'move': {'launcher': (0, 0)},
            'back_arm': (-50, -20), 'grip': True}
HSTANCE = {'back': (-6, 0), 'front': (8, 0)}
HBRACE = {'back': (-18, 0), 'front': (12, 0)}


def shell_walk(u):
    _, _, stepping, k = walk_phase(u, SHELL_STEP, SHELL_PLANT)
    if stepping:
        hip_y = -5 + 4 * math.sin(math.pi * k)
        lean = -5 - 2 * math.sin(math.pi * k)
    else:
        settle = math.sin(math.pi * k)
        hip_y = -5 - 3 * settle
        lean = -5 + settle
    swing = math.sin(2 * math.pi * u)
    return {'hip': (0, hip_y), 'torso': lean, 'head': 3 * math.sin(4 * math.pi * u + 1),
            'launcher': 2 * math.sin(4 * math.pi * u), 'back_arm': (-50 - 10 * swing, -20 - 14 * swing),
            'grip': True, 'feet': walk_feet(u, SHELL_STEP, SHELL_PLANT, SHELL_LENGTH, 12, 0.8, 0.5, 10),
            'curve': 'linear'}


def shell_idle(u):
    b = math.sin(2 * math.pi * u)
    c = math.cos(2 * math.pi * u)
    return {'hip': (0, -2 + 1.5 * b), 'torso': -2 + 1.5 * b, 'head': 3 * c, 'launcher': -1.5 * b,
            'back_arm': (-50 + 3 * c, -20 + 4 * b), 'grip': True, 'feet': HSTANCE, 'curve': 'linear'}


# Aiming: braced, the head down along the tube. The muzzle rides behind the
# helmet, so the tube stays nearly level and the kick shows in its back end.
SHELL_AIM = {'hip': (-3, -5), 'torso': 4, 'head': -6, 'launcher': 4, 'move': {'launcher': (0, 0)},
             'back_arm': (-30, 10), 'grip': True, 'feet': HBRACE}
SHELL = {
    'XZ': {'duration': 2 * (SHELL_STEP + SHELL_PLANT),
           'poses': sampled(2 * (SHELL_STEP + SHELL_PLANT), walk_times(SHELL_STEP, SHELL_PLANT, 6, 4), shell_walk),
           'events': walk_events(SHELL_STEP, SHELL_PLANT)},
    'DJ': {'duration': 1.6, 'poses': cycle(1.6, 8, shell_idle)},
    'FS': {'duration': 1.3, 'events': [(0.5, 'DJ', 'fs')], 'poses': [
        {'t': 0, **HNEUTRAL, 'feet': HSTANCE, 'curve': 'easeInOut'},
        {'t': 0.35, **SHELL_AIM, 'curve': 'linear'},
        {'t': 0.5, **SHELL_AIM, 'launcher': 5, 'curve': 'easeOut'},
        # The kick: the tube jumps back and up, the shoulders and head snap back.
        {'t': 0.56, 'hip': (-8, -3), 'torso': 14, 'head': 14, 'launcher': 9, 'move': {'launcher': (-18, 2)},
         'back_arm': (-10, 30), 'grip': True, 'feet': HBRACE, 'curve': 'easeOut'},
        {'t': 0.8, 'hip': (-5, -5), 'torso': 5, 'head': 2, 'launcher': 6, 'move': {'launcher': (-4, 0)},
         'back_arm': (-35, -5), 'grip': True, 'feet': HBRACE, 'curve': 'easeInOut'},
        {'t': 1.3, **HNEUTRAL, 'feet': HSTANCE},
    ]},
    # Blown off its feet backwards, the launcher still clutched.
    'SW': with_fade({'duration': 1.9, 'poses': [
        {'t': 0, **HNEUTRAL, 'feet': HSTANCE, 'curve': 'easeOut'},
        {'t': 0.12, 'hip': (-8, -3), 'torso': 20, 'head': 24, 'launcher': 12, 'back_arm': (10, 30), 'grip': True,
         'feet': HSTANCE, 'curve': 'easeInOut'},
        {'t': 0.5, 'hip': (-6, -28), 'torso': -8, 'head': -18, 'launcher': -10, 'back_arm': (-70, -60),
         'grip': True, 'feet': {'back': (-6, 0), 'front': (10, 0)}, 'curve': 'easeIn'},
        {'t': 0.85, 'hip': (-26, -56), 'torso': 84, 'head': -6, 'launcher': -70, 'back_arm': (70, 100), 'grip': True,
         'feet': {'back': (44, 0), 'front': (58, 4)}, 'curve': 'easeOut'},
        {'t': 0.97, 'hip': (-28, -52), 'torso': 88, 'head': -12, 'launcher': -76, 'back_arm': (75, 105),
         'grip': True, 'feet': {'back': (44, 3), 'front': (58, 6)}, 'curve': 'easeInOut'},
        {'t': 1.25, 'hip': (-28, -55), 'torso': 88, 'head': -8, 'launcher': -74, 'back_arm': (72, 100),
         'grip': True, 'feet': {'back': (44, 0), 'front': (58, 0)}},
    ]}, 1.55, 1.9),
}


# --- Shield: a worker behind a plank door. It walks and waits braced behind the
# shield, which the front arm holds upright whatever the body does; its blow
# needs no animation (it lands at once).

SHIELD_SPEED = 0.7  # 0.65 to 0.77
SHIELD_STEP, SHIELD_PLANT = 0.45, 0.35
SHIELD_LENGTH = SHIELD_SPEED * SHIELD_STEP * 100
DNEUTRAL = {'hip': (0, -4), 'torso': -8, 'head': -4, 'front_arm': (-42, -10), 'back_arm': (-40, -10),
            'steady': {'shield': 0}, 'lift': {'shield': 3}}
DSTANCE = {'back': (-10, 0), 'front': (8, 0)}


def shield_walk(u):
    _, _, stepping, k = walk_phase(u, SHIELD_STEP, SHIELD_PLANT)
    if stepping:
        hip_y = -7 + 4 * math.sin(math.pi * k)
    else:
        hip_y = -7 - 3 * math.sin(math.pi * k)
    swing = math.sin(2 * math.pi * u)
    # Shouldering the plank forward: the body leans into it, the head stays low
    # behind its top edge, and the plank only rocks a little with the steps.
    return {'hip': (0, hip_y), 'torso': -10 + math.sin(4 * math.pi * u), 'head': -6 + 2 * math.sin(4 * math.pi * u + 1),
            'front_arm': (-42 + 2 * math.sin(4 * math.pi * u), -10), 'back_arm': (-40 - 8 * swing, -10 - 10 * swing),
            'steady': {'shield': 2 * math.sin(4 * math.pi * u - 0.5)},
            'lift': {'shield': 6 + 3 * math.sin(4 * math.pi * u - 1)},
            'feet': walk_feet(u, SHIELD_STEP, SHIELD_PLANT, SHIELD_LENGTH, 10, 0.8, 0.5, 10), 'curve': 'linear'}


def shield_idle(u):
    b = math.sin(2 * math.pi * u)
    # Now and then it peers over the top edge, then ducks back down.
    peek = max(0.0, math.sin(2 * math.pi * (u - 0.25))) ** 2
    return {'hip': (0, -4 + 1.5 * b + 5 * peek), 'torso': -8 + 1.5 * b + 4 * peek, 'head': -4 + 8 * peek,
            'front_arm': (-42 - 2 * peek, -10 - 4 * peek), 'back_arm': (-40 + 3 * b, -10 + 3 * b),
            'steady': {'shield': 1.5 * b}, 'lift': {'shield': 3}, 'feet': DSTANCE, 'curve': 'linear'}


SHIELD = {
    'XZ': {'duration': 2 * (SHIELD_STEP + SHIELD_PLANT),
           'poses': sampled(2 * (SHIELD_STEP + SHIELD_PLANT), walk_times(SHIELD_STEP, SHIELD_PLANT, 6, 4),
                            shield_walk),
           'events': walk_events(SHIELD_STEP, SHIELD_PLANT)},
    'DJ': {'duration': 2.0, 'poses': cycle(2.0, 10, shield_idle)},
    # Struck, it sinks to its knees with the plank planted on the ground before
    # it and slumps forward onto it.
    'SW': with_fade({'duration': 1.9, 'poses': [
        {'t': 0, **DNEUTRAL, 'feet': DSTANCE, 'curve': 'easeOut'},
        {'t': 0.12, 'hip': (-6, -2), 'torso': 10, 'head': 22, 'front_arm': (-30, 0), 'back_arm': (0, 20),
         'steady': {'shield': 8}, 'lift': {'shield': 8}, 'feet': DSTANCE, 'curve': 'easeInOut'},
        {'t': 0.45, 'hip': (0, -28), 'torso': -6, 'head': -10, 'front_arm': (-20, 0), 'back_arm': (-70, -60),
         'steady': {'shield': -6}, 'lift': {'shield': 2}, 'feet': {'back': (-30, 4), 'front': (-20, 4)},
         'curve': 'easeIn'},
        {'t': 0.75, 'hip': (2, -44), 'torso': -26, 'head': -24, 'front_arm': (0, 10), 'back_arm': (-85, -80),
         'steady': {'shield': -18}, 'lift': {'shield': 0}, 'feet': {'back': (-44, 4), 'front': (-36, 4)},
         'curve': 'easeOut'},
        {'t': 0.88, 'hip': (3, -40), 'torso': -30, 'head': -30, 'front_arm': (2, 12), 'back_arm': (-90, -85),
         'steady': {'shield': -16}, 'lift': {'shield': 0}, 'feet': {'back': (-44, 4), 'front': (-36, 4)},
         'curve': 'easeInOut'},
        {'t': 1.2, 'hip': (3, -44), 'torso': -32, 'head': -34, 'front_arm': (2, 12), 'back_arm': (-92, -88),
         'steady': {'shield': -18}, 'lift': {'shield': 0}, 'feet': {'back': (-44, 4), 'front': (-36, 4)}},
    ]}, 1.55, 1.9),
}


# ---------------------------------------------------------------------------
# Pets (all face right). Each has an idle loop "daiji", an attack "gongji" that
# raises "FS" "fs" when the shot leaves the muzzle, and a rest "xianxia" that
# starts and ends on the idle's first pose so the loop picks up smoothly. The
# flyers hover: their body bobs about its place ("move" on the root part) and
# the wings beat about their roots.

def bob(part, u, height, phase=0.0):
    return {part: (0, height * math.sin(2 * math.pi * (u - phase)))}


def bat_idle(u):
    w = wing_beat(u, -28, 38, 0.45)
    return {'move': bob('body', u, 5, 0.2), 'body': 2 * math.sin(2 * math.pi * u), 'head': -3 * math.sin(2 * math.pi * u),
            'wing_front': w, 'wing_back': wing_beat((u - 0.05) % 1, -24, 32, 0.45), 'curve': 'linear'}


BAT_REST = {'move': {'body': (0, -8)}, 'body': -6, 'head': -14, 'wing_front': 55, 'wing_back': 50}

BAT = {
    'daiji': {'duration': 0.5, 'poses': cycle(0.5, 10, bat_idle)},
    # Rears back with its wings high, then snaps its head forward and spits.
    'gongji': {'duration': 0.7, 'events': [(0.38, 'FS', 'fs')], 'poses': [
        {**bat_idle(0), 't': 0, 'curve': 'easeOut'},
        {'t': 0.25, 'move': {'body': (-8, 6)}, 'body': 14, 'head': 18, 'wing_front': -40, 'wing_back': -34,
         'curve': 'easeIn'},
        {'t': 0.38, 'move': {'body': (8, -2)}, 'body': -12, 'head': -22, 'wing_front': 40, 'wing_back': 34,
         'curve': 'easeOut'},
        {'t': 0.52, 'move': {'body': (4, 0)}, 'body': -6, 'head': -10, 'wing_front': -10, 'wing_back': -8,
         'curve': 'easeInOut'},
        {**bat_idle(0), 't': 0.7},
    ]},
    # Wraps its wings round itself, nods off for a moment, then shakes awake.
    'xianxia': {'duration': 1.8, 'poses': [
        {**bat_idle(0), 't': 0, 'curve': 'easeInOut'},
        {**BAT_REST, 't': 0.4, 'curve': 'easeInOut'},
        {**BAT_REST, 't': 0.8, 'head': -22, 'move': {'body': (0, -10)}, 'curve': 'easeInOut'},
        {**BAT_REST, 't': 1.2, 'head': -16, 'curve': 'easeIn'},
        {'t': 1.35, 'move': {'body': (0, 2)}, 'body': 6, 'head': 12, 'wing_front': -30, 'wing_back': -26,
         'curve': 'linear'},
        {'t': 1.45, 'move': {'body': (0, 2)}, 'body': -6, 'head': -10, 'wing_front': 30, 'wing_back': 26,
         'curve': 'linear'},
        {'t': 1.55, 'move': {'body': (0, 1)}, 'body': 4, 'head': 8, 'wing_front': -20, 'wing_back': -16,
         'curve': 'easeOut'},
        {**bat_idle(0), 't': 1.8},
    ]},
}


def drone_idle(u, spins=4, sink=0.0):
    # The rotor is seen edge-on: it spins by narrowing and widening.
    k = (u * spins * 2) % 1
    blade = 1.0 if k < 0.5 else 0.2
    return {'move': {'body': (0, sink + 3 * math.sin(2 * math.pi * u)), 'gun': (0, 0)},
            'body': 1.5 * math.sin(2 * math.pi * u + 1), 'antenna': 6 * math.sin(2 * math.pi * u - 0.8),
            'scale': {'rotor': (blade, 1)}, 'gun': 0, 'curve': 'linear'}


DRONE = {
    'daiji': {'duration': 0.8, 'poses': cycle(0.8, 16, drone_idle)},
    # The gun kicks back on each shot and the body tips back with it.
    'gongji': {'duration': 0.6, 'events': [(0.2, 'FS', 'fs')], 'poses': [
        {**drone_idle(0), 't': 0, 'curve': 'easeOut'},
        {**drone_idle(0.25), 't': 0.15, 'gun': -6, 'body': -4, 'curve': 'linear'},
        {**drone_idle(0.5), 't': 0.2, 'gun': 4, 'body': 5, 'antenna': 14,
         'move': {'body': (-6, 1), 'gun': (-10, 0)}, 'curve': 'easeOut'},
        {**drone_idle(0.75), 't': 0.4, 'gun': 0, 'body': 1, 'antenna': -6,
         'move': {'body': (-2, 0), 'gun': (-2, 0)}, 'curve': 'easeInOut'},
        {**drone_idle(0), 't': 0.6},
    ]},
    # It powers down: the rotor slows, the body sinks and tips forward, the
    # antenna droops; then it spins up again with a jolt.
    'xianxia': {'duration': 2.0, 'poses': [
        {**drone_idle(0), 't': 0, 'curve': 'easeInOut'},
        {**drone_idle(0, sink=-4), 't': 0.3, 'scale': {'rotor': (0.6, 1)}, 'body': -4, 'antenna': 10,
         'curve': 'easeInOut'},
        {**drone_idle(0, sink=-12), 't': 0.7, 'scale': {'rotor': (0.9, 1)}, 'body': -10, 'antenna': 26,
         'curve': 'easeInOut'},
        {**drone_idle(0, sink=-14), 't': 1.3, 'scale': {'rotor': (0.9, 1)}, 'body': -12, 'antenna': 30,
         'curve': 'easeIn'},
        {**drone_idle(0, sink=4), 't': 1.5, 'scale': {'rotor': (0.2, 1)}, 'body': 4, 'antenna': -12,
         'curve': 'linear'},
        {**drone_idle(0, sink=1), 't': 1.6, 'scale': {'rotor': (1.0, 1)}, 'body': -2, 'antenna': 8,
         'curve': 'linear'},
        {**drone_idle(0, sink=0), 't': 1.7, 'scale': {'rotor': (0.2, 1)}, 'antenna': -4, 'curve': 'easeOut'},
        {**drone_idle(0), 't': 2.0},
    ]},
}


def owl_idle(u):
    # Slow, deep beats: the wings swing back and up from the sides, then sweep down.
    w = wing_beat(u, -95, 5, 0.4)
    return {'move': bob('body', u, 6, 0.25), 'body': 2 * math.sin(2 * math.pi * u), 'head': -2 * math.sin(2 * math.pi * u),
            'wing_front': w, 'wing_back': wing_beat((u - 0.05) % 1, -90, 0, 0.4), 'curve': 'linear'}


OWL_PERCH = {'move': {'body': (0, -4)}, 'body': 0, 'wing_front': 0, 'wing_back': 0}

OWL = {
    'daiji': {'duration': 0.8, 'poses': cycle(0.8, 12, owl_idle)},
    # The front wing draws back high and flings a feather forward.
    'gongji': {'duration': 0.8, 'events': [(0.42, 'FS', 'fs')], 'poses': [
        {**owl_idle(0), 't': 0, 'curve': 'easeOut'},
        {'t': 0.3, 'move': {'body': (-4, 6)}, 'body': 8, 'head': 6, 'wing_front': -140, 'wing_back': -70,
         'curve': 'easeIn'},
        {'t': 0.42, 'move': {'body': (6, 0)}, 'body': -10, 'head': -8, 'wing_front': 70, 'wing_back': -20,
         'curve': 'easeOut'},
        {'t': 0.6, 'move': {'body': (3, 2)}, 'body': -4, 'head': -4, 'wing_front': 20, 'wing_back': -40,
         'curve': 'easeInOut'},
        {**owl_idle(0), 't': 0.8},
    ]},
    # Settles on the air with folded wings and turns its head about, far
    # round one way, then the other, and blinks back to the front.
    'xianxia': {'duration': 2.2, 'poses': [
        {**owl_idle(0), 't': 0, 'curve': 'easeInOut'},
        {**OWL_PERCH, 't': 0.3, 'head': 0, 'curve': 'easeInOut'},
        {**OWL_PERCH, 't': 0.7, 'head': 28, 'scale': {'head': (0.7, 1)}, 'curve': 'easeInOut'},
        {**OWL_PERCH, 't': 1.1, 'head': 28, 'scale': {'head': (0.7, 1)}, 'curve': 'easeInOut'},
        {**OWL_PERCH, 't': 1.5, 'head': -20, 'scale': {'head': (0.85, 1)}, 'curve': 'easeInOut'},
        {**OWL_PERCH, 't': 1.8, 'head': 0, 'scale': {'head': (1, 1)}, 'curve': 'easeInOut'},
        {**owl_idle(0), 't': 2.2, 'scale': {'head': (1, 1)}},
    ]},
}


TURTLE_TUCK = {'move': {'head': (-34, -12), 'leg_back': (4, 16), 'leg_front': (4, 16), 'arm_back': (-4, 16),
                        'arm_front': (-4, 16), 'tail': (10, 4)},
               'head': 8, 'leg_back': -30, 'leg_front': -30, 'arm_back': 30, 'arm_front': 30, 'tail': -20}


def turtle_idle(u):
    b = math.sin(2 * math.pi * u)
    return {'move': {'head': (1.5 * b, 2 * b), 'shell': (0, 1.2 * math.sin(2 * math.pi * (u - 0.1))),
                     'leg_back': (0, 0), 'leg_front': (0, 0), 'arm_back': (0, 0), 'arm_front': (0, 0), 'tail': (0, 0)},
            'head': -3 * b, 'shell': 0.8 * b, 'tail': 10 * math.sin(4 * math.pi * u),
            'leg_back': 0, 'leg_front': 0, 'arm_back': 0, 'arm_front': 0, 'curve': 'linear'}


def merged(base, **over):
    """`base` with the keys of `over`; "move" offsets are merged bone by bone."""
    pose = {**base, **over}
    if 'move' in over:
        pose['move'] = {**base.get('move', {}), **over['move']}
    return pose


TURTLE = {
    'daiji': {'duration': 2.0, 'poses': cycle(2.0, 10, turtle_idle)},
    # Draws its neck in, then shoots its head out and spits.
    'gongji': {'duration': 0.7, 'events': [(0.4, 'FS', 'fs')], 'poses': [
        {**turtle_idle(0), 't': 0, 'curve': 'easeOut'},
        merged(turtle_idle(0), t=0.25, head=14, shell=3, arm_front=-12, arm_back=-10,
               move={'head': (-14, -4)}, curve='easeIn'),
        merged(turtle_idle(0), t=0.4, head=-12, shell=-3, arm_front=14, arm_back=12,
               move={'head': (14, 4)}, curve='easeOut'),
        merged(turtle_idle(0), t=0.55, head=-4, shell=-1, move={'head': (6, 2)}, curve='easeInOut'),
        {**turtle_idle(0), 't': 0.7},
    ]},
    # Pulls head, legs and tail into its shell, rocks a little, peeks, comes out.
    'xianxia': {'duration': 2.4, 'poses': [
        {**turtle_idle(0), 't': 0, 'curve': 'easeIn'},
        merged(turtle_idle(0), t=0.3, **TURTLE_TUCK, shell=0, curve='easeOut'),
        merged(turtle_idle(0), t=0.6, **TURTLE_TUCK, shell=-4, curve='easeInOut'),
        merged(turtle_idle(0), t=0.9, **TURTLE_TUCK, shell=4, curve='easeInOut'),
        merged(turtle_idle(0), t=1.2, **TURTLE_TUCK, shell=0, curve='easeInOut'),
        merged(turtle_idle(0), t=1.6, **{**TURTLE_TUCK, 'move': {**TURTLE_TUCK['move'], 'head': (-16, -6)}},
               shell=0, curve='easeInOut'),
        merged(turtle_idle(0), t=1.8, **TURTLE_TUCK, shell=0, curve='easeOut'),
        {**turtle_idle(0), 't': 2.4},
    ]},
}


def dragon_idle(u):
    w = wing_beat(u, -30, 40, 0.42)
    trail = math.sin(2 * math.pi * (u - 0.3))
    return {'move': bob('body', u, 5, 0.2), 'body': 2 * math.sin(2 * math.pi * u), 'head': -2.5 * math.sin(2 * math.pi * u),
            'wing_front': w, 'wing_back': wing_beat((u - 0.05) % 1, -26, 34, 0.42), 'tail': 8 * trail,
            'leg_front': 6 * trail, 'leg_back': 5 * trail, 'curve': 'linear'}


DRAGON = {
    'daiji': {'duration': 0.6, 'poses': cycle(0.6, 12, dragon_idle)},
    # Throws its head back drawing breath, then lunges and breathes fire.
    'gongji': {'duration': 0.8, 'events': [(0.42, 'FS', 'fs')], 'poses': [
        {**dragon_idle(0), 't': 0, 'curve': 'easeOut'},
        {'t': 0.28, 'move': {'body': (-6, 5)}, 'body': 10, 'head': 28, 'wing_front': -45, 'wing_back': -40,
         'tail': -14, 'leg_front': 10, 'leg_back': 8, 'scale': {'body': (1.04, 1.06)}, 'curve': 'easeIn'},
        {'t': 0.42, 'move': {'body': (8, -1)}, 'body': -10, 'head': -18, 'wing_front': 36, 'wing_back': 30,
         'tail': 12, 'leg_front': -8, 'leg_back': -6, 'scale': {'body': (1, 1)}, 'curve': 'easeOut'},
        {'t': 0.6, 'move': {'body': (4, 0)}, 'body': -6, 'head': -12, 'wing_front': -6, 'wing_back': -4,
         'tail': 6, 'leg_front': -2, 'leg_back': -2, 'curve': 'easeInOut'},
        {**dragon_idle(0), 't': 0.8, 'scale': {'body': (1, 1)}},
    ]},
    # A big yawn: head up, wings stretched wide, tail curling; then a shake.
    'xianxia': {'duration': 2.0, 'poses': [
        {**dragon_idle(0), 't': 0, 'curve': 'easeInOut'},
        {'t': 0.5, 'move': {'body': (0, -3)}, 'body': 6, 'head': 34, 'wing_front': -55, 'wing_back': -50,
         'tail': 24, 'leg_front': 4, 'leg_back': 4, 'curve': 'easeInOut'},
        {'t': 1.1, 'move': {'body': (0, -4)}, 'body': 8, 'head': 40, 'wing_front': -58, 'wing_back': -52,
         'tail': 30, 'leg_front': 6, 'leg_back': 6, 'curve': 'easeIn'},
        {'t': 1.35, 'move': {'body': (0, 0)}, 'body': -4, 'head': -8, 'wing_front': 30, 'wing_back': 26,
         'tail': -6, 'leg_front': 0, 'leg_back': 0, 'curve': 'linear'},
        {'t': 1.5, 'move': {'body': (0, 1)}, 'body': 3, 'head': 8, 'wing_front': -20, 'wing_back': -16,
         'tail': 8, 'leg_front': 2, 'leg_back': 2, 'curve': 'easeOut'},
        {**dragon_idle(0), 't': 2.0},
    ]},
}
PET_MIX = {'default': 0.1, 'pairs': [{'from': 'daiji', 'to': 'gongji', 'duration': 0.05}]}


if __name__ == '__main__':
    build('player', PLAYER, ['START', 'SY'],
          {'default': 0.1, 'pairs': [
              {'from': 'daiji', 'to': 'xuli', 'duration': 0.05},
              {'from': 'xuli', 'to': 'touzhi', 'duration': 0},
              {'from': 'touzhi', 'to': 'daiji', 'duration': 0.05},
              {'from': 'benpao', 'to': 'daiji', 'duration': 0.2}]})
    build('zombie_normal', ZOMBIE, ['DJ', 'SY', 'GJ'],
          {'default': 0.15, 'pairs': [{'from': 'XZ', 'to': 'GJ', 'duration': 0.1}]})
    build('zombie_strong', STRONG, ['DJ', 'GJ'],
          {'default': 0.2, 'pairs': [{'from': 'XZ', 'to': 'GJ', 'duration': 0.15}]})
    build('zombie_flying', FLYING, ['DJ', 'GJ'],
          {'default': 0.12, 'pairs': [{'from': 'FX', 'to': 'XL', 'duration': 0.1},
                                      {'from': 'XL', 'to': 'FX', 'duration': 0.08},
                                      {'from': 'SW1', 'to': 'SW2', 'duration': 0}]})
    build('zombie_shell', SHELL, ['DJ', 'SY'],
          {'default': 0.15, 'pairs': [{'from': 'DJ', 'to': 'FS', 'duration': 0.1}]})
    build('zombie_shield', SHIELD, ['DJ', 'SY'], {'default': 0.15, 'pairs': []})
    for pet, animations in (('bat', BAT), ('drone', DRONE), ('owl', OWL), ('turtle', TURTLE), ('dragon', DRAGON)):
        build('pet_' + pet, animations, ['FS'], PET_MIX)
