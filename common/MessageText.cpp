/*
 * Gives the program's own name as the default title of messages.
 */
#include "MessageText.h"

QString DefaultMessageTitle() { return QStringLiteral("الكورفان"); }
