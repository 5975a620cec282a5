#include "FrmAnalyse.h"

#include "widgets/Artwork.h"
#include "widgets/CaptionLabel.h"
#include "widgets/ClickableLabel.h"
#include "common/SymbolGlyphs.h"

#include <QLabel>

namespace {

constexpr int TextLeft = 10;
constexpr int TextWidth = 661;
constexpr int DesignTextHeight = 6356;

} // namespace

QString FrmAnalyse::InstructionText()
{
    return QStringList {
        QStringLiteral("لم يتم إدخال بيانات الشخص الطالب و المطلوب"),
        QStringLiteral("اتبع الخطوات التالية :"),
        QStringLiteral("قم بالنقر على هيئة جديدة و أدخل معلومات الطالب و المطلوب"),
        QStringLiteral("أو قم بالنقر على فتح هيئة لإستخدام المعلومات المخزّنة في البرنامج"),
        QStringLiteral("مع تحيات فريق الكورفان"),
    }.join(QStringLiteral("\r\n"));
}

FrmAnalyse::FrmAnalyse(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAnalyse"));
    setWindowTitle(QStringLiteral("تحليل الهيئة"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(734, 433);

    auto* background = new QLabel(this);
    background->setPixmap(ViewerBackground());
    background->setGeometry(rect());

    m_text = new CaptionLabel(this);
    m_text->setCaption(InstructionText());
    m_text->setObjectName(QStringLiteral("LabAnalyse"));
    m_text->setFont(ArabicFont(9.75));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignTop | Qt::AlignRight | Qt::AlignAbsolute);
    m_text->setStyleSheet(QStringLiteral("color: #dde6f5;"));
    PlaceText();

    // The spare pictures of the arrows, kept in a hidden holder: 0 up at rest,
    // 3 up pressed, 1 down at rest, 2 down pressed.
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("Pic"));
    holder->hide();
    const std::array<ArrowKind, 4> spares { ArrowKind::UpRest, ArrowKind::DownRest, ArrowKind::DownPressed,
                                            ArrowKind::UpPressed };
    std::array<QPixmap, 4> pictures;
    for (int k = 0; k < 4; ++k) {
        pictures[k] = ArrowPicture(spares[k]);
        auto* spare = new QLabel(holder);
        spare->setObjectName(QStringLiteral("ImgTmp(%1)").arg(k));
        spare->setPixmap(pictures[k]);
    }

    const std::array<QString, 2> tips { QStringLiteral("تمرير النص لأعلى"), QStringLiteral("تمرير النص لأسفل") };
    const std::array<int, 2> rest { 0, 1 };
    const std::array<int, 2> pressed { 3, 2 };
    for (int k = 0; k < 2; ++k) {
        auto* arrow = new ClickableLabel(this);
        arrow->setObjectName(QStringLiteral("ImgScroll(%1)").arg(k));
        arrow->setGeometry(686, k == 0 ? 332 : 382, 39, 39);
        arrow->setPixmap(pictures[rest[k]]);
        arrow->setToolTip(tips[k]);
        connect(arrow, &ClickableLabel::pressed, arrow, [arrow, p = pictures[pressed[k]]] { arrow->setPixmap(p); });
        connect(arrow, &ClickableLabel::released, arrow, [arrow, p = pictures[rest[k]]] { arrow->setPixmap(p); });
        connect(arrow, &ClickableLabel::clicked, this, k == 0 ? &FrmAnalyse::ScrollUp : &FrmAnalyse::ScrollDown);
        m_arrows[k] = arrow;
    }
}

void FrmAnalyse::SetReport(const QString& report)
{
    m_text->setCaption(report);
    PlaceText();
}

const QString& FrmAnalyse::Caption() const { return m_text->caption(); }

void FrmAnalyse::ScrollUp()
{
    // No lower bound: enough presses move the whole text above the window.
    m_topTwips -= ScrollStepTwips;
    PlaceText();
}

void FrmAnalyse::ScrollDown()
{
    if (m_topTwips <= 0) {
        m_topTwips += ScrollStepTwips;
        PlaceText();
    }
}

void FrmAnalyse::PlaceText()
{
    // Tall enough for the design height, and for a report longer than that.
    const int height = std::max(DesignTextHeight, m_text->heightForWidth(TextWidth));
    m_text->setGeometry(TextLeft, qRound(double(m_topTwips) / TwipsPerPixel), TextWidth, height);
}
