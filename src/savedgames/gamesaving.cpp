#include "gamesaving.h"

#include "data/numbertext.h"
#include "data/records.h"
#include "data/savedgamesstore.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace quorvane {

namespace {
// A number as a person types it: an optional sign, then digits with at most one decimal
// separator ("3", "3.5", ".5", "3."). Refuses exponents ("1e1"), infinities, NaN, hexadecimal
// forms, a second sign and spaces inside.
std::optional<double> decimalNumber(QString text)
{
    const QString localeSeparator = QLocale().decimalPoint();
    if (localeSeparator != QLatin1String("."))
        text.replace(localeSeparator, QLatin1String("."));
    static const QRegularExpression typedNumber(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)")));
    if (!typedNumber.match(text).hasMatch())
        return std::nullopt;
    if (text.startsWith(QLatin1Char('+')))
        text.remove(0, 1); // the number reader takes a minus only

    const QByteArray bytes = text.toLatin1();
    const char* end = bytes.constData() + bytes.size();
    double number = 0;
    const auto result = std::from_chars(bytes.constData(), end, number, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<double> optionalLine(const LineEntry& line, bool& notANumber)
{
    if (line.size.isEmpty())
        return std::nullopt;
    const std::optional<double> value = lineValue(line);
    if (!value)
        notANumber = true;
    return value;
}
} // namespace

std::optional<double> lineValue(const LineEntry& line)
{
    const std::optional<double> number = decimalNumber(line.sign.trimmed() + line.size.trimmed());
    if (!number)
        return std::nullopt;
    return *number + 0.0; // "-" with a size of 0 is a line of 0, not -0
}

SaveOutcome saveGame(const GameToSave& game, const SavedFor& savedFor, SavedGamesStore& store)
{
    if (game.homeScore.isEmpty() || game.visitingScore.isEmpty())
        return SaveOutcome::refused(QString());
    // A saved game is known by its teams' names: one without a name could never be replaced.
    if (game.homeTeam.trimmed().isEmpty() || game.visitingTeam.trimmed().isEmpty())
        return SaveOutcome::refused(savingMessages::unnamedTeam);
    if (game.homeLine.size.isEmpty() && game.visitingLine.size.isEmpty())
        return SaveOutcome::refused(savingMessages::noLine);
    const QString blank = QStringLiteral(" ");
    if (game.homeLine.sign == blank && game.visitingLine.sign == blank)
        return SaveOutcome::refused(savingMessages::noSign);
    if (!game.homeLine.complete() && !game.visitingLine.complete())
        return SaveOutcome::refused(savingMessages::noSign);

    for (const QString& score : {game.homeScore, game.visitingScore}) {
        const std::optional<int> points = wholeNumber(score);
        if (!points || *points > largestSavedScore)
            return SaveOutcome::refused(savingMessages::badScore);
    }
    bool notANumber = false;
    SavedGame row{game.homeTeam,
                  game.visitingTeam,
                  game.homeScore,
                  game.visitingScore,
                  optionalLine(game.homeLine, notANumber),
                  optionalLine(game.visitingLine, notANumber),
                  game.model};
    if (notANumber)
        return SaveOutcome::refused(savingMessages::notANumber);

    store.replaceGamesOfTeams(row, savedFor);
    return SaveOutcome{true, QString()};
}

} // namespace quorvane
