// Linked into every test program: its settings go to a folder of its own,
// made at its start and removed at its end, so that no test reads or writes
// the user's settings, and every test starts from none.
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

void IsolateSettings()
{
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder for the settings of the tests\n");
        std::abort();
    }
    for (const QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat })
        for (const QSettings::Scope scope : { QSettings::UserScope, QSettings::SystemScope })
            QSettings::setPath(format, scope, folder.path());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(IsolateSettings)
