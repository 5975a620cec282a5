#include "Preferences.h"

#include "wheel/WheelDrawing.h"

#include <QSettings>

namespace {

QSettings UserSettings()
{
    return QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane"));
}

const QString OrientationKey = QStringLiteral("wheel/orientation");

} // namespace

WheelOrientation StoredWheelOrientation()
{
    // A value the program never wrote (edited by hand) counts as no choice.
    return WheelOrientationNamed(UserSettings().value(OrientationKey).toString()).value_or(WheelOrientation::Ascendant);
}

void StoreWheelOrientation(WheelOrientation orientation)
{
    UserSettings().setValue(OrientationKey, WheelOrientationName(orientation));
}
