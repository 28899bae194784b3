#!/usr/bin/env python3
"""Generates the economy tables under data/tables/ and simulates a player on them.

    python3 tools/economy_tables.py            # rewrite the tables, print the simulation
    python3 tools/economy_tables.py --check    # only simulate the tables as they are written

The tables are plain JSON and may be edited by hand; this script is where their curves come
from and the quickest way to see what a change does to the pace of the game. data/README.md
explains the curves.
"""
import colorsys
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TABLES = ROOT / "data" / "tables"

ITEM_LEVELS = 36
PLAYER_LEVELS = 40

NAMES = [
    "Pedal Car", "Soapbox", "Go-Kart", "Mini Buggy", "Dune Buggy", "Hatchback", "City Coupe", "Pickup",
    "Roadster", "Hot Hatch", "Rally Car", "Muscle Car", "Sports Coupe", "Touring Car", "Drift Car",
    "GT Racer", "Stock Car", "Prototype", "Supercar", "Open-Wheeler", "Hypercar",
    "Turbo Hypercar", "Rocket Kart", "Jet Car", "Hover Racer", "Plasma Racer", "Ion Streak",
    "Fusion Cruiser", "Comet", "Meteor", "Nova", "Pulsar", "Quasar", "Nebula", "Galaxy", "Singularity",
]

# --- Curves -----------------------------------------------------------------------------------

PROFIT_GROWTH = 2.2     # coins per second of level L+1 over level L (a merge gains 10 %)
LAP_FIRST, LAP_STEP = 4.0, 0.05  # lap seconds of level 1, and how much faster each level is


def profit(level):
    return PROFIT_GROWTH ** (level - 1)


def lap_time(level):
    return round(LAP_FIRST - LAP_STEP * (level - 1), 2)


def price_seconds(level):
    """Base price of a level in seconds of that level's own earning."""
    return 135.0 * 1.2 ** (min(level, 12) - 1) * 1.1 ** max(0, level - 12)


def price(level):
    return profit(level) * price_seconds(level)


def price_coefficient(level):
    return 1.12 if level < 20 else 1.15


def buy_from_level(level):
    return max(1, level - 3)


def item_exp(level):
    return max(1, round(1.3 ** (level - 1)))


def level_up_exp(level):
    return round(3 + 4 * (level - 1) + 1.45 ** level)


def max_item(level):
    steps = {1: 4, 2: 6, 3: 8, 4: 9, 5: 10, 6: 11, 7: 12, 8: 13, 9: 14, 10: 15}
    return steps.get(level, 16)


def max_item_in_play(level):
    for upto, places in ((1, 2), (3, 3), (6, 4), (10, 5), (15, 6), (21, 7), (28, 8), (34, 9)):
        if level <= upto:
            return places
    return 10


def diamond_price(level):
    return 8 + 4 * (level - 1)


def touch_box_level(level):
    """What the simulation assumes the touch-box table gives at a player level."""
    return max(1, level // 3)


def touch_box_details(level):
    """Touch boxes: mostly touch_box_level, one level either side now and then (same mean)."""
    centre = touch_box_level(level)
    if centre == 1:
        return [(1, 100)]
    return [(centre - 1, 15), (centre, 70), (min(ITEM_LEVELS, centre + 1), 15)]


def reward_box_level(level):
    """Reward boxes (bonus car, missions, wheel) are worth about half the player level: around
    what the shop sells for coins at that point, so three of them are a real gift."""
    return max(1, (level + 1) // 2)


def reward_box_details(level):
    centre = reward_box_level(level)
    if centre == 1:
        return [(1, 70), (2, 30)]
    return [(centre - 1, 25), (centre, 50), (min(ITEM_LEVELS, centre + 1), 25)]


# The bonus car's offers: (kind, quantity, panel picture, weight). Multiplied coins for 60 s
# (at most GameConfig::MaxTimeMultiRewardCoins = 120 s can be stacked), three reward boxes, or
# five diamonds (more than one speed-up at 3 diamonds, two wheel spins at 2).
BONUS = [("X5RewardCoins", 60, "icon_x5_coins", 40), ("RandomBox", 3, "box_reward", 35),
         ("FreeDiamonds", 5, "icon_diamond", 25)]


# Missions: (kind, [(quantity target, item level target, [(reward, value, unit)])]) per level.
# The daily quests ask for a day's play (the merges of a few minutes, the bonus car's offers) and
# pay the boosts; the item missions follow the item levels one by one and pay coins worth two of
# the best car on sale when the level is first made, with diamonds on every second level and
# reward boxes on every fifth.
DAILY_QUESTS = [
    ("Merge", [(5, 0, [("Diamonds", 2, 0)]),
               (15, 0, [("Box", 2, 0)]),
               (30, 0, [("X5RewardCoins", 60, 0), ("Diamonds", 3, 0)]),
               (50, 0, [("SpeedUp", 150, 0), ("Box", 3, 0)]),
               (80, 0, [("Diamonds", 10, 0)])]),
    ("GetBonus", [(1, 0, [("Diamonds", 3, 0)]),
                  (3, 0, [("X5RewardCoins", 60, 0), ("Box", 2, 0)]),
                  (5, 0, [("Diamonds", 8, 0), ("SpeedUp", 150, 0)])]),
]
OWN_ITEM_FIRST = 2  # level 1 is what the shop sells first


def own_item_rewards(item_level):
    cash, unit = normalised(2 * price(buy_from_level(item_level)))
    rewards = [("Cash", int(cash), unit)]
    if item_level % 2 == 0:
        rewards.append(("Diamonds", 2 + item_level // 6, 0))
    if item_level % 5 == 0:
        rewards.append(("Box", 2, 0))
    return rewards


def mission_tables():
    own = [(1, level, own_item_rewards(level)) for level in range(OWN_ITEM_FIRST, ITEM_LEVELS + 1)]
    return DAILY_QUESTS, [("OwnItem", own)]


def mission_records(chains):
    return [{"MissionId": kind, "MissionProperties": [
        {"Level": index, "PlayerLevelUnlock": 1, "QuantityTarget": quantity, "LevelTarget": target,
         "MissionReward": [{"RewardId": reward, "Value": value, "Unit": unit} for reward, value, unit in rewards]}
        for index, (quantity, target, rewards) in enumerate(levels)]} for kind, levels in chains]
# Offline earnings: (from hour, to hour, percent of the full rate). Two hours away pay in full,
# longer absences less, and nothing beyond eight hours counts, so that the game rewards coming
# back without making a day away worth more than an evening of play.
OFFLINE = [(0, 2, 100), (2, 4, 75), (4, 8, 50)]

# The lucky wheel's eight sectors, clockwise from the top: (kind, quantity, picture, weight).
# Each kind has a small and a rarer large sector; a spin costs 2 diamonds, so diamonds pay at most
# a little more than the price.
WHEEL = [("X5RewardCoins", 60, "icon_x5_coins", 20), ("Diamonds", 2, "icon_diamond", 18),
         ("SpeedUp", 60, "icon_speedup", 16), ("Box", 1, "box_reward", 16),
         ("X5RewardCoins", 120, "icon_x5_coins", 8), ("Diamonds", 5, "icon_diamond", 6),
         ("SpeedUp", 120, "icon_speedup", 8), ("Box", 3, "box_reward", 8)]


def box_records(details):
    return [{"Level": level, "Details": [{"ItemLevel": item, "Percent": weight} for item, weight in details(level)]}
            for level in range(1, PLAYER_LEVELS + 1)]


def mean_level(record):
    total = sum(d["Percent"] for d in record["Details"])
    return sum(d["ItemLevel"] * d["Percent"] for d in record["Details"]) / total


# Equipment: per ability its name (a text key), picture, and per level (1..5) the percentage it
# gives. Level 1 of every ability is paid with an advertisement; the others cost coins, about
# what the shop asks for a car of EQUIPMENT_PRICE_LEVEL[level], so that each level is a goal of
# a later stage of the game. Multiplied coins before any level is owned give 3 (a lap pays
# 1 + (1 + 3) = 5 times: the bonus car's "x5 coins").
EQUIPMENT = [
    ("IncreaseEarnCoins", "icon_earn_coins", [0.10, 0.20, 0.35, 0.50, 0.75]),
    ("DiscountBuy", "icon_discount", [0.05, 0.10, 0.15, 0.20, 0.25]),
    ("MultiRewardCoins", "icon_multi_coins", [3.5, 4.0, 5.0, 6.0, 8.0]),
]
EQUIPMENT_KEYS = {"IncreaseEarnCoins": "increase_earn_coins", "DiscountBuy": "discount_buy",
                  "MultiRewardCoins": "multi_reward_coins"}
EQUIPMENT_BASE_MULTI = 3.0
EQUIPMENT_PRICE_LEVEL = {2: 6, 3: 10, 4: 15, 5: 20}
# Frame colour of a level's picture: bronze, silver, gold, emerald, ruby.
EQUIPMENT_COLORS = ["#D9925BFF", "#C9D3DEFF", "#FFD23FFF", "#4CD38AFF", "#FF5A6EFF"]


def equipment_records():
    """The records in shop order: level by level, the three abilities side by side."""
    records = []
    levels = len(EQUIPMENT[0][2])
    for level in range(1, levels + 1):
        for index, (ability, _, values) in enumerate(EQUIPMENT):
            if level == 1:
                currency, prices, unit = "Ads", 0, 0
            else:
                currency = "Cash"
                prices, unit = normalised(price(EQUIPMENT_PRICE_LEVEL[level]) * (1 + 0.25 * index))
            records.append({"Id": (index + 1) * 100 + level, "Name": "Text_label_equipment_" + EQUIPMENT_KEYS[ability],
                            "AbilityId": ability, "CurrencyId": currency, "Value": values[level - 1],
                            "Price": prices, "PriceUnit": unit, "Level": level})
    return records


def check_equipment():
    """The shipped equipment must be what the game reads: contiguous levels per ability, rising
    percentages and coin prices, a picture per level and an icon per ability."""
    document = json.loads((TABLES / "equipment.json").read_text())
    records = document["equipment"]
    images = json.loads((TABLES / "equipment_images.json").read_text())["equipment_images"]
    icons = json.loads((TABLES / "equipment_icons.json").read_text())["equipment_icons"]
    if len(document.get("multi_reward_coins", [])) != 1:
        sys.exit("equipment.json: multi_reward_coins must hold exactly one record")
    base = document["multi_reward_coins"][0]["Value"]
    by_ability = {}
    for record in records:
        by_ability.setdefault(record["AbilityId"], []).append(record)
    for ability, rows in by_ability.items():
        for expected, record in enumerate(rows, start=1):
            if record["Level"] != expected:
                sys.exit("equipment.json: %s level %d where %d was expected" % (ability, record["Level"], expected))
            if not any(i["id"] == ability and i["Level"] == expected for i in images):
                sys.exit("equipment_images.json: no picture for %s level %d" % (ability, expected))
        values = [r["Value"] for r in rows]
        if ability == "MultiRewardCoins":
            values = [base] + values
        if any(b <= a for a, b in zip(values, values[1:])):
            sys.exit("equipment.json: the percentages of %s do not rise: %s" % (ability, values))
        coin = [big(r["Price"], r["PriceUnit"]) for r in rows if r["CurrencyId"] == "Cash"]
        if any(b <= a for a, b in zip(coin, coin[1:])):
            sys.exit("equipment.json: the coin prices of %s do not rise" % ability)
        if not any(i["Id"] == ability for i in icons):
            sys.exit("equipment_icons.json: no icon for %s" % ability)
    print("equipment (level: percent, price):")
    for ability, rows in by_ability.items():
        print("  %-17s " % ability + ", ".join(
            "%d: %g%% %s" % (r["Level"], r["Value"] * 100,
                             "ad" if r["CurrencyId"] == "Ads" else "%g%s" % (r["Price"], UNITS[r["PriceUnit"] - 1] if r["PriceUnit"] else ""))
            for r in rows))


UNITS = ["K", "M", "B", "T"] + [a + b for a in "abcd" for b in "abcdefghijklmnopqrstuvwxyz"]

# --- Big numbers as the game keeps them ---------------------------------------------------------


def normalised(value):
    """(value, unit) with value in [1000, 1e6] unless unit is 0, rounded to 4 significant digits."""
    unit = 0
    while value > 1_000_000:
        value /= 1000
        unit += 1
    digits = 4 - int(math.floor(math.log10(value))) - 1 if value > 0 else 0
    value = round(value, digits)
    if digits <= 0:
        value = int(value)
    return value, unit


def big(value, unit):
    return value * 1000 ** unit


# --- Writing ------------------------------------------------------------------------------------


def write_table(name, key, records):
    lines = ",\n".join("  " + json.dumps(record, ensure_ascii=False) for record in records)
    (TABLES / name).write_text('{"%s": [\n%s\n]}\n' % (key, lines), encoding="utf-8")


def generate():
    TABLES.mkdir(parents=True, exist_ok=True)
    items, details, colors, diamonds = [], [], [], []
    for level in range(1, ITEM_LEVELS + 1):
        pps, pps_unit = normalised(profit(level))
        prices, prices_unit = normalised(price(level))
        items.append({
            "Level": level, "Name": NAMES[level - 1], "CurrencyId": "Cash", "PerCircleTime": lap_time(level),
            "ProfitPerSec": pps, "ProfitPerSecUnit": pps_unit, "Exp": item_exp(level),
            "Prices": prices, "PricesUnit": prices_unit, "PricesCoefficient": price_coefficient(level),
            "BuyFromLevel": buy_from_level(level),
        })
        speed = 0.1 + 0.9 * (LAP_FIRST - lap_time(level)) / (LAP_FIRST - lap_time(ITEM_LEVELS))
        earning = 0.1 + 0.9 * (level - 1) / (ITEM_LEVELS - 1)
        details.append({"Level": level, "Name": NAMES[level - 1], "Speed": round(speed, 3),
                        "Earning": round(earning, 3)})
        r, g, b = colorsys.hsv_to_rgb(((level - 1) * 0.13) % 1.0, 0.75, 1.0)
        colors.append({"Level": level, "Color": "#%02X%02X%02XFF" % (round(r * 255), round(g * 255), round(b * 255))})
        if level >= 2:
            diamonds.append({"Level": level, "Price": diamond_price(level)})
    levels = [{"Level": level, "LevelUpExp": level_up_exp(level), "MaxItem": max_item(level),
               "MaxItemInPlay": max_item_in_play(level)} for level in range(1, PLAYER_LEVELS + 1)]
    units = [{"Id": index + 1, "Extension": text} for index, text in enumerate(UNITS)]
    write_table("items.json", "items", items)
    write_table("levels.json", "levels", levels)
    write_table("shop_details.json", "shop_details", details)
    write_table("diamond_prices.json", "diamond_prices", diamonds)
    write_table("colors.json", "colors", colors)
    write_table("units.json", "units", units)
    write_table("touch_box.json", "touch_box", box_records(touch_box_details))
    write_table("reward.json", "reward", box_records(reward_box_details))
    equipment = equipment_records()
    (TABLES / "equipment.json").write_text(
        '{"equipment": [\n%s\n],\n "multi_reward_coins": [{"Value": %s}]}\n'
        % (",\n".join("  " + json.dumps(r) for r in equipment), json.dumps(EQUIPMENT_BASE_MULTI)), encoding="utf-8")
    write_table("equipment_images.json", "equipment_images",
                [{"id": ability, "Level": level, "Texture": picture, "Color": EQUIPMENT_COLORS[level - 1]}
                 for ability, picture, values in EQUIPMENT for level in range(1, len(values) + 1)])
    write_table("equipment_icons.json", "equipment_icons",
                [{"Id": ability, "Icon": picture} for ability, picture, _ in EQUIPMENT])
    write_table("bonus.json", "bonus", [{"BonusId": kind, "quantity": quantity, "Icon": icon, "Percents": weight}
                                        for kind, quantity, icon, weight in BONUS])
    daily, normal = mission_tables()
    write_table("daily_quest.json", "daily_quest", mission_records(daily))
    write_table("missions.json", "missions", mission_records(normal))
    write_table("offline.json", "offline", [{"Min_Time": low, "Max_time": high, "PercentProfit": percent}
                                            for low, high, percent in OFFLINE])
    write_table("wheel.json", "wheel", [{"Id": kind, "Quantity": quantity, "Percent": weight, "Icon": icon}
                                        for kind, quantity, icon, weight in WHEEL])


# --- Simulation ---------------------------------------------------------------------------------


def simulate(box_seconds, hours):
    """A player who opens every touch box (see touch_box_level) at once, merges every pair,
    races the best items, buys the highest coin level on sale (or a level that completes a pair)
    as soon as it is affordable, keeps one cell spare for merging, and never spends diamonds.
    Earnings are averaged over laps; offline earnings, bonuses, missions and the wheel are left
    out, so real players are faster. Returns the times of firsts."""
    items = json.loads((TABLES / "items.json").read_text())["items"]
    levels = json.loads((TABLES / "levels.json").read_text())["levels"]
    max_level_item = len(items)
    board = []
    coins = 0.0
    bought = {}
    exp, level, unlocked = 0, 1, 1
    first_item = {1: 0}
    first_level = {1: 0}
    first_merge = None
    stuck_since = None
    next_box = 0.0
    for t in range(int(hours * 3600)):
        cells = levels[level - 1]["MaxItem"]
        line = levels[level - 1]["MaxItemInPlay"]
        racing = sorted(board, reverse=True)[:line]
        coins += sum(big(items[l - 1]["ProfitPerSec"], items[l - 1]["ProfitPerSecUnit"]) for l in racing)
        # Keeps a spare cell for merging unless the new item pairs at once.
        def fits(new_level):
            return cells - len(board) >= 2 or (len(board) < cells and board.count(new_level) == 1)

        if t >= next_box and fits(touch_box_level(level)):
            board.append(touch_box_level(level))
            next_box = t + box_seconds
        while True:
            pair = next((l for l in sorted(set(board), reverse=True)
                         if board.count(l) >= 2 and l < max_level_item), None)
            if pair is None:
                break
            board.remove(pair)
            board.remove(pair)
            board.append(pair + 1)
            first_merge = t if first_merge is None else first_merge
            exp += items[pair]["Exp"]
            if pair + 1 > unlocked:
                unlocked = pair + 1
                first_item[unlocked] = t
            need = levels[level - 1]["LevelUpExp"]
            if exp >= need and level < len(levels):
                exp -= need
                level += 1
                first_level[level] = t
                cells = levels[level - 1]["MaxItem"]
        while True:
            top = items[unlocked - 1]["BuyFromLevel"]
            choice = None
            # The best coin level, or a level that completes a pair on the board.
            wanted = [l for l in range(top, 0, -1) if (l == top or board.count(l) == 1) and fits(l)]
            for l in wanted:
                d = items[l - 1]
                cost = big(d["Prices"], d["PricesUnit"]) * d["PricesCoefficient"] ** bought.get(l, 0)
                if cost <= coins:
                    choice = (l, cost)
                    break
            if choice is None:
                break
            coins -= choice[1]
            bought[choice[0]] = bought.get(choice[0], 0) + 1
            board.append(choice[0])
            break  # one purchase a second
        full = len(board) >= cells and len(set(board)) == len(board)
        stuck_since = (stuck_since if stuck_since is not None else t) if full else None
    return first_merge, first_item, first_level, unlocked, level, stuck_since


def clock(seconds):
    return "%d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)


def check_boxes():
    """The touch-box table must give about what the simulation assumes, or the pace above is
    not the game's; the reward table is shown for reference."""
    touch = json.loads((TABLES / "touch_box.json").read_text())["touch_box"]
    reward = json.loads((TABLES / "reward.json").read_text())["reward"]
    for record in touch:
        expected = touch_box_level(record["Level"])
        if abs(mean_level(record) - expected) > 0.5:
            sys.exit("touch_box.json: player level %d gives item level %.2f on average, the simulation "
                     "assumes %d" % (record["Level"], mean_level(record), expected))
    print("box contents (mean item level) by player level 1, 5, 10, 20, 30, 40:")
    for name, records in (("touch box", touch), ("reward box", reward)):
        by_level = {r["Level"]: r for r in records}
        print("  %-10s " % name + ", ".join("%.1f" % mean_level(by_level[l]) for l in (1, 5, 10, 20, 30, 40)
                                          if l in by_level))


def check_missions():
    """The mission tables as the game reads them (the same checks, so a hand edit that would stop
    the game's start-up fails here first), and what they pay."""
    kinds_seen = {}
    items = json.loads((TABLES / "items.json").read_text())["items"]
    for name, key in (("daily_quest.json", "daily_quest"), ("missions.json", "missions")):
        records = json.loads((TABLES / name).read_text())[key]
        if not records:
            sys.exit("%s: %s: empty" % (name, key))
        for i, record in enumerate(records):
            place = "%s: %s[%d]" % (name, key, i)
            kind = record["MissionId"]
            if kind not in ("OwnItem", "Merge", "GetBonus"):
                sys.exit("%s.MissionId: %r is not one of OwnItem, Merge, GetBonus" % (place, kind))
            if kind in kinds_seen:
                sys.exit("%s.MissionId: %s is already a chain of %s" % (place, kind, kinds_seen[kind]))
            kinds_seen[kind] = name
            levels = record["MissionProperties"]
            if not levels:
                sys.exit("%s.MissionProperties: empty" % place)
            for p, level in enumerate(levels):
                at = "%s.MissionProperties[%d]" % (place, p)
                if level["Level"] != p:
                    sys.exit("%s.Level: must be %d" % (at, p))
                if not 1 <= level["QuantityTarget"] <= 1_000_000:
                    sys.exit("%s.QuantityTarget: must lie in [1, 1000000]" % at)
                if kind == "OwnItem" and not 1 <= level["LevelTarget"] <= len(items):
                    sys.exit("%s.LevelTarget: not an item level of items.json" % at)
                if not level["MissionReward"]:
                    sys.exit("%s.MissionReward: empty" % at)
                for reward in level["MissionReward"]:
                    if reward["RewardId"] not in ("X5RewardCoins", "Diamonds", "SpeedUp", "Box", "Cash"):
                        sys.exit("%s: unknown reward %r" % (at, reward["RewardId"]))
                    if not 1 <= reward["Value"] <= 1_000_000 or (reward["Unit"] != 0 and reward["RewardId"] != "Cash"):
                        sys.exit("%s: reward %r out of range" % (at, reward))
    daily = json.loads((TABLES / "daily_quest.json").read_text())["daily_quest"]
    diamonds = sum(r["Value"] for m in daily for l in m["MissionProperties"] for r in l["MissionReward"]
                   if r["RewardId"] == "Diamonds")
    print("daily quests: %d kinds, %d diamonds a day when all are claimed" % (len(daily), diamonds))
    normal = json.loads((TABLES / "missions.json").read_text())["missions"]
    for record in normal:
        levels = record["MissionProperties"]
        print("  %s: %d levels, item levels %d..%d" % (record["MissionId"], len(levels), levels[0]["LevelTarget"],
                                                     levels[-1]["LevelTarget"]))
def check_offline_and_wheel():
    """The offline bands and the wheel must be what the curves above say, or a hand edit has
    changed the economy without changing its source."""
    offline = json.loads((TABLES / "offline.json").read_text())["offline"]
    if [(b["Min_Time"], b["Max_time"], b["PercentProfit"]) for b in offline] != OFFLINE:
        sys.exit("offline.json: the bands differ from OFFLINE in tools/economy_tables.py")
    wheel = json.loads((TABLES / "wheel.json").read_text())["wheel"]
    if [(s["Id"], s["Quantity"], s["Icon"], s["Percent"]) for s in wheel] != WHEEL:
        sys.exit("wheel.json: the sectors differ from WHEEL in tools/economy_tables.py")
    if any(s["Id"] == "Cash" for s in wheel):
        sys.exit("wheel.json: Cash is not a wheel reward")
    total = sum(s["Percent"] for s in wheel)
    diamonds = sum(s["Quantity"] * s["Percent"] for s in wheel if s["Id"] == "Diamonds") / total
    print("offline: %s; at 1 coin/s, 2 h pay %d, 8 h pay %d" %
          (", ".join("%d-%d h %d%%" % band for band in OFFLINE), 7200, 8 * 3600 * OFFLINE[-1][2] // 100))
    print("wheel: %d sectors, %.2f diamonds per spin on average (a paid spin costs 2)" % (len(wheel), diamonds))


def report():
    check_boxes()
    check_equipment()
    check_missions()
    check_offline_and_wheel()
    hours = float(next((a.split("=")[1] for a in sys.argv if a.startswith("--hours=")), 12))
    for box_seconds in (8, 4):
        merge, item_times, level_times, unlocked, level, stuck = simulate(box_seconds, hours)
        print("touch box every %d s: first merge at %s" % (box_seconds, clock(merge)))
        print("  item levels: " + ", ".join("%d@%s" % (l, clock(t)) for l, t in sorted(item_times.items())))
        print("  player levels: " + ", ".join("%d@%s" % (l, clock(t)) for l, t in sorted(level_times.items())))
        print("  after %g h: item level %d, player level %d%s" %
              (hours, unlocked, level, ", board locked since %s" % clock(stuck) if stuck is not None else ""))


if __name__ == "__main__":
    if "--check" not in sys.argv:
        generate()
    report()
