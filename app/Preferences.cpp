#include "Preferences.h"

#include "common/ProgramSettings.h"
#include "wheel/WheelDrawing.h"

namespace {

const QString OrientationKey = QStringLiteral("wheel/orientation");

} // namespace

WheelOrientation StoredWheelOrientation()
{
    // A value the program never wrote (edited by hand) counts as no choice.
    return WheelOrientationNamed(ProgramSettings().value(OrientationKey).toString()).value_or(WheelOrientation::Ascendant);
}

void StoreWheelOrientation(WheelOrientation orientation)
{
    ProgramSettings().setValue(OrientationKey, WheelOrientationName(orientation));
}
