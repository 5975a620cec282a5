#pragma once

// The rows of a test run once for each export format: a column "format"
// holding its place in ExportFormats(), each row named by its extension.
#include "exports/ExportFormats.h"

#include <QTest>

inline void AddExportFormatRows()
{
    QTest::addColumn<int>("format");
    for (int k = 0; k < ExportFormats().size(); ++k)
        QTest::newRow(qPrintable(ExportFormats()[k].extension)) << k;
}

