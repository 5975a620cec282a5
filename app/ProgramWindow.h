#pragma once

#include "stores/DataFolder.h"
#include "synastry/TextCatalogue.h"

#include <QImage>
#include <QString>

#include <memory>

class FrmMain;
class QApplication;
class QDateTime;
class QObject;

// The program as it starts with its window: the application's look and
// language, the data folder, the report texts and the main window, shown.
// main() then runs the event loop; the start-up benchmark stops at the first
// painting of the window.
//
// The window is shown before its controls are made: it first shows the
// picture of itself kept from an earlier start (FirstFramePicture), which looks
// exactly as the window will, and makes its controls once that picture is on
// the screen. The picture is taken again whenever the window made differs from
// it (another version, screen, font or house system), so that it stands in
// for a wrong window at most once. Without a kept picture that fits, the
// window is made whole before it is shown.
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
    // Whether the window is whole: its controls are made and the kept picture
    // no longer stands in for them.
    bool Whole() const { return m_whole; }

    // The file of the kept picture: in the user's cache folder.
    static QString FirstFrameFile();

private:
    // Makes the window's controls, and keeps its picture if it differs from `shown`.
    void MakeWhole(const QImage& shown);

    DataFolder m_data;
    TextCatalogue m_catalogue;
    std::unique_ptr<FrmMain> m_window;
    QString m_firstFrameKey;
    bool m_whole = false;
    // Makes the controls once the kept picture is painted.
    std::unique_ptr<QObject> m_afterFirstPaint;
};

// The picture of the main window as it first shows, kept in a file between
// starts together with a key that names what it depends on (the version, the
// screen's resolution, the house system chosen). Stored as the pixels lie in a
// QImage::Format_RGB32, after a short header, and read mapped, so that the
// start copies nothing.
namespace FirstFramePicture {
// The picture kept in `file` for `key`; a null image when there is none, or
// when it was kept for another key or the file is damaged.
QImage Read(const QString& file, const QString& key);
// Keeps `picture` for `key`, replacing what `file` held; false when it cannot.
bool Write(const QString& file, const QString& key, const QImage& picture);
} // namespace FirstFramePicture
