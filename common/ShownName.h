#pragma once

#include <QString>

// A person's or place's name as the program shows it: "بلا اسم" when there is
// none (empty or only blanks), else the name as typed.
inline QString ShownName(const QString& name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("بلا اسم") : name;
}
