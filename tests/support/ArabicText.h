#pragma once

#include <QString>

// Whether `text` reads as a sentence in Arabic alone: it begins with an Arabic
// letter and holds no Latin letter (as a library's English or a French prefix would).
inline bool ArabicSentence(const QString& text)
{
    if (text.isEmpty() || text.at(0).script() != QChar::Script_Arabic)
        return false;
    for (const QChar c : text)
        if (c.script() == QChar::Script_Latin)
            return false;
    return true;
}
