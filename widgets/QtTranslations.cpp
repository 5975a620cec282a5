/*
 * Loads the toolkit's Arabic texts for any user locale and installs them on the application,
 * reporting whether that succeeded.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication& application)
{
    // The interface is Arabic whatever the user's locale says.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Arabic), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that failed to load is deleted now instead of staying a child of the
        // application.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
