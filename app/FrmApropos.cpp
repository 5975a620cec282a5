#include "FrmApropos.h"

#include "widgets/Artwork.h"

#include <QLabel>
#include <QMouseEvent>

FrmApropos::FrmApropos(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmApropos"));
    setWindowTitle(QStringLiteral("حول البرنامج"));
    setFixedSize(515, 430);
    auto* picture = new QLabel(this);
    picture->setPixmap(CreditsPicture());
    picture->setGeometry(rect());
    // Clicks on the picture reach the window.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FrmApropos::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    accept();
}
