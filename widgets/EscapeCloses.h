#pragma once

class QDialog;

// Makes Escape close `dialog` as its close control does, also from the entry
// boxes that a table-store binding watches: the binding takes Escape there to
// undo the box's typing and would keep the window open. Call it once the boxes
// are bound.
void CloseOnEscapeFromBoundBoxes(QDialog* dialog);
