#pragma once

#include <QString>
#include <optional>

namespace quorvane {

class SavedGamesStore;
struct SavedFor;

// A betting line as typed: the sign item (" ", "+" or "-") and the size text.
struct LineEntry {
    QString sign = QStringLiteral(" ");
    QString size;

    // A side is complete when it has both a sign and a size.
    bool complete() const { return sign != QLatin1String(" ") && !size.isEmpty(); }
};

// What "Save to Print Out" reads from the main window.
struct GameToSave {
    QString homeTeam;
    QString visitingTeam;
    QString homeScore;
    QString visitingScore;
    LineEntry homeLine;
    LineEntry visitingLine;
    QString model = {}; // the model that predicted the scores, as a saved game records it
};

// How a save ended. A refusal with an empty message is silent (there is no prediction yet).
struct SaveOutcome {
    bool saved = false;
    QString message; // for an "Attention" box

    static SaveOutcome refused(const QString& message) { return SaveOutcome{false, message}; }
};

namespace savingMessages {
inline const QString title = QStringLiteral("Attention");
inline const QString noLine = QStringLiteral("You have not entered a line!");
inline const QString noSign =
    QStringLiteral("You have not entered the plus or minus for the line!");
inline const QString notANumber = QStringLiteral("The line must be a number, such as 3.5.");
inline const QString badScore =
    QStringLiteral("A predicted score must be a whole number from 0 to 999.");
inline const QString unnamedTeam =
    QStringLiteral("A game of a team without a name cannot be saved.");
} // namespace savingMessages

// The stored value of a line: the sign glued to the size, read as a decimal number ("." or the
// locale's own separator), kept as entered (a line of -3.5 stays -3.5). Nothing when it is not a
// number as a person types one: no exponent, infinity, NaN, hexadecimal or space inside.
std::optional<double> lineValue(const LineEntry& line);

// The largest predicted score a saved game takes.
inline constexpr int largestSavedScore = 999;

// Checks the entries (each score a whole number from 0 to largestSavedScore, the lines) and,
// when they are sound, replaces every saved game of either team by this one, saved for that
// week, all in one transaction.
SaveOutcome saveGame(const GameToSave& game, const SavedFor& savedFor, SavedGamesStore& store);

} // namespace quorvane
