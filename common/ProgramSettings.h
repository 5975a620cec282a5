#pragma once

#include <QSettings>

// The program's settings, which outlast it: the user's choices and the pairs
// opened last. Kept with QSettings under the organisation "Corvane" and the
// application "Corvane", in the user's settings folder, whatever names the
// running application has been given. Each part keeps its own keys.
QSettings ProgramSettings();
