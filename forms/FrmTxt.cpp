/*
 * A dialog that edits one long text in a LongTextEdit and accepts it with a single button. SetText
 * keeps the text it was given and fills the editor. Text hands that same text back unless the
 * editor's content differs from how that text is shown.
 */
#include "FrmTxt.h"

#include "pairs/LongTextDocument.h"
#include "LongTextEdit.h"

#include "common/SymbolGlyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

FrmTxt::FrmTxt(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTxt"));
    setWindowTitle(QStringLiteral("تحرير النص"));
    setLayoutDirection(Qt::RightToLeft);
    resize(620, 460);
    setMinimumSize(360, 240);

    m_text = new LongTextEdit(this);
    m_text->setObjectName(QStringLiteral("TxtEdit"));
    m_text->setFont(ArabicFont(11));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    m_ok = new QPushButton(QStringLiteral("تفعيل النص"), this);
    m_ok->setObjectName(QStringLiteral("CmdOK"));
    // The button does not become the dialog's default when it takes focus, so Return is left to
    // the editor.
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* memory = new QLabel(this);
    memory->setObjectName(QStringLiteral("LabMem"));
    memory->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);

    m_text->setFocus();
}

QPlainTextEdit* FrmTxt::TxtEdit() const { return m_text; }

void FrmTxt::SetText(const QString& text)
{
    // The text is kept exactly as given, so Text can return it with its own line breaks.
    m_given = text;
    m_text->SetText(text);
}

QString FrmTxt::Text() const
{
    // The editor writes line breaks its own way; an unedited text keeps the original ones.
    const QString shown = m_text->Text();
    // The editor's content is compared with the given text converted the way the editor shows it.
    // A text opened and closed unchanged therefore comes back byte for byte, and any real edit
    // returns the editor's form instead.
    return shown == LongTextDocument::AsShown(m_given) ? m_given : shown;
}
