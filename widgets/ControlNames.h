#pragma once

#include <QString>

// The name of element `i` of a control array: "TxtJour(0)", "LabData(5)".
inline QString Indexed(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(i);
}
