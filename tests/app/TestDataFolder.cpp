// Where the table files live: the build folder, the user's data folder filled
// from the shipped files on the first start, or the folder the user names.
#include "stores/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Tests PrepareDataFolder and ReadingTableFile, which pick the folder for the table files from
// four candidates passed as one braced list: a named folder, one from the environment, the
// program's folder and the user's data folder. Each test lays out a small tree under a fresh
// temporary root, with Installed standing for a packaged program whose shipped files are
// read-only. It calls the function once or twice, then checks the chosen path, the problem text
// and which files were made or copied. TableFiles is kept in name order because tests compare it
// with QDir's sorted listing.
const QStringList TableFiles = { QStringLiteral("DataLocation.db"), QStringLiteral("DataPersn.db") };

// Missing parent folders are made first. QVERIFY inside this helper records a failure but returns
// only from the helper, so the calling test goes on.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing or unreadable file reads as an empty array, so comparisons fail plainly.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDataFolder : public QObject {
    Q_OBJECT

private slots:
    void init();


    void buildFolderKeepsItsOwnFiles();
    void installedProgramFillsTheUserFolderOnce();
    void namedFolderComesBeforeTheOthers_data();
    void namedFolderComesBeforeTheOthers();
    void readOnlyBuildFolderSendsTheFilesToTheUser();
    void folderThatCannotBeMadeIsReported();
    void missingShippedFileIsReported();
    void readingTakesTheFolderOwnFileOrTheShippedOne_data();
    void readingTakesTheFolderOwnFileOrTheShippedOne();

private:
    QString Path(const QString& relative) const { return m_root->filePath(relative); }
    // An installed tree: the program in bin/, the shipped files, read-only, in share/corvane/.
    QString Installed();

    // Replaced by init before each test function and data row, which removes the previous tree.
    std::unique_ptr<QTemporaryDir> m_root;
};

void TestDataFolder::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
}

QString TestDataFolder::Installed()
{
    for (const QString& name : TableFiles) {
        const QString path = Path(QStringLiteral("usr/share/corvane/") + name);
        Write(path, "shipped " + name.toUtf8());
        // Read-only like files put in place by a package, so the function under test must make its
        // copies writable.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QDir().mkpath(Path(QStringLiteral("usr/bin")));
    // The program folder is usr/bin; the tests expect the shipped files to be looked for in
    // usr/share/corvane.
    return Path(QStringLiteral("usr/bin"));
}

void TestDataFolder::buildFolderKeepsItsOwnFiles()
{
    const QString build = Path(QStringLiteral("build"));
    for (const QString& name : TableFiles)
        Write(build + u'/' + name, "built");
    const QString user = Path(QStringLiteral("home/.local/share/Corvane"));

    // A build folder that already holds every table file is used as it is, and the user folder is
    // not even created.
    const DataFolder data = PrepareDataFolder({ {}, {}, build, user }, TableFiles);
    QCOMPARE(data.path, build);
    QVERIFY2(data.problem.isEmpty(), qPrintable(data.problem));
    QVERIFY(!QFileInfo::exists(user));
}

void TestDataFolder::installedProgramFillsTheUserFolderOnce()
{
    const QString program = Installed();
    const QString user = Path(QStringLiteral("home/.local/share/Corvane"));

    // Nothing sits in usr/bin, so the user folder is made and filled from the shipped copies.
    DataFolder data = PrepareDataFolder({ {}, {}, program, user }, TableFiles);
    QCOMPARE(data.path, user);
    QVERIFY2(data.problem.isEmpty(), qPrintable(data.problem));
    for (const QString& name : TableFiles) {
        const QString copy = user + u'/' + name;
        QCOMPARE(Read(copy), "shipped " + name.toUtf8());
        // The copy must gain owner write permission although its source was read-only.
        QVERIFY2(QFileInfo(copy).permissions() & QFile::WriteOwner, "the user's copy must be writable");
    }
    // Exactly the table files are there, with no temporary or leftover copies beside them.
    QCOMPARE(QDir(user).entryList(QDir::Files), TableFiles);

    // The user's saved pairs survive every later start; a file the user lost comes back.
    Write(user + QStringLiteral("/DataPersn.db"), "the user's pairs");
    QFile::remove(user + QStringLiteral("/DataLocation.db"));
    // A second start keeps the user's edited file and copies the deleted one again from the
    // shipped set.
    data = PrepareDataFolder({ {}, {}, program, user }, TableFiles);
    QVERIFY2(data.problem.isEmpty(), qPrintable(data.problem));
    QCOMPARE(Read(user + QStringLiteral("/DataPersn.db")), "the user's pairs");
    QCOMPARE(Read(user + QStringLiteral("/DataLocation.db")), "shipped DataLocation.db");
    QCOMPARE(QDir(user).entryList(QDir::Files), TableFiles);
}

void TestDataFolder::namedFolderComesBeforeTheOthers_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("chosen");

    // Each row gives the option, the environment value and which of them is expected; the build
    // folder holds files in every row.
    QTest::newRow("the option") << "named" << QString() << "named";
    QTest::newRow("the environment") << QString() << "from-env" << "from-env";
    QTest::newRow("the option before the environment") << "named" << "from-env" << "named";
}

void TestDataFolder::namedFolderComesBeforeTheOthers()
{
    QFETCH(QString, option);
    QFETCH(QString, environment);
    QFETCH(QString, chosen);
    // Even a writable build folder gives way to a named one.
    const QString build = Path(QStringLiteral("build"));
    for (const QString& name : TableFiles)
        Write(build + u'/' + name, "built " + name.toUtf8());
    // Empty values stay empty, so the function sees an absent choice rather than the temporary
    // root itself.
    const auto absolute = [this](const QString& name) { return name.isEmpty() ? name : Path(name); };

    const DataFolder data
        = PrepareDataFolder({ absolute(option), absolute(environment), build, Path("user") }, TableFiles);
    QCOMPARE(data.path, Path(chosen));
    QVERIFY2(data.problem.isEmpty(), qPrintable(data.problem));
    for (const QString& name : TableFiles)
        QCOMPARE(Read(Path(chosen) + u'/' + name), "built " + name.toUtf8());
    QVERIFY(!QFileInfo::exists(Path("user")));
}

void TestDataFolder::readOnlyBuildFolderSendsTheFilesToTheUser()
{
    // Root ignores the missing write bit, so the folder would not be read-only and the test would
    // prove nothing.
    if (geteuid() == 0)
        QSKIP("every folder can be written by root");
    const QString build = Path(QStringLiteral("build"));
    for (const QString& name : TableFiles)
        Write(build + u'/' + name, "built " + name.toUtf8());
    // Only read and search remain for the owner: the build folder can be read but not written.
    QFile::setPermissions(build, QFile::ReadOwner | QFile::ExeOwner);

    const DataFolder data = PrepareDataFolder({ {}, {}, build, Path("user") }, TableFiles);
    // Write permission is given back straight after the call, before any check can return early
    // and leave a folder QTemporaryDir cannot clear.
    QFile::setPermissions(build, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(data.path, Path("user"));
    QVERIFY2(data.problem.isEmpty(), qPrintable(data.problem));
    // The user's copy comes from the build folder's files, since this test never makes a shipped
    // set.
    QCOMPARE(Read(Path("user/DataPersn.db")), "built DataPersn.db");
}

void TestDataFolder::folderThatCannotBeMadeIsReported()
{
    const QString program = Installed();
    Write(Path("plain-file"), "not a folder");
    // The named folder lies inside a plain file, so it cannot be created; it is still the path
    // reported, along with the problem.
    const DataFolder data = PrepareDataFolder({ Path("plain-file/data"), {}, program, Path("user") }, TableFiles);
    QCOMPARE(data.path, Path("plain-file/data"));
    QVERIFY2(data.problem.contains(QStringLiteral("تعذّر إنشاء مجلد البيانات")), qPrintable(data.problem));
    QVERIFY2(data.problem.contains(Path("plain-file/data")), "the message names the folder");
}

void TestDataFolder::missingShippedFileIsReported()
{
    const QString program = Installed();
    // With one shipped file gone, the other is still copied, and the problem names only the
    // missing one and where it was looked for.
    QFile::remove(Path("usr/share/corvane/DataLocation.db"));
    const DataFolder data = PrepareDataFolder({ {}, {}, program, Path("user") }, TableFiles);
    QCOMPARE(data.path, Path("user"));
    QVERIFY2(data.problem.contains(QStringLiteral("DataLocation.db")) && !data.problem.contains(QStringLiteral("DataPersn.db")),
             qPrintable(data.problem));
    QVERIFY2(data.problem.contains(Path("usr/share/corvane")), "the message names where the file was looked for");
    // The user folder still gets every file that could be copied.
    QCOMPARE(QDir(Path("user")).entryList(QDir::Files), QStringList { "DataPersn.db" });
}

void TestDataFolder::readingTakesTheFolderOwnFileOrTheShippedOne_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("shipped");
    QTest::addColumn<QString>("read");

    // folder says what stands at 'named', shipped whether the shipped DataLocation.db exists, and
    // read the file expected relative to the root, empty for none.
    QTest::newRow("the folder's own") << "own" << true << "named/DataLocation.db";
    QTest::newRow("an empty folder") << "empty" << true << "usr/share/corvane/DataLocation.db";
    QTest::newRow("a folder not made yet") << "absent" << true << "usr/share/corvane/DataLocation.db";
    QTest::newRow("neither") << "empty" << false << "";
    // A plain file where the folder should be: nothing is read from it or from the shipped set.
    QTest::newRow("a file where the folder should be") << "file" << true << "";
}

void TestDataFolder::readingTakesTheFolderOwnFileOrTheShippedOne()
{
    QFETCH(QString, folder);
    QFETCH(bool, shipped);
    QFETCH(QString, read);
    const QString program = Installed();
    if (!shipped)
        QFile::remove(Path("usr/share/corvane/DataLocation.db"));
    if (folder == u"own")
        Write(Path("named/DataLocation.db"), "own");
    else if (folder == u"empty")
        QVERIFY(QDir().mkpath(Path("named")));
    else if (folder == u"file")
        Write(Path("named"), "not a folder");
    // Listing taken before the call; for an absent folder or a plain file it is empty.
    const QStringList before = QDir(Path("named")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const ReadTable table = ReadingTableFile({ Path("named"), {}, program, Path("user") }, TableFiles,
                                             QStringLiteral("DataLocation.db"));
    // The named folder is reported even when it does not exist or is a plain file.
    QCOMPARE(table.folder, Path("named"));
    QCOMPARE(table.file, read.isEmpty() ? read : Path(read));
    // Only read: nothing made, nothing copied.
    QCOMPARE(QFileInfo::exists(Path("named")), folder != u"absent");
    QCOMPARE(QDir(Path("named")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // Reading never creates the user folder.
    QVERIFY(!QFileInfo::exists(Path("user")));
}

// No widgets are used here, only file functions, so no GUI application is started.
QTEST_GUILESS_MAIN(TestDataFolder)
#include "TestDataFolder.moc"
