#pragma once

#include <QDialog>

// The about box: the credits picture; a click anywhere closes it.
class FrmApropos : public QDialog {
    Q_OBJECT

public:
    explicit FrmApropos(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
