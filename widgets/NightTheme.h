#pragma once

class QApplication;

// The program's calm night look for every window: deep blue surfaces, light
// text, gold accents. The main window and the viewer paint their own artwork
// under it.
void ApplyNightTheme(QApplication& application);
