/*
 * Builds the main window's open menu from the list of pairs opened last from one table file.
 * RecentPairs::Read gives that list, and an empty list gives no menu at all. Otherwise the menu
 * holds the open-form command, one item per recent pair and a command that clears the list. Every
 * action is connected with `parent` as its context, so no slot outlives the window. Choosing a
 * pair reads it from the file again at that moment rather than using what was read when the menu
 * was built.
 */
#include "RecentPairsMenu.h"

#include "pairs/PairTable.h"
#include "pairs/RecentPairs.h"

#include "core/ChartLimits.h"
#include "widgets/ControlNames.h"
#include "widgets/MessageBoxes.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

QString BirthShown(const QString& stored)
{
    // An empty or unreadable stored birth gives the "not stored" words. A readable one goes
    // through LeftToRight so its digits keep their order in the right-to-left menu.
    const auto moment = PairTable::ReadStoredBirth(stored);
    return moment ? LeftToRight(PairTable::BirthDisplayText(*moment)) : QStringLiteral("غير محفوظ");
}

} // namespace

QMenu* MakeRecentPairsMenu(QWidget* parent, const QString& tablePath, std::function<void()> openForm,
                           std::function<void(const PairValues& stored)> apply)
{
    const QList<RecentPair> recent = RecentPairs::Read(tablePath);
    if (recent.isEmpty())
        return nullptr;

    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("MenuOpen"));
    // The menu deletes itself once closed, so a new one is built, with a fresh list, each time it
    // is asked for.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setLayoutDirection(Qt::RightToLeft);
    menu->setToolTipsVisible(true);

    QAction* open = menu->addAction(QStringLiteral("فتح هيئة محفوظة…"));
    open->setObjectName(QStringLiteral("ActOpenForm"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QObject::connect(open, &QAction::triggered, parent, [openForm] { openForm(); });

    menu->addSeparator();
    // A heading in the items' own column, which a section's title is not.
    QAction* heading = menu->addAction(QStringLiteral("الهيئات المفتوحة أخيراً:"));
    heading->setEnabled(false);
    for (int i = 0; i < recent.size(); ++i) {
        // Copied so that the lambda below captures its own RecentPair by value.
        const RecentPair pair = recent[i];
        // An ampersand in a name is shown, not taken for a mnemonic.
        QAction* action = menu->addAction(RecentPairs::Title(pair).replace(u'&', QStringLiteral("&&")));
        action->setObjectName(Indexed("ActRecent", i));
        action->setToolTip(QStringLiteral("ميلاد الطالب: ") + BirthShown(pair.birthA) + QStringLiteral("\nميلاد المطلوب: ")
                           + BirthShown(pair.birthB));
        QObject::connect(action, &QAction::triggered, parent, [parent, pair, apply] {
            QString error;
            // On failure nothing is remembered or applied: the error text is shown as a warning
            // and the menu's entry stays as it was.
            const std::optional<PairValues> stored = RecentPairs::ReadPair(pair, &error);
            if (!stored) {
                ShowMessage(parent, error, DefaultMessageTitle(), MessageIcon::Warning);
                return;
            }
            // Remembered before `apply` runs.
            RecentPairs::Remember(pair);
            apply(*stored);
        });
    }
    menu->addSeparator();
    QAction* clear = menu->addAction(QStringLiteral("مسح قائمة الهيئات الأخيرة"));
    clear->setObjectName(QStringLiteral("ActClearRecent"));
    // Clears only this file's list; an open menu keeps its items until it closes.
    QObject::connect(clear, &QAction::triggered, parent, [tablePath] { RecentPairs::Clear(tablePath); });
    return menu;
}
