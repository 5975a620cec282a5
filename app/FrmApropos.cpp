/*
 * Builds the about box as a fixed-size dialog: the credits picture on top, and in a strip below it
 * a word-wrapped label holding the text of NoticeText. NoticeText joins its Arabic lines with
 * newlines and wraps each Latin name or path with LeftToRight. It adds the data-folder line only
 * when a folder is given. Both labels let mouse events pass, so a click anywhere reaches
 * mousePressEvent, which closes the dialog by accepting it.
 */
#include "FrmApropos.h"

#include "common/SymbolGlyphs.h"
#include "widgets/Artwork.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>

namespace {

constexpr int PictureWidth = 515;
constexpr int PictureHeight = 430;
constexpr int NoticeHeight = 132;

// Latin names and paths keep their left-to-right order inside the Arabic lines.
QString LeftToRight(const QString& text)
{
    // Each piece sits between an opening mark and a closing mark, so the Latin text runs left to
    // right inside the Arabic sentence and the marks stay balanced.
    return QChar(0x202A) + text + QChar(0x202C);
}

} // namespace

QString FrmApropos::NoticeText(const QString& dataFolder)
{
    QStringList lines;
    lines << QStringLiteral("الترخيص: يُوزَّع الكورفان بشروط رخصة غنو العمومية أفيرو، الإصدار 3 أو أي إصدار لاحق (%1)، "
                            "ونصوص التراخيص مثبّتة معه في مجلد وثائقه %2.")
                 .arg(LeftToRight(QStringLiteral("AGPL-3.0-or-later")), LeftToRight(QStringLiteral("share/doc/corvane")))
          << QStringLiteral("حساب المواقع: مكتبة «الزيج السويسري» (%1) برخصة %2.")
                 .arg(LeftToRight(QStringLiteral("Swiss Ephemeris")), LeftToRight(QStringLiteral("AGPL-3.0")))
          << QStringLiteral("الأماكن: بيانات %1 برخصة %2، والأسماء العربية من %3 و%4، وأسماء البلدان من %5.")
                 .arg(LeftToRight(QStringLiteral("GeoNames")), LeftToRight(QStringLiteral("CC BY 4.0")),
                      LeftToRight(QStringLiteral("Unicode CLDR")), LeftToRight(QStringLiteral("libgeonames")),
                      LeftToRight(QStringLiteral("i18n-iso-countries")));
    // An empty folder, which is the constructor's default, leaves out the backup line.
    if (!dataFolder.isEmpty())
        lines << QStringLiteral("ملفات البيانات (احفظ منها نسخة احتياطية): %1")
                     .arg(LeftToRight(QDir::toNativeSeparators(dataFolder)));
    return lines.join(u'\n');
}

FrmApropos::FrmApropos(QWidget* parent, const QString& dataFolder)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmApropos"));
    setWindowTitle(QStringLiteral("حول البرنامج"));
    setLayoutDirection(Qt::RightToLeft);
    // The height adds the notice strip to the picture's height: 430 + 132 = 562 pixels.
    setFixedSize(PictureWidth, PictureHeight + NoticeHeight);
    auto* picture = new QLabel(this);
    picture->setPixmap(CreditsPicture());
    picture->setGeometry(0, 0, PictureWidth, PictureHeight);

    auto* notice = new QLabel(NoticeText(dataFolder), this);
    notice->setObjectName(QStringLiteral("LabNotice"));
    // Inset 12 pixels on each side and 6 above and below within the strip, which gives 491 by 120.
    notice->setGeometry(12, PictureHeight + 6, PictureWidth - 24, NoticeHeight - 12);
    notice->setFont(ArabicFont(8.5));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignTop | Qt::AlignRight | Qt::AlignAbsolute);

    // Clicks on the picture and the text reach the window.
    for (QLabel* label : { picture, notice })
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FrmApropos::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    accept();
}
