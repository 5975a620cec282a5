#pragma once

#include <QDialog>

class QLabel;

// The about box: the credits picture, and under it the licence, the sources of
// the data and the folder of the table files; a click anywhere closes it.
class FrmApropos : public QDialog {
    Q_OBJECT

public:
    // `dataFolder` is the folder of the table files, named so that the user can back them up.
    explicit FrmApropos(QWidget* parent = nullptr, const QString& dataFolder = {});

    // The text under the picture.
    static QString NoticeText(const QString& dataFolder);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
