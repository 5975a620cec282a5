// Build step: writes a table file from its SQL text, only when the file is
// absent, so that rebuilding never overwrites a user's data. The build uses it
// for the files beside the program and for the shipped copies.
// Usage: corvane_seed <database file> <sql file>
// Each statement of the SQL file ends with ";" at the end of a line.
#include "SqlScript.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

#include <cstdio>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "corvane_seed: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return Fail(QStringLiteral("usage: corvane_seed <database file> <sql file>"));
    const QString target = arguments[1];
    if (QFileInfo::exists(target))
        return 0;

    QFile sql(arguments[2]);
    if (!sql.open(QIODevice::ReadOnly | QIODevice::Text))
        return Fail(QStringLiteral("cannot read %1").arg(sql.fileName()));
    const QString script = QString::fromUtf8(sql.readAll());

    // Written under another name first: an interrupted build leaves no half-made table file.
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        database.setDatabaseName(partial);
        if (!database.open())
            return Fail(database.lastError().text());
        database.transaction();
        if (const QString failure = RunSqlScript(database, script); !failure.isEmpty())
            return Fail(failure);
        if (!database.commit())
            return Fail(database.lastError().text());
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    if (!QFile::rename(partial, target))
        return Fail(QStringLiteral("cannot write %1").arg(target));
    return 0;
}
