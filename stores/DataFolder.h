#pragma once

#include <QString>
#include <QStringList>

// Where the table files live. Run from its build folder, the program keeps them
// beside itself, where the build writes them. Installed (or wherever its folder
// or files cannot be written), it keeps them in the user's data folder, and on
// the first start copies there the table files shipped with it. A folder named
// on the command line or in the environment overrides both.

// The environment variable that names a data folder.
inline constexpr char DataFolderVariable[] = "CORVANE_DATA_DIR";

struct DataFolderSources {
    // The folder asked for with --data-dir; empty when none was.
    QString option;
    // The value of the environment variable; empty when it is not set.
    QString environment;
    // The folder of the executable.
    QString programFolder;
    // The user's own data folder (QStandardPaths' AppDataLocation).
    QString userFolder;
};

struct DataFolder {
    // The absolute folder of the table files.
    QString path;
    // What keeps the folder from serving, in Arabic for the user; empty when
    // the table files are there and can be written.
    QString problem;
};

// The folder of the shipped table files: the shared data folder of an
// installed program, or else the program's own folder (the build folder).
QString TemplateFolder(const QString& programFolder);

// Chooses the folder of the table files named in `tableFiles` and, unless it is
// the program's own, creates it and copies into it each shipped table file it
// lacks. A file that exists is never replaced.
DataFolder PrepareDataFolder(const DataFolderSources& sources, const QStringList& tableFiles);
// The same for this process: `option` is the folder of --data-dir (empty for
// none), with the environment variable, the program's folder and the user's
// data folder of the running application.
DataFolder PrepareDataFolder(const QString& option, const QStringList& tableFiles);

// A table file that is only read (the command line reads the atlas).
struct ReadTable {
    // The data folder in use: the one PrepareDataFolder would choose.
    QString folder;
    // The file read: the folder's own when it holds one, else the shipped
    // template; empty when neither exists, or when something other than a
    // folder stands where the folder should be.
    QString file;
};

// Finds the table file `readFile` for reading only: in the folder
// PrepareDataFolder would choose for `tableFiles`, else among the shipped
// templates. Nothing is created or copied.
ReadTable ReadingTableFile(const DataFolderSources& sources, const QStringList& tableFiles, const QString& readFile);
// The same for this process, `option` being the folder of --data-dir.
ReadTable ReadingTableFile(const QString& option, const QStringList& tableFiles, const QString& readFile);
