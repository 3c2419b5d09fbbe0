"""The three layouts of results that the program reads (its own, nflverse's games.csv,
spreadspoke's spreadspoke_scores.csv), read as the scripts beside this one need them, and the
calibration slope they judge chances by."""
import csv
import math


def regular_season_games(path):
    """(season, week, home, visitor, home score, visitor score, neutral) of each regular-season
    game, in the file's order: the texts as the file gives them (a game not played yet has empty
    scores), neutral True or False."""
    with open(path, newline="", encoding="utf-8-sig") as file:
        reader = csv.DictReader(file)
        fields = reader.fieldnames or []
        for row in reader:
            if "game_type" in fields:  # nflverse
                if row["game_type"] != "REG":
                    continue
                yield (row["season"], row["week"], row["home_team"], row["away_team"],
                       row["home_score"], row["away_score"], row["location"] == "Neutral")
            elif "schedule_season" in fields:  # spreadspoke
                if row["schedule_playoff"].upper() == "TRUE":
                    continue
                yield (row["schedule_season"], row["schedule_week"], row["team_home"],
                       row["team_away"], row["score_home"], row["score_away"],
                       row["stadium_neutral"].upper() == "TRUE")
            else:  # the program's own layout
                yield (row["season"], row["week"], row["home"], row["visitor"],
                       row["home_score"], row["visitor_score"],
                       row.get("neutral", "0") in ("1", "true", "TRUE"))


def slope_of(pairs, surest=0.0):
    """The slope b of outcome ~ a + b logit(chance) over (chance, outcome) pairs, fitted by
    Newton's method; each chance first kept at least surest from 0 and from 1."""
    a, b = 0.0, 1.0
    for _ in range(50):
        ga = gb = aa = ab = bb = 0.0
        for chance, outcome in pairs:
            chance = min(max(chance, surest), 1 - surest)
            x = math.log(chance / (1 - chance))
            fitted = 1 / (1 + math.exp(-(a + b * x)))
            weight = fitted * (1 - fitted)
            ga += outcome - fitted
            gb += (outcome - fitted) * x
            aa += weight
            ab += weight * x
            bb += weight * x * x
        determinant = aa * bb - ab * ab
        if determinant <= 0:
            break
        da = (bb * ga - ab * gb) / determinant
        db = (aa * gb - ab * ga) / determinant
        a, b = a + da, b + db
        if abs(da) + abs(db) < 1e-10:
            break
    return b
