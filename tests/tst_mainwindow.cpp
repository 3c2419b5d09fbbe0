/*
 * Drives the main window the way a user does and compares what it then shows with fixed or
 * separately worked out values: title, layout, menus, predictions, recent and dropped folders, and
 * the choice of model. Most tests build a MainWindowFixture from a table of teams or from a
 * season, act on widgets found by object name, and then read those widgets, the message boxes
 * recorded in f.boxes and the signals emitted. Tests of a change of week write a second folder and
 * pass it to showWeek(). Qt Test calls init() before every test, so no test can build on the
 * settings or the window of another.
 */
#include "errormessage.h"
#include "focuschain.h"
#include "mainwindowfixture.h"
#include "mnemonics.h"
#include "prediction/gameprediction.h"
#include "savedgames/printpreviews.h"
#include "ratings/weekratings.h"
#include "savedgames/rememberedresults.h"
#include "savedgames/rememberedweeks.h"
#include "temporarysettings.h"
#include "widgets/programlook.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QStatusBar>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTimer>

using namespace quorvane;

// Lets an optional season travel through a QVariant, which is how a test table stores its cells
// and how QFETCH reads them back. The macro specialises a template of Qt, so it has to stand
// outside the namespaces.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {
// Each row holds a team number, a name and four figures: average points scored, average points
// allowed, and what is added to the score at home and on the road. Several tests depend on these
// exact numbers, so a changed figure here means working out their scores again. The last name is
// too long for the classic selectors, which makes windows built from this table wider than the
// classic layout.
const QList<WeekFolderFixture::Team> league{
    {1, "Home Club", 24.5, 17.0, 3.0, -1.0},
    {2, "Road Club", 20.0, 21.5, 1.0, 0.0},
    {3, "Weak Club", 2.0, 30.0, 0.0, -4.0},
    {4, "Jacksonville Jaguars", 20.0, 20.0, 1.5, -1.5},
};
// Names that fit the classic team selectors.
const QList<WeekFolderFixture::Team> shortNames = league.mid(0, 3);
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills a table, and the slot of the same name without the ending is then run once for each row. A
// failed QVERIFY or QCOMPARE returns from the function it stands in, so inside a lambda it leaves
// the lambda and not the test.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void windowAsLaidOut();
    void titleNamesTheWeek_data();
    void titleNamesTheWeek();
    void titleFollowsTheWeekShown();
    void aWeekThatCannotBeReadIsNotShown();
    void controlPlaces_data();
    void controlPlaces();
    void captionsAndInitialState();
    void tabOrder();
    void menus();
    void teamSelectorsListTheTeams();
    void teamListsShowWholeNames();
    void teamSelectorsFitTheLongestName();
    void calculateWorkedExample();
    void calculateMessages_data();
    void calculateMessages();
    void aFailedCalculationLeavesNothingToSave();
    void lowScoreIsDrawnInTheWindow();
    void drawnScoresAreSaidInTheStatus_data();
    void drawnScoresAreSaidInTheStatus();
    void missingStatistics();
    void changingAClubClearsThePrediction_data();
    void changingAClubClearsThePrediction();
    void printSavedGamesDisabledWhenNothingIsSaved();
    void helpMessage();
    void standingsRefusedInWeekOne();
    void menuWindowsOpenModally_data();
    void menuWindowsOpenModally();
    void quitEndsTheProgram();
    void chordsLeaveTheTeamSelectorsAlone_data();
    void chordsLeaveTheTeamSelectorsAlone();
    void shortcutKeys();

    void openWeekFolderAsksForAFolder();
    void recentFoldersAreListed();
    void aRecentFolderThatHasGoneIsSaidToBeGone();
    void recentFolderText_data();
    void recentFolderText();
    void droppedWeekFolder_data();
    void droppedWeekFolder();
    void aWeekFolderDroppedOnATextBoxIsForTheWindow();
    void showWeekStartsAnotherWeek();
    void seasonAveragesByDefault();
    void ratingsCalculateWithChances();
    void theModelChosenIsRemembered();
    void changingTheModelClearsThePrediction();
    void ratingsDisabledWithoutGames();
    void ratingsWindowOpens();
    void theRatingsWindowFollowsTheWeek();
    void savedGamesRememberTheModel();

private:
    // Held in the class and not in a test, so that the settings last over several windows within
    // one test: theModelChosenIsRemembered() closes one window and expects the next to read what
    // it wrote.
    std::unique_ptr<TemporarySettings> m_settings;
};

// The window is drawn for the program's own font.
void MainWindowTest::initTestCase()
{
    // Runs once, before a window exists. The selectors widen for the club names as measured in the
    // font, and the controls to their right move with them, so with another font the fixed places
    // in these tests would not hold.
    setUpProgramLook();
}

// Runs before each test and each row of a table. Tests rely on starting with nothing remembered:
// menus() expects no recent folders in File, and seasonAveragesByDefault() expects no stored
// model.
void MainWindowTest::init()
{
    m_settings = std::make_unique<TemporarySettings>();
}

void MainWindowTest::windowAsLaidOut()
{
    // With short names the selectors keep their classic width, so the window has its classic size
    // too. The full league would widen it.
    MainWindowFixture f(shortNames);
    QCOMPARE(f.window->objectName(), QStringLiteral("Form1"));
    // The week of the fixture's files (9, naming no season).
    QCOMPARE(f.window->windowTitle(), QString::fromUtf8("Quorvane \u2014 Week 9"));
    QCOMPARE(f.window->centralWidget()->size(), QSize(505, 278));
    // The window can be minimised but not maximised, and its equal minimum and maximum sizes below
    // keep the user from resizing it.
    QVERIFY(f.window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(f.window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize()); // fixed border
}

// The season column is optional because a week file may name none. The title then ends after the
// week number.
void MainWindowTest::titleNamesTheWeek_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<std::optional<int>>("season");
    QTest::addColumn<QString>("title");

    QTest::newRow("a week of a season")
        << 14 << std::optional(2022) << QString::fromUtf8("Quorvane \u2014 Week 14, 2022");
    // The value streamed into a row must have exactly the column's type. std::optional(2022)
    // deduces std::optional<int> in the row above, but the empty one has nothing to deduce from
    // and is spelled out.
    QTest::newRow("a week file that names no season")
        << 9 << std::optional<int>() << QString::fromUtf8("Quorvane \u2014 Week 9");
    // Week 0 means that no week is open: the title is then the bare program name, and the season
    // is left out even though one is given.
    QTest::newRow("no week yet") << 0 << std::optional(2022) << "Quorvane";
}

void MainWindowTest::titleNamesTheWeek()
{
    QFETCH(int, week);
    QFETCH(std::optional<int>, season);
    QFETCH(QString, title);
    // weekTitle() is called directly, so these rows need neither a window nor files.
    // titleFollowsTheWeekShown() covers its use in the window.
    QCOMPARE(weekTitle(week, season), title);
}

// The title tells which week is open, and follows another week when it is shown.
void MainWindowTest::titleFollowsTheWeekShown()
{
    MainWindowFixture f(league, 14, 2022);
    QCOMPARE(f.window->windowTitle(), QString::fromUtf8("Quorvane \u2014 Week 14, 2022"));

    WeekFolderFixture otherFiles;
    // This folder names no season. The title expected below is therefore without the 2022 of the
    // first week, which shows that the season is replaced together with the week and not kept from
    // before.
    otherFiles.write(10, league);
    quorvane::WeekFolder other(otherFiles.path());
    f.window->showWeek(other);
    QCOMPARE(f.window->windowTitle(), QString::fromUtf8("Quorvane \u2014 Week 10"));
}

// The week comes from the files alone: one whose week is not one of the season's is refused
// before the window lets go of the week it shows.
void MainWindowTest::aWeekThatCannotBeReadIsNotShown()
{
    MainWindowFixture f(league, 14, 2022);
    WeekFolderFixture otherFiles;
    // 40 lies outside the accepted weeks 1 to 22, while the teams are good, so the week number is
    // the one reason for a refusal.
    otherFiles.write(40, league);
    quorvane::WeekFolder other(otherFiles.path());
    QCOMPARE(errorMessageOf([&] { f.window->showWeek(other); }),
             QStringLiteral("The week in table Week of football.drb is 40, not a week from 1 to "
                            "22."));
    // Both the stored week and the title must still be the old ones: a refusal halfway through the
    // change would leave them apart. The extra parentheses keep the preprocessor from taking the
    // comma inside the braces as one between macro arguments.
    QCOMPARE(f.window->currentWeek(), (quorvane::FolderWeek{14, 2022}));
    QCOMPARE(f.window->windowTitle(), QString::fromUtf8("Quorvane \u2014 Week 14, 2022"));
}

void MainWindowTest::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");

    // Places are x, y, width and height in twips, 1440 to the inch. At 96 pixels to the inch that
    // is 15 twips a pixel, and the numbers here are multiples of 15, so the division in
    // controlPlaces() loses nothing.
    const QList<std::pair<const char*, QRect>> places{
        {"Label1", {120, 960, 1215, 285}},     {"Label2", {120, 1440, 1215, 285}},
        {"dbcmbHome", {1440, 960, 1575, 315}}, {"dbcmbVisitor", {1440, 1440, 1575, 315}},
        {"Label3", {3120, 360, 1095, 495}},    {"Text3", {3120, 960, 1215, 285}},
        {"Text4", {3120, 1440, 1215, 285}},    {"Label5", {4680, 480, 615, 285}},
        {"Combo1", {4560, 960, 975, 315}},     {"Combo2", {4560, 1440, 975, 315}},
        {"Label4", {5640, 480, 1095, 255}},    {"Text5", {5760, 960, 1215, 285}},
        {"Text6", {5760, 1440, 1215, 285}},    {"Command1", {6000, 2160, 1455, 375}},
        {"Command3", {6000, 2760, 1455, 375}}, {"Command2", {6120, 3360, 1215, 375}},
    };
    for (const auto& [name, place] : places)
        QTest::newRow(name) << QString::fromLatin1(name) << place;
}

void MainWindowTest::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    // The short names matter: with a name that needs a wider selector, the controls right of the
    // selectors would be moved away from these places.
    MainWindowFixture f(shortNames);
    // For dbcmbHome the twips 1440, 960, 1575, 315 become the pixels 96, 64, 105, 21, the same
    // rectangle that teamSelectorsFitTheLongestName() expects once the short names are back.
    const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    QCOMPARE(f.find<QWidget>(name)->geometry(), pixels);
}

void MainWindowTest::captionsAndInitialState()
{
    MainWindowFixture f(league);
    QCOMPARE(f.find<QLabel>("Label1")->text(), QStringLiteral("Home Team"));
    QCOMPARE(f.find<QLabel>("Label2")->text(), QStringLiteral("Visiting Team"));
    QCOMPARE(f.find<QLabel>("Label3")->text(), QStringLiteral("Predicted Score"));
    QCOMPARE(f.find<QLabel>("Label5")->text(), QStringLiteral("+ / -"));
    QCOMPARE(f.find<QLabel>("Label4")->text(), QStringLiteral("Line"));
    QCOMPARE(f.find<QPushButton>("Command1")->text(), QStringLiteral("Calculate"));
    QCOMPARE(f.find<QPushButton>("Command3")->text(), QStringLiteral("Save to Print Out"));
    QCOMPARE(f.find<QPushButton>("Command2")->text(), QStringLiteral("Quit"));
    // There is nothing to save until a prediction has been made. calculateWorkedExample() checks
    // that the button is enabled after one.
    QVERIFY(!f.find<QPushButton>("Command3")->isEnabled());
    for (const char* box : {"Text3", "Text4", "Text5", "Text6"})
        QVERIFY2(f.text(box).isEmpty(), box);
    for (const char* sign : {"Combo1", "Combo2"}) {
        auto* combo = f.find<QComboBox>(sign);
        QCOMPARE(combo->count(), 3);
        // The first sign is a single space and not an empty string, so code that asks whether a
        // sign was chosen has to compare with the space or trim the text.
        QCOMPARE(combo->itemText(0), QStringLiteral(" "));
        QCOMPARE(combo->itemText(1), QStringLiteral("+"));
        QCOMPARE(combo->itemText(2), QStringLiteral("-"));
        QCOMPARE(combo->currentText(), QStringLiteral(" "));
        QVERIFY(!combo->isEditable());
    }
    // Screen readers: each text box has a name, each selector a buddy label.
    QCOMPARE(f.find<QLineEdit>("Text5")->accessibleName(), QStringLiteral("Home line size"));
    QCOMPARE(f.find<QLabel>("Label1")->buddy(), f.find<QWidget>("dbcmbHome"));
    QCOMPARE(f.find<QLabel>("Label2")->buddy(), f.find<QWidget>("dbcmbVisitor"));
}

void MainWindowTest::tabOrder()
{
    MainWindowFixture f(league);
    // The order differs from the places on the screen: Command1 and Command2 come straight after
    // the selectors, Command3 follows the two score boxes, and the signs come last although they
    // stand to the left of Text5 and Text6.
    const QStringList expected{"dbcmbHome", "dbcmbVisitor", "Command1", "Command2",
                               "Text3",     "Text4",        "Command3", "Text5",
                               "Text6",     "Combo1",       "Combo2"};
    // The walk along the focus chain starts at the home selector and is as long as the expected
    // list, so an extra stop in between shows up as a shifted name.
    QCOMPARE(tabStops(f.find<QWidget>("dbcmbHome"), expected.size()), expected);
}

void MainWindowTest::menus()
{
    MainWindowFixture f(league);
    // Each entry gives a menu's object name, its title, and the object names and captions of its
    // items in order. A separator has neither name nor caption and appears as an empty string in
    // both lists, which makes its position part of the test.
    const QList<std::tuple<const char*, const char*, QStringList, QStringList>> menus{
        {"mnuFile",
         "&File",
         {"mnuOpenFolder", "", "mnuNewWeek", "mnuUpdate", "", "mnnuPrint", "mnuExit"},
         {"&Open Week Folder…", "", "New Week from &Results…", "&Update from Results", "",
          "&Print Saved Games", "&Exit"}},
        {"mnuView",
         "&View",
         {"mnuSaved", "mnustangings", "mnuSeasonSoFar", "mnuPlayoffChances", "mnuPastWeeks", "", "",
          "mnuRatings"},
         {"&Saved Games", "S&tandings", "Season So &Far", "Playoff &Chances", "&Past Weeks", "",
          "&Model", "&Ratings"}},
        {"mnuHelpMain", "&Help", {"mnuHelp", "mnuAbout"}, {"Help", "&About"}},
    };
    QList<QAction*> bar = f.window->menuBar()->actions();
    QCOMPARE(bar.size(), 3);
    for (int i = 0; i < menus.size(); ++i) {
        const auto& [name, title, items, captions] = menus[i];
        QMenu* menu = bar[i]->menu();
        QCOMPARE(menu->objectName(), QString::fromLatin1(name));
        QCOMPARE(menu->title(), QString::fromLatin1(title));
        QStringList names;
        QStringList texts;
        for (QAction* action : menu->actions()) {
            names << action->objectName();
            texts << action->text();
        }
        // Names and captions are compared as whole lists, so an item added, removed or moved fails
        // here until the table above is changed with it.
        QCOMPARE(names, items);
        QCOMPARE(texts, captions);
        // Alt and a letter reach one command of a menu.
        QCOMPARE(sharedMnemonics(texts), QString());
    }

    // View, Model: the two models, one of them checked.
    auto* model = f.find<QMenu>("mnuModel");
    // The Model submenu is item 6 of View, counted from 0, right after the separator at 5. Its own
    // action has no object name, so the names list shows two empty strings in a row while the
    // captions list shows "&Model" for the second.
    QCOMPARE(model->menuAction(), f.find<QMenu>("mnuView")->actions().value(6));
    QStringList names;
    QStringList texts;
    for (QAction* action : model->actions()) {
        // The two models are shown as check marks. Which of them is checked is tested in
        // seasonAveragesByDefault() and the tests after it.
        QVERIFY(action->isCheckable());
        names << action->objectName();
        texts << action->text();
    }
    QCOMPARE(names, (QStringList{"mnuSeasonAverages", "mnuRatingsModel"}));
    QCOMPARE(texts, (QStringList{"Season &Averages", "&Ratings"}));
}

void MainWindowTest::teamSelectorsListTheTeams()
{
    MainWindowFixture f(league);
    for (const char* name : {"dbcmbHome", "dbcmbVisitor"}) {
        auto* combo = f.find<QComboBox>(name);
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->itemText(3), QStringLiteral("Jacksonville Jaguars"));
        // A new window has no club chosen: index -1 makes the combo box show its placeholder, and
        // selectedTeam() answers with an empty number and an empty name instead of the first club.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->placeholderText(), QStringLiteral("Choose a team"));
        QCOMPARE(selectedTeam(combo), (TeamEntry{"", ""}));
    }
    f.chooseTeam("dbcmbVisitor", "Road Club");
    // The number comes back as text: team 2 of the league is read as "2".
    QCOMPARE(selectedTeam(f.find<QComboBox>("dbcmbVisitor")), (TeamEntry{"2", "Road Club"}));
}

// Each drop-down list is as wide as its longest name needs.
void MainWindowTest::teamListsShowWholeNames()
{
    QList<WeekFolderFixture::Team> teams = league;
    // Added to the league as a second long name, so that the width has to come from the longest of
    // several names.
    teams << WeekFolderFixture::Team{5, "Washington Commanders", 20.0, 20.0, 1.5, -1.5};
    MainWindowFixture f(teams);
    for (const char* name : {"dbcmbHome", "dbcmbVisitor"}) {
        auto* combo = f.find<QComboBox>(name);
        // The list has to be open before it is measured, because its rows get their final width
        // when the popup is laid out.
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QVERIFY(list->isVisible());
        for (int row = 0; row < combo->count(); ++row) {
            const QModelIndex item = list->model()->index(row, 0);
            // Compares the width a row really has with the width its text asks for. A narrower row
            // would cut the name off with an ellipsis.
            QVERIFY2(list->visualRect(item).width() >= list->sizeHintForIndex(item).width(),
                     qPrintable(combo->itemText(row)));
        }
        combo->hidePopup();
    }
}

// The selectors widen for the week's longest name and the controls to their right move over
// by as much, keeping the classic layout's spacing; a week of short names has it back.
void MainWindowTest::teamSelectorsFitTheLongestName()
{
    QList<WeekFolderFixture::Team> teams = league;
    teams << WeekFolderFixture::Team{5, "Washington Commanders", 20.0, 20.0, 1.5, -1.5};
    MainWindowFixture f(teams);
    auto* home = f.find<QComboBox>("dbcmbHome");
    // The classic selector is 105 pixels wide. The excess is measured and not written as a number
    // because it depends on the font, and every shifted place below is then checked against this
    // one value.
    const int extra = home->width() - 105;
    QVERIFY(extra > 0);
    for (const char* name : {"dbcmbHome", "dbcmbVisitor"}) {
        auto* selector = f.find<QComboBox>(name);
        QCOMPARE(selector->width(), 105 + extra);
        selector->setCurrentIndex(selector->findText("Washington Commanders"));
        QStyleOptionComboBox option;
        option.initFrom(selector);
        option.currentText = selector->currentText();
        // The part of the selector that shows text is narrower than the widget, since the frame
        // and the arrow take their share. The style is asked for that part, as checking the
        // widget's width alone would let a cut name pass.
        const QRect field = selector->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, selector);
        QVERIFY2(field.width() >= selector->fontMetrics().horizontalAdvance(option.currentText),
                 qPrintable(QString::number(field.width())));
    }
    for (const char* name : {"Label3", "Text3", "Text4", "Label5", "Combo1", "Combo2", "Label4",
                             "Text5", "Text6", "Command1", "Command3", "Command2"}) {
        QWidget* control = f.find<QWidget>(name);
        // QRect::right() is the last pixel inside the rectangle, x + width - 1, so a control that
        // starts beyond it does not overlap the selector.
        QVERIFY2(control->x() > home->geometry().right(), name);
    }
    // The classic x places are 3120 / 15 = 208 for Text3 and 6120 / 15 = 408 for Command2. Both
    // move by the same amount as the selector grew, so the gaps between the controls stay as they
    // were.
    QCOMPARE(f.find<QWidget>("Text3")->x(), 208 + extra);
    QCOMPARE(f.find<QWidget>("Command2")->x(), 408 + extra);
    QCOMPARE(f.window->centralWidget()->size(), QSize(505 + extra, 278));
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize());

    WeekFolderFixture shortFiles;
    shortFiles.write(10, shortNames);
    quorvane::WeekFolder shortWeek(shortFiles.path());
    // Showing a week of short names in the same window must undo the widening. Places worked out
    // from the current ones instead of the classic ones would drift with each change of week.
    f.window->showWeek(shortWeek);
    QCOMPARE(home->geometry(), QRect(96, 64, 105, 21));
    QCOMPARE(f.find<QWidget>("Text3")->x(), 208);
    QCOMPARE(f.window->centralWidget()->size(), QSize(505, 278));
}

// Home Club scores (24.5 + 21.5) / 2 + 3 = 26: its own points scored averaged with the points Road
// Club allows, plus its addition at home. Road Club scores (20 + 17) / 2 + 0 = 18.5, which is
// rounded down to 18.
void MainWindowTest::calculateWorkedExample()
{
    MainWindowFixture f(league);
    f.predict("Home Club", "Road Club");
    QCOMPARE(f.text("Text3"), QStringLiteral("26"));
    QCOMPARE(f.text("Text4"), QStringLiteral("18"));
    QVERIFY(f.find<QPushButton>("Command3")->isEnabled());
    QVERIFY(f.boxes.boxes.isEmpty());
}

void MainWindowTest::calculateMessages_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("visitor");
    QTest::addColumn<QString>("message");

    // With both clubs missing, the home team is the one asked for, and it is the one message
    // shown: the checks stop at the first that fails.
    QTest::newRow("no team at all") << ""
                                    << ""
                                    << "Please Select a Home Team";
    QTest::newRow("no home team") << ""
                                  << "Road Club"
                                  << "Please Select a Home Team";
    QTest::newRow("no visiting team") << "Home Club"
                                      << ""
                                      << "Please Select a Visiting Team";
    QTest::newRow("same team") << "Road Club"
                               << "Road Club"
                               << "You have the same team as Home & Visitor!";
}

void MainWindowTest::calculateMessages()
{
    QFETCH(QString, home);
    QFETCH(QString, visitor);
    QFETCH(QString, message);
    MainWindowFixture f(league);
    if (!home.isEmpty())
        f.chooseTeam("dbcmbHome", home);
    if (!visitor.isEmpty())
        f.chooseTeam("dbcmbVisitor", visitor);
    // Old scores are put into the boxes first, so that finding them empty afterwards proves that
    // the failed calculation cleared them.
    f.type("Text3", "99");
    f.type("Text4", "98");

    f.click("Command1");
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].text, message);
    QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Attention"));
    // The box informs and asks nothing, so the user has no answer to give.
    QVERIFY(!f.boxes.boxes[0].question);
    QCOMPARE(f.text("Text3"), QString());
    QCOMPARE(f.text("Text4"), QString());
    QVERIFY(!f.find<QPushButton>("Command3")->isEnabled());
}

void MainWindowTest::aFailedCalculationLeavesNothingToSave()
{
    MainWindowFixture f(league);
    // A good prediction comes first, so that there are scores and an enabled Command3 for the
    // failure to take away. The tests of calculateMessages() start with the button disabled.
    f.predict("Home Club", "Road Club");
    f.chooseTeam("dbcmbVisitor", "Home Club");
    f.click("Command1");
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].text, QStringLiteral("You have the same team as Home & Visitor!"));
    QCOMPARE(f.text("Text3"), QString());
    QVERIFY(!f.find<QPushButton>("Command3")->isEnabled());
}

void MainWindowTest::lowScoreIsDrawnInTheWindow()
{
    MainWindowFixture f(league);
    f.chooseTeam("dbcmbHome", "Home Club");
    f.chooseTeam("dbcmbVisitor", "Weak Club");
    // Weak Club: floor((2 + 17) / 2 - 4) = 5, replaced by the first draw of the run, "21".
    f.click("Command1");
    // Home Club's score is calculated: (24.5 + 30) / 2 + 3 = 30.25, rounded down to 30. A low
    // score on one side leaves the other side's alone.
    QCOMPARE(f.text("Text3"), QStringLiteral("30"));
    QCOMPARE(f.text("Text4"), QStringLiteral("21"));
    // The same pair calculated again takes the next value of the random sequence instead of
    // starting it over, so the visitor's score changes while nothing else does.
    f.click("Command1");
    QCOMPARE(f.text("Text4"), QStringLiteral("14")); // the second draw of the same run
}

void MainWindowTest::drawnScoresAreSaidInTheStatus_data()
{
    QTest::addColumn<QList<WeekFolderFixture::Team>>("teams");
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("visitor");
    QTest::addColumn<QString>("note");
    // Before any game is played every club's averages are 0: both scores are stand-ins.
    QTest::newRow("week 1") << QList<WeekFolderFixture::Team>{{1, "Home Club", 0, 0, 0, 0},
                                                              {2, "Road Club", 0, 0, 0, 0}}
                            << 1 << "Road Club"
                            << "Both scores are drawn at random: the season averages give each "
                               "club 6 points or fewer, as before any game is played.";
    // Weak Club comes to 5 on the road, at or below the limit of 6 named in the note, while Home
    // Club comes to 30. The note therefore speaks of one side.
    QTest::newRow("one side") << league << 9 << "Weak Club"
                              << "The visiting team's score is drawn at random: the season "
                                 "averages give it 6 points or fewer.";
    // 26 and 18 are both above 6, so nothing is drawn and the status bar stays empty.
    QTest::newRow("none") << league << 9 << "Road Club"
                          << "";
}

void MainWindowTest::drawnScoresAreSaidInTheStatus()
{
    QFETCH(QList<WeekFolderFixture::Team>, teams);
    QFETCH(int, week);
    QFETCH(QString, visitor);
    QFETCH(QString, note);
    MainWindowFixture f(teams, week);
    f.predict("Home Club", visitor);
    QVERIFY(!f.text("Text3").isEmpty());
    // Drawn scores can be saved just as calculated ones can. The note tells the user about them
    // but does not hold Command3 back.
    QVERIFY(f.find<QPushButton>("Command3")->isEnabled());
    const QStatusBar* status = f.window->statusBar();
    QVERIFY(status->isVisible());
    QCOMPARE(status->currentMessage(), note);
    // The note goes with the scores it is about.
    f.chooseTeam("dbcmbHome", visitor);
    QCOMPARE(status->currentMessage(), QString());
}

void MainWindowTest::missingStatistics()
{
    MainWindowFixture f(league);
    // A team of list.drb that football.drb does not know.
    f.files.writeFootball({WeekFolderFixture::weekTable(9),
                           WeekFolderFixture::statsTable(league.mid(0, 3)),
                           WeekFolderFixture::standingsTable({})});
    // The folder is opened again after football.drb was rewritten, and a second window is built on
    // it, sharing the fixture's random source and message boxes. The club is still in the selector
    // because that list comes from list.drb.
    quorvane::WeekFolder folder(f.files.path());
    MainWindow window(folder, f.random, f.boxes);
    window.show();
    auto* home = window.findChild<QComboBox*>("dbcmbHome");
    home->setCurrentIndex(home->findText("Jacksonville Jaguars"));
    auto* visitor = window.findChild<QComboBox*>("dbcmbVisitor");
    visitor->setCurrentIndex(visitor->findText("Road Club"));
    // A leftover score, to show that missing statistics clear the boxes just as a wrong choice of
    // teams does.
    window.findChild<QLineEdit*>("Text3")->setText("7");

    QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Attention"));
    QCOMPARE(
        f.boxes.boxes[0].text,
        QStringLiteral("The statistics of Jacksonville Jaguars are missing from football.drb."));
    QCOMPARE(window.findChild<QLineEdit*>("Text3")->text(), QString());
    QVERIFY(!window.findChild<QPushButton*>("Command3")->isEnabled());
}

void MainWindowTest::changingAClubClearsThePrediction_data()
{
    // One row for each selector, as either club can be changed after the calculation. The new club
    // differs from both clubs of the predicted pair.
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("club");
    QTest::newRow("home") << "dbcmbHome"
                          << "Jacksonville Jaguars";
    QTest::newRow("visitor") << "dbcmbVisitor"
                             << "Weak Club";
}

// The scores shown are of the pair they were calculated for: with another club beside them
// they would be saved, and graded, as a pick never made.
void MainWindowTest::changingAClubClearsThePrediction()
{
    QFETCH(QString, selector);
    QFETCH(QString, club);
    MainWindowFixture f(league);
    f.predict("Home Club", "Road Club");
    QCOMPARE(f.text("Text3"), QStringLiteral("26"));
    QVERIFY(f.find<QPushButton>("Command3")->isEnabled());
    // The temporary byte array made by toLatin1() lives until the end of this statement, so the
    // pointer into it is good for the length of the call and must not be kept.
    f.chooseTeam(selector.toLatin1().constData(), club);
    QCOMPARE(f.text("Text3"), QString());
    QCOMPARE(f.text("Text4"), QString());
    QVERIFY(!f.find<QPushButton>("Command3")->isEnabled());
    // A click on the disabled button must do nothing. The empty list of saved games shows that
    // more than the look of the button is guarded.
    f.click("Command3");
    QVERIFY(f.folder->savedGames().games().isEmpty());
}

void MainWindowTest::printSavedGamesDisabledWhenNothingIsSaved()
{
    MainWindowFixture f(league);
    auto* print = f.window->findChild<QAction*>("mnnuPrint");
    f.activate();
    QVERIFY(!print->isEnabled());

    // Activation never enables it, even once a game is saved elsewhere.
    f.folder->savedGames().add({"Home Club", "Road Club", "26", "18", 3.0, std::nullopt});
    f.activate();
    QVERIFY(!print->isEnabled());
}

void MainWindowTest::helpMessage()
{
    MainWindowFixture f(league);
    f.window->findChild<QAction*>("mnuHelp")->trigger();
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Help"));
    QCOMPARE(f.boxes.boxes[0].text,
             QStringLiteral("Help File is being developed. Please send questions to "
                            "questions@quorvane.example.org. Thank you."));
}

void MainWindowTest::standingsRefusedInWeekOne()
{
    // Week 1 is the one case here where a message takes the place of the standings window.
    // menuWindowsOpenModally() opens that window in week 2.
    MainWindowFixture f(league, 1);
    f.window->findChild<QAction*>("mnustangings")->trigger();
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Standings"));
    QCOMPARE(f.boxes.boxes[0].text,
             QStringLiteral("This is week one. There are no standings yet."));
}

void MainWindowTest::menuWindowsOpenModally_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");

    QTest::newRow("saved games") << "mnuSaved"
                                 << "Form2"
                                 << "Games Saved to Be Printed";
    QTest::newRow("standings in week 2") << "mnustangings"
                                         << "Standings"
                                         << "Standings";
    QTest::newRow("about") << "mnuAbout"
                           << "frmAbout"
                           << "About Quorvane";
}

void MainWindowTest::menuWindowsOpenModally()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    QFETCH(QString, title);
    // Week 2 is the earliest in which the standings open: in week 1 a message box would come
    // instead and no window would be found.
    MainWindowFixture f(league, 2);
    QString opened;
    QString openedTitle;
    // This has to be queued before trigger(), which does not return while the modal window is
    // open. The timer fires in that window's own event loop, notes its name and title and closes
    // it, and trigger() can then return. Queued afterwards, it would never get its turn and the
    // test would hang.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        opened = modal->objectName();
        openedTitle = modal->windowTitle();
        modal->close();
    });
    f.window->findChild<QAction*>(action)->trigger();
    // If no modal window came up, the check inside the lambda leaves both strings empty, and this
    // comparison fails as well.
    QCOMPARE(opened, window);
    QCOMPARE(openedTitle, title);
    QVERIFY(f.boxes.boxes.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void MainWindowTest::quitEndsTheProgram()
{
    for (const bool fromMenu : {false, true}) {
        // Quitting closes the window, so each of the two ways gets a fixture of its own.
        MainWindowFixture f(league);
        // The spy records from the moment it is made, so it must exist before the command is
        // given. A count of 1 also rules out that one command announces the end twice.
        QSignalSpy ending(f.window.get(), &MainWindow::programEnding);
        if (fromMenu)
            f.window->findChild<QAction*>("mnuExit")->trigger();
        else
            f.click("Command2");
        QCOMPARE(ending.count(), 1);
        QVERIFY(!f.window->isVisible());
        QVERIFY(f.boxes.boxes.isEmpty());
    }
}

void MainWindowTest::chordsLeaveTheTeamSelectorsAlone_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("chosen");

    // The letter typed is R, which would pick Road Club if the selector took it. Home Club is
    // therefore the sign that the selector ignored the chord.
    QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << "Home Club";
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << "Home Club";
    QTest::newRow("Alt+Shift") << (Qt::AltModifier | Qt::ShiftModifier) << "Home Club";
    // Typed alone, a letter still chooses the club whose name starts with it.
    QTest::newRow("no chord") << Qt::KeyboardModifiers() << "Road Club";
}

// A letter with Alt or Ctrl held that is no shortcut of the window leaves the focused team
// selector on its club, so that the next Calculate predicts the game chosen.
void MainWindowTest::chordsLeaveTheTeamSelectorsAlone()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, chosen);
    MainWindowFixture f(league);
    // The window is made active before keys are sent, since shortcuts are matched against the
    // active window and a chord could otherwise fail to be tried as one.
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    for (const char* selector : {"dbcmbHome", "dbcmbVisitor"}) {
        // Sets the selector back to a name that does not start with R, so that a change caused by
        // the key is visible in each round.
        f.chooseTeam(selector, "Home Club");
        QTest::keyClick(f.find<QComboBox>(selector), Qt::Key_R, modifiers);
        QCOMPARE(f.find<QComboBox>(selector)->currentText(), chosen);
    }
    QVERIFY(f.boxes.boxes.isEmpty());
}

// Ctrl+P prints the saved games, Ctrl+Q quits and F1 is Help, from anywhere in the window.
void MainWindowTest::shortcutKeys()
{
    MainWindowFixture f(league);
    // The game is saved before the window is activated below.
    // printSavedGamesDisabledWhenNothingIsSaved() shows that activation with nothing saved leaves
    // the print command disabled and that a later activation does not bring it back.
    f.folder->savedGames().add({"Home Club", "Road Club", "26", "18", -3.0, std::nullopt});
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.chooseTeam("dbcmbHome", "Home Club");
    QCOMPARE(f.window->findChild<QAction*>("mnnuPrint")->shortcut(), QKeySequence("Ctrl+P"));
    QCOMPARE(f.window->findChild<QAction*>("mnuExit")->shortcut(), QKeySequence("Ctrl+Q"));
    QCOMPARE(f.window->findChild<QAction*>("mnuHelp")->shortcut(), QKeySequence("F1"));

    // The keys go to a team selector and not to the window itself, because the shortcuts have to
    // work while a control has the focus and might use the key for itself.
    QTest::keyClick(f.find<QComboBox>("dbcmbHome"), Qt::Key_F1);
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Help"));

    QString opened;
    // The preview is modal, so the step that closes it is queued before the key that opens it, as
    // in menuWindowsOpenModally().
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        QVERIFY(preview);
        opened = preview->objectName();
        preview->close();
    });
    QTest::keyClick(f.find<QComboBox>("dbcmbHome"), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(opened, reportPreviewName);
    // The P of the chord must not have reached the selector as typed text.
    QCOMPARE(f.find<QComboBox>("dbcmbHome")->currentText(), QStringLiteral("Home Club"));

    // Offscreen, the window is not made active again when the preview closes.
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // Ctrl+Q is tried last because it closes the window that the other shortcuts need.
    QSignalSpy ending(f.window.get(), &MainWindow::programEnding);
    QTest::keyClick(f.find<QComboBox>("dbcmbHome"), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(ending.count(), 1);
    QVERIFY(!f.window->isVisible());
}

void MainWindowTest::openWeekFolderAsksForAFolder()
{
    MainWindowFixture f(league);
    auto* open = f.window->findChild<QAction*>("mnuOpenFolder");
    QCOMPARE(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // The window does not open a folder itself but sends a signal that asks for one. The two
    // counts below show that the shortcut and the menu item lead to the same request, once each.
    QSignalSpy asked(f.window.get(), &MainWindow::openWeekFolderRequested);
    f.window->activateWindow(); // shortcuts work in the active window
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keySequence(f.window.get(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(asked.count(), 1);
    open->trigger();
    QCOMPARE(asked.count(), 2);
}

void MainWindowTest::recentFoldersAreListed()
{
    QTemporaryDir parent;
    QStringList folders;
    // One remembered week for each folder made below. "07" is to be read as week 7, and "not a
    // week" is to leave the folder without a week in the menu.
    const QStringList weeks{"7", "8", "07", "not a week"};
    for (const char* name : {"week 7", "gone", "Smith & Sons", "week 9"}) {
        const QString folder = QDir(parent.path()).filePath(QString::fromUtf8(name));
        QVERIFY(QDir().mkpath(folder));
        // folders.size() is read before the prepend, so it is the index of the folder being made:
        // 0 for "week 7" up to 3 for "week 9". Prepending puts the newest first, which is the
        // order of the menu, and leaves "week 9" at folders[0] and "gone" at folders[2].
        RememberedWeeks().remember(folder, weeks[folders.size()]);
        folders.prepend(folder);
    }
    // Removed before the window is built, so the menu leaves this folder out and numbers the three
    // others 1 to 3 without a gap.
    QVERIFY(QDir(folders[2]).removeRecursively());

    MainWindowFixture f(league);
    QStringList names;
    QStringList texts;
    for (QAction* action : f.window->findChild<QMenu*>("mnuFile")->actions()) {
        names << action->objectName();
        texts << action->text();
    }
    QCOMPARE(names, (QStringList{"mnuOpenFolder", "mnuRecentFolder1", "mnuRecentFolder2",
                                 "mnuRecentFolder3", "", "mnuNewWeek", "mnuUpdate", "", "mnnuPrint",
                                 "mnuExit"}));
    // Each with the week it was opened in last, where that is a week number.
    QCOMPARE(texts.mid(1, 3),
             (QStringList{"&1 " + folders[0], "&2 " + parent.path() + "/Smith && Sons (Week 7)",
                          "&3 " + folders[3] + " (Week 7)"}));
    // The caption doubles the ampersand so that a menu shows it instead of underlining the next
    // letter. The tool tip carries the path as it is.
    QCOMPARE(f.window->findChild<QAction*>("mnuRecentFolder2")->toolTip(), folders[1]);

    QSignalSpy chosen(f.window.get(), &MainWindow::weekFolderChosen);
    f.window->findChild<QAction*>("mnuRecentFolder2")->trigger();
    QCOMPARE(chosen.count(), 1);
    // The first signal's first argument is the real path, not the caption with its number, doubled
    // ampersand and week.
    QCOMPARE(chosen[0][0].toString(), folders[1]);
}

// A folder that went after File listed it is said to be gone, and leaves the list.
void MainWindowTest::aRecentFolderThatHasGoneIsSaidToBeGone()
{
    QTemporaryDir parent;
    const QString kept = QDir(parent.path()).filePath("kept");
    const QString gone = QDir(parent.path()).filePath("gone");
    for (const QString& folder : {kept, gone}) {
        QVERIFY(QDir().mkpath(folder));
        // The folder remembered last is listed first, so "gone" becomes entry 1 and "kept" entry
        // 2.
        RememberedWeeks().remember(folder, "7");
    }
    // A folder built from results has its season remembered too.
    RememberedResults().remember(kept, {"/home/pat/games.csv", 2022});
    MainWindowFixture f(league);
    QCOMPARE(f.window->findChild<QAction*>("mnuRecentFolder1")->toolTip(), gone);
    QCOMPARE(f.window->findChild<QAction*>("mnuRecentFolder2")->text(),
             "&2 " + kept + " (Week 7, 2022)");
    // The folder goes after the fixture has built its menu, so the entry is still there to be
    // chosen. Removed earlier, it would not have been listed at all, as in
    // recentFoldersAreListed().
    QVERIFY(QDir(gone).removeRecursively());
    QSignalSpy chosen(f.window.get(), &MainWindow::weekFolderChosen);
    f.window->findChild<QAction*>("mnuRecentFolder1")->trigger();
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].text, QStringLiteral("The folder %1 no longer exists.").arg(gone));
    QCOMPARE(f.boxes.boxes[0].title, QStringLiteral("Quorvane"));
    // An action released with deleteLater() stays in its menu until the deferred deletion is
    // carried out. The test does not go back to the event loop here, so those deletions are run by
    // hand before the menu is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList listed;
    for (const QAction* action : f.window->findChild<QMenu*>("mnuFile")->actions()) {
        if (action->objectName().startsWith("mnuRecentFolder"))
            listed << action->toolTip();
    }
    QCOMPARE(listed, QStringList{kept});
}

void MainWindowTest::recentFolderText_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("week");
    QTest::addColumn<int>("season");
    QTest::addColumn<QString>("text");
    // A season of 0 in these rows means that none is known. The test turns it into an empty
    // optional, which keeps the column a plain number.
    QTest::newRow("week and season") << "/home/pat/Quorvane/2022"
                                     << "14" << 2022 << "/home/pat/Quorvane/2022 (Week 14, 2022)";
    QTest::newRow("season not known") << "/home/pat/weeks"
                                      << "3" << 0 << "/home/pat/weeks (Week 3)";
    // Without a week nothing is added to the path, even when the season is known: a season alone
    // does not say which week was open.
    QTest::newRow("no week") << "/home/pat/weeks"
                             << "" << 2022 << "/home/pat/weeks";
    // 29 characters of each end kept around the ellipsis: 59 in all.
    QTest::newRow("long path")
        << "/home/pat/Documents/Football/Predictions/Seasons/Twenty twenty-two/Week fourteen"
        << "14" << 2022
        << "/home/pat/Documents/Football/…enty twenty-two/Week fourteen (Week 14, 2022)";
    // This path is exactly 60 characters long and stays whole, while the 80 of the row above are
    // cut to 59. The two rows hold the limit from both sides.
    QTest::newRow("60 characters whole")
        << "/home/pat/Documents/Football/Predictions/Seasons/2022/Week14"
        << "14" << 0 << "/home/pat/Documents/Football/Predictions/Seasons/2022/Week14 (Week 14)";
}

void MainWindowTest::recentFolderText()
{
    QFETCH(QString, folder);
    QFETCH(QString, week);
    QFETCH(int, season);
    QFETCH(QString, text);
    QCOMPARE(
        quorvane::recentFolderText(folder, week, season ? std::optional(season) : std::nullopt),
        text);
}

void MainWindowTest::droppedWeekFolder_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("folder");

    // Static, because the rows are run after this function has returned and the folder must still
    // be on the disk by then. It also lets the lambda below use the fixture without capturing it.
    static const WeekFolderFixture week = [] {
        WeekFolderFixture files;
        files.write(9, league);
        return files;
    }();
    const auto file = [](const char* name) { return QUrl::fromLocalFile(week.filePath(name)); };
    // A folder dropped as such and the football.drb inside it give the same answer, the folder's
    // path. An empty string in the other rows means that the drop is not taken.
    QTest::newRow("a folder") << QList<QUrl>{QUrl::fromLocalFile(week.path())} << week.path();
    QTest::newRow("a football.drb") << QList<QUrl>{file("football.drb")} << week.path();
    QTest::newRow("another file") << QList<QUrl>{file("list.drb")} << "";
    QTest::newRow("a football.drb that is not there")
        << QList<QUrl>{file("gone/football.drb")} << "";
    // Two files are refused even though both name the same folder: a drop must hold exactly one
    // thing.
    QTest::newRow("two of them") << QList<QUrl>{file("football.drb"), file("football.drb")} << "";
    // The file name is the right one, but the address is not that of a local file, so the name
    // alone must not be enough.
    QTest::newRow("a web page") << QList<QUrl>{QUrl("https://example.org/football.drb")} << "";
    QTest::newRow("nothing") << QList<QUrl>{} << "";
}

void MainWindowTest::droppedWeekFolder()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, folder);
    QMimeData data;
    // The row without addresses puts the right file name in as plain text, to show that text is
    // not taken for a dropped file.
    if (!urls.isEmpty())
        data.setUrls(urls);
    else
        data.setText("football.drb");
    QCOMPARE(quorvane::droppedWeekFolder(&data), folder);
}

void MainWindowTest::aWeekFolderDroppedOnATextBoxIsForTheWindow()
{
    MainWindowFixture f(league);
    auto* box = f.find<QLineEdit>("Text5");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(f.files.path())});
    // A line edit takes dropped text by itself. The path is therefore offered as text too, so that
    // the box would fill with it if the window did not step in.
    data.setText(f.files.path());
    QSignalSpy chosen(f.window.get(), &MainWindow::weekFolderChosen);

    // The events are sent straight to the text box, first the enter and then the drop, as they
    // follow each other in a real drag.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen[0][0].toString(), f.files.path());
    // The drop is used once: the window announces the folder and the box stays empty.
    QCOMPARE(box->text(), QString());
}

void MainWindowTest::showWeekStartsAnotherWeek()
{
    MainWindowFixture f(league);
    f.predict("Home Club", "Road Club");
    // A line is typed besides the prediction, so that there is input of the user as well as a
    // result for the change of week to clear.
    f.type("Text5", "3");
    QVERIFY(f.find<QPushButton>("Command3")->isEnabled());

    WeekFolderFixture otherFiles;
    // Keeps the league's last two clubs. Neither is in the pair just predicted, so an entry left
    // over from the old week would show in the count or in the first name.
    otherFiles.write(10, league.mid(2));
    quorvane::WeekFolder other(otherFiles.path());
    // Saved before showWeek(), which is the point at which the window finds out whether the new
    // week has something to print.
    other.savedGames().add({"Weak Club", "Jacksonville Jaguars", "3", "27", std::nullopt, 7.0});
    f.window->showWeek(other);

    auto* home = f.find<QComboBox>("dbcmbHome");
    QCOMPARE(home->count(), 2);
    QCOMPARE(home->itemText(0), QStringLiteral("Weak Club"));
    QCOMPARE(home->currentIndex(), -1);
    QCOMPARE(f.find<QComboBox>("dbcmbVisitor")->count(), 2);
    for (const char* box : {"Text3", "Text4", "Text5", "Text6"})
        QVERIFY2(f.text(box).isEmpty(), box);
    QVERIFY(!f.find<QPushButton>("Command3")->isEnabled());
    // The other week has a game saved, so there is something to print.
    QVERIFY(f.window->findChild<QAction*>("mnnuPrint")->isEnabled());

    // Calculating works on the other week's files.
    f.predict("Weak Club", "Jacksonville Jaguars");
    QVERIFY(f.find<QPushButton>("Command3")->isEnabled());
    QVERIFY(f.boxes.boxes.isEmpty());
}

void MainWindowTest::seasonAveragesByDefault()
{
    MainWindowFixture f(2022, 13);
    QVERIFY(f.find<QAction>("mnuSeasonAverages")->isChecked());
    QVERIFY(!f.find<QAction>("mnuRatingsModel")->isChecked());
    QVERIFY(f.find<QAction>("mnuRatingsModel")->isEnabled());
    // isHidden() tells that the label itself was hidden, whereas isVisible() would also be false
    // for a label in a window not yet shown.
    for (const char* label : {"lblChance", "lblHomeChance", "lblVisitorChance"})
        QVERIFY(f.find<QLabel>(label)->isHidden());
}

void MainWindowTest::ratingsCalculateWithChances()
{
    // The scores and chances are the week's ratings', beside the classic controls, which keep
    // their places.
    MainWindowFixture f(2022, 13);
    // Noted before the change of model, as the score boxes must not move to make room for the
    // chances.
    const QRect scorePlace = f.find<QWidget>("Text3")->geometry();
    f.find<QAction>("mnuRatingsModel")->trigger();
    QVERIFY(f.find<QAction>("mnuRatingsModel")->isChecked());
    QCOMPARE(f.find<QLabel>("lblChance")->text(), QStringLiteral("Chance"));
    f.predict("Buffalo Bills", "Miami Dolphins");
    QVERIFY(f.boxes.boxes.isEmpty());

    // The expected values are worked out here from the same folder, without the window. The test
    // thus checks that the window shows what the ratings say, not that the ratings are right.
    const Ratings ratings = *weekRatings(f.folder->football(), f.folder->teams());
    const RatingsPrediction expected = ratings.predict("Buffalo Bills", "Miami Dolphins", false);
    QCOMPARE(f.text("Text3"), QString::number(expected.homeScore));
    QCOMPARE(f.text("Text4"), QString::number(expected.visitorScore));
    // The visitor's chance is 100 minus the rounded home chance and is not rounded on its own. A
    // home chance of 0.625 gives 63 and 37, where rounding both would give 63 and 38, a sum of
    // 101.
    const long home = std::lround(expected.homeWinProbability * 100);
    QCOMPARE(f.find<QLabel>("lblHomeChance")->text(), QStringLiteral("%1%").arg(home));
    QCOMPARE(f.find<QLabel>("lblVisitorChance")->text(), QStringLiteral("%1%").arg(100 - home));
    // A screen reader hears each chance's value, not the label's name alone.
    const auto spoken = [&](const char* label) {
        return QAccessible::queryAccessibleInterface(f.find<QLabel>(label))
            ->text(QAccessible::Name);
    };
    QCOMPARE(spoken("lblHomeChance"), QStringLiteral("Home team chance of winning: %1%").arg(home));
    QCOMPARE(spoken("lblVisitorChance"),
             QStringLiteral("Visiting team chance of winning: %1%").arg(100 - home));
    QVERIFY(f.find<QPushButton>("Command3")->isEnabled());
    QCOMPARE(f.find<QWidget>("Text3")->geometry(), scorePlace);
    // In the free space right of the line boxes, moved with them for the week's long names.
    const int lineBoxes = f.find<QWidget>("Text5")->x();
    for (const char* label : {"lblChance", "lblHomeChance", "lblVisitorChance"}) {
        QVERIFY(f.find<QLabel>(label)->isVisible());
        // The labels are centred 100 pixels right of the line boxes' left edge. In the classic
        // layout that is 384 + 100 = 484 in a window 505 wide, and the check below makes sure that
        // they still end inside it.
        QCOMPARE(f.find<QLabel>(label)->geometry().center().x(), lineBoxes + 100);
        QVERIFY(f.find<QLabel>(label)->geometry().right() < f.window->width());
    }
    // Each chance stands on the same height as the score of its own team.
    QCOMPARE(f.find<QLabel>("lblHomeChance")->y(), f.find<QWidget>("Text3")->y());
    QCOMPARE(f.find<QLabel>("lblVisitorChance")->y(), f.find<QWidget>("Text4")->y());

    // The same teams twice: the classic message, and no chances.
    f.chooseTeam("dbcmbVisitor", "Buffalo Bills");
    f.click("Command1");
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes.first().text, predictionMessages::sameTeam);
    QCOMPARE(f.find<QLabel>("lblHomeChance")->text(), QString());
}

void MainWindowTest::theModelChosenIsRemembered()
{
    {
        // The braces end the first window's life before the second is built, so the second can
        // learn of the choice from the stored setting alone.
        MainWindowFixture f(2022, 13);
        f.find<QAction>("mnuRatingsModel")->trigger();
    }
    QCOMPARE(ReadSetting("Orvexa", "Settings", "Model"), QStringLiteral("ratings"));
    MainWindowFixture again(2022, 13);
    QVERIFY(again.find<QAction>("mnuRatingsModel")->isChecked());
    QVERIFY(again.find<QLabel>("lblChance")->isVisible());
    // The way back is checked too. This time the setting is read while the window is still open,
    // so it has to be written when the model is chosen and not when the window closes.
    again.find<QAction>("mnuSeasonAverages")->trigger();
    QCOMPARE(ReadSetting("Orvexa", "Settings", "Model"), QStringLiteral("classic"));
    QVERIFY(again.find<QLabel>("lblChance")->isHidden());
}

void MainWindowTest::changingTheModelClearsThePrediction()
{
    // Scores of one model are not saved as the other's.
    MainWindowFixture f(2022, 13);
    // Predicted with the season averages, the model a window starts with when nothing is stored.
    f.predict("Buffalo Bills", "Miami Dolphins");
    QVERIFY(f.find<QPushButton>("Command3")->isEnabled());
    f.find<QAction>("mnuRatingsModel")->trigger();
    QCOMPARE(f.text("Text3"), QString());
    QCOMPARE(f.text("Text4"), QString());
    QVERIFY(!f.find<QPushButton>("Command3")->isEnabled());
    // Choosing the model already chosen changes nothing.
    f.click("Command1");
    f.find<QAction>("mnuRatingsModel")->trigger();
    // The second trigger chose the model already in use, so the scores just calculated stay.
    QVERIFY(!f.text("Text3").isEmpty());
}

void MainWindowTest::ratingsDisabledWithoutGames()
{
    // Week files as the classic software delivered them: no table Games. Even with the ratings
    // remembered, Calculate uses the season averages.
    WriteSetting("Orvexa", "Settings", "Model", "ratings");
    // These files have no table of games, so the stored choice of the ratings cannot be followed.
    // The window has to fall back on the season averages without touching the setting.
    MainWindowFixture f(league);
    const QString why = QStringLiteral("football.drb holds no table of the season's games, "
                                       "which the ratings learn from: File → New Week from "
                                       "Results… makes week files that have one.");
    for (const char* action : {"mnuRatingsModel", "mnuRatings"}) {
        QVERIFY(!f.find<QAction>(action)->isEnabled());
        QCOMPARE(f.find<QAction>(action)->toolTip(), why);
    }
    QVERIFY(f.find<QAction>("mnuSeasonAverages")->isChecked());
    QVERIFY(f.find<QLabel>("lblChance")->isHidden());
    f.predict("Home Club", "Road Club");
    QCOMPARE(f.text("Text3"), QStringLiteral("26")); // as in calculateWorkedExample
    QCOMPARE(f.text("Text4"), QStringLiteral("18"));
    // The choice stays for a week that has the games.
    QCOMPARE(ReadSetting("Orvexa", "Settings", "Model"), QStringLiteral("ratings"));
}

void MainWindowTest::ratingsWindowOpens()
{
    MainWindowFixture f(2022, 13);
    // Worked out from the fixture's folder to compare with the table: the first entry is the best
    // by net rating, the last the weakest.
    const QList<ClubRating> ranked = weekRatings(f.folder->football(), f.folder->teams())->ranked();
    f.find<QAction>("mnuRatings")->trigger();
    // It stays open beside the main window, which goes on working.
    auto* window = f.window->findChild<QDialog*>("frmRatings");
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // Unlike the windows of menuWindowsOpenModally(), this one does not block the main window, so
    // trigger() returns at once and no timer is needed to close it.
    QVERIFY(!window->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(window->windowTitle(), QStringLiteral("Ratings"));
    QVERIFY(!window->windowIcon().availableSizes().isEmpty());
    QCOMPARE(window->windowIcon().availableSizes(), programIcon().availableSizes());
    auto* grid = window->findChild<QTableView*>("grdRatings");
    const QAbstractItemModel* model = grid->model();
    QCOMPARE(model->rowCount(), 32);
    QStringList firstRow;
    for (int column = 0; column < model->columnCount(); ++column)
        firstRow << model->index(0, column).data().toString();
    QCOMPARE(firstRow, (QStringList{"1", ranked[0].team, ratingText(ranked[0].attack),
                                    ratingText(ranked[0].defence), ratingText(ranked[0].net())}));
    // Sorted by the net rating from the lowest up, and by name.
    grid->sortByColumn(4, Qt::AscendingOrder);
    // Ascending order by column 4, the net rating, puts the club ranked last on top. The test
    // reads the grid's own model, so the sorting has to reorder that model's rows.
    QCOMPARE(model->index(0, 1).data().toString(), ranked.last().team);
    grid->sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Arizona Cardinals"));
    // Calculates while the ratings window is open, to show that the main window still takes input.
    f.predict("Buffalo Bills", "Miami Dolphins");
    QVERIFY(!f.text("Text3").isEmpty());

    // One of each: asked for again, the same window comes forward.
    f.find<QAction>("mnuRatings")->trigger();
    QCOMPARE(f.window->findChildren<QDialog*>("frmRatings").size(), 1);
    QCOMPARE(f.window->findChild<QDialog*>("frmRatings"), window);
    // A QPointer becomes null when its object is deleted, so it can be asked after the window is
    // gone. The plain pointer must not be used once the button below has been clicked.
    const QPointer<QDialog> closed(window);
    QTest::mouseClick(window->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    // Closing has to delete the window, not just hide it. The deletion may come later from the
    // event loop, so this check is repeated for a while and lets events run in between.
    QTRY_VERIFY(!closed);
    QVERIFY(f.boxes.boxes.isEmpty());
}

// The window follows the main window to another week; where that week has no ratings, it says
// it shows an older week.
void MainWindowTest::theRatingsWindowFollowsTheWeek()
{
    MainWindowFixture f(2022, 13);
    f.find<QAction>("mnuRatings")->trigger();
    auto* window = f.window->findChild<QDialog*>("frmRatings");
    auto* summary = window->findChild<QLabel*>("lblSummary");
    auto* older = window->findChild<QLabel*>("lblOlderWeek");
    // The text is kept so that the summary can be shown to change with the week, without fixing
    // its wording here.
    const QString week14 = summary->text();
    QVERIFY(older->isHidden());

    QTemporaryDir week6;
    writeDemoSeasonWeek(week6.path(), 2022, 5, WeekFileFormat::Sqlite);
    WeekFolder sixth(week6.path());
    // The open ratings window is not touched by the test. It has to be brought up to date by the
    // main window's change of week.
    f.window->showWeek(sixth);
    const QList<ClubRating> ranked = weekRatings(sixth.football(), sixth.teams())->ranked();
    QVERIFY(summary->text() != week14);
    QCOMPARE(window->findChild<QTableView*>("grdRatings")->model()->index(0, 1).data().toString(),
             ranked[0].team);
    QVERIFY(older->isHidden());

    WeekFolderFixture classic;
    // A week of the classic kind, without the table of games, from which no ratings can be worked
    // out.
    classic.write(9, {{1, "Home Club", 24.5, 17.0, 3.0, -1.0}, {2, "Road Club", 20.0, 21.5, 0, 0}});
    WeekFolder without(classic.path());
    f.window->showWeek(without);
    // The window stays open with the ratings it had and shows a note, so that the user does not
    // take them for those of the week now in the main window.
    QVERIFY(older->isVisible());
    QCOMPARE(older->text(), QStringLiteral("These are the ratings of an earlier week: the week "
                                           "the main window shows now has none."));
    QVERIFY(f.boxes.boxes.isEmpty());
}

void MainWindowTest::savedGamesRememberTheModel()
{
    MainWindowFixture f(2022, 13);
    // Gives the home team a line of -3 before saving. The same steps serve both games, so the
    // model in use is the one difference in how they are saved.
    const auto predictAndSave = [&](const QString& home, const QString& visitor) {
        f.predict(home, visitor);
        f.chooseSign("Combo1", "-");
        f.type("Text5", "3");
        f.click("Command3");
    };
    predictAndSave("Buffalo Bills", "Miami Dolphins");
    // The model changes between the two games. The first must keep the name of the model that
    // predicted it and not take on the one chosen later.
    f.find<QAction>("mnuRatingsModel")->trigger();
    predictAndSave("Dallas Cowboys", "New York Giants");
    const QList<SavedGame> games = f.folder->savedGames().games();
    QCOMPARE(games.size(), 2);
    QCOMPARE(games[0].model, QStringLiteral("Season Averages"));
    QCOMPARE(games[1].model, QStringLiteral("Ratings"));
    QVERIFY(f.boxes.boxes.isEmpty());
}

// Provides main() with an application object, which widgets need, and runs the class. The moc
// output is included after it because the class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
