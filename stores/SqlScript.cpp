/*
 * Splits a script into statements at lines ending in ";" and runs them in order, stopping at the
 * first failure.
 */
#include "SqlScript.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

QString RunSqlScript(QSqlDatabase& database, const QString& script)
{
    QSqlQuery query(database);
    QString statement;
    for (const QString& line : script.split(u'\n')) {
        // Blank and "--" lines are skipped only between statements.
        if (statement.isEmpty() && (line.trimmed().isEmpty() || line.trimmed().startsWith(QStringLiteral("--"))))
            continue;
        statement += line + u'\n';
        if (line.trimmed().endsWith(u';')) {
            if (!query.exec(statement))
                return QStringLiteral("%1\n%2").arg(query.lastError().text(), statement.left(200));
            statement.clear();
        }
    }
    return {};
}
