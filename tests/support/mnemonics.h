#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The letter that Alt and the key reach in a caption ("S&tandings": t), lower case; a null
// character where it has none ("&&" is a plain ampersand).
inline QChar mnemonicOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toLower();
        ++i;
    }
    return {};
}

// The letters that more than one of the captions take.
inline QString sharedMnemonics(const QStringList& captions)
{
    QString seen;
    QString shared;
    for (const QString& caption : captions) {
        const QChar letter = mnemonicOf(caption);
        if (letter.isNull())
            continue;
        if (seen.contains(letter) && !shared.contains(letter))
            shared += letter;
        seen += letter;
    }
    return shared;
}
