#pragma once

class QCoreApplication;

// Installs the toolkit's own Arabic texts (standard buttons, the file dialog,
// the context menus of entry boxes) from the toolkit's translations folder, so
// that nothing the toolkit draws itself reads English. Returns whether they were
// found; without them the program still runs, with the toolkit's English texts.
bool InstallQtTranslations(QCoreApplication& application);
