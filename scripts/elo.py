#!/usr/bin/env python3
"""A public-style Elo, as a yardstick for the program's chances (it is not part of the program).

Every club starts at 1500; the home club has 48 points more (none at a neutral site); the home
club's chance is 1 / (1 + 10^(-difference / 400)); after each game both ratings move by
K = 20 times the surprise, times the usual margin-of-victory factor
ln(|margin| + 1) * 2.2 / (0.001 * winner's edge + 2.2); between seasons every rating goes a third
of the way back to 1500. Regular-season games only, learnt in the file's order week by week.

    scripts/elo.py GAMES.csv FIRST-LAST

Reads the three layouts of results that the program reads (its own, nflverse's games.csv,
spreadspoke's spreadspoke_scores.csv) and prints, as CSV, the Brier score, log loss and
calibration slope of the Elo's chances over each part of the seasons asked for: weeks 2 to the
end (as the backtest checks), weeks 1 to 4, and each season's last week.
"""
import csv
import math
import sys

from resultsfiles import regular_season_games, slope_of

K = 20
HOME_EDGE = 48
CARRIED = 2 / 3


def games_of(path):
    """(season, week, home, visitor, home score, visitor score, neutral) of each regular-season
    game that was played, in the file's order."""
    for season, week, home, visitor, home_score, visitor_score, neutral in (
            regular_season_games(path)):
        if home_score == "":
            continue
        yield (int(season), int(week), home, visitor, int(home_score), int(visitor_score),
               neutral)


def main():
    if len(sys.argv) != 3 or "-" not in sys.argv[2]:
        sys.exit("usage: scripts/elo.py GAMES.csv FIRST-LAST")
    first, last = (int(part) for part in sys.argv[2].split("-"))
    games = list(games_of(sys.argv[1]))
    last_week = {}
    for season, week, *_ in games:
        last_week[season] = max(last_week.get(season, 0), week)

    ratings = {}
    season_now = None
    parts = {"weeks 2-end": [], "weeks 1-4": [], "last week": []}
    # The games of a week are all predicted before any of them is learnt.
    by_week = {}
    for game in games:
        by_week.setdefault((game[0], game[1]), []).append(game)
    for (season, week) in sorted(by_week):
        if season != season_now:
            for club in ratings:
                ratings[club] = 1500 + CARRIED * (ratings[club] - 1500)
            season_now = season
        learnt = []
        for _, _, home, visitor, home_score, visitor_score, neutral in by_week[(season, week)]:
            edge = ratings.get(home, 1500) - ratings.get(visitor, 1500) + (
                0 if neutral else HOME_EDGE)
            chance = 1 / (1 + 10 ** (-edge / 400))
            margin = home_score - visitor_score
            outcome = 1.0 if margin > 0 else 0.0 if margin < 0 else 0.5
            if first <= season <= last:
                if week >= 2:
                    parts["weeks 2-end"].append((chance, outcome))
                if week <= 4:
                    parts["weeks 1-4"].append((chance, outcome))
                if week == last_week[season]:
                    parts["last week"].append((chance, outcome))
            winner_edge = edge if margin > 0 else -edge
            factor = math.log(abs(margin) + 1) * 2.2 / (0.001 * winner_edge + 2.2) if margin else 1
            learnt.append((home, visitor, K * factor * (outcome - chance)))
        for home, visitor, shift in learnt:
            ratings[home] = ratings.get(home, 1500) + shift
            ratings[visitor] = ratings.get(visitor, 1500) - shift

    writer = csv.writer(sys.stdout, lineterminator="\n")
    writer.writerow(["part", "games", "brier", "log_loss", "slope"])
    for part, chances in parts.items():
        if not chances:
            writer.writerow([part, 0, "", "", ""])
            continue
        brier = sum((c - o) ** 2 for c, o in chances) / len(chances)
        loss = -sum(o * math.log(c) + (1 - o) * math.log(1 - c) for c, o in chances) / len(
            chances)
        writer.writerow([part, len(chances), f"{brier:.4f}", f"{loss:.4f}",
                         f"{slope_of(chances):.4f}"])


if __name__ == "__main__":
    main()
