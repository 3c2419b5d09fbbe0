/*
 * Tests how a predicted game gets from the main window into the week folder's store of saved
 * games, and what stops it on the way. The typed sign and size of a line are first checked alone
 * through lineValue(), then whole saves are driven through a window built by MainWindowFixture:
 * predict, fill in the line, click Command3, and compare the store and the message boxes. Order
 * matters in these runs, because predicting fills the score boxes and enables Command3, while
 * changing a team clears the scores again. Two tests also call saveGame() directly, to reach
 * refusals that the disabled button would hide. Window tests build their own fixture, so they do
 * not depend on games saved by another test.
 */
#include "mainwindowfixture.h"
#include "savedgames/gamesaving.h"

#include <QAction>

using namespace quorvane;

namespace {
// The figures of the first two teams produce the 26 to 18 prediction that several tests compare as
// literal text, so changing them means changing those expectations too. Third Club exists to give
// Home Club a second opponent.
const QList<WeekFolderFixture::Team> league{
    {1, "Home Club", 24.5, 17.0, 3.0, -1.0},
    {2, "Road Club", 20.0, 21.5, 1.0, 0.0},
    {3, "Third Club", 22.0, 19.0, 2.0, -2.0},
};

// What is entered for one save, as raw text before any parsing. The rows of save_data() fill it by
// position, so reordering the fields would silently swap signs, sizes or sides, all four being
// strings.
struct Entry {
    QString homeSign;
    QString homeSize;
    QString visitingSign;
    QString visitingSize;
};
} // namespace

// Qt Test keeps column values by meta type, so an optional double needs one to serve as a column.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<double>)

class SavingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for
    // the slot of the same name without the ending. Renaming one of a pair without the other cuts
    // the test off from its rows.
    void lineValue_data();
    void lineValue();
    void lineWithTheLocalesSeparator();
    void save_data();
    void save();
    void scoresMustBeWholeNumbers_data();
    void scoresMustBeWholeNumbers();
    void nothingToSaveWithoutAPrediction();
    void savingReplacesTheGamesOfEitherTeam();
    void savingAfterChangingASelector();
    void stateAfterASave();
    void aSavedGameRecordsItsWeek();
    void refusedSaveChangesNothing();
    void aTeamWithoutANameIsNeitherPredictedNorSaved();
    void hostileNamesAreSavedAsTheyAre();
};

void SavingTest::lineValue_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("size");
    QTest::addColumn<std::optional<double>>("expected");

    // An empty optional stands for text that must be refused, which keeps refusal distinct from a
    // valid line of 0.
    const std::optional<double> none;
    // Values are streamed in the order of the columns and must have the column's exact type. That
    // is why the expected number is wrapped in an optional: a plain 3.5 would be a double and
    // would not match the column.
    QTest::newRow("+ 3.5 keeps its half point") << "+"
                                                << "3.5" << std::optional<double>(3.5);
    QTest::newRow("- 3.5 keeps its half point") << "-"
                                                << "3.5" << std::optional<double>(-3.5);
    QTest::newRow("- 7 is stored as -7") << "-"
                                         << "7" << std::optional<double>(-7);
    QTest::newRow("no sign is positive") << " "
                                         << "7" << std::optional<double>(7);
    QTest::newRow("spaces around the size") << "-"
                                            << " 2.5 " << std::optional<double>(-2.5);
    // A size may carry its own sign as long as the selector is blank, so "-3" gives -3. The later
    // rows that combine a chosen sign with a signed size are refused, even where both signs agree.
    QTest::newRow("a size with a sign of its own, no sign chosen")
        << " "
        << "-3" << std::optional<double>(-3);
    // Negating 0 in floating point gives -0.0, which compares equal to 0. This row and the "0.0"
    // one therefore feed the sign bit check in lineValue().
    QTest::newRow("- 0 is a line of 0") << "-"
                                        << "0" << std::optional<double>(0);
    QTest::newRow("a fraction only") << "+"
                                     << ".5" << std::optional<double>(0.5);
    QTest::newRow("+ and -3 is not a number") << "+"
                                              << "-3" << none;
    QTest::newRow("- and +3 is not a number") << "-"
                                              << "+3" << none;
    QTest::newRow("- and -3 is not a number") << "-"
                                              << "-3" << none;
    QTest::newRow("letters") << "+"
                             << "three" << none;
    QTest::newRow("a comma in the C locale") << "+"
                                             << "3,5" << none;
    QTest::newRow("two points") << "+"
                                << "3.5.1" << none;
    QTest::newRow("a space inside") << "+"
                                    << "3 5" << none;
    // Common number parsers such as strtod accept "inf", "nan" and hexadecimal, so these rows fail
    // if lineValue() ever hands the text to such a parser without checking it first.
    QTest::newRow("infinity") << "+"
                              << "inf" << none;
    QTest::newRow("hexadecimal") << "+"
                                 << "0x10" << none;
    QTest::newRow("a sign alone") << "-"
                                  << " " << none;
    QTest::newRow("a whole number") << "+"
                                    << "3" << std::optional<double>(3);
    QTest::newRow("a point at the end") << "-"
                                        << "3." << std::optional<double>(-3);
    QTest::newRow("- .5 is stored as -0.5") << "-"
                                            << ".5" << std::optional<double>(-0.5);
    QTest::newRow("leading zeros") << "+"
                                   << "007.5" << std::optional<double>(7.5);
    QTest::newRow("- 0.0 is a line of 0") << "-"
                                          << "0.0" << std::optional<double>(0);
    QTest::newRow("a point alone") << "+"
                                   << "." << none;
    // "1e1" would be 10 in ordinary floating point notation, but a line may hold just a sign,
    // digits and one decimal separator.
    QTest::newRow("an exponent") << "+"
                                 << "1e1" << none;
    QTest::newRow("a capital exponent") << "-"
                                        << "2E0" << none;
    QTest::newRow("an exponent after a fraction") << " "
                                                  << "1.5e-3" << none;
    QTest::newRow("a number ending in e") << "+"
                                          << "3e" << none;
    QTest::newRow("infinity in full") << "-"
                                      << "Infinity" << none;
    QTest::newRow("not a number") << "+"
                                  << "nan" << none;
    QTest::newRow("NaN") << " "
                         << "NaN" << none;
    QTest::newRow("hexadecimal with an exponent") << "+"
                                                  << "0x1p3" << none;
    // Spaces are tolerated around the size but not within it: " 2.5 " is read as 2.5, while "- 3"
    // is refused although "-3" is accepted with a blank sign.
    QTest::newRow("a space after the sign inside the size") << " "
                                                            << "- 3" << none;
    QTest::newRow("a line break after the number") << "+"
                                                   << "3\n4" << none;
    // U+0663 is the Arabic-Indic digit three. Unicode counts it as a decimal digit, so a check by
    // character class would let it through, unlike a check for 0 to 9.
    QTest::newRow("digits of another script") << "+" << QString::fromUtf8("\u0663") << none;
    QTest::newRow("a fraction sign") << "+" << QString::fromUtf8("\u00bd") << none;
}

void SavingTest::lineValue()
{
    QFETCH(QString, sign);
    QFETCH(QString, size);
    QFETCH(std::optional<double>, expected);
    const std::optional<double> value = quorvane::lineValue({sign, size});
    // A failed QCOMPARE returns from the test, so once this one passes, value holds a number
    // whenever expected does and can be dereferenced below.
    QCOMPARE(value.has_value(), expected.has_value());
    if (expected) {
        QCOMPARE(*value, *expected);
        // The comparison above cannot tell -0.0 from 0. Here -3.5 passes because it is not 0,
        // plain 0 passes because its sign bit is clear, and -0.0 fails both halves.
        QVERIFY(!std::signbit(*value) || *value != 0); // never a negative zero
    }
}

void SavingTest::lineWithTheLocalesSeparator()
{
    // The default locale is shared by the whole process. All four values are computed first and
    // compared after the C locale is back, because a failing QCOMPARE returns at once and would
    // leave German in force for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::optional<double> comma = quorvane::lineValue({"-", "3,5"});
    const std::optional<double> point = quorvane::lineValue({"-", "3.5"});
    const std::optional<double> exponent = quorvane::lineValue({"-", "1,5e1"});
    const std::optional<double> fraction = quorvane::lineValue({"+", ",5"});
    QLocale::setDefault(QLocale::c());
    QCOMPARE(comma, std::optional<double>(-3.5));
    // In German the point groups thousands, yet "3.5" must still mean three and a half and not 35
    // or a refusal.
    QCOMPARE(point, std::optional<double>(-3.5));
    QCOMPARE(exponent, std::nullopt);
    QCOMPARE(fraction, std::optional<double>(0.5));
}

// An empty message marks a row whose save must succeed, and the two lines are then compared with
// the stored game. In rows with a message save() returns before it looks at the lines, so their
// values there have no effect.
void SavingTest::save_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<std::optional<double>>("homeLine");
    QTest::addColumn<std::optional<double>>("visitingLine");

    const std::optional<double> none;
    QTest::newRow("only the visiting side, home size empty")
        << Entry{" ", "", "-", "7"} << "" << none << std::optional<double>(-7);
    QTest::newRow("both sides") << Entry{"+", "3.5", "-", "3.5"} << "" << std::optional<double>(3.5)
                                << std::optional<double>(-3.5);
    // One side with both a sign and a size is enough to save. The other side's size is then kept
    // even with a blank sign, so 7 is stored as +7.
    QTest::newRow("the other size is stored with a blank sign")
        << Entry{"+", "3", " ", "7"} << "" << std::optional<double>(3) << std::optional<double>(7);
    // Home has a sign without a size and visiting a size without a sign. They do not add up to a
    // line, since sign and size must belong to the same side. Because some size was typed, the
    // message asks for the sign and not for the line.
    QTest::newRow("a sign with no size, a size with no sign")
        << Entry{"+", "", " ", "3"} << "You have not entered the plus or minus for the line!"
        << none << none;
    QTest::newRow("signs chosen, no size")
        << Entry{"+", "", "-", ""} << "You have not entered a line!" << none << none;
    QTest::newRow("nothing entered")
        << Entry{" ", "", " ", ""} << "You have not entered a line!" << none << none;
    QTest::newRow("sizes but no sign")
        << Entry{" ", "3", " ", "4"} << "You have not entered the plus or minus for the line!"
        << none << none;
    QTest::newRow("a size that is not a number")
        << Entry{"+", "three", " ", ""} << "The line must be a number, such as 3.5." << none
        << none;
    // Home's +3 would be enough on its own, but an unreadable size on the other side refuses the
    // whole save instead of being dropped.
    QTest::newRow("the other size is not a number")
        << Entry{"+", "3", " ", "x"} << "The line must be a number, such as 3.5." << none << none;
    QTest::newRow("a sign before a signed size")
        << Entry{"+", "-3", " ", ""} << "The line must be a number, such as 3.5." << none << none;
    QTest::newRow("an exponent") << Entry{"-", "1e1", " ", ""}
                                 << "The line must be a number, such as 3.5." << none << none;
    QTest::newRow("a fraction only")
        << Entry{" ", "", "+", ".5"} << "" << none << std::optional<double>(0.5);
}

void SavingTest::save()
{
    QFETCH(Entry, entry);
    QFETCH(QString, message);
    QFETCH(std::optional<double>, homeLine);
    QFETCH(std::optional<double>, visitingLine);

    // A new fixture for each row, since the checks below expect exactly one saved game or none.
    MainWindowFixture f(league);
    f.predict("Home Club", "Road Club");
    f.chooseSign("Combo1", entry.homeSign);
    f.type("Text5", entry.homeSize);
    f.chooseSign("Combo2", entry.visitingSign);
    f.type("Text6", entry.visitingSize);
    f.click("Command3");

    const QList<SavedGame> games = f.folder->savedGames().games();
    if (!message.isEmpty()) {
        QCOMPARE(f.boxes.boxes.size(), 1);
        QCOMPARE(f.boxes.boxes[0].text, message);
        QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Attention"));
        QVERIFY(games.isEmpty());
        return;
    }
    QVERIFY(f.boxes.boxes.isEmpty());
    QCOMPARE(games.size(), 1);
    // Compares the whole record: scores are stored as text, and a side without a line is an empty
    // optional, not 0.
    QCOMPARE(games[0], (SavedGame{"Home Club", "Road Club", "26", "18", homeLine, visitingLine,
                                  "Season Averages"}));
}

void SavingTest::scoresMustBeWholeNumbers_data()
{
    QTest::addColumn<QString>("homeScore");
    QTest::addColumn<QString>("visitingScore");
    QTest::addColumn<bool>("saved");

    QTest::newRow("the prediction") << "26"
                                    << "18" << true;
    // Both ends of the accepted range are included; 1000 further down is the first number above
    // it.
    QTest::newRow("0 and 999") << "0"
                               << "999" << true;
    // Leading zeros are accepted and must be stored as typed, "026" and not "26", because the test
    // compares the saved text with the entered text.
    QTest::newRow("leading zeros") << "026"
                                   << "018" << true;
    QTest::newRow("letters") << "abc"
                             << "18" << false;
    QTest::newRow("letters on the visiting side") << "26"
                                                  << "x" << false;
    QTest::newRow("1000") << "1000"
                          << "18" << false;
    QTest::newRow("negative") << "-3"
                              << "18" << false;
    QTest::newRow("a fraction") << "26.5"
                                << "18" << false;
    QTest::newRow("a space inside") << "2 6"
                                    << "18" << false;
    // Scores are stricter than lines here: a space at the end is refused, whereas lineValue()
    // ignores spaces around a size.
    QTest::newRow("a space after") << "26"
                                   << "18 " << false;
    QTest::newRow("digits of another script") << QString::fromUtf8("\u0662\u0666") << "18" << false;
}

// The scores may be edited before saving, but only whole numbers that a game can end with are
// saved: anything else is refused, and the entries stay as they were for the user to mend.
void SavingTest::scoresMustBeWholeNumbers()
{
    QFETCH(QString, homeScore);
    QFETCH(QString, visitingScore);
    QFETCH(bool, saved);

    MainWindowFixture f(league);
    f.predict("Home Club", "Road Club");
    // The scores are overwritten after predict(), which fills these boxes itself. The valid line
    // of -3.5 entered next leaves the scores as the one possible reason for a refusal.
    f.find<QLineEdit>("Text3")->setText(homeScore);
    f.find<QLineEdit>("Text4")->setText(visitingScore);
    f.chooseSign("Combo1", "-");
    f.type("Text5", "3.5");
    f.click("Command3");

    if (saved) {
        QVERIFY(f.boxes.boxes.isEmpty());
        QCOMPARE(f.folder->savedGames().games(),
                 QList<SavedGame>({{"Home Club", "Road Club", homeScore, visitingScore, -3.5,
                                    std::nullopt, "Season Averages"}}));
        return;
    }
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].text,
             QStringLiteral("A predicted score must be a whole number from 0 to 999."));
    QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Attention"));
    QCOMPARE(f.folder->savedGames().count(), 0);
    QCOMPARE(f.text("Text3"), homeScore);
    QCOMPARE(f.text("Text4"), visitingScore);
    QCOMPARE(f.text("Text5"), QStringLiteral("3.5"));
    // A finished save empties the boxes and disables Command3, as stateAfterASave() checks. After
    // a refusal the button must stay enabled so that a corrected score can be saved without
    // predicting again.
    QVERIFY(!f.find<QLineEdit>("Text3")->isReadOnly());
    QVERIFY(f.find<QPushButton>("Command3")->isEnabled());
}

void SavingTest::nothingToSaveWithoutAPrediction()
{
    MainWindowFixture f(league);
    f.chooseTeam("dbcmbHome", "Home Club");
    f.chooseTeam("dbcmbVisitor", "Road Club");
    f.type("Text4", "18");
    f.chooseSign("Combo1", "+");
    f.type("Text5", "3");
    // The button is disabled before a prediction; the handler itself also stops in silence.
    QVERIFY(!f.find<QPushButton>("Command3")->isEnabled());
    // Called directly because a click on the disabled button would never reach it. The teams, the
    // visiting score and the line are all valid, which leaves the empty home score as what stops
    // the save.
    const SaveOutcome outcome =
        saveGame({"Home Club", "Road Club", "", "18", {"+", "3"}, {" ", ""}}, SavedFor{2022, 9},
                 f.folder->savedGames());
    // Not saved and no message is an outcome of its own, so a caller must go by saved and cannot
    // take an empty message for success.
    QVERIFY(!outcome.saved);
    QCOMPARE(outcome.message, QString());
    QCOMPARE(f.folder->savedGames().count(), 0);
}

// A team can be in one saved game at a time, whichever side it plays on. Home Club against Road
// Club gives way to Third Club against Home Club, because Home Club is in both.
void SavingTest::savingReplacesTheGamesOfEitherTeam()
{
    MainWindowFixture f(league);
    const auto predictAndSave = [&](const QString& home, const QString& visitor) {
        f.predict(home, visitor);
        f.chooseSign("Combo1", "-");
        f.type("Text5", "3");
        f.click("Command3");
    };
    predictAndSave("Home Club", "Road Club");
    predictAndSave("Third Club", "Home Club");
    const QList<SavedGame> games = f.folder->savedGames().games();
    QCOMPARE(games.size(), 1);
    QCOMPARE(games[0].homeTeam, QStringLiteral("Third Club"));
    QCOMPARE(games[0].visitingTeam, QStringLiteral("Home Club"));

    // A game between two other teams stays beside it.
    f.folder->savedGames().add({"East Club", "West Club", "20", "17", 1.0, std::nullopt});
    // Home Club is in this game and in the saved one against Third Club, so that one goes. East
    // Club against West Club shares no team and stays, now first, with the new game after it: two
    // in all.
    predictAndSave("Road Club", "Home Club");
    QCOMPARE(f.folder->savedGames().count(), 2);
    QCOMPARE(f.folder->savedGames().games()[0].homeTeam, QStringLiteral("East Club"));
    QCOMPARE(f.folder->savedGames().games()[1].homeTeam, QStringLiteral("Road Club"));
}

void SavingTest::savingAfterChangingASelector()
{
    MainWindowFixture f(league);
    // The scores of Home Club and Road Club are not saved beside Third Club: the change of club
    // cleared them, and Save saves once Calculate has predicted the new pair.
    f.predict("Home Club", "Road Club");
    f.chooseTeam("dbcmbVisitor", "Third Club");
    f.click("Command3");
    QVERIFY(f.folder->savedGames().games().isEmpty());
    f.click("Command1");
    f.chooseSign("Combo2", "+");
    f.type("Text6", "6.5");
    // The scores are read before the save, which empties the boxes. Requiring them to differ means
    // that a save with the two sides swapped could not pass the comparison.
    const QString home = f.text("Text3");
    const QString visitor = f.text("Text4");
    QVERIFY(!home.isEmpty() && home != visitor);
    f.click("Command3");
    QCOMPARE(f.folder->savedGames().games(),
             QList<SavedGame>({{"Home Club", "Third Club", home, visitor, std::nullopt, 6.5,
                                "Season Averages"}}));
}

void SavingTest::stateAfterASave()
{
    MainWindowFixture f(league);
    f.activate();
    // Checked before anything is saved, so that the same action being enabled at the end shows the
    // effect of the save.
    QVERIFY(!f.window->findChild<QAction*>("mnnuPrint")->isEnabled());
    f.predict("Home Club", "Road Club");
    f.chooseSign("Combo1", "-");
    f.type("Text5", "3");
    f.click("Command3");

    // The box name is passed as the failure message, since the line number alone would not tell
    // which pass of the loop failed.
    for (const char* box : {"Text3", "Text4", "Text5", "Text6"})
        QVERIFY2(f.text(box).isEmpty(), box);
    QCOMPARE(f.find<QComboBox>("Combo1")->currentIndex(), 0);
    QCOMPARE(f.find<QComboBox>("Combo2")->currentIndex(), 0);
    QVERIFY(!f.find<QPushButton>("Command3")->isEnabled());
    QVERIFY(f.window->findChild<QAction*>("mnnuPrint")->isEnabled());
    // The teams stay selected after a save, which is why Command1 alone is enough to predict again
    // below.
    QCOMPARE(f.find<QComboBox>("dbcmbHome")->currentText(), QStringLiteral("Home Club"));
    QCOMPARE(f.find<QComboBox>("dbcmbVisitor")->currentText(), QStringLiteral("Road Club"));

    // Only a new prediction enables saving again.
    f.click("Command1");
    QVERIFY(f.find<QPushButton>("Command3")->isEnabled());
}

// The game is saved for the week open, and its season.
void SavingTest::aSavedGameRecordsItsWeek()
{
    // The fixture takes the week before the season, while SavedFor takes the season first: 14,
    // 2022 here becomes {2022, 14} in the expected record.
    MainWindowFixture f(league, 14, 2022);
    f.predict("Home Club", "Road Club");
    f.chooseSign("Combo1", "-");
    f.type("Text5", "3.5");
    f.click("Command3");
    const QList<std::optional<SavedFor>> recorded{SavedFor{2022, 14}};
    QCOMPARE(f.folder->savedGames().weeksSavedFor(), recorded);
}

void SavingTest::refusedSaveChangesNothing()
{
    MainWindowFixture f(league);
    f.predict("Home Club", "Road Club");
    f.chooseSign("Combo1", "+");
    // Two points make the size unreadable, and the text must stay in the box exactly as typed, not
    // cleared or tidied.
    f.type("Text5", "3..5");
    f.click("Command3");
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.text("Text3"), QStringLiteral("26"));
    QCOMPARE(f.text("Text5"), QStringLiteral("3..5"));
    QCOMPARE(f.find<QComboBox>("Combo1")->currentText(), QStringLiteral("+"));
    QVERIFY(f.find<QPushButton>("Command3")->isEnabled());
    QCOMPARE(f.folder->savedGames().count(), 0);
}

void SavingTest::aTeamWithoutANameIsNeitherPredictedNorSaved()
{
    // The message must identify the team by its ID, 4, as there is no name to show.
    MainWindowFixture f({league[0], {4, "", 20.0, 20.0, 0.0, 0.0}});
    f.predict("Home Club", "");
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].text, QStringLiteral("The team with ID 4 in list.drb has no name."));
    QVERIFY(!f.find<QPushButton>("Command3")->isEnabled());

    // Scores typed by hand do not let it through either.
    const SaveOutcome outcome = saveGame({"Home Club", " ", "26", "18", {"+", "3"}, {" ", ""}},
                                         SavedFor{2022, 9}, f.folder->savedGames());
    QVERIFY(!outcome.saved);
    QCOMPARE(outcome.message, QStringLiteral("A game of a team without a name cannot be saved."));
    QCOMPARE(f.folder->savedGames().count(), 0);
}

// Names are bound values everywhere: quotes and SQL stay text, and a long name is kept whole.
void SavingTest::hostileNamesAreSavedAsTheyAre()
{
    const QString quotes = QStringLiteral("O'Brien \"Quoted\" Club");
    const QString sql = QStringLiteral("'); DELETE FROM OutPut; --");
    const QString longName(10000, QLatin1Char('W'));
    MainWindowFixture f({{1, quotes, 24.5, 17.0, 3.0, -1.0},
                         {2, sql, 20.0, 21.5, 1.0, 0.0},
                         {3, longName, 22.0, 19.0, 2.0, -2.0},
                         {4, "Fourth Club", 21.0, 20.0, 1.0, 0.0}});
    const auto predictAndSave = [&](const QString& home, const QString& visitor) {
        f.predict(home, visitor);
        f.chooseSign("Combo1", "-");
        f.type("Text5", "3");
        f.click("Command3");
    };
    predictAndSave(quotes, sql);
    // This pair shares no team with the first, so both games remain. Reusing a team would replace
    // the earlier game and leave one.
    predictAndSave(longName, "Fourth Club");
    QVERIFY(f.boxes.boxes.isEmpty());

    const QList<SavedGame> games = f.folder->savedGames().games();
    QCOMPARE(games.size(), 2);
    // The first two teams have the same figures as in league, hence 26 to 18 again; the names must
    // come back character for character.
    QCOMPARE(games[0], (SavedGame{quotes, sql, "26", "18", -3.0, std::nullopt, "Season Averages"}));
    QCOMPARE(games[1].homeTeam, longName);
    // Saving the quoted pair again replaces it and nothing else.
    predictAndSave(sql, quotes);
    QCOMPARE(f.folder->savedGames().count(), 2);
}

// Supplies main() with the application object that the widgets need. The moc file is included
// after it because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(SavingTest)
#include "tst_saving.moc"
