#pragma once

#include "data/weekfolder.h"
#include "prediction/randomsource.h"
#include "recordingmessageboxes.h"
#include "shell/mainwindow.h"
#include "weekfiles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// The main window on a week folder of its own, with recorded message boxes.
struct MainWindowFixture {
    explicit MainWindowFixture(const QList<WeekFolderFixture::Team>& teams, int week = 9)
    {
        files.write(week, teams);
        open();
    }
    // The week of a season, with teams.
    MainWindowFixture(const QList<WeekFolderFixture::Team>& teams, int week, int season)
    {
        files.writeOfSeason(season, week, teams);
        open();
    }
    // The week after throughWeek of a demo season (2000 or 2022), as build makes it.
    MainWindowFixture(int season, int throughWeek)
    {
        writeDemoSeasonWeek(files.path(), season, throughWeek, quorvane::WeekFileFormat::Sqlite);
        open();
    }

    void open()
    {
        folder = std::make_unique<quorvane::WeekFolder>(files.path());
        window = std::make_unique<quorvane::MainWindow>(*folder, random, boxes);
        window->show();
    }

    template <typename T> T* find(const QString& name) const
    {
        T* child = window->findChild<T*>(name);
        if (!child)
            qFatal("no control named %s", qPrintable(name));
        return child;
    }

    // Chooses a team the way a user does from the keyboard: to the top of the list, then down.
    void chooseTeam(const QString& selector, const QString& team) const
    {
        auto* combo = find<QComboBox>(selector);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = combo->findText(team); i > 0; --i)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), team);
    }

    // Chooses both teams and presses Calculate.
    void predict(const QString& home, const QString& visitor) const
    {
        chooseTeam("dbcmbHome", home);
        chooseTeam("dbcmbVisitor", visitor);
        click("Command1");
    }

    void chooseSign(const QString& selector, const QString& sign) const
    {
        auto* combo = find<QComboBox>(selector);
        combo->setCurrentIndex(combo->findText(sign));
    }

    void type(const QString& box, const QString& text) const
    {
        auto* edit = find<QLineEdit>(box);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    void click(const QString& button) const
    {
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    }

    QString text(const QString& box) const { return find<QLineEdit>(box)->text(); }

    // Tells the window it became active, as the window system does when a box closes.
    void activate() const
    {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(window.get(), &activation);
    }

    WeekFolderFixture files;
    std::unique_ptr<quorvane::WeekFolder> folder;
    quorvane::RandomSource random;
    RecordingMessageBoxes boxes;
    std::unique_ptr<quorvane::MainWindow> window;
};
