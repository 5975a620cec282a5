#pragma once

#include "app/FrmMain.h"
#include "core/WorkingPair.h"
#include "synastry/TextCatalogue.h"
#include "widgets/MessageBoxes.h"

#include <QList>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

// What every pair test starts from: an Arabic locale (its digits and date order
// are the hardest to read back), the main window over a fresh copy of the pair
// table in a temporary folder, every message recorded instead of shown, and the
// program's settings (the pairs opened last) in a temporary folder of their
// own, emptied before each test: the user's own settings are never touched.
class PairWindowTest : public QObject {
protected:
    // From initTestCase().
    void StartTestCase();
    // From init() and cleanup().
    void StartWindows();
    void StopWindows();

    TextCatalogue m_catalogue;
    QTemporaryDir m_settingsFolder;
    // The pair a test saves without calculating it: the main window's start-up
    // pair until the test changes it.
    WorkingPair m_pair;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    std::unique_ptr<FrmMain> m_main;
    QList<ShownMessage> m_messages;
};
