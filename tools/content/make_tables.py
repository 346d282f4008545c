#!/usr/bin/env python3
"""Writes the game's content tables into assets/data/.

    python3 tools/content/make_tables.py            # writes the tables
    python3 tools/content/make_tables.py --report   # also prints the balance sheet
    python3 tools/content/make_tables.py --report --bot docs/balance/balance.json
                                                    # ... and sets it against the bot's report
    python3 tools/content/make_tables.py --check-curve docs/balance/balance.json
                                                    # the bot's report against the target curve
                                                    # (writes no table; exit 1 when a band is missed)

The tables are committed; run this after changing a number below and commit the
result together with the script, so that the two never disagree. The game checks
the files with `undead-volley --validate-content`.

Design notes (first release):
  * 48 levels, four per month from "Jan" to "Dec"; a new zombie kind every few
    levels (Strong at 5, Flight at 8, Shell at 11, Shield at 14), then mixed waves.
  * Zombies come in four tiers, one per quarter of the year; within a quarter the
    waves grow, at the turn of a quarter the zombies get tougher, and from March on
    every month's zombies are a little tougher again (one monster row per kind and
    month). The clock follows the pace at which the zombies can come (level_time).
  * 21 weapons in three chains of seven (injector, rocket, bomb; the last bomb is
    the Gravity Bomb). The rows are sorted by unlock level, one new weapon every
    two levels from level 6, so the shop's locked teaser is always the next one.
    The weapon panel's chains (listInjectorID, listRocketID, listBombID) are
    printed by --report.
  * Upgrades are shared by a chain. The injectors (the chain the weapon panel
    opens on) are priced along the shop's pace (injector_schedule): four upgrades
    between two injectors, each upgrade and each injector about 1.2 first-clear
    rewards of the level where it is due, so that a player buys something every
    level or two. The rockets and bombs cost about 2.4 first-clear rewards of the
    level that unlocks them.
"""

import argparse
import json
import math
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "data")

MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sept", "Oct", "Nov", "Dec"]
LEVELS_PER_MONTH = 4
LEVEL_COUNT = LEVELS_PER_MONTH * len(MONTHS)

NORMAL, STRONG, FLIGHT, SHELL, SHIELD = 1, 2, 3, 4, 5
# The level at which each kind first appears (its first-meeting introduction).
FIRST_LEVEL = {NORMAL: 1, STRONG: 5, FLIGHT: 8, SHELL: 11, SHIELD: 14}


def round_to(value, step):
    return int(step * math.floor(value / step + 0.5))


# ---------------------------------------------------------------- monsters ---

# Tier 1 stats per kind. Range is measured to the player's reference point; the
# shell zombie fires from afar: its shell, on its fixed arc, lands 11.8 to 12.8
# units ahead, so it halts at 12.3 (about x = 7.2, still on screen).
KINDS = {
    NORMAL: dict(name="Walker", speed=0.8, anim=1.0, size=1.0, wait=2.5, hp=60, atkCd=2.0, atk=10,
                 head=2.0, body=1.0, shield=0.0, range=1.6, text="zombie_walker"),
    STRONG: dict(name="Brute", speed=0.55, anim=0.9, size=1.4, wait=4.0, hp=150, atkCd=3.0, atk=22,
                 head=1.6, body=0.8, shield=0.0, range=1.9, text="zombie_brute"),
    FLIGHT: dict(name="Flyer", speed=1.2, anim=1.1, size=0.9, wait=3.0, hp=50, atkCd=2.5, atk=12,
                 head=2.0, body=1.2, shield=0.0, range=1.6, text="zombie_flyer"),
    SHELL: dict(name="Spitter", speed=0.6, anim=1.0, size=1.0, wait=3.5, hp=80, atkCd=4.0, atk=20,
                head=2.0, body=1.0, shield=0.0, range=12.3, text="zombie_spitter"),
    SHIELD: dict(name="Shield Bearer", speed=0.65, anim=1.0, size=1.1, wait=3.5, hp=120, atkCd=2.5, atk=18,
                 head=2.0, body=1.0, shield=0.5, range=1.6, text="zombie_shield"),
}
TIER_PREFIX = ["", "Feral ", "Plague ", "Abyssal "]
TIER_HP = [1.0, 2.0, 3.6, 6.0]
TIER_ATK = [1.0, 1.25, 1.5, 1.8]
MONTHS_PER_TIER = len(MONTHS) // len(TIER_HP)

# The target curve (docs/balance/README.md): the first two months stay as the first release had them,
# then the zombies of each month grow tougher and hit harder than the quarter's tier alone, so that
# the middle player's wins fall steadily towards 0.5-0.7 in the last month while the expert, who
# kills about half again as fast, still wins. Health per month (MONTH_HP, on top of the quarter's tier:
# the rise steepens in the autumn, where the middle player's weapons grow more slowly, and flattens in
# December, where its last upgrades still come); blows times 1 + MONTH_ATK * (m - 1) / 10 and walking
# speed times 1 + MONTH_SPEED * (m - 1) / 10 from the third month on, so that late in the year a
# player who falls behind is reached and hurt.
MONTH_HP = [1.0, 1.0, 1.02, 1.12, 1.25, 1.42, 1.52, 1.95, 2.4, 2.75, 2.85, 2.9]
MONTH_ATK = 1.0
MONTH_SPEED = 0.5


def month_factor(month, ramp):
    return 1.0 + ramp * max(0, month - 1) / 10.0


def monster_id(kind, month):
    """One row per kind and month: 101-112 the walkers from January to December, 201-212 the brutes..."""
    return kind * 100 + month + 1


def monsters():
    rows = []
    for kind, k in KINDS.items():
        for month in range(len(MONTHS)):
            tier = month // MONTHS_PER_TIER
            rows.append({
                "ID": monster_id(kind, month),
                "Name": "%s%s (%s)" % (TIER_PREFIX[tier], k["name"], MONTHS[month]),
                "Type": kind,
                "MovingSpeed": round(k["speed"] * (1 + 0.06 * tier) * month_factor(month, MONTH_SPEED), 2),
                "AnimationSpeed": round(k["anim"] + 0.05 * tier, 2),
                "Size": k["size"],
                "Standpoint": 0.0,
                "WaitTime": round(k["wait"] - 0.15 * tier, 2),
                "Hp": round_to(k["hp"] * TIER_HP[tier] * MONTH_HP[month], 5),
                "AtkSpeed": 1,
                "AtkDistance": int(math.ceil(k["range"])),
                "AtkCd": k["atkCd"],
                "Atk": int(round(k["atk"] * TIER_ATK[tier] * month_factor(month, MONTH_ATK))),
                "Head": k["head"],
                "Body": k["body"],
                "Shield": k["shield"],
                "Range": k["range"],
                "Monster": k["text"],
            })
    return rows


# ------------------------------------------------------------------ levels ---

def monster_count(n):
    early = [1, 2, 3, 4, 4, 5, 6, 6]
    return early[n - 1] if n <= len(early) else int(3 + 0.5 * n + 0.5)


def wave_count(n):
    if n <= 2:
        return 1
    if n <= 6:
        return 2
    if n <= 16:
        return 3
    if n <= 32:
        return 4
    return 5


def wave_sizes(total, waves):
    # Later waves are bigger: weights 1, 2, 3, ... with at least one zombie each.
    weights = list(range(1, waves + 1))
    sizes = [1] * waves
    rest = total - waves
    shares = [rest * w / sum(weights) for w in weights]
    for i in range(waves):
        sizes[i] += int(shares[i])
    i = waves - 1
    while sum(sizes) < total:
        sizes[i] += 1
        i = (i - 1) % waves
    return sizes


def kind_weights(n):
    # The share of each kind in a level: walkers thin out as the year goes on.
    weights = {NORMAL: max(2.0, 5.0 - n / 10.0)}
    for kind, share in ((STRONG, 1.2), (FLIGHT, 1.2), (SHELL, 1.0), (SHIELD, 1.0)):
        if n >= FIRST_LEVEL[kind]:
            weights[kind] = share + n / 48.0
    return weights


def level_kinds(n, total):
    """The kinds of a level's zombies in spawn order."""
    new_kind = next((k for k, first in FIRST_LEVEL.items() if first == n and k != NORMAL), None)
    weights = kind_weights(n)
    if new_kind:  # a kind's first level shows exactly one of it, at the very end
        del weights[new_kind]
        total -= 1
    # Counts by largest remainder, then spread every kind evenly over the sequence.
    raw = {k: total * w / sum(weights.values()) for k, w in weights.items()}
    counts = {k: int(v) for k, v in raw.items()}
    for k in sorted(raw, key=lambda k: raw[k] - counts[k], reverse=True):
        if sum(counts.values()) >= total:
            break
        counts[k] += 1
    # Error diffusion: at each position take the kind furthest behind its share.
    placed = {k: 0 for k in counts}
    order = []
    for i in range(total):
        kind = max(counts, key=lambda k: (counts[k] * (i + 1) / total - placed[k], k == NORMAL, -k))
        placed[kind] += 1
        order.append(kind)
    # A level always opens with a walker, the easiest zombie to read.
    if NORMAL in order:
        order.insert(0, order.pop(order.index(NORMAL)))
    if new_kind:
        order.append(new_kind)
    return order


def day_names(month):
    first = 1 + (month * 3) % 7
    return [str(first + 7 * j) for j in range(LEVELS_PER_MONTH)]


COIN_PACKS = [  # (name, price in $, coins at level 1)
    ("Pocket of Coins", 0.99, 1200),
    ("Bag of Coins", 4.99, 6500),
    ("Sack of Coins", 9.99, 14000),
    ("Chest of Coins", 19.99, 30000),
    ("Vault of Coins", 49.99, 80000),
]


def first_clear_reward(n):
    return round_to(100 + 25 * (n - 1), 5)


# The clock follows the pace at which the level's zombies can come at all: every zombie's own wait
# since the spawn before it, every wave's wait, and some ten seconds for the last one to walk in and
# fall. A player who kills each zombie as it comes needs a little more than that (the expert bot 1.05
# to 1.15 times it), so a clock of CLOCK_LATE times the pace leaves the expert at most about 40 % of it
# from level 10 on. Levels 1-9 keep the first release's clocks (first_release_time), so that a
# beginner learns the weapons without the clock. Clocks are rounded up to 5 s. A relive adds 30 s.
CLOCK_LATE = 1.5
CLOCK_TIGHT_FROM = 10
CLOCK_LAST_MONTHS = 0.1  # the factor falls by this much from level 10 to the last level


def level_pace(waves):
    by_id = {m["ID"]: m for m in monsters()}
    return (sum(by_id[i]["WaitTime"] for wave in waves for i in wave["ID"])
            + sum(wave["WaitTime"] for wave in waves) + 10)


def first_release_time(total, wave_count_, waves):
    """The first release's clock, kept for the first levels: a base, time per zombie and per wave, and
    a second per 150 health of the zombies."""
    by_id = {m["ID"]: m for m in monsters()}
    hp = sum(by_id[i]["Hp"] for wave in waves for i in wave["ID"])
    return int(10 * math.ceil((50 + 6 * total + 3 * wave_count_ + hp / 150.0) / 10.0))


def level_time(n, waves):
    if n < CLOCK_TIGHT_FROM:
        return first_release_time(sum(len(w["ID"]) for w in waves), len(waves), waves)
    factor = CLOCK_LATE - CLOCK_LAST_MONTHS * (n - CLOCK_TIGHT_FROM) / (LEVEL_COUNT - CLOCK_TIGHT_FROM)
    return int(5 * math.ceil(factor * level_pace(waves) / 5.0))


def levels():
    rows = []
    for n in range(1, LEVEL_COUNT + 1):
        month = (n - 1) // LEVELS_PER_MONTH
        total = monster_count(n)
        kinds = level_kinds(n, total)
        waves, start = [], 0
        for group, size in enumerate(wave_sizes(total, wave_count(n))):
            ids = [monster_id(kind, month) for kind in kinds[start:start + size]]
            start += size
            waves.append({"Group": group + 1, "WaitTime": 2 if group == 0 else 3, "ID": ids})
        reward = first_clear_reward(n)
        rows.append({
            "ID": n,
            "Name": day_names(month)[(n - 1) % LEVELS_PER_MONTH],
            "Month": MONTHS[month],
            "Time": level_time(n, waves),
            "Monster": waves,
            "MonsterNum": total,
            "Reward": [{"Type": 1, "ID": 1, "Num": reward}],
            "BgIcon": "LevelBg_%d" % (month % 3 + 1),
            "OfflineRevenue": 1 + (n - 1) // 12,
            "IncomeTime": 30 + 5 * ((n - 1) // 4),
            "PermanentAD": round_to(150 + 15 * (n - 1), 5),
            "RechargeGold": [round_to(gold * (1 + 0.05 * (n - 1)), 100) for _, _, gold in COIN_PACKS],
            "IncomeDecay": round_to(reward * 0.3, 5),
        })
    return rows


# ----------------------------------------------------------------- weapons ---

PARABOLA, HORIZONTAL_LINE = 0, 1

# (name, icon, attack at level 1, throws per attack, motion speed, max level, uses per level)
CHAINS = {
    "injector": dict(locus=PARABOLA, range=0, upgrade=60, weapons=[
        ("Syringe", "Injector_1", 20, 1, 2.6, 6, -1),
        ("Steel Needle", "Injector_2", 30, 1, 2.7, 10, -1),
        ("Twin Needle", "Injector_3", 36, 2, 2.8, 14, -1),
        ("Venom Needle", "Injector_4", 55, 2, 2.9, 18, -1),
        ("Triple Needle", "Injector_5", 60, 3, 3.0, 22, -1),
        ("Plasma Needle", "Injector_6", 85, 3, 3.1, 26, -1),
        ("Storm Needle", "Injector_7", 110, 3, 3.2, 34, -1),
    ]),
    "rocket": dict(locus=HORIZONTAL_LINE, range=0, upgrade=80, weapons=[
        ("Bottle Rocket", "Rocket_1", 40, 1, 3.0, 10, 6),
        ("Flare Rocket", "Rocket_2", 60, 1, 3.2, 12, 8),
        ("Hornet Rocket", "Rocket_3", 85, 1, 3.4, 14, 8),
        ("Thunder Rocket", "Rocket_4", 115, 1, 3.6, 16, 10),
        ("Twin Rocket", "Rocket_5", 130, 2, 3.8, 18, 10),
        ("Dragon Rocket", "Rocket_6", 170, 2, 4.0, 20, 12),
        ("Comet Rocket", "Rocket_7", 220, 2, 4.2, 20, 12),
    ]),
    "bomb": dict(locus=PARABOLA, range=2, upgrade=80, weapons=[
        ("Cherry Bomb", "Bomb_1", 35, 1, 2.2, 10, 5),
        ("Twin Bomb", "Bomb_2", 45, 2, 2.3, 12, 6),
        ("Triple Bomb", "Bomb_3", 55, 3, 2.4, 14, 6),
        ("Frag Bomb", "Bomb_4", 80, 3, 2.5, 16, 8),
        ("Napalm Bomb", "Bomb_5", 110, 3, 2.6, 18, 8),
        ("Nova Bomb", "Bomb_6", 150, 3, 2.7, 20, 10),
        ("Gravity Bomb", "Bomb_7", 1, 1, 2.4, 10, 4),
    ]),
}
CHAIN_ORDER = ["injector", "rocket", "bomb"]
# Every chain's first weapon is free: the injector is owned from the start, the
# first rocket and bomb are handed over when their level is cleared.
STARTER_UNLOCK = {"injector": 0, "rocket": 2, "bomb": 4}
FIRST_PAID_UNLOCK = 6


def gravity_force(level):
    return 1 + (level - 1) // 4


def weapon_plan():
    """Weapons in table order (by unlock level) as (chain, index in chain, unlock)."""
    plan = [(chain, 0, STARTER_UNLOCK[chain]) for chain in CHAIN_ORDER]
    unlock = FIRST_PAID_UNLOCK
    for k in range(1, 7):
        for chain in CHAIN_ORDER:
            plan.append((chain, k, unlock))
            unlock += 2
    plan.sort(key=lambda p: p[2])
    return plan


# The shop's pace. The injector chain is the one every player shops along (the weapon panel opens on
# it): its upgrades are shared by the chain and each weapon raises the chain's top level by four (the
# last by eight), so between two injectors there are four upgrades to buy, each 5 % more attack. Each purchase is given a
# level at which a player who clears every level on the first attempt can afford it: the new
# injector on the level after its unlock, the four upgrades it opens over the five levels after that
# (the last injector's eight over the rest of the year), the Syringe's first three with the coins of
# the start. Prices follow the first-clear reward of that level (injector_prices), at SHOP_SHARE of
# what comes in, since a lost level pays nothing.
START_COINS = 1100  # the new save's 1000 and the first claims
SHOP_SHARE = 1.0


def coins_by_level(n):
    """The coins a player has earned when starting level n having cleared 1..n-1 once."""
    return START_COINS + sum(first_clear_reward(k) for k in range(1, n))


def injector_schedule():
    """[(level, what)] of the injector chain's purchases in order: ("upgrade", display level) or
    ("weapon", index in the chain)."""
    chain = CHAINS["injector"]["weapons"]

    def spread(first_n, last_n, a, b):
        m = last_n - first_n
        return [(a + int(round(j * (b - a) / max(1, m - 1))), ("upgrade", first_n + j)) for j in range(m)]

    events = [(1, ("upgrade", n)) for n in (1, 2, 3)] + spread(4, chain[0][5], 3, 5)
    for k in range(1, len(chain)):
        unlock = FIRST_PAID_UNLOCK + len(CHAIN_ORDER) * 2 * (k - 1)
        events.append((unlock + 1, ("weapon", k)))
        last = unlock + 6 if k + 1 < len(chain) else LEVEL_COUNT - 1
        events += spread(chain[k - 1][5], chain[k][5], unlock + 2, last)
    return events


def injector_prices():
    """{("upgrade", n) or ("weapon", k): coins} from the schedule: an upgrade costs what about 1.2
    levels bring in at its level (five purchases per six levels) times SHOP_SHARE, and so does a new
    injector: a player who can pay the upgrade beside it can pay the weapon, which the panel offers
    first, so that upgrades never keep a player from the next weapon.
    The coins of the start buy the Syringe's first upgrades at once."""
    prices = {}
    for level, what in injector_schedule():
        unit = SHOP_SHARE * 1.2 * first_clear_reward(level)
        prices[what] = round_to(unit, 10)
    return prices


def upgrade_price(chain, k, level, prices):
    """Coins to upgrade a weapon of `chain` from display level `level`. The injectors follow the
    schedule (a weapon the schedule has not reached by then, bought late, pays the same); the other
    chains pay what the injector pays at the same level, 15 % more per level beyond its top."""
    top = max(n for what, n in prices if what == "upgrade")
    if level <= top:
        return prices[("upgrade", level)]
    return round_to(prices[("upgrade", top)] * 1.15 ** (level - top), 10)


def weapons():
    rows, upgrades, chains = [], [], {c: [] for c in CHAIN_ORDER}
    shop = injector_prices()
    for row, (chain, k, unlock) in enumerate(weapon_plan()):
        c = CHAINS[chain]
        name, icon, attack, throws, motion, lv_up, uses = c["weapons"][k]
        weapon_id = 1001 + row
        gravity = "Gravity" in name
        if k == 0:
            price = 0
        elif chain == "injector":
            price = round_to(shop[("weapon", k)], 10)
        else:
            price = round_to(2.4 * first_clear_reward(unlock), 50)
        rows.append({
            "ID": weapon_id,
            "Name": name,
            "LvUp": lv_up,
            "LocusType": c["locus"],
            "MotionSpeed": motion,
            "Landing": 1 if c["locus"] == PARABOLA else 0,
            "AtkType": CHAIN_ORDER.index(chain),
            "AtkRange": 5 if gravity else (c["range"] + k // 2 if c["range"] else 0),
            "AtkFrequency": throws,
            "EffectType": 1 if gravity else 0,
            "EffectNum": 0.0,
            "EffectParameter": 0.0,
            "CdTime": 6.0 if gravity else 0.0,
            "NumLimit": [{"OpenLv": 0 if uses < 0 else 1, "BasisNum": uses, "Parameter": 0.0}],
            "Unlock": unlock,
            "Price": [{"Price": price, "UpLv": 1, "Parameter": 0.0}],
            "Icon": icon,
            "HandheldIcon": icon + "_Hand",
        })
        base = (300 if gravity else c["upgrade"]) * (1 + 0.15 * k)
        growth = 0.05 if chain == "injector" else 0.1  # the injectors have twice the upgrades
        levels = []
        for level in range(1, lv_up + 1):
            levels.append({
                "Level": level,
                "Attack": gravity_force(level) if gravity else int(round(attack * (1 + growth * (level - 1)))),
                "UpgradeMoney": 0 if level == lv_up else (round_to(base * 1.15 ** (level - 1), 10) if gravity
                                                          else upgrade_price(chain, k, level, shop)),
            })
        upgrades.append({"ID": weapon_id, "Levels": levels})
        chains[chain].append((k, weapon_id))
    chain_ids = {c: [i for _, i in sorted(v)] for c, v in chains.items()}
    return rows, upgrades, chain_ids


# -------------------------------------------------------------- pets, etc. ---

ACTIVE_NORMAL, ACTIVE_CONTINUOUS, ACTIVE_MULTI = 1, 2, 3
DAMAGE_UP, MOVE_SPEED_UP, HEAD_SHOT_RATE_UP, PET_SHIELD = 1, 2, 3, 4

PETS = [
    ("Batty", "A hungry little bat. Spits a venom dart at the closest zombie and makes every weapon hit 20% harder.",
     (0.4, 0.3, 0.3), 0.3, 6.0, 0.6, 0.3, ACTIVE_NORMAL, DAMAGE_UP, 0, "Bat", 3),
    ("Buzz", "A scrap-metal drone. Fires three quick bolts in a row and lets you back off 50% faster.",
     (0.3, 0.3, 0.3), 0.4, 8.0, 0.8, 0.4, ACTIVE_CONTINUOUS, MOVE_SPEED_UP, 1, "Drone", 9),
    ("Hoot", "A wise old owl. Throws a fan of three feathers and turns head shots into real head-splitters.",
     (0.35, 0.35, 0.35), 0.5, 12.0, 1.0, 0.5, ACTIVE_MULTI, HEAD_SHOT_RATE_UP, 0, "Owl", 15),
    ("Shelldon", "A stubborn turtle. Snaps at zombies often and blocks the first blow that would hurt you.",
     (0.5, 0.4, 0.4), 0.2, 5.0, 0.5, 0.25, ACTIVE_NORMAL, PET_SHIELD, 1, "Turtle", 21),
    ("Blaze", "A dragon hatchling. Breathes three fireballs in a row and fires up your weapons by 20%.",
     (0.6, 0.5, 0.5), 0.4, 7.0, 0.8, 0.4, ACTIVE_CONTINUOUS, DAMAGE_UP, 0, "Dragon", 30),
]


def pets():
    rows = []
    for i, (name, des, rates, deviation, cd, head, hit, active, passive, pos, prefab, unlock) in enumerate(PETS):
        rows.append({
            "ID": 1001 + i, "Name": name, "Des": des,
            "AttackRateA": rates[0], "AttackRateB": rates[1], "AttackRateC": rates[2],
            "AttackDeviation": deviation, "AttackCDTime": cd, "HeadShotTime": head, "HitTime": hit,
            "ActiveType": active, "PassiveType": passive, "PosIndex": pos,
            "PosOffsetX": 0.0, "PosOffsetY": 0.0, "PrefabName": prefab, "Unlock": unlock,
        })
    return rows


def recharge():
    return [{"ID": i + 1, "Name": name, "Type": 1, "Price": price, "Gold": gold, "Icon": "Coin_Pack_%d" % (i + 1)}
            for i, (name, price, gold) in enumerate(COIN_PACKS)]


LETTERS = [
    (1, 100, "Day One",
     "If you are reading this, you made it through the first night. The radio says the city fell in hours. "
     "Keep your needles sharp and your back to the wall. - Doc"),
    (5, 150, "The Big Ones",
     "Something huge walked past the pharmacy today. It took three of my best shots and kept coming. "
     "Aim for the head, and do not let it get close."),
    (10, 200, "Wings",
     "They have learned to fly. Do not ask me how. When they dive, they dive straight at you, so take them "
     "while they circle."),
    (15, 250, "Spitters",
     "The ones that spit can hit you from across the street. Step back when the shell is in the air, then "
     "answer with a rocket."),
    (20, 300, "Shields",
     "Some of them carry doors and car hoods. Needles just bounce off. Lob a bomb over the top instead."),
    (25, 350, "Supply Drop",
     "A helicopter dropped crates on the old stadium. Most were empty, but there were coins and a note: "
     "'Hold the line until winter.' So we hold."),
    (30, 400, "A Friend",
     "The little dragon hatched this morning. It already hates zombies more than I do. Feed it well."),
    (35, 450, "The Lab",
     "I found my old lab notes. The serum works on the fresh ones. If I can make enough, maybe the city can "
     "be saved, one injection at a time."),
    (40, 500, "Gravity",
     "The engineers built a bomb that pulls the dead together. Throw it into the crowd and watch them fall "
     "into each other. Then throw everything else."),
    (45, 600, "Last Winter",
     "Snow is coming. The horde is bigger than ever, but so are we. One more month, survivor. See you at "
     "the end of the year."),
]


def letters():
    return [{"ID": 1001 + i, "Title": title, "Content": content, "RewardCurrency": reward, "LevelID": level}
            for i, (level, reward, title, content) in enumerate(LETTERS)]


# ------------------------------------------------------------------ output ---

def write(name, document):
    text = json.dumps(document, ensure_ascii=False, indent=1)
    # Lists of numbers (wave IDs, coin packs) read better on one line.
    text = re.sub(r"\[\s*((?:-?[\d.]+,\s*)*-?[\d.]+)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(text + "\n")


def report(level_rows, monster_rows, prop_rows, upgrades, chain_ids):
    by_id = {m["ID"]: m for m in monster_rows}
    attack = {u["ID"]: [lv["Attack"] for lv in u["Levels"]] for u in upgrades}
    print("chains (weapon panel layout): listInjectorID=%s listRocketID=%s listBombID=%s"
          % (chain_ids["injector"], chain_ids["rocket"], chain_ids["bomb"]))
    print("level month day zombies waves  hp-total  time  reward  best-injector(upg)  seconds-to-kill")
    money = 1000
    for row in level_rows:
        n = row["ID"]
        # The injector a player who buys every weapon as it unlocks holds, with one
        # chain upgrade every three levels.
        owned = [p for p in prop_rows if p["Unlock"] < n and p["Icon"].startswith("Injector")]
        best = owned[-1]
        upgrades_done = min((n - 1) // 3, best["LvUp"] - 1)
        a = attack[best["ID"]][upgrades_done]
        hp = sum(by_id[i]["Hp"] for wave in row["Monster"] for i in wave["ID"])
        # Expected damage per second: 0.8 throws, 70 % hits, mixed head/body 1.4, combo 1.3.
        dps = a * best["AtkFrequency"] * 0.8 * 0.7 * 1.4 * 1.3
        money += row["Reward"][0]["Num"]
        print("%5d %5s %3s %7d %5d %9d %5d %7d  %-18s %6.0f"
              % (n, row["Month"], row["Name"], row["MonsterNum"], len(row["Monster"]), hp, row["Time"],
                 row["Reward"][0]["Num"], "%s(%d)" % (best["Name"], upgrades_done), hp / dps))
    prices = sum(p["Price"][0]["Price"] for p in prop_rows)
    print("coins from first clears (with the 1000 to start): %d; all weapons cost %d" % (money, prices))


def table_hardness(level_rows, monster_rows, prop_rows, upgrades):
    """Per level, the share of the clock the sheet's player needs to kill every zombie."""
    by_id = {m["ID"]: m for m in monster_rows}
    attack = {u["ID"]: [lv["Attack"] for lv in u["Levels"]] for u in upgrades}
    out = {}
    for row in level_rows:
        n = row["ID"]
        best = [p for p in prop_rows if p["Unlock"] < n and p["Icon"].startswith("Injector")][-1]
        a = attack[best["ID"]][min((n - 1) // 3, best["LvUp"] - 1)]
        hp = sum(by_id[i]["Hp"] for wave in row["Monster"] for i in wave["ID"])
        out[n] = hp / (a * best["AtkFrequency"] * 0.8 * 0.7 * 1.4 * 1.3) / row["Time"]
    return out


def bot_hardness(report):
    """Per level, how hard the bot found it: 1 - win rate, then the share of the clock used by its wins,
    averaged over the skills it played."""
    by_level = {}
    for row in report["levels"]:
        by_level.setdefault(row["level"], []).append(row)
    out = {}
    for n, rows in by_level.items():
        out[n] = sum((1 - r["winRate"]) + r["winRate"] * (1 - r["timeLeft"] / 300.0) for r in rows) / len(rows)
    return out


def compare(level_rows, monster_rows, prop_rows, upgrades, bot_file, count=8):
    """Prints the hardest levels by the sheet and by the bot, and where the two rankings part."""
    with open(bot_file, encoding="utf-8") as f:
        report = json.load(f)
    sheet = table_hardness(level_rows, monster_rows, prop_rows, upgrades)
    bot = bot_hardness(report)
    levels = sorted(set(sheet) & set(bot))
    if not levels:
        print("the bot's report %s covers none of the levels" % bot_file)
        return
    rank = lambda h: {n: i + 1 for i, n in enumerate(sorted(levels, key=lambda n: (-h[n], n)))}
    sheet_rank, bot_rank = rank(sheet), rank(bot)
    top_sheet = sorted(levels, key=lambda n: sheet_rank[n])[:count]
    top_bot = sorted(levels, key=lambda n: bot_rank[n])[:count]
    print("hardest by the sheet: %s" % top_sheet)
    print("hardest by the bot:   %s" % top_bot)
    both = sorted(set(top_sheet) & set(top_bot))
    print("in both: %s" % (both or "none"))
    m = len(levels)
    rho = 1 - 6 * sum((sheet_rank[n] - bot_rank[n]) ** 2 for n in levels) / (m * (m * m - 1)) if m > 1 else 1
    print("rank correlation over %d levels: %.2f" % (m, rho))
    print("levels whose ranks differ by more than a quarter of the levels (sheet rank, bot rank):")
    for n in levels:
        if abs(sheet_rank[n] - bot_rank[n]) > m / 4:
            print("  level %2d: %2d %2d" % (n, sheet_rank[n], bot_rank[n]))
    # Like with like: the levels where the sheet's player holds the weapon the bot threw most.
    held = {}
    for n in levels:
        owned = [p for p in prop_rows if p["Unlock"] < n and p["Icon"].startswith("Injector")]
        held[n] = owned[-1]["Name"]
    used = {}
    for row in report["levels"]:
        if row["weapon"] and row["skill"] >= used.get(row["level"], (-1, ""))[0]:
            used[row["level"]] = (row["skill"], row["weapon"])
    same = [n for n in levels if n in used and used[n][1] == held[n]]
    if len(same) > 1:
        top = max(1, len(same) // 3)
        by_sheet = sorted(same, key=lambda n: (-sheet[n], n))[:top]
        by_bot = sorted(same, key=lambda n: (-bot[n], n))[:top]
        print("with the same weapon in hand (levels %s): hardest by the sheet %s, by the bot %s: %s"
              % (same, by_sheet, by_bot, "they agree" if set(by_sheet) == set(by_bot) else "they differ"))
    missing = sorted(n for n in levels if n in used and used[n][1] != held[n])
    if missing:
        print("elsewhere the sheet's player holds a weapon the bot did not throw (levels %d-%d): the sheet "
              "counts on the shop, the bot played what it had" % (missing[0], missing[-1]))


# ------------------------------------------------------------ target curve ---

EXPERT, MIDDLE, BEGINNER = 0.9, 0.6, 0.3
SMOOTHING = 2  # levels either side: a level's rate is judged as the mean over five neighbours


def is_boss_level(n):
    """From the third month on, a month's last level is its boss level: judged on its own rate."""
    return n % LEVELS_PER_MONTH == 0 and n // LEVELS_PER_MONTH >= 3


def curve_bands(report):
    """The target curve's bands against a balance report: a list of (band, levels that miss it or
    None when the report does not cover the band, a note)."""
    by_skill = {}
    for row in report.get("levels", []):
        by_skill.setdefault(round(row["skill"], 2), {})[row["level"]] = row
    clocks = {row["ID"]: row["Time"] for row in levels()}

    def rows_of(skill):
        return by_skill.get(skill, {})

    def smoothed(rows, n, skip_bosses):
        near = [m for m in range(n - SMOOTHING, n + SMOOTHING + 1)
                if m in rows and not (skip_bosses and is_boss_level(m))]
        return sum(rows[m]["winRate"] for m in near) / len(near)

    def band(name, skill, levels_, fails, note="", skip_bosses=False):
        rows = rows_of(skill)
        covered = [n for n in levels_ if n in rows and not (skip_bosses and is_boss_level(n))]
        if not covered:
            return (name, None, note)
        return (name, [n for n in covered if fails(rows, n)], note)

    out = []
    all_levels = range(1, LEVEL_COUNT + 1)
    out.append(band("expert (0.9): win rate at least 0.9 on every level", EXPERT, all_levels,
                    lambda r, n: smoothed(r, n, False) < 0.9))
    out.append(band("middle (0.6): win rate at least 0.9 on levels 1-8", MIDDLE, range(1, 9),
                    lambda r, n: smoothed(r, n, True) < 0.9))
    out.append(band("middle (0.6): win rate 0.5-0.7 over levels 40-48", MIDDLE, range(40, 49),
                    lambda r, n: not 0.5 <= smoothed(r, n, True) <= 0.7, skip_bosses=True))
    out.append(band("middle (0.6): a month's last level from the third month on at least 0.4 on its own",
                    MIDDLE, [n for n in all_levels if is_boss_level(n)], lambda r, n: r[n]["winRate"] < 0.4))
    # Steady: no step of more than 0.25 from the previous judged level of the smoothed curve.
    def steep(rows, n):
        before = [m for m in rows if m < n and not is_boss_level(m)]
        return bool(before) and abs(smoothed(rows, n, True) - smoothed(rows, max(before), True)) > 0.25
    out.append(band("middle (0.6): no rise or fall of more than 0.25 between neighbouring levels", MIDDLE,
                    all_levels, steep, skip_bosses=True))
    out.append(band("beginner (0.3): win rate at least 0.8 on levels 1-4", BEGINNER, range(1, 5),
                    lambda r, n: smoothed(r, n, False) < 0.8))
    out.append(band("beginner (0.3): win rate below 0.3 from level 25 on", BEGINNER, range(25, LEVEL_COUNT + 1),
                    lambda r, n: smoothed(r, n, False) >= 0.3))

    def share_left(row):
        clock = row.get("clock") or clocks.get(row["level"], 0)
        return row["timeLeft"] / clock if clock else 0
    out.append(band("expert (0.9): time left at a win at most 40 % of the clock from level 10 on", EXPERT,
                    range(10, LEVEL_COUNT + 1), lambda r, n: r[n]["wins"] > 0 and share_left(r[n]) > 0.4))

    # The middle player's losses from level 20 on: both kinds must be among them.
    late = [row for n, row in rows_of(MIDDLE).items() if n >= 20]
    if late:
        deaths = sum(row.get("deaths", 0) for row in late)
        time_outs = sum(row.get("timeOuts", 0) for row in late)
        kinds = [kind for kind, count in (("deaths", deaths), ("time-outs", time_outs)) if count == 0]
        out.append(("middle (0.6): losses from level 20 on include time-outs and deaths",
                    [] if not kinds else [row["level"] for row in late],
                    "%d deaths, %d time-outs%s" % (deaths, time_outs, "; none of: " + ", ".join(kinds) if kinds else "")))
    else:
        out.append(("middle (0.6): losses from level 20 on include time-outs and deaths", None, ""))

    # The wait for the next purchase; near the end a campaign with nothing left to buy waits for nothing.
    middle = rows_of(MIDDLE)
    last = max(middle) if middle else 0

    def long_wait(rows, n):
        wait = rows[n].get("purchaseWait", -1)
        return wait > 3 or (wait < 0 and n + 3 <= last)
    out.append(band("middle (0.6): the next purchase within 1-3 levels from level 5 on", MIDDLE,
                    range(5, LEVEL_COUNT + 1), long_wait))
    return out


def spans(levels_):
    """[3, 4, 5, 9] -> "3-5, 9"."""
    parts, start = [], None
    for i, n in enumerate(levels_):
        if start is None:
            start = n
        if i + 1 == len(levels_) or levels_[i + 1] != n + 1:
            parts.append(str(start) if start == n else "%d-%d" % (start, n))
            start = None
    return ", ".join(parts)


def check_curve(report_file):
    """Prints every band of the target curve as met, missed (with the levels that miss) or not covered
    by the report; True when no band the report covers is missed."""
    try:
        with open(report_file, encoding="utf-8") as f:
            report = json.load(f)
        bands = curve_bands(report)
    except (OSError, ValueError, KeyError, TypeError) as e:
        print("%s: not a balance report (%s)" % (report_file, e))
        return None
    met = covered = 0
    for name, misses, note in bands:
        if misses is None:
            print("%-7s %s (not in the report)" % ("-", name))
            continue
        covered += 1
        met += not misses
        print("%-7s %s%s" % ("met" if not misses else "missed", name,
                             (": level " if len(set(misses)) == 1 else ": levels ") + spans(sorted(set(misses)))
                             if misses else ""))
        if note:
            print("%-7s %s" % ("", note))
    print("%d of %d bands met" % (met, covered))
    return met == covered


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--report", action="store_true", help="print the balance sheet")
    parser.add_argument("--bot", metavar="BALANCE_JSON",
                        help="with --report: compare the sheet's hardest levels with the bot's report")
    parser.add_argument("--check-curve", metavar="BALANCE_JSON",
                        help="check a bot report against the target difficulty curve (writes no table)")
    args = parser.parse_args()
    if args.check_curve:
        result = check_curve(args.check_curve)
        raise SystemExit(2 if result is None else 0 if result else 1)

    os.makedirs(OUT, exist_ok=True)
    level_rows, monster_rows = levels(), monsters()
    prop_rows, upgrades, chain_ids = weapons()
    write("Level.json", {"Level": level_rows})
    write("Monster.json", {"Monster": monster_rows})
    write("Player.json", {"Player": [{"ID": 1, "Name": "Survivor", "RetreatSpeed": 3.0, "AnimationSpeed": 1.0,
                                      "RetreatCd": 0.5, "Hp": 100, "Monster": "player"}]})
    write("Prop.json", {"Prop": prop_rows})
    for upgrade in upgrades:
        write("%d.json" % upgrade["ID"], upgrade)
    write("Pet.json", {"Pet": pets()})
    write("Recharge.json", {"Recharge": recharge()})
    write("Letter.json", {"Letter": letters()})
    if args.report:
        report(level_rows, monster_rows, prop_rows, upgrades, chain_ids)
        if args.bot:
            compare(level_rows, monster_rows, prop_rows, upgrades, args.bot)


if __name__ == "__main__":
    main()
