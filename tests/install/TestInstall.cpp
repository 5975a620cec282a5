// The installed program: the tree that `cmake --install` writes, checked as
// the desktop's tools check it, then tried by a new user who cannot write it.
#include "pairs/PairTable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name under which the tree's icons, desktop entry and metainfo file are looked up.
const QString AppId = QStringLiteral("org.example.corvane");

// Every file and folder of a tree with its permissions, and each file's digest.
QMap<QString, QString> Snapshot(const QString& root)
{
    // Keyed by path relative to the root; each value is the permission bits in hex, then a space
    // and the SHA-256 in hex for files. Comparing two snapshots therefore catches a changed mode,
    // changed contents, or an added or removed entry.
    QMap<QString, QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QString entry = QString::number(int(info.permissions()), 16);
        if (info.isFile()) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            entry += u' ' + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        }
        entries.insert(QDir(root).relativeFilePath(path), entry);
    }
    return entries;
}

// Walks the whole tree under root. Making it writable adds only the owner's write bit to what each
// path has. Making it read-only clears all four write bits.
void SetWritable(const QString& root, bool writable)
{
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // The iterator yields only what lies below root, so root itself is listed first.
    QStringList paths { root };
    while (it.hasNext())
        paths << it.next();
    for (const QString& path : paths) {
        const QFileDevice::Permissions write = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
        const QFileDevice::Permissions now = QFile::permissions(path);
        // Giving folders back their owner's write bit is what lets the temporary folder delete
        // them afterwards.
        QFile::setPermissions(path, writable ? now | QFile::WriteOwner | QFile::WriteUser : now & ~write);
    }
}

// Runs a program to its end; gives its exit status, -1 when it did not run or end.
int Run(const QString& program, const QStringList& arguments, QString* output = nullptr,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(), int timeoutMs = 180'000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Merged channels, so that the output holds both standard output and standard error in the
    // order they came.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A process that never starts or outlives the timeout is killed and waited for, so that no
    // child is left running.
    if (!process.waitForStarted() || !process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        if (output)
            *output = QStringLiteral("%1 did not run or end: %2").arg(program, process.errorString());
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // A crash gives -1 even though an exit code can still be read.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// initTestCase installs the build once into a temporary tree, and every other slot reads that
// tree, so those slots depend on it having passed. newUserSavesAPairInTheirOwnFolder leaves the
// tree read-only, and cleanupTestCase makes it writable again.
class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void treeHoldsWhatTheDesktopNeeds();
    void desktopToolsAcceptTheEntryAndMetainfo();
    void newUserSavesAPairInTheirOwnFolder();

private:
    // Maps a path below the install prefix into the staged tree, as --prefix /usr with DESTDIR set
    // to tree puts it. For example, Tree("bin/corvane") gives <temp>/tree/usr/bin/corvane.
    QString Tree(const QString& relative = {}) const { return m_root.filePath(QStringLiteral("tree/usr/") + relative); }

    // Owns the temporary folder, which is removed with everything in it when the test object goes
    // away.
    QTemporaryDir m_root;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Another user must reach the tree, the plugin and the home folder below.
    QVERIFY(QFile::setPermissions(m_root.path(), QFile::permissions(m_root.path()) | QFile::ReadOther | QFile::ExeOther
                                                    | QFile::ReadGroup | QFile::ExeGroup));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With DESTDIR set, the install writes under tree/ followed by the /usr prefix rather than
    // into /usr itself.
    environment.insert(QStringLiteral("DESTDIR"), m_root.filePath(QStringLiteral("tree")));
    QString output;
    // CMAKE_COMMAND and BUILD_FOLDER are string macros fixed when this test is compiled.
    const int status = Run(QStringLiteral(CMAKE_COMMAND),
                           { "--install", QStringLiteral(BUILD_FOLDER), "--prefix", "/usr" }, &output, environment);
    QVERIFY2(status == 0, qPrintable(output));
}

void TestInstall::cleanupTestCase()
{
    // Without this the read-only tree left by the user test could not be deleted.
    SetWritable(m_root.path(), true);
}

void TestInstall::treeHoldsWhatTheDesktopNeeds()
{
    for (const QString& file : { "bin/corvane", "share/corvane/DataPersn.db", "share/corvane/DataLocation.db",
                                 "share/doc/corvane/LICENSE", "share/doc/corvane/copyright",
                                 "share/doc/corvane/atlas-licences/GeoNames-CC-BY-4.0.txt" })
        QVERIFY2(QFileInfo(Tree(file)).isFile(), qPrintable(file));
    QVERIFY(QFileInfo(Tree(QStringLiteral("bin/corvane"))).isExecutable());

    QFile licence(Tree(QStringLiteral("share/doc/corvane/LICENSE")));
    QVERIFY(licence.open(QIODevice::ReadOnly));
    // Only the first line is checked, which is the licence's title.
    QVERIFY(licence.readLine().contains("GNU AFFERO GENERAL PUBLIC LICENSE"));

    for (const int size : { 16, 32, 48, 64, 128, 256 }) {
        const QImage icon(Tree(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId)));
        // Each hicolor size folder must hold a square PNG of exactly that size.
        QCOMPARE(icon.size(), QSize(size, size));
        // Transparent corners around an opaque middle.
        QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(icon.pixelColor(size / 2, size / 2).alpha(), 255);
    }
    QSvgRenderer svg(Tree(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(AppId)));
    QVERIFY(svg.isValid());
    // The scalable icon must declare a 64 by 64 view box.
    QCOMPARE(svg.viewBox().size(), QSize(64, 64));

    // The shipped pair table is the one of the SQL text: its one sample pair, never pairs saved in the build folder.
    {
        // The connection is named so that it cannot clash with the default one, and it is
        // read-only so that the test cannot touch the tree. The braces end the database and query
        // objects before removeDatabase, which expects no copy of the connection still in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shipped"));
        database.setDatabaseName(Tree(QStringLiteral("share/corvane/DataPersn.db")));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(database.open());
        QSqlQuery query(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(PairTable::TableName()), database);
        QVERIFY(query.next());
        // Exactly one row.
        QCOMPARE(query.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("shipped"));
}

void TestInstall::desktopToolsAcceptTheEntryAndMetainfo()
{
    QString output;
    // The exit status alone is not enough: any printed line, even a warning, fails the test.
    QVERIFY2(Run(QStringLiteral("desktop-file-validate"), { Tree(QStringLiteral("share/applications/%1.desktop").arg(AppId)) },
                 &output) == 0 && output.trimmed().isEmpty(),
             qPrintable(output));
    // --no-net keeps the check offline.
    QVERIFY2(Run(QStringLiteral("appstreamcli"),
                 { "validate", "--no-net", Tree(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(AppId)) }, &output) == 0,
             qPrintable(output));
}

void TestInstall::newUserSavesAPairInTheirOwnFolder()
{
    // Root can write anywhere: the program runs as an ordinary user then.
    uid_t user = getuid();
    gid_t group = getgid();
    // Root passes every permission check, so that case switches to the user named nobody, and the
    // read-only tree then really stops the program.
    if (user == 0) {
        const passwd* nobody = getpwnam("nobody");
        QVERIFY2(nobody, "no user named nobody to try the program as");
        user = nobody->pw_uid;
        group = nobody->pw_gid;
    }
    // The home folder lies inside the temporary folder, which initTestCase opened to others for
    // reading and traversal.
    const QString home = m_root.filePath(QStringLiteral("home"));
    const QString runtime = home + QStringLiteral("/runtime");
    QVERIFY(QDir().mkpath(runtime));
    for (const QString& folder : { home, runtime }) {
        // Mode 0700, owned by the user the program runs as, as a runtime folder has to be.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(chown(QFile::encodeName(folder).constData(), user, group), 0);
    }
    // The driver plugin, where the user can read it.
    const QString plugins = m_root.filePath(QStringLiteral("plugins"));
    // Qt looks for generic plugins in the generic subfolder of each path in QT_PLUGIN_PATH.
    QVERIFY(QDir().mkpath(plugins + QStringLiteral("/generic")));
    QVERIFY(QFile::copy(QStringLiteral(DRIVER_PLUGIN), plugins + QStringLiteral("/generic/libcorvanedriver.so")));

    // The tree is made read-only before the snapshot, so this mode change is not itself counted as
    // a difference afterwards.
    SetWritable(m_root.filePath(QStringLiteral("tree")), false);
    const QMap<QString, QString> before = Snapshot(m_root.filePath(QStringLiteral("tree")));

    // A name in Arabic script, to check that non-Latin text passes through the environment and
    // into the table intact.
    const QString name = QStringLiteral("مستخدم جديد");
    // The environment starts empty, so nothing of the caller's home, display or settings reaches
    // the program. Only PATH and the sanitizer options are passed on.
    QProcessEnvironment environment;
    const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    for (const QString& passed : { "PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS" })
        if (own.contains(passed))
            environment.insert(passed, own.value(passed));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // offscreen needs no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), plugins);
    // Qt creates the driver plugin by this key when the program starts, and the driver takes the
    // name from CORVANE_TEST_PAIR_NAME.
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("corvanedriver"));
    environment.insert(QStringLiteral("CORVANE_TEST_PAIR_NAME"), name);

    QString program = Tree(QStringLiteral("bin/corvane"));
    QStringList arguments;
    // As root, setpriv starts the program with nobody's user and group ids and no supplementary
    // groups.
    if (getuid() == 0) {
        arguments = { QStringLiteral("--reuid=%1").arg(user), QStringLiteral("--regid=%1").arg(group), "--clear-groups",
                      "--", program };
        program = QStringLiteral("setpriv");
    }
    QString output;
    const int status = Run(program, arguments, &output, environment);
    // The driver prints this line only after the pair editor has closed with no message box shown.
    QVERIFY2(status == 0 && output.contains(QStringLiteral("driver: pair saved")), qPrintable(output));

    // The user's own data folder holds both tables, the user's to write, the pair saved in it.
    const QString data = home + QStringLiteral("/.local/share/Corvane");
    // Both tables must have been created in the user's own data folder and owned by that user.
    for (const QString& file : { "DataPersn.db", "DataLocation.db" }) {
        struct stat status {};
        QCOMPARE(stat(QFile::encodeName(data + u'/' + file).constData(), &status), 0);
        QCOMPARE(status.st_uid, user);
    }
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("user"));
        database.setDatabaseName(PairTable::FilePath(data));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("SELECT \"%1\", \"%2\", \"%3\" FROM \"%4\"")
                               .arg(PairTable::FieldName(PairTable::NameA), PairTable::FieldName(PairTable::NameB),
                                    PairTable::FieldName(PairTable::Report), PairTable::TableName())));
        QStringList names;
        QString report;
        // Collects every first name and keeps the report of the row whose first name is the test
        // name.
        while (query.next()) {
            names << query.value(0).toString();
            if (query.value(0).toString() == name)
                report = query.value(2).toString();
        }
        // Exactly two pairs: the saved one and one other.
        QCOMPARE(names.size(), 2);
        QVERIFY2(names.contains(name), qPrintable(names.join(u',')));
        // The saved pair must carry a report, not just its names.
        QVERIFY(!report.isEmpty());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("user"));

    // Nothing of the installed tree changed.
    QCOMPARE(Snapshot(m_root.filePath(QStringLiteral("tree"))), before);
}

// QTEST_MAIN supplies main: it runs initTestCase first, then the test slots in the order declared,
// then cleanupTestCase.
QTEST_MAIN(TestInstall)
#include "TestInstall.moc"
