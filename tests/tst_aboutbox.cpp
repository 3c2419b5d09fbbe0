/*
 * Checks the About box as a user meets it: size and frame, places of the controls, the painted
 * rule, the texts, the logo and the ways to close it. The tests that look at the box create their
 * own, so none depends on what another did to it; they share only the program look set once by
 * initTestCase. Controls are looked up by object name, and expected places are given in twips and
 * turned into pixels.
 */
#include "shell/aboutbox.h"
#include "widgets/programlook.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace quorvane;

namespace {
// Finds a control by type and name. A missing control, or one of another type, ends the whole test
// program, so callers use the pointer without a check.
template <typename T> T* find(const QWidget& window, const QString& name)
{
    T* child = window.findChild<T*>(name);
    if (!child)
        qFatal("no control named %s", qPrintable(name));
    return child;
}

// Fifteen twips make one pixel, at 96 pixels to the inch. The division drops fractions; the place
// of lblTitle, 1560, 240, 3885, 480, becomes 104, 16, 259, 32.
QRect pixels(const QRect& twips)
{
    return QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
}
} // namespace

// QtTest runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot whose name it extends.
class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void boxAsLaidOut();
    void controlPlaces_data();
    void controlPlaces();
    void etchedRule();
    void texts();
    void logoIsShown();
    void keysClose_data();
    void keysClose();
    void okCloses();
};

void AboutBoxTest::initTestCase()
{
    // Runs once ahead of the tests, so that the boxes they create already have the program's look
    // when sizes and colours are measured.
    setUpProgramLook();
}

void AboutBoxTest::boxAsLaidOut()
{
    AboutBox box;
    box.show();
    QCOMPARE(box.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(box.windowTitle(), QStringLiteral("About Quorvane"));
    QCOMPARE(box.size(), QSize(382, 237));
    QCOMPARE(box.minimumSize(), box.maximumSize()); // a fixed border
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!box.windowIcon().isNull());
}

void AboutBoxTest::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    const QList<std::pair<const char*, QRect>> places{
        {"picIcon", {120, 240, 1245, 1230}},    {"lblTitle", {1560, 240, 3885, 480}},
        {"lblVersion", {1560, 720, 3885, 225}}, {"cmdOK", {4245, 2625, 1260, 345}},
        {"Label4", {0, 3000, 5655, 495}},
    };
    // The control's name serves as the row's name too, so a failure tells which control is out of
    // place.
    for (const auto& [name, place] : places)
        QTest::newRow(name) << QString::fromLatin1(name) << place;
}

void AboutBoxTest::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    AboutBox box;
    QCOMPARE(find<QWidget>(box, name)->geometry(), pixels(twips));
}

// A grey line from (90, 2445) to (5654, 2445), a white one two pixels wide from (105, 2460)
// to (5654, 2460).
void AboutBoxTest::etchedRule()
{
    AboutBox box;
    box.show();
    // The checks below use the box's own coordinates on the image, which fits a device pixel ratio
    // of 1.
    const QImage image = box.grab().toImage();
    // The grey line lies in pixel row 163 and the white one starts in row 164, directly below it.
    const int greyY = 2445 / 15;
    const int whiteY = 2460 / 15;
    // Both ends are checked: 90 / 15 is column 6, and 5654 / 15 is column 376 after rounding down.
    QCOMPARE(image.pixelColor(90 / 15, greyY), QColor(128, 128, 128));
    QCOMPARE(image.pixelColor(5654 / 15, greyY), QColor(128, 128, 128));
    // Columns 5 and 377 must not be grey, which shows that the line neither starts early nor runs
    // on.
    QVERIFY(image.pixelColor(90 / 15 - 1, greyY) != QColor(128, 128, 128));
    QVERIFY(image.pixelColor(5654 / 15 + 1, greyY) != QColor(128, 128, 128));
    // Two pixels wide means rows 164 and 165, each from column 7 to column 376.
    for (const int y : {whiteY, whiteY + 1}) {
        QCOMPARE(image.pixelColor(105 / 15, y), QColor(Qt::white));
        QCOMPARE(image.pixelColor(5654 / 15, y), QColor(Qt::white));
        QVERIFY(image.pixelColor(5654 / 15 + 1, y) != QColor(Qt::white));
    }
    // Row 166 must no longer be white, or the line would be thicker than two pixels.
    QVERIFY(image.pixelColor(105 / 15, whiteY + 2) != QColor(Qt::white));
}

void AboutBoxTest::texts()
{
    AboutBox box;
    auto* title = find<QLabel>(box, "lblTitle");
    QCOMPARE(title->text(), QStringLiteral("Quorvane"));
    // The colour is read through the label's own foreground role, so the check holds whichever
    // palette role the label draws its text with.
    QCOMPARE(title->palette().color(title->foregroundRole()), QColor(Qt::black));
    QCOMPARE(find<QLabel>(box, "lblVersion")->text(), QStringLiteral("Version 1.3.0"));
    QCOMPARE(find<QPushButton>(box, "cmdOK")->text(), QStringLiteral("OK"));
    auto* disclaimer = find<QLabel>(box, "Label4");
    QCOMPARE(disclaimer->text(),
             QStringLiteral("The author and Quorvane do not advocate illegal gambling of any "
                            "nature.  The information provided in this programe is for "
                            "entertainment purposes only."));
    // Wrapping has to be on for the height check below: heightForWidth gives the height the
    // wrapped text needs at the label's width, to be held against the 33 pixels that 495 twips
    // make.
    QVERIFY(disclaimer->wordWrap());
    QCOMPARE(disclaimer->alignment(), Qt::AlignCenter);
    // The disclaimer fits its two lines.
    QVERIFY(disclaimer->heightForWidth(disclaimer->width()) <= disclaimer->height());
}

void AboutBoxTest::logoIsShown()
{
    AboutBox box;
    auto* logo = find<QLabel>(box, "picIcon");
    const QPixmap picture = logo->pixmap();
    QVERIFY(!picture.isNull());
    // Compared in device independent pixels, so a picture with more pixels for a dense screen
    // still has to fill the label, 83 by 82, exactly.
    QCOMPARE(picture.deviceIndependentSize().toSize(), logo->size());
}

void AboutBoxTest::keysClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    // Qt has separate key codes for the main Enter key and the one on the keypad, so both get a
    // row.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void AboutBoxTest::keysClose()
{
    QFETCH(int, key);
    AboutBox box;
    box.show();
    // The key is sent only once the window is on screen, so that the last check sees the box being
    // closed and not one that was never shown.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Enter reaches OK only while it is the default button, since the key goes to the box and not
    // to the button; Esc is handled by QDialog itself.
    QVERIFY(find<QPushButton>(box, "cmdOK")->isDefault());
    QTest::keyClick(&box, Qt::Key(key));
    QVERIFY(!box.isVisible());
}

void AboutBoxTest::okCloses()
{
    AboutBox box;
    box.show();
    QTest::mouseClick(find<QPushButton>(box, "cmdOK"), Qt::LeftButton);
    QVERIFY(!box.isVisible());
    // Being hidden is not enough: a box dismissed with Esc is hidden too, but its result is
    // Rejected.
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

// QTEST_MAIN creates the QApplication that widgets need before the tests run. The moc file is
// included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(AboutBoxTest)
#include "tst_aboutbox.moc"
