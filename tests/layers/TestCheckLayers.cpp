// The layer check run on small source trees written for each case: what it
// lists and how it exits.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A source tree: each file's path from the root and its text.
using Tree = QMap<QString, QByteArray>;

} // namespace

// A data-driven test: each row writes a small source tree, runs the check over it, and compares
// the exit code and the ordered list of "path:line" locations it prints against the row's
// expectations.
class TestCheckLayers : public QObject {
    Q_OBJECT

private slots:
    void listsTheOffendingIncludes_data();
    void listsTheOffendingIncludes();
};

void TestCheckLayers::listsTheOffendingIncludes_data()
{
    // Each tree maps a path relative to the root to that file's full text. Every row here expects
    // either status 0 with an empty list or status 1 with a non-empty one.
    QTest::addColumn<Tree>("tree");
    QTest::addColumn<int>("status");
    // The locations are compared as an ordered list, so each row writes them sorted by path and
    // then by line number, which is the order the check must print them in.
    QTest::addColumn<QStringList>("offending");

    // Every layer used from above, the stores folder's two sides where they
    // belong, Widgets headers in window code only, and includes in comments.
    QTest::newRow("clean tree") << Tree {
        { "common/Colors.h", "#pragma once\n#include <QColor>\n" },
        { "core/AppState.h", "#include \"common/Colors.h\"\n" },
        { "wheel/WheelDrawing.h", "#include \"core/AppState.h\"\n" },
        { "wheel/WheelDrawing.cpp", "#include \"WheelDrawing.h\"\n#include <QPainter>\n#include <QImage>\n" },
        { "stores/TableFile.h", "#include <QSqlDatabase>\n" },
        { "entry/PairCalculation.h", "#include \"stores/TableFile.h\"\n#include \"wheel/WheelDrawing.h\"\n" },
        { "stores/TableStore.h", "#include \"TableFile.h\"\n#include \"entry/PairCalculation.h\"\n"
                                 "#include <QDataWidgetMapper>\n" },
        { "app/FrmMain.cpp", "#include \"stores/TableStore.h\"\n#include <QWidget>\n#include <QtWidgets/QLabel>\n" },
        { "pairs/PairTable.cpp", "/*\n#include \"app/FrmMain.h\"\n#include <QWidget>\n*/\n"
                                 "// #include \"forms/FrmDate.h\"\n#include \"entry/PairCalculation.h\"\n" },
    } << 0 << QStringList {};

    QTest::newRow("two folders include each other") << Tree {
        { "cities/CityTable.cpp", "#include \"CityTable.h\"\n#include \"pairs/PairTable.h\"\n" },
        { "cities/CityTable.h", "#include <QString>\n" },
        { "pairs/PairTable.h", "#include \"core/AppState.h\"\n#include \"cities/CityTable.h\"\n" },
        { "core/AppState.h", "" },
    } << 1 << QStringList { "cities/CityTable.cpp:2", "pairs/PairTable.h:2" };

    // Within one layer, each include allowed on its own.
    QTest::newRow("circle of three folders") << Tree {
        { "synastry/SynastryReport.h", "#include \"wheel/WheelSurface.h\"\n" },
        { "wheel/WheelSurface.h", "#include <QColor>\n#include \"exports/PairJson.h\"\n" },
        { "exports/PairJson.cpp", "#include \"common/Colors.h\"\n#include \"synastry/SynastryReport.h\"\n" },
        { "common/Colors.h", "" },
    } << 1 << QStringList { "exports/PairJson.cpp:2", "synastry/SynastryReport.h:1", "wheel/WheelSurface.h:2" };

    QTest::newRow("widgets headers below the windows") << Tree {
        { "wheel/WheelPicture.cpp", "#include <QPainter>\n#include <QWidget>\n#include <QtWidgets/QLabel>\n"
                                    "#include <qprinter.h>\n#include <QSvgGenerator>\n" },
        { "common/Colors.cpp", "#include <QColor>\n#include <QApplication>\n" },
        { "stores/TableFile.cpp", "#include <QSqlQuery>\n#include <QDialog>\n" },
    } << 1 << QStringList { "common/Colors.cpp:2", "stores/TableFile.cpp:2", "wheel/WheelPicture.cpp:2",
                            "wheel/WheelPicture.cpp:3", "wheel/WheelPicture.cpp:4" };

    // Upward includes: ground to domain, domain to a window and to the form
    // binding, the table files' side to the binding beside it.
    QTest::newRow("includes from a higher layer") << Tree {
        { "core/WorkingPair.h", "#include \"wheel/WheelSurface.h\"\n" },
        { "wheel/WheelSurface.h", "" },
        { "entry/FrmDate.h", "#include \"entry/FieldChecks.h\"\n#include \"widgets/MessageBoxes.h\"\n" },
        { "entry/FieldChecks.h", "" },
        { "widgets/MessageBoxes.h", "" },
        { "cities/CityForm.cpp", "#include \"stores/TableFile.h\"\n#include \"stores/TableStore.h\"\n" },
        { "stores/TableFile.h", "" },
        { "stores/TableStore.h", "" },
        { "stores/TableFile.cpp", "#include \"TableFile.h\"\n#include \"TableStore.h\"\n" },
        { "app/FrmMain.cpp", "#include \"stores/TableStore.h\"\n#include \"entry/FrmDate.h\"\n" },
    } << 1 << QStringList { "cities/CityForm.cpp:2", "core/WorkingPair.h:1", "entry/FrmDate.h:2",
                            "stores/TableFile.cpp:2" };
}

void TestCheckLayers::listsTheOffendingIncludes()
{
    QFETCH(Tree, tree);
    QFETCH(int, status);
    QFETCH(QStringList, offending);

    // Removed, with everything in it, when the test function returns.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The tree lives in a "tree" folder beside the "build" folder made below, so the relative
    // argument "../tree" reaches it from the working directory.
    const QDir root(folder.filePath(QStringLiteral("tree")));
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        const QString path = root.filePath(it.key());
        // Creates the file's parent folders, such as tree/wheel for "wheel/WheelDrawing.h", before
        // the file is opened.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        // The QFile closes at the end of each pass, so every file is complete on disk before the
        // check starts.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }

    // The root given relative to where the check runs, as from the build folder.
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("build"))));
    QProcess check;
    check.setWorkingDirectory(folder.filePath(QStringLiteral("build")));
    // CHECK_LAYERS is a string macro defined for this build that names the program under test.
    check.start(QStringLiteral(CHECK_LAYERS), { QStringLiteral("../tree") });
    // Fails the row if the program cannot start or is still running after 30 seconds.
    QVERIFY(check.waitForFinished(30000));
    const QString out = QString::fromUtf8(check.readAllStandardOutput());
    const QString err = QString::fromUtf8(check.readAllStandardError());
    // A crash ends the row here, with the program's error output as the message.
    QVERIFY2(check.exitStatus() == QProcess::NormalExit, qPrintable(err));

    // Matches a location at the start of any output line: a run with no colon or blank, then a
    // colon, digits and ": ". A line such as "pairs/PairTable.h:2: ..." yields
    // "pairs/PairTable.h:2", and lines of any other shape are ignored. The expression is static,
    // so it is built once for all rows.
    static const QRegularExpression location(QStringLiteral(R"(^([^:\s]+:\d+): )"), QRegularExpression::MultilineOption);
    QStringList listed;
    for (auto it = location.globalMatch(out); it.hasNext();)
        listed.append(it.next().captured(1));
    // Compared before the exit code, so a wrong list shows both lists in the failure.
    QCOMPARE(listed, offending);
    // On a wrong code, both outputs are printed.
    QVERIFY2(check.exitCode() == status, qPrintable(out + err));
}

// A main with a QCoreApplication only, so no window system is needed.
QTEST_GUILESS_MAIN(TestCheckLayers)
#include "TestCheckLayers.moc"
