/*
 * Decides whether an export may be written to a path and reports why when it may not. Writing
 * always follows one order: OpenOutput refuses table files, directories, devices and SQLite
 * databases, then opens a QSaveFile; the caller writes; CommitOutput replaces the target. Whenever
 * a step fails, cancelWriting leaves any existing file as it was, and WriteFailure puts the
 * failure into one message.
 */
#include "OutputFiles.h"

#include "cities/CityTable.h"
#include "pairs/PairTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool IsSqliteFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // SQLite databases begin with these 16 bytes, the final NUL included. A shorter or unreadable
    // file does not match.
    static const QByteArray header("SQLite format 3\0", 16);
    return file.read(header.size()) == header;
}

QString OutputRefusal(const QString& path)
{
    const QFileInfo given(path);
    // Links are followed to what they lead to; a link to nothing yet is written
    // through to the file it names.
    const QFileInfo target(given.exists() ? given.canonicalFilePath()
                                          : given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
    const QString shown = QDir::toNativeSeparators(path);
    // Both the given name and the resolved name are compared, without regard to case, so a
    // differently named link that leads to a table file is refused too.
    for (const QString& name : { CityTable::FileName(), PairTable::FileName() })
        if (given.fileName().compare(name, Qt::CaseInsensitive) == 0
            || target.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("لن يكتب البرنامج فوق ملف جداول: «%1» يحمل اسم ملف الجداول %2.").arg(shown, name);
    // A path with nothing behind it yet may always be written.
    if (!target.exists())
        return {};
    if (target.isDir())
        return QStringLiteral("«%1» مجلد، لا ملف: اختر اسم ملف.").arg(shown);
    if (!target.isFile())
        return QStringLiteral("«%1» جهاز أو أنبوب، لا ملف عادي: لن يُستبدل به ملف.").arg(shown);
    if (IsSqliteFile(target.absoluteFilePath()))
        return QStringLiteral("لن يكتب البرنامج فوق ملف جداول: «%1» قاعدة بيانات SQLite.").arg(shown);
    return {};
}

QString WriteFailure(const QFileDevice& file)
{
    const QString sentence = file.error() == QFileDevice::OpenError
        ? QStringLiteral("تعذر إنشاء الملف: لعل المجلد غير موجود أو لا تجوز الكتابة فيه")
        : QStringLiteral("تعذرت كتابة الملف كاملا، ولعل القرص ممتلئ؛ بقي الملف القديم، إن كان، كما هو");
    return sentence + QStringLiteral(" (%1).").arg(file.errorString());
}

bool OpenOutput(QSaveFile& file, QString* error)
{
    if (const QString refusal = OutputRefusal(file.fileName()); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    // Unbuffered makes each write reach the save file at once, so a failed write shows up in its
    // return value.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    if (error)
        *error = WriteFailure(file);
    return false;
}

bool CommitOutput(QSaveFile& file, QString* error)
{
    // The file is committed only when no earlier write failed, so a partly written file never
    // replaces the target.
    if (file.error() == QFileDevice::NoError && file.commit())
        return true;
    if (error)
        *error = WriteFailure(file);
    file.cancelWriting();
    return false;
}
