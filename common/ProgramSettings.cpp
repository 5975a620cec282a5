/*
 * Opens the program's settings store under fixed organisation and application names.
 */
#include "ProgramSettings.h"

QSettings ProgramSettings()
{
    return QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane"));
}
