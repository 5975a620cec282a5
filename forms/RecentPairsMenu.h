#pragma once

#include "pairs/PairRecord.h"

#include <QString>

#include <functional>

class QMenu;
class QWidget;

// The menu of the main window's open command: the open form first, then the
// pairs opened last from the pair table file `tablePath` (newest first), and a
// command that forgets them. Choosing a pair reads it again from the file and
// gives it to `apply`, as the open form applies a pair; a pair no longer stored
// is said so and forgotten. No menu (null) while no pair has been opened from
// that file: the open form is then all there is to offer. The menu belongs to
// `parent` and goes when it closes.
QMenu* MakeRecentPairsMenu(QWidget* parent, const QString& tablePath, std::function<void()> openForm,
                           std::function<void(const PairValues& stored)> apply);
