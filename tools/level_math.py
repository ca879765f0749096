#!/usr/bin/env python3
"""Shows what the numbers of each level mean for a pupil.

    python3 tools/level_math.py [LEVEL_LIST] [--trials N] [--level K]

For every level of the list (default content/Levels/levels.json) it prints the
debt day by day, what each kind of contract is worth tick by tick, and how
often a pupil following one of four habits wins, by simulation:

  grab     takes whichever contract is nearest (any one, at random) at once;
  oldest   sweeps the map, always going for the contract that has waited longest;
  patient  takes simple contracts at once but lets compound ones grow to their
           last tick (about 50 s) before going for them;
  hoarder  lets every contract grow to its last tick before taking it.

A pupil needs `--travel` seconds to reach a contract, and loses nothing else;
the defaults are what the real game measured for the bot (`juros bot`): about
3 s a contract at the expert's pace and 7 s at the pupil's (content/README.md).
This model knows no maze, no hazards and no doors; the verdict on a level is
`juros check --play`, which plays the real game. For each travel it also prints
the margin of the habit the level teaches over the one it warns against. The rules are the game's: contracts tick every 5 s for 10
ticks and expire at the 13th tick (65 s); a collected or expired contract is
replaced at once, with a kind drawn from the level's pool; the debt grows once
per day from timeToStartIncreaseGoal on; the level is lost when its time runs
out, and won when the money collected reaches the debt.
"""

import argparse
import json
import os
import random
import statistics

TICK = 5.0
GROWING_TICKS = 10
EXPIRY = 65.0
STEP = 0.25


def fee_after(fee, steps):
    c, i = fee["initialValue"], fee["interestRate"]
    if fee["type"] in ("compound", 1):
        return c * (1 + i) ** steps
    return c * (1 + i * steps)


def contract_value(fee, age):
    return fee_after(fee, min(int(age // TICK), GROWING_TICKS))


FRAME = 1.0 / 60.0


def debt_schedule(level):
    """The times of the debt's growths, by the game's rule run at 60 frames a
    second: from timeToStartIncreaseGoal on, on the first frame more than a day
    after the last growth (so a day of 5 s gives a growth every 5 s and a frame)."""
    day = level["timeBetweenGoalIncrease"]
    start = level["timeToStartIncreaseGoal"]
    duration = level["levelDurationInSeconds"]
    times, last, frame = [], 0.0, 1
    while frame * FRAME < duration:
        t = frame * FRAME
        if t >= start and t - last > day:
            last = t
            times.append(t)
        frame += 1
    return times


class Contract:
    def __init__(self, fee, born):
        self.fee = fee
        self.born = born

    def compound(self):
        return self.fee["type"] in ("compound", 1)


def simulate(level, habit, travel, rng, growths=None):
    k = level["maxConcurrentContracts"]
    pool = level["levelContracts"]
    duration = level["levelDurationInSeconds"]
    debt_fee = level["moneyGoal"]
    if growths is None:
        growths = debt_schedule(level)
    contracts = [Contract(rng.choice(pool), 0.0) for _ in range(k)]
    collected, steps = 0.0, 0
    target, arrival = None, None
    t = 0.0
    while True:
        t += STEP
        while steps < len(growths) and growths[steps] <= t:
            steps += 1
        goal = fee_after(debt_fee, steps)
        for n, c in enumerate(contracts):
            if t - c.born >= EXPIRY:
                contracts[n] = Contract(rng.choice(pool), t)
        if target is not None and t >= arrival:
            if target in contracts:
                collected += contract_value(target.fee, t - target.born)
                contracts[contracts.index(target)] = Contract(rng.choice(pool), t)
            target = None
        if t >= duration:
            return False, t, collected, goal
        if collected >= goal:
            return True, t, collected, goal
        if target is None:
            target = choose(contracts, habit, travel, t, rng)
            if target is not None:
                arrival = t + travel


def choose(contracts, habit, travel, t, rng):
    def ripe(c):
        age = t - c.born + travel
        return GROWING_TICKS * TICK <= age < EXPIRY - 1

    def alive(c):
        return t - c.born + travel < EXPIRY - 1

    live = [c for c in contracts if alive(c)]
    if habit == "grab":
        return rng.choice(live) if live else None
    if habit == "oldest":
        return min(live, key=lambda c: c.born) if live else None
    if habit == "patient":
        simple = [c for c in live if not c.compound()]
        grown = [c for c in live if c.compound() and ripe(c)]
        if grown:
            return min(grown, key=lambda c: c.born)
        return rng.choice(simple) if simple else None
    if habit == "hoarder":
        grown = [c for c in live if ripe(c)]
        return min(grown, key=lambda c: c.born) if grown else None
    raise ValueError(habit)


HABITS = ("grab", "oldest", "patient", "hoarder")


def report(index, level, trials, travels):
    print(f"Level {index + 1}")
    debt = level["moneyGoal"]
    times = debt_schedule(level)
    final = fee_after(debt, len(times))
    due = int(level["timeToStartIncreaseGoal"] // level["timeBetweenGoalIncrease"])
    days = int(level["levelDurationInSeconds"] // level["timeBetweenGoalIncrease"])
    print(
        f"  debt {debt['type']} {debt['initialValue']:.2f} at {debt['interestRate'] * 100:g}%"
        " a day,"
        f" due day {due}, {days} days of {level['timeBetweenGoalIncrease']:g} s;"
        f" grows {len(times)} times to {final:.2f}"
    )
    for fee in level["levelContracts"]:
        values = " ".join(f"{fee_after(fee, n):.0f}" for n in (0, 2, 4, 6, 8, 10))
        print(
            f"  contract {fee['type']:8s} {fee['initialValue']:g}"
            f" at {fee['interestRate'] * 100:g}%:"
            f" at 0/10/20/30/40/50 s {values}"
        )
    taught, warned = level.get("teaches"), level.get("warnsAgainst")
    if taught or warned:
        print(f"  teaches {taught or '-'}, warns against {warned or '-'}")
    for travel in travels:
        cells, rates = [], {}
        for habit in HABITS:
            rng = random.Random(1234)
            runs = [simulate(level, habit, travel, rng, times) for _ in range(trials)]
            wins = [r for r in runs if r[0]]
            rate = 100 * len(wins) / trials
            rates[habit] = rate
            when = f"{statistics.median(r[1] for r in wins):.0f}s" if wins else "-"
            cells.append(f"{habit} {rate:3.0f}% ({when})")
        margin = ""
        if taught in rates and warned in rates:
            margin = f"; margin {rates[taught] - rates[warned]:+.0f} points"
        print(f"  travel {travel:g} s: " + ", ".join(cells) + margin)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("levels", nargs="?",
                        default=os.path.join(here, "..", "content", "Levels", "levels.json"))
    parser.add_argument("--trials", type=int, default=200)
    parser.add_argument("--level", type=int, default=0, help="only this level (1-based)")
    parser.add_argument("--travel", type=float, action="append")
    args = parser.parse_args()
    with open(args.levels, encoding="utf-8") as f:
        levels = json.load(f)["levels"]
    for index, level in enumerate(levels):
        if args.level and index + 1 != args.level:
            continue
        report(index, level, args.trials, args.travel or [3.0, 7.0])


if __name__ == "__main__":
    main()
