#include "PairFieldDelegate.h"

#include "LongTextField.h"
#include "pairs/PairTable.h"
#include "PhotoBox.h"

#include "common/NumberConversions.h"

#include <QLineEdit>
#include <QLocale>

#include <cmath>

#include <algorithm>

namespace {

bool IsEmpty(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().isEmpty();
    return value.toString().isEmpty();
}

// What an editor showed when the record gave it its value: the record is
// written only when the editor holds something else.
const char* const ShownProperty = "pairFieldShown";

QVariant Content(QWidget* editor)
{
    if (auto* photo = qobject_cast<PhotoBox*>(editor))
        return photo->Photo();
    if (auto* field = qobject_cast<LongTextField*>(editor))
        return field->Text();
    if (auto* box = qobject_cast<QLineEdit*>(editor))
        return box->text();
    return {};
}

bool IsCoordinate(int position)
{
    return position == PairTable::Longitude || position == PairTable::Latitude || position == PairTable::LongitudeB
        || position == PairTable::LatitudeB;
}

} // namespace

QString PairCellText(int position, const QVariant& value)
{
    if (IsCoordinate(position) && !IsEmpty(value)) {
        // A coordinate stored with all its digits (48.8888888888889) shows to
        // the millionth of a degree, well under a metre; the stored text stays.
        bool number = false;
        const double degrees = QLocale::c().toDouble(value.toString().trimmed(), &number);
        if (number && std::isfinite(degrees))
            return NumberText(std::round(degrees * 1e6) / 1e6);
    }
    if (PairTable::IsPhoto(position))
        return {};
    if (PairTable::IsBirth(position)) {
        if (const auto moment = PairTable::ReadStoredBirth(value))
            return PairTable::BirthDisplayText(*moment);
    }
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

PairFieldDelegate::PairFieldDelegate(QObject* parent, int firstFieldColumn)
    : QStyledItemDelegate(parent)
    , m_firstFieldColumn(firstFieldColumn)
{
}

void PairFieldDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto* photo = qobject_cast<PhotoBox*>(editor))
        photo->SetPhoto(value.toByteArray());
    else if (auto* field = qobject_cast<LongTextField*>(editor))
        field->SetText(value.toString());
    else if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        // A stored text longer than the field takes is shown whole, never cut
        // by the box: the box then takes no more than it holds.
        const QString text = PairCellText(PositionOf(index), value);
        box->setMaxLength(std::max(PairTable::TextLength(PositionOf(index)), int(text.size())));
        box->setText(text);
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    editor->setProperty(ShownProperty, Content(editor));
}

void PairFieldDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const int position = PositionOf(index);
    // Untouched since the record gave it its value: not an edit, whatever the
    // stored value's type or length.
    if (const QVariant shown = editor->property(ShownProperty); shown.isValid() && shown == Content(editor))
        return;
    QVariant value;
    if (auto* photo = qobject_cast<PhotoBox*>(editor)) {
        value = photo->Photo();
    } else if (auto* field = qobject_cast<LongTextField*>(editor)) {
        value = field->Text();
    } else if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        value = box->text();
        if (PairTable::IsBirth(position) && !box->text().trimmed().isEmpty()) {
            const auto moment = PairTable::ReadBirthDisplayText(box->text());
            if (!moment)
                return;
            value = PairTable::StoredBirth(*moment);
        }
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }

    const QVariant old = index.data(Qt::EditRole);
    if (IsEmpty(value) && IsEmpty(old))
        return;
    // A coordinate left as it is shown keeps its stored digits.
    if (IsCoordinate(position) && value.toString() == PairCellText(position, old))
        return;
    if (PairTable::IsBirth(position)) {
        // The same moment written in another form is not an edit.
        const auto before = PairTable::ReadStoredBirth(old);
        const auto after = PairTable::ReadStoredBirth(value);
        if (before && after && *before == *after)
            return;
    } else if (!IsEmpty(old) && old.typeId() == value.typeId() && old == value) {
        return;
    }
    if (IsEmpty(value))
        value = QVariant();
    model->setData(index, value, Qt::EditRole);
}

void PairFieldDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int position = PositionOf(index);
    // A photo shows no text and is not read for it.
    if (PairTable::IsPhoto(position))
        option->text.clear();
    else if (PairTable::IsBirth(position) || IsCoordinate(position))
        option->text = PairCellText(position, index.data(Qt::EditRole));
    else if (PairTable::IsLongText(position))
        option->text = option->text.simplified();
    // Numbers and dates in Latin letters keep their own order inside the
    // right-to-left grid ("-5.63", not "5.63-"): a left-to-right mark makes
    // the whole cell one left-to-right run.
    if (!option->text.isEmpty() && !option->text.isRightToLeft())
        option->text.prepend(QChar(0x200E));
}
