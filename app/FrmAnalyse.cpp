#include "FrmAnalyse.h"

#include "widgets/Artwork.h"
#include "widgets/CaptionLabel.h"
#include "widgets/ClickableLabel.h"
#include "common/SymbolGlyphs.h"
#include "exports/ReportText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QHash>
#include <QMenu>
#include <QLabel>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int TextLeft = 10;
constexpr int TextWidth = 661;
constexpr int DesignTextHeight = 6356;
// The text shows between the design top of the label and a margin of the same
// size above the window's bottom edge; outside it the frame's artwork stays clear.
constexpr int VisibleTop = 6;
constexpr int VisibleBottom = 433 - 6;
// One notch of the wheel and one press of an arrow key, in twips (about three
// lines and one line of the report).
constexpr int WheelStepTwips = 750;
constexpr int LineStepTwips = 270;
// The line that names an aspect under its heading: smaller than the text and
// of a greyer blue.
constexpr double AspectLinePoints = 8.5;
const char* const AspectLineColour = "#9fb0cc";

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

    // The text moves inside a clipping view, so that it never runs over the frame.
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("ReportView"));
    m_viewport->setGeometry(TextLeft, VisibleTop, TextWidth, VisibleBottom - VisibleTop);

    m_text = new CaptionLabel(m_viewport);
    m_text->setCaption(InstructionText());
    m_shownLength = int(m_text->text().size());
    m_text->setObjectName(QStringLiteral("LabAnalyse"));
    m_text->setFont(ArabicFont(9.75));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignTop | Qt::AlignRight | Qt::AlignAbsolute);
    m_text->setStyleSheet(QStringLiteral("color: #dde6f5; selection-background-color: #3d5a8a;"));
    // Selected with the mouse, copied with Ctrl+C or the context menu; the keys
    // themselves scroll the viewer.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The toolkit's label offers a menu only over links: the viewer gives its own.
    m_text->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_text, &QWidget::customContextMenuRequested, this, &FrmAnalyse::ShowTextMenu);
    // The selectable text would keep the wheel to itself.
    m_text->installEventFilter(this);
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
    m_text->setTextFormat(Qt::PlainText);
    m_text->setCaption(report);
    m_shownLength = int(m_text->text().size());
    PlaceText();
}

void FrmAnalyse::SetReport(const QString& report, const QList<ReportSection>& sections)
{
    QHash<int, QString> named;
    for (const ReportSection& section : sections) {
        if (!section.aspectLine.isEmpty())
            named.insert(section.line, section.aspectLine);
    }
    if (named.isEmpty()) {
        SetReport(report);
        return;
    }
    // The report's lines as they are, blanks kept, with the line of an aspect
    // after its heading's.
    const QString line = QStringLiteral("<br>");
    const QString quiet = QStringLiteral("<span style=\"font-size:%1pt; color:%2;\">")
                              .arg(AspectLinePoints)
                              .arg(QLatin1String(AspectLineColour));
    QString html = QStringLiteral("<div dir=\"rtl\" style=\"white-space:pre-wrap;\">");
    m_shownLength = 0;
    const QStringList lines = ReportPlainText(report).split(u'\n');
    for (int index = 0; index < lines.size(); ++index) {
        if (index > 0)
            html += line;
        html += lines[index].toHtmlEscaped();
        m_shownLength += int(lines[index].size()) + (index > 0 ? 1 : 0);
        const auto aspect = named.constFind(index);
        if (aspect != named.cend()) {
            html += line + quiet + aspect->toHtmlEscaped() + QStringLiteral("</span>");
            m_shownLength += 1 + int(aspect->size());
        }
    }
    html += QStringLiteral("</div>");
    m_text->setCaption(report);
    m_text->setTextFormat(Qt::RichText);
    m_text->setText(html);
    PlaceText();
}

const QString& FrmAnalyse::Caption() const { return m_text->caption(); }

void FrmAnalyse::ScrollUp()
{
    ScrollBy(-ScrollStepTwips);
}

void FrmAnalyse::ScrollDown()
{
    // The step back towards the beginning stops at the first line.
    if (m_topTwips <= 0)
        ScrollBy(ScrollStepTwips);
}

void FrmAnalyse::ScrollBy(int twips)
{
    ScrollTo(m_topTwips + twips);
}

void FrmAnalyse::ScrollTo(int twips)
{
    const int top = std::clamp(twips, LowestTopTwips(), StartTopTwips);
    if (top == m_topTwips)
        return;
    m_topTwips = top;
    PlaceText();
}

int FrmAnalyse::TextHeight() const
{
    return m_text->heightForWidth(TextWidth);
}

int FrmAnalyse::LowestTopTwips() const
{
    const int lowest = (VisibleBottom - TextHeight()) * TwipsPerPixel;
    return std::min(lowest, int(StartTopTwips));
}

void FrmAnalyse::keyPressEvent(QKeyEvent* event)
{
    const int page = (VisibleBottom - VisibleTop) * TwipsPerPixel - 2 * LineStepTwips;
    switch (event->key()) {
    case Qt::Key_Up: ScrollBy(LineStepTwips); break;
    case Qt::Key_Down: ScrollBy(-LineStepTwips); break;
    case Qt::Key_PageUp: ScrollBy(page); break;
    case Qt::Key_PageDown: ScrollBy(-page); break;
    case Qt::Key_Home: ScrollTo(StartTopTwips); break;
    case Qt::Key_End: ScrollTo(LowestTopTwips()); break;
    default: QDialog::keyPressEvent(event); return;
    }
    event->accept();
}

void FrmAnalyse::wheelEvent(QWheelEvent* event)
{
    // Turning the wheel away from the user shows earlier lines, as in every list.
    const QPoint pixels = event->pixelDelta();
    if (!pixels.isNull())
        ScrollBy(pixels.y() * TwipsPerPixel);
    else
        ScrollBy(event->angleDelta().y() * WheelStepTwips / 120);
    event->accept();
}

void FrmAnalyse::ShowTextMenu(const QPoint& at)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("TextMenu"));
    QAction* copy = menu->addAction(QStringLiteral("نسخ"), this, [this] {
        // A rich text's selection breaks its lines with the line separator.
        QApplication::clipboard()->setText(m_text->selectedText().replace(QChar::LineSeparator, u'\n'));
    });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(m_text->hasSelectedText());
    QAction* all = menu->addAction(QStringLiteral("تحديد الكل"), this, [this] {
        m_text->setSelection(0, m_shownLength);
    });
    all->setShortcut(QKeySequence::SelectAll);
    menu->popup(m_text->mapToGlobal(at));
}

bool FrmAnalyse::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmAnalyse::PlaceText()
{
    // Tall enough for the design height, and for a report longer than that.
    const int height = std::max(DesignTextHeight, TextHeight());
    m_text->setGeometry(0, qRound(double(m_topTwips) / TwipsPerPixel) - VisibleTop, TextWidth, height);
}
