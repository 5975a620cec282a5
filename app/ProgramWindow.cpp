#include "ProgramWindow.h"

#include "FrmMain.h"
#include "cities/CityTable.h"
#include "pairs/PairTable.h"
#include "widgets/NightTheme.h"
#include "widgets/QtTranslations.h"

#include <QApplication>
#include <QDateTime>

ProgramWindow::ProgramWindow(QApplication& application, const QString& dataFolderOption, const QDateTime& now)
{
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ApplyNightTheme(application);
    InstallQtTranslations(application);

    m_data = PrepareDataFolder(dataFolderOption, { CityTable::FileName(), PairTable::FileName() });
    m_catalogue = TextCatalogue::LoadShipped();
    m_window = std::make_unique<FrmMain>(m_catalogue, now, m_data.path);
    m_window->show();
}

ProgramWindow::~ProgramWindow() = default;
