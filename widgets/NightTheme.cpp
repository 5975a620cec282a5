/*
 * Gives the whole application its dark blue look with gold accents in two layers: a palette for
 * what the style draws, then a style sheet that restyles frames, gradients, borders and focus
 * rings of the common widget kinds.
 */
#include "NightTheme.h"

#include "common/SymbolGlyphs.h"

#include <QApplication>
#include <QPalette>

void ApplyNightTheme(QApplication& application)
{
    // Roles not set here keep the default palette's colours.
    QPalette palette;
    const QColor night(0x10, 0x17, 0x2c);
    const QColor field(0x1a, 0x24, 0x42);
    const QColor text(0xe2, 0xea, 0xf7);
    const QColor gold(0xd9, 0xb8, 0x6a);
    // The style sheet below repeats these colours as hex values (#1a2442 fields, #e2eaf7 text,
    // #3a5a9a selection, #d9b86a gold, #10172c tooltips), so a colour changed here must be changed
    // there too, or widgets matched by the sheet keep the old one.
    palette.setColor(QPalette::Window, night);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, field);
    palette.setColor(QPalette::AlternateBase, QColor(0x16, 0x1f, 0x3a));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x22, 0x2e, 0x55));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(0x3a, 0x5a, 0x9a));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, night);
    palette.setColor(QPalette::ToolTipText, gold);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x96, 0xb0));
    application.setPalette(palette);
    // Set on the application, so widgets created afterwards inherit it.
    application.setFont(ArabicFont(10));

    // Style sheet rules take precedence over the palette for the widgets they match; a focused
    // entry box or button gets a gold border, and group box titles sit at the top right.
    application.setStyleSheet(QStringLiteral(
        "QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #141d38, stop:1 #0b1122); }"
        "QLineEdit, QComboBox, QPlainTextEdit, QTextEdit {"
        "  background: #1a2442; color: #e2eaf7; border: 1px solid #3b4a78; border-radius: 4px; padding: 1px 4px;"
        "  selection-background-color: #3a5a9a; }"
        "QLineEdit:focus, QComboBox:focus, QPlainTextEdit:focus, QTextEdit:focus { border: 1px solid #d9b86a; }"
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a3866, stop:1 #1a2446);"
        "  color: #f1e6c8; border: 1px solid #b8974f; border-radius: 6px; padding: 3px 12px; }"
        "QPushButton:hover { border-color: #e8cf8a; }"
        "QPushButton:pressed { background: #141c36; }"
        "QPushButton:focus { border: 2px solid #e8cf8a; }"
        "QTableView { background: #121a33; alternate-background-color: #172142; color: #e2eaf7;"
        "  gridline-color: #2c3a66; selection-background-color: #3a5a9a; }"
        "QHeaderView::section { background: #1f2a50; color: #f1e6c8; border: 1px solid #2c3a66; padding: 2px 4px; }"
        "QGroupBox { border: 1px solid #3b4a78; border-radius: 6px; margin-top: 12px; color: #d9b86a; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top right; padding: 0 6px; }"
        "QToolTip { background: #10172c; color: #d9b86a; border: 1px solid #b8974f; }"
        "QMessageBox { background: #141d38; }"));
}
