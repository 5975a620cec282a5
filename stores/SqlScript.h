#pragma once

#include <QString>

class QSqlDatabase;

// Runs the SQL text of a table file (the shipped schema and rows) on `database`,
// statement by statement: each statement ends with ";" at the end of a line;
// blank lines and "--" comment lines between statements are skipped. Returns
// the error of the first statement that fails with the start of that
// statement, or an empty text when every statement ran.
QString RunSqlScript(QSqlDatabase& database, const QString& script);
