/*
 * Sets up and tears down the shared state of the pair tests. StartTestCase runs once per test
 * case, then StartWindows and StopWindows run around each test, in that order. Each test gets a
 * freshly seeded table file in a new temporary folder and a new main window over it.
 */
#include "PairWindowTest.h"

#include "PairFixture.h"
#include "support/WindowTesting.h"

#include <QSettings>

void PairWindowTest::StartTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    m_catalogue = TextCatalogue::LoadShipped();
    QVERIFY(m_settingsFolder.isValid());
    // Both formats are pointed at the temporary folder, so no settings reach the user's own
    // location.
    for (QSettings::Format format : { QSettings::NativeFormat, QSettings::IniFormat })
        QSettings::setPath(format, QSettings::UserScope, m_settingsFolder.path());
}

void PairWindowTest::StartWindows()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_path = PairFixture::SeedPairFile(m_folder->path());
    m_messages.clear();
    // Emptied before each test, so recent pairs from an earlier test never appear.
    QSettings(QStringLiteral("Corvane"), QStringLiteral("Corvane")).clear();
    SetMessageHandler([this](const ShownMessage& message) { m_messages << message; });
    // Questions (a delete to confirm) are answered with the first choice unless a test says otherwise.
    SetChoiceHandler([](const ShownMessage&, const QStringList&) { return 0; });
    // Built only after the file is seeded and the handlers are set, so anything it reports at
    // start-up is recorded.
    m_main = std::make_unique<FrmMain>(m_catalogue, FixedClock, m_folder->path());
    m_pair = m_main->Pair();
}

void PairWindowTest::StopWindows()
{
    // The window goes first; then every handler is emptied, so the next test starts with only the
    // handlers it sets itself.
    m_main.reset();
    SetMessageHandler({});
    SetOpenFileHandler({});
    SetChoiceHandler({});
    SetSaveFileHandler({});
}
