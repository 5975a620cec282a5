#pragma once

#include <QObject>
#include <QString>

#include <functional>

struct ExportFormat;
struct PairCharts;
struct WorkingPair;
class QAction;
class QMenu;
class QWidget;

// Tells the user, over `window` under `title`, that a command needs a
// calculated pair and there is none yet.
void ShowNotCalculated(QWidget* window, const QString& title);

// The print and export commands of the windows that show a calculated pair:
// print through the print dialog, export to any format of ExportFormats() (the
// document as PDF, the wheel as PNG or SVG, the calculation as JSON), copy the
// report as text. They all draw from the last calculated pair; before the
// first calculation they only say so.
class ExportCommands : public QObject {
    Q_OBJECT

public:
    // `pair` gives the pair shown, `charts` its calculation (none before the first).
    ExportCommands(QWidget* window, std::function<const WorkingPair&()> pair, std::function<const PairCharts*()> charts);

    // Ctrl+P prints, Ctrl+E exports, in `window` (the main window or the report
    // viewer) and its children.
    void AddShortcutsTo(QWidget* window);
    // A menu of every command, for the context menu of the wheel.
    QMenu* Menu(QWidget* parent);

    void Print();
    // Asks for a file of any format, chosen by its extension.
    void Export();
    // Asks for a file of `format`.
    void ExportAs(const ExportFormat& format);
    void CopyReport();

    // The sizes offered for a PNG, the second one the default.
    static QList<int> PngSizes();

private:
    // Runs `command` with its dialogs and messages over `window`.
    void FromWindow(QWidget* window, void (ExportCommands::*command)());
    bool Calculated() const;
    void WriteFile(const QString& path);
    QString SuggestedName(const QString& extension) const;
    // The window that dialogs and messages open over.
    QWidget* m_window;
    std::function<const WorkingPair&()> m_pair;
    std::function<const PairCharts*()> m_charts;
};
