#pragma once

#include <QString>

// Whether the file at `path` is an SQLite database: its first 16 bytes are
// the format's own header. Only a regular file is read (never a pipe or a device).
bool IsSqliteFile(const QString& path);

// Why an export may not be written at `path`, in Arabic; empty when it may.
// A file is written beside its target and then renamed over it, so a device
// or a pipe would be replaced by a regular file: anything but a regular file
// (a folder, a device, a pipe) is refused, and so is a table file, whichever
// data folder it belongs to (an SQLite file, or a file named as the program's
// table files). A link is judged by what it leads to.
QString OutputRefusal(const QString& path);

class QFileDevice;
class QSaveFile;

// Why writing `file` failed: an Arabic sentence, then the system's own words.
QString WriteFailure(const QFileDevice& file);

// Opens `file` for an export, unless OutputRefusal refuses its path:
// unbuffered, so that a write the disk refuses fails at once instead of being
// lost in a buffer. False, with the reason in `error`.
bool OpenOutput(QSaveFile& file, QString* error);
// Puts the written file in place of the old one, unless a write failed: then
// the old file is kept whole. False, with the reason in `error`.
bool CommitOutput(QSaveFile& file, QString* error);
