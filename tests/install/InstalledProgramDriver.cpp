// Drives the installed program from inside, as a user would: loaded into it by
// Qt as a generic plugin (QT_QPA_GENERIC_PLUGINS=corvanedriver), it waits for
// the main window, calculates the start-up pair under the name given in
// CORVANE_TEST_PAIR_NAME, saves it through the pair editor and closes the
// program. It finds every window and control by its name, as the tests do.
// Anything unexpected (a message box, a step that never comes) ends the
// program at once with status 3 and says why on standard error.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class Driver : public QObject {
public:
    Driver()
    {
        m_clock.start();
        m_poll.setInterval(50);
        connect(&m_poll, &QTimer::timeout, this, [this] { Step(); });
        m_poll.start();
    }

private:
    enum class Stage { Start, DateForm, Calculated, PairEditor, Saved };

    [[noreturn]] static void Fail(const QString& why)
    {
        std::fprintf(stderr, "driver: %s\n", qPrintable(why));
        std::fflush(stderr);
        std::_Exit(3);
    }

    static QWidget* TopLevel(const QString& name)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == name && widget->isVisible())
                return widget;
        return nullptr;
    }

    template <typename T>
    static T* Child(QWidget* window, const QString& name)
    {
        T* child = window->findChild<T*>(name);
        if (!child)
            Fail(QStringLiteral("%1 has no %2").arg(window->objectName(), name));
        return child;
    }

    // A click opens a modal window, so it runs after the poll has returned.
    static void ClickLater(QAbstractButton* button)
    {
        QTimer::singleShot(0, button, [button] { button->click(); });
    }

    void Step()
    {
        if (m_clock.elapsed() > 90'000)
            Fail(QStringLiteral("timed out at stage %1").arg(int(m_stage)));
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            Fail(QStringLiteral("a message box: ") + box->text());
        QWidget* main = TopLevel(QStringLiteral("FrmMain"));
        if (!main)
            return;

        switch (m_stage) {
        case Stage::Start:
            ClickLater(Child<QAbstractButton>(main, QStringLiteral("CmdDate")));
            m_stage = Stage::DateForm;
            break;
        case Stage::DateForm:
            if (modal && modal->objectName() == QStringLiteral("FrmDate")) {
                Child<QLineEdit>(modal, QStringLiteral("TxtName(0)"))->setText(qEnvironmentVariable("CORVANE_TEST_PAIR_NAME"));
                ClickLater(Child<QAbstractButton>(modal, QStringLiteral("CmdOK")));
                m_stage = Stage::Calculated;
            }
            break;
        case Stage::Calculated:
            if (!modal && !Child<QLabel>(main, QStringLiteral("LabData(0)"))->text().isEmpty()) {
                ClickLater(Child<QAbstractButton>(main, QStringLiteral("CmdSave")));
                m_stage = Stage::PairEditor;
            }
            break;
        case Stage::PairEditor:
            // Closed with its close button as soon as it shows: it opens with the
            // pair in its new record, which that button stores.
            if (modal && modal->objectName() == QStringLiteral("FrmInfoPrsn")) {
                ClickLater(Child<QAbstractButton>(modal, QStringLiteral("cmdClose")));
                m_stage = Stage::Saved;
            }
            break;
        case Stage::Saved:
            if (!modal) {
                std::printf("driver: pair saved\n");
                std::fflush(stdout);
                m_poll.stop();
                QTimer::singleShot(0, main, [main] { main->close(); });
            }
            break;
        }
    }

    QTimer m_poll;
    QElapsedTimer m_clock;
    Stage m_stage = Stage::Start;
};

} // namespace

class DriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "driver.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        return key.compare(QStringLiteral("corvanedriver"), Qt::CaseInsensitive) == 0 ? new Driver : nullptr;
    }
};

#include "InstalledProgramDriver.moc"
