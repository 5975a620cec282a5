#pragma once

#include <QString>

// What a message says, apart from any window: its icon, and the program's own
// name as the title that messages carry unless they name another.
enum class MessageIcon { None, Information, Question, Warning, Critical };

QString DefaultMessageTitle();
