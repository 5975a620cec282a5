/*
 * Chooses the folder of the table files: the --data-dir option, else the environment variable,
 * else the program's folder when it holds every table file and all of them can be written, else
 * the user's data folder. PrepareDataFolder creates that folder and copies in each missing shipped
 * file, collecting Arabic messages. ReadingTableFile makes the same choice without creating
 * anything and points at the folder's own file or the shipped template. The QString overloads fill
 * the sources from the running process.
 */
#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef CORVANE_TEMPLATES_FROM_PROGRAM
// The path is relative to the program folder and is used unless defined beforehand. For example, a
// program in /usr/bin gives /usr/share/corvane once cleaned.
#define CORVANE_TEMPLATES_FROM_PROGRAM "../share/corvane"
#endif

namespace {

// A path in Arabic text keeps its left-to-right order.
QString Embedded(const QString& path)
{
    // U+202A (left-to-right embedding) and U+202C (pop directional formatting) enclose the path.
    return QChar(0x202A) + QDir::toNativeSeparators(path) + QChar(0x202C);
}

bool HoldsTableFiles(const QString& folder, const QStringList& tableFiles)
{
    const QDir dir(folder);
    for (const QString& name : tableFiles)
        if (!QFileInfo(dir.filePath(name)).isFile())
            return false;
    return true;
}

// The build folder: it holds the table files, and they and the folder can be written.
bool IsWritableProgramFolder(const QString& folder, const QStringList& tableFiles)
{
    // The folder itself must be writable too, and a missing folder never is.
    if (!HoldsTableFiles(folder, tableFiles) || !QFileInfo(folder).isWritable())
        return false;
    const QDir dir(folder);
    for (const QString& name : tableFiles)
        if (!QFileInfo(dir.filePath(name)).isWritable())
            return false;
    return true;
}

// Copies `source` to `target` unless `target` exists. The copy is made under
// another name first, so that an interrupted copy never leaves a half table file.
QString CopyIfAbsent(const QString& source, const QString& target)
{
    // An existing target, even one that is not a file, is left as it is and reports no problem.
    if (QFileInfo::exists(target))
        return {};
    const QString name = QFileInfo(target).fileName();
    if (!QFileInfo(source).isFile())
        return QStringLiteral("لم يُعثر على ملف الجدول «%1» المرفق بالبرنامج في المجلد:\n%2")
            .arg(name, Embedded(QFileInfo(source).absolutePath()));
    const QString partial = target + QStringLiteral(".partial");
    // A leftover from an interrupted earlier copy is removed first, since QFile::copy refuses an
    // existing destination.
    QFile::remove(partial);
    bool copied = QFile::copy(source, partial);
    // The shipped files are read-only; the user's copies are the user's to write.
    copied = copied
        && QFile::setPermissions(partial, QFile::permissions(partial) | QFile::ReadOwner | QFile::WriteOwner
                                              | QFile::ReadUser | QFile::WriteUser);
    // Another copy of the program may have written the file meanwhile: its file is kept.
    if (copied && !QFile::rename(partial, target) && !QFileInfo::exists(target))
        copied = false;
    // After a successful rename there is nothing left to remove; otherwise this drops the partial
    // copy.
    QFile::remove(partial);
    if (!copied)
        return QStringLiteral("تعذّر نسخ ملف الجدول «%1» إلى مجلد البيانات:\n%2").arg(name, Embedded(target));
    return {};
}

} // namespace

QString TemplateFolder(const QString& programFolder)
{
    const QString shared = QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(CORVANE_TEMPLATES_FROM_PROGRAM)));
    return QFileInfo(shared).isDir() ? shared : QDir::cleanPath(programFolder);
}

DataFolder PrepareDataFolder(const DataFolderSources& sources, const QStringList& tableFiles)
{
    DataFolder result;
    // An empty option or variable counts as not given.
    QString chosen = !sources.option.isEmpty() ? sources.option : sources.environment;
    if (chosen.isEmpty()) {
        // The program's own folder is used as it is: it is never created and nothing is copied
        // into it.
        if (IsWritableProgramFolder(sources.programFolder, tableFiles)) {
            result.path = QDir(sources.programFolder).absolutePath();
            return result;
        }
        chosen = sources.userFolder;
    }
    result.path = QDir::cleanPath(QDir(chosen).absolutePath());

    // mkpath also succeeds for an existing folder, so isDir is what catches a file standing there.
    if (!QDir().mkpath(result.path) || !QFileInfo(result.path).isDir()) {
        result.problem = QStringLiteral("تعذّر إنشاء مجلد البيانات:\n%1").arg(Embedded(result.path));
    } else {
        const QDir templates(TemplateFolder(sources.programFolder));
        const QDir target(result.path);
        QStringList problems;
        for (const QString& name : tableFiles)
            if (const QString problem = CopyIfAbsent(templates.filePath(name), target.filePath(name)); !problem.isEmpty())
                problems << problem;
        // Every file is attempted even after one fails, and the messages are separated by blank
        // lines.
        result.problem = problems.join(QStringLiteral("\n\n"));
        // Writability is checked only once the copies have succeeded.
        if (result.problem.isEmpty() && !QFileInfo(result.path).isWritable())
            result.problem = QStringLiteral("لا يمكن الكتابة في مجلد البيانات:\n%1").arg(Embedded(result.path));
    }
    if (!result.problem.isEmpty())
        result.problem += QStringLiteral("\n\nلن يُحفظ زوج ولا مكان حتى يُصلَح ذلك.");
    return result;
}

DataFolder PrepareDataFolder(const QString& option, const QStringList& tableFiles)
{
    return PrepareDataFolder({ option, qEnvironmentVariable(DataFolderVariable), QCoreApplication::applicationDirPath(),
                               QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) },
                             tableFiles);
}

ReadTable ReadingTableFile(const DataFolderSources& sources, const QStringList& tableFiles, const QString& readFile)
{
    ReadTable result;
    // This is the same choice PrepareDataFolder makes, but nothing is checked for creation.
    const QString chosen = !sources.option.isEmpty() ? sources.option : sources.environment;
    if (!chosen.isEmpty())
        result.folder = QDir::cleanPath(QDir(chosen).absolutePath());
    else if (IsWritableProgramFolder(sources.programFolder, tableFiles))
        result.folder = QDir(sources.programFolder).absolutePath();
    else
        result.folder = QDir::cleanPath(QDir(sources.userFolder).absolutePath());
    // Anything in the folder under that name is the folder's own: what it is
    // is told when it is opened, never hidden behind the template.
    const QString own = QDir(result.folder).filePath(readFile);
    const QString shipped = QDir(TemplateFolder(sources.programFolder)).filePath(readFile);
    const QFileInfo folder(result.folder);
    // isSymLink also catches a dangling link, which exists() reports as absent. It is still the
    // folder's own.
    if (QFileInfo(own).exists() || QFileInfo(own).isSymLink())
        result.file = own;
    else if ((!folder.exists() || folder.isDir()) && QFileInfo(shipped).isFile())
        result.file = shipped;
    return result;
}

ReadTable ReadingTableFile(const QString& option, const QStringList& tableFiles, const QString& readFile)
{
    return ReadingTableFile({ option, qEnvironmentVariable(DataFolderVariable), QCoreApplication::applicationDirPath(),
                              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) },
                            tableFiles, readFile);
}
