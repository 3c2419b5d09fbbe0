#!/usr/bin/env python3
"""How good the playoff chances are: for each season of a results file and each of a few weeks,
the chances that quorvane-data simulate gives ("makes the playoffs", "wins the division"), by the
ratings, by the classic formula and with every game 50/50, against the season's final seeds
(quorvane-data seeds after its last week). Prints, as CSV, the Brier score and log loss of each
model at each week and pooled, the calibration slope of "makes the playoffs", and a bootstrap
over seasons of the ratings' Brier score less the classic formula's (its 95% interval).

    scripts/playoffquality.py GAMES.csv FIRST-LAST [SIMS] [WEEK ...]

SIMS is 10000 unless given; the weeks are 6, 10 and 14 (the chances as the week's files show
them, with the results of the weeks before it). QUORVANE_BUILD_DIR chooses the build folder.
"""
import csv
import io
import math
import os
import random
import subprocess
import sys
import tempfile

from resultsfiles import regular_season_games, slope_of

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(os.environ.get("QUORVANE_BUILD_DIR", os.path.join(ROOT, "build")), "bin",
                    "quorvane-data")
SUREST = 1e-4


def run(*arguments):
    return subprocess.run([DATA, *arguments], check=True, capture_output=True,
                          text=True).stdout


def rows_of(text):
    return list(csv.DictReader(io.StringIO(text)))


def even_file(games, season, folder):
    """The season's games in the program's own layout, each with a home_win_probability of
    0.5: every game a coin flip."""
    path = os.path.join(folder, f"even-{season}.csv")
    with open(path, "w", newline="") as target:
        writer = csv.writer(target, lineterminator="\n")
        writer.writerow(["season", "week", "home", "visitor", "home_score", "visitor_score",
                         "neutral", "home_win_probability"])
        for game in regular_season_games(games):
            if int(game[0]) == season:
                writer.writerow([*game[:6], int(game[6]), 0.5])
    return path


def brier(pairs):
    return sum((c - o) ** 2 for c, o in pairs) / len(pairs)


def log_loss(pairs):
    total = 0.0
    for chance, outcome in pairs:
        chance = min(max(chance, SUREST), 1 - SUREST)
        total -= outcome * math.log(chance) + (1 - outcome) * math.log(1 - chance)
    return total / len(pairs)


def main():
    if len(sys.argv) < 3 or "-" not in sys.argv[2]:
        sys.exit("usage: scripts/playoffquality.py GAMES.csv FIRST-LAST [SIMS] [WEEK ...]")
    games = sys.argv[1]
    first, last = (int(part) for part in sys.argv[2].split("-"))
    sims = sys.argv[3] if len(sys.argv) > 3 else "10000"
    weeks = [int(week) for week in sys.argv[4:]] or [6, 10, 14]
    models = ["ratings", "classic", "even"]
    # (model, week, season) -> [(chance, outcome)] for the playoffs and for the division
    playoffs, divisions = {}, {}
    with tempfile.TemporaryDirectory() as folder:
        for season in range(first, last + 1):
            final = rows_of(run("seeds", "--games", games, "--season", str(season), "--csv"))
            seeded = {row["team"] for row in final}
            champions = {row["team"] for row in final if int(row["seed"]) <= 4}
            even = even_file(games, season, folder)
            for week in weeks:
                for model in models:
                    arguments = ["simulate", "--season", str(season), "--through-week",
                                 str(week - 1), "--sims", sims, "--csv"]
                    if model == "even":
                        arguments += ["--games", even, "--model", "classic"]
                    else:
                        arguments += ["--games", games, "--model", model]
                    for row in rows_of(run(*arguments)):
                        key = (model, week, season)
                        playoffs.setdefault(key, []).append(
                            (float(row["playoffs"]), float(row["team"] in seeded)))
                        divisions.setdefault(key, []).append(
                            (float(row["division_title"]), float(row["team"] in champions)))
            print(f"season {season} done", file=sys.stderr)

    seasons = list(range(first, last + 1))
    writer = csv.writer(sys.stdout, lineterminator="\n")
    writer.writerow(["model", "week", "clubs", "playoffs_brier", "playoffs_log_loss",
                     "playoffs_slope", "division_brier", "division_log_loss"])
    for model in models:
        for week in weeks + ["all"]:
            chosen = weeks if week == "all" else [week]
            made = [p for w in chosen for s in seasons for p in playoffs[(model, w, s)]]
            won = [p for w in chosen for s in seasons for p in divisions[(model, w, s)]]
            writer.writerow([model, week, len(made), f"{brier(made):.4f}",
                             f"{log_loss(made):.4f}", f"{slope_of(made, SUREST):.3f}",
                             f"{brier(won):.4f}", f"{log_loss(won):.4f}"])

    # Calibration of "makes the playoffs", every week pooled: the clubs by bins of 10% of their
    # chance, the mean chance and how often they made it; and the clubs given a chance below
    # 0.1% or above 99.9% that the season proved wrong.
    writer.writerow(["model", "bin", "clubs", "mean_chance", "share_made", "sure_but_wrong"])
    for model in models:
        made = [p for w in weeks for s in seasons for p in playoffs[(model, w, s)]]
        wrong = sum(1 for c, o in made if (c < 0.001 and o == 1) or (c > 0.999 and o == 0))
        for low in range(10):
            inside = [(c, o) for c, o in made if min(int(c * 10), 9) == low]
            if inside:
                writer.writerow([model, f"{low * 10}-{low * 10 + 10}%", len(inside),
                                 f"{sum(c for c, _ in inside) / len(inside):.4f}",
                                 f"{sum(o for _, o in inside) / len(inside):.4f}",
                                 wrong if low == 0 else ""])

    # The ratings' Brier score of "makes the playoffs" less the classic formula's, seasons drawn
    # with replacement.
    def gap(drawn):
        ratings = [p for s in drawn for w in weeks for p in playoffs[("ratings", w, s)]]
        classic = [p for s in drawn for w in weeks for p in playoffs[("classic", w, s)]]
        return brier(ratings) - brier(classic)

    draws = random.Random(1)
    gaps = sorted(gap([draws.choice(seasons) for _ in seasons]) for _ in range(2000))
    print(f"ratings less classic, playoffs Brier: {gap(seasons):+.4f}, 95% of bootstrap draws "
          f"over seasons from {gaps[49]:+.4f} to {gaps[1949]:+.4f}")


if __name__ == "__main__":
    main()
