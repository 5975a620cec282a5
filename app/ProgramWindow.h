#pragma once

#include "stores/DataFolder.h"
#include "synastry/TextCatalogue.h"

#include <QString>

#include <memory>

class FrmMain;
class QApplication;
class QDateTime;

// The program as it starts with its window: the application's look and
// language, the data folder, the report texts and the main window, shown.
// main() then runs the event loop; the start-up benchmark stops at the first
// painting of the window.
class ProgramWindow {
public:
    // `dataFolderOption` is the folder of --data-dir (empty for none); `now`
    // the clock the main window starts with.
    ProgramWindow(QApplication& application, const QString& dataFolderOption, const QDateTime& now);
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    FrmMain& Window() { return *m_window; }
    // What keeps the data folder from serving, for the user; empty when nothing does.
    const QString& DataProblem() const { return m_data.problem; }

private:
    DataFolder m_data;
    TextCatalogue m_catalogue;
    std::unique_ptr<FrmMain> m_window;
};
