#include "FrmInfoPrsn.h"


#include "FrmTxt.h"
#include "LongTextField.h"
#include "PairFieldDelegate.h"
#include "PairGrid.h"
#include "pairs/PairTable.h"
#include "pairs/PairTableModel.h"
#include "PhotoBox.h"
#include "pairs/PhotoFile.h"
#include "pairs/StoredPairs.h"

#include "common/ShownName.h"
#include "common/SymbolGlyphs.h"
#include "core/ChartLimits.h"
#include "stores/TableStore.h"
#include "widgets/EscapeCloses.h"
#include "widgets/Artwork.h"
#include "widgets/ControlNames.h"
#include "widgets/MessageBoxes.h"

#include <QDataWidgetMapper>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStringList>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Box i of txtFields is bound to the field at this position of the pair table.
constexpr std::array<int, FrmInfoPrsn::FieldBoxCount> BoxPositions { 1, 7, 9, 3, 4, 6, 2, 8, 10, 11, 5, 12 };

const std::array<QString, FrmInfoPrsn::FieldBoxCount> BoxCaptions {
    QStringLiteral("إسم الطالب"),         QStringLiteral("تاريخ ميلاد الطالب"), QStringLiteral("طول بلد الطالب"),
    QStringLiteral("مكان ميلاد  الطالب"), QStringLiteral("معلومات عن الطالب"),  QStringLiteral("تحليل هيئة الطالب"),
    QStringLiteral("إسم المطلوب"),        QStringLiteral("تاريخ ميلاد المطلوب"), QStringLiteral("عرض بلد الطالب"),
    QStringLiteral("تعديل الوقت الصيفي"), QStringLiteral("معلومات عن المطلوب"), QStringLiteral("النطاق الزمني"),
};

// The caption label of box i is lblLabels(i + 1) in PersonA's frame and
// lblLabels(i + 2) in PersonB's; lblLabels(0) and (7) caption the photos.
int LabelIndexOfBox(int i) { return i < 6 ? i + 1 : i + 2; }

bool IsLongTextBox(int i) { return i == 4 || i == 5 || i == 10; }

constexpr int WidestColumn = 260;

QLabel* Caption(QWidget* parent, int index, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(Indexed("lblLabels", index));
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QPushButton* SmallButton(QWidget* parent, const char* name, const QString& text, const QString& toolTip)
{
    QPushButton* button = Button(parent, name, text);
    button->setToolTip(toolTip);
    button->setFixedWidth(44);
    return button;
}

} // namespace

FrmInfoPrsn::FrmInfoPrsn(QWidget* parent, const QString& tablePath, NewPairRecord fill)
    : QDialog(parent)
    , m_fill(std::move(fill))
{
    setObjectName(QStringLiteral("FrmInfoPrsn"));
    setWindowTitle(QStringLiteral("تحديد البيانات الشخصية"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(ArabicFont(10));

    m_store = new TableStore(QStringLiteral("FrmInfoPrsn.Data1"), this);
    connect(m_store, &TableStore::written, this, &FrmInfoPrsn::pairStored);
    m_store->setObjectName(QStringLiteral("Data1"));
    connect(m_store, &TableStore::repositioned, this, &FrmInfoPrsn::Repositioned);

    BuildControls();

    // Loading opens the table; the first showing starts the new record and fills
    // it. The grid lists the pairs without their photos; the record being edited
    // reads its own.
    m_store->File().SetRequiredFields(PairTable::AllFieldNames());
    // The grid reads the pairs page by page as it scrolls, as the city form does.
    m_store->File().SetLazyReading(true);
    // A table of an earlier version gains the fields of PersonB's own place and
    // of the time zones; one that cannot be changed (a read-only file) still
    // opens, and a pair that needs them is then stored without them, with a word.
    if (QFile::exists(tablePath))
        m_missingFields = PairTable::AddBirthplaceFields(tablePath);
    const StoreError opened = m_store->Open(tablePath, PairTable::TableName(), &PairTableModel::Make);
    Report(opened);
    if (!opened.Failed()) {
        BindControls();
        // Said as soon as the window shows, before anything is typed, not when it closes.
        if (const StoreError writable = m_store->File().CheckWritable(); writable.Failed())
            m_notWritable = writable.Summary()
                + QStringLiteral("\nما تكتبه هنا يبقى في هذه النافذة، وعند إغلاقها تستطيع حفظ الهيئة في ملف آخر تختاره.");
    }
    m_store->SetValidate([this] { return BirthBoxesRead(); });
    m_store->File().SetRecordGoneHandler([this] { return StoreGoneRecordAsNew(); });
}

FrmInfoPrsn::~FrmInfoPrsn() = default;

int FrmInfoPrsn::PositionOfBox(int i) { return BoxPositions[i]; }

QString FrmInfoPrsn::PhotoDialogTitle() { return QStringLiteral("إضافة صورة شخصية"); }

QString FrmInfoPrsn::PhotoFilter()
{
    // Qt reads the patterns from the parentheses at the end; both spellings of
    // the extension, since the file dialog tells capitals apart on this system.
    // The patterns are embedded left to right (the embedding runs to the end of
    // the text, as the parentheses must close it), else they show reversed.
    return QStringLiteral("ملفات الصور الشخصية ") + QChar(0x202A)
        + QStringLiteral("(*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)");
}

void FrmInfoPrsn::BuildControls()
{
    auto* personA = new QGroupBox(QStringLiteral("بيانات خاصة بالطالب"), this);
    personA->setObjectName(QStringLiteral("Frame(0)"));
    auto* personB = new QGroupBox(QStringLiteral("بيانات خاصة بالمطلوب"), this);
    personB->setObjectName(QStringLiteral("Frame(1)"));

    for (int i = 0; i < FieldBoxCount; ++i) {
        QWidget* frame = (i == 6 || i == 7 || i == 10) ? personB : personA;
        if (IsLongTextBox(i)) {
            // Edited through the long-text editor only.
            m_fields[i] = new LongTextField(frame);
        } else {
            auto* box = new QLineEdit(frame);
            // Typing stops at the field's length: nothing is cut when it is stored.
            box->setMaxLength(PairTable::TextLength(BoxPositions[i]));
            m_fields[i] = box;
        }
        m_fields[i]->setObjectName(Indexed("txtFields", i));
    }
    const QString sampleBirth = PairTable::BirthDisplayText({ QDate(1980, 12, 28), QTime(23, 58) });
    for (int i : { 1, 7 }) {
        QLineEdit* box = LineBox(i);
        box->setToolTip(QStringLiteral("التاريخ و الوقت، مثلاً: ") + sampleBirth);
        box->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(sampleBirth) + 24);
        connect(box, &QLineEdit::editingFinished, this, [this, i] { CheckBirthBox(i); });
    }
    // Numbers read left to right ("-5.63"), at the same edge as the texts.
    for (int i : { 2, 8, 9, 11 }) {
        LineBox(i)->setLayoutDirection(Qt::LeftToRight);
        LineBox(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(LineBox(i), &QLineEdit::editingFinished, this, [this, i] { CheckPlaceBox(i); });
    }

    auto caption = [this](int i) {
        return Caption(m_fields[i]->parentWidget(), LabelIndexOfBox(i), BoxCaptions[i]);
    };

    // PersonA's frame: name, birth and place across, then the numbers in pairs,
    // then the two long texts; the photo at the far side.
    auto* gridA = new QGridLayout;
    gridA->setHorizontalSpacing(10);
    gridA->setVerticalSpacing(8);
    for (auto [row, box] : { std::pair { 0, 0 }, { 1, 1 }, { 2, 3 } }) {
        gridA->addWidget(caption(box), row, 0);
        gridA->addWidget(m_fields[box], row, 1, 1, 3);
    }
    gridA->addWidget(caption(2), 3, 0);
    gridA->addWidget(m_fields[2], 3, 1);
    gridA->addWidget(caption(8), 3, 2);
    gridA->addWidget(m_fields[8], 3, 3);
    gridA->addWidget(caption(9), 4, 0);
    gridA->addWidget(m_fields[9], 4, 1);
    gridA->addWidget(caption(11), 4, 2);
    gridA->addWidget(m_fields[11], 4, 3);

    auto* notesA = SmallButton(personA, "CmdAddInfo1", QStringLiteral(".."), QStringLiteral("كتابة معلومات عن الطالب"));
    auto* report = SmallButton(personA, "CmdAnalyse", QStringLiteral(".."), QStringLiteral("مراجعة تحليل الهيئة"));
    auto* textsA = new QHBoxLayout;
    textsA->addWidget(caption(4));
    textsA->addWidget(notesA);
    textsA->addSpacing(24);
    textsA->addWidget(caption(5));
    textsA->addWidget(report);
    textsA->addStretch();
    gridA->addLayout(textsA, 5, 0, 1, 4);
    gridA->setColumnStretch(1, 1);
    gridA->setColumnStretch(3, 1);

    auto* frameA = new QHBoxLayout(personA);
    frameA->setContentsMargins(12, 18, 12, 12);
    frameA->setSpacing(16);
    frameA->addLayout(gridA, 1);
    frameA->addWidget(BuildPhoto(0));

    // PersonB's frame: name, birth, notes; the photo beside them.
    auto* gridB = new QGridLayout;
    gridB->setHorizontalSpacing(10);
    gridB->setVerticalSpacing(8);
    gridB->addWidget(caption(6), 0, 0);
    gridB->addWidget(m_fields[6], 0, 1);
    gridB->addWidget(caption(7), 1, 0);
    gridB->addWidget(m_fields[7], 1, 1);
    // PersonB's own place, chosen in the birth-data form: shown here, not typed.
    m_placeB = new QLineEdit(personB);
    m_placeB->setObjectName(QStringLiteral("txtPlaceB"));
    m_placeB->setReadOnly(true);
    m_placeB->setFocusPolicy(Qt::ClickFocus);
    auto* placeBCaption = new QLabel(QStringLiteral("مكان ميلاد المطلوب"), personB);
    placeBCaption->setObjectName(QStringLiteral("lblPlaceB"));
    placeBCaption->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    gridB->addWidget(placeBCaption, 2, 0);
    gridB->addWidget(m_placeB, 2, 1);
    auto* notesB = SmallButton(personB, "CmdAddInfo2", QStringLiteral(".."), QStringLiteral("كتابة معلومات عن المطلوب"));
    auto* textsB = new QHBoxLayout;
    textsB->addWidget(caption(10));
    textsB->addWidget(notesB);
    textsB->addStretch();
    gridB->addLayout(textsB, 3, 0, 1, 2);
    gridB->setRowStretch(4, 1);
    gridB->setColumnStretch(1, 1);

    auto* frameB = new QHBoxLayout(personB);
    frameB->setContentsMargins(12, 18, 12, 12);
    frameB->setSpacing(16);
    frameB->addLayout(gridB, 1);
    frameB->addWidget(BuildPhoto(1));

    connect(notesA, &QPushButton::clicked, this, [this] { EditLongText(4); });
    connect(report, &QPushButton::clicked, this, [this] { EditLongText(5); });
    connect(notesB, &QPushButton::clicked, this, [this] { EditLongText(10); });

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setDefaultSectionSize(26);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(150);

    auto* add = Button(this, "cmdAdd", QStringLiteral("إضافة"));
    auto* remove = Button(this, "cmdDelete", QStringLiteral("حذف"));
    auto* refresh = Button(this, "cmdRefresh", QStringLiteral("تحديث"));
    auto* update = Button(this, "cmdUpdate", QStringLiteral("تفعيل"));
    update->hide();
    auto* close = Button(this, "cmdClose", QStringLiteral("إغلاق"));
    m_saveCopy = Button(this, "cmdSaveCopy", QStringLiteral("حفظ نسخة جديدة"));
    m_saveCopy->setToolTip(QStringLiteral("يحفظ الهيئة المعروضة، بما غيّرته فيها، كهيئة جديدة؛ ويبقى سجلها كما كان محفوظاً"));
    m_saveCopy->setEnabled(false);
    connect(m_saveCopy, &QPushButton::clicked, this, &FrmInfoPrsn::SaveCopy);
    connect(add, &QPushButton::clicked, this, &FrmInfoPrsn::AddRecord);
    connect(remove, &QPushButton::clicked, this, &FrmInfoPrsn::DeleteRecord);
    connect(refresh, &QPushButton::clicked, this, &FrmInfoPrsn::RefreshRecords);
    connect(update, &QPushButton::clicked, this, &FrmInfoPrsn::UpdateRecord);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* commands = new QHBoxLayout;
    commands->setSpacing(10);
    for (QPushButton* button : { add, remove, refresh, m_saveCopy }) {
        button->setMinimumWidth(96);
        commands->addWidget(button);
    }
    commands->addStretch();
    close->setMinimumWidth(110);
    commands->addWidget(close);

    auto* frames = new QHBoxLayout;
    frames->setSpacing(14);
    frames->addWidget(personA, 3);
    frames->addWidget(personB, 2);

    m_storedNote = new QLabel(QStringLiteral("هذه الهيئة محفوظة من قبل، فهذا سجلها: ما تغيّره فيه يُحفظ في السجل نفسه. "
                                             "لنسخة ثانية منها اضغط «حفظ نسخة جديدة»."),
                              this);
    m_storedNote->setObjectName(QStringLiteral("lblStored"));
    m_storedNote->setWordWrap(true);
    m_storedNote->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    m_storedNote->setStyleSheet(QStringLiteral("color: #d9b86a;"));
    m_storedNote->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addWidget(m_storedNote);
    layout->addLayout(frames);
    layout->addWidget(m_grid, 1);
    layout->addLayout(commands);

    // Tab order: PersonA's boxes, PersonB's, then the grid and the commands.
    QList<QWidget*> order { m_fields[0], m_fields[1], m_fields[3], m_fields[2], m_fields[8], m_fields[9],
                            m_fields[11], notesA, report, findChild<QPushButton*>(QStringLiteral("CmdAddImage1")),
                            m_fields[6], m_fields[7], notesB, findChild<QPushButton*>(QStringLiteral("CmdAddImage2")),
                            m_grid, add, remove, refresh, m_saveCopy, close };
    for (int k = 0; k + 1 < order.size(); ++k)
        setTabOrder(order[k], order[k + 1]);

    resize(980, 640);
}

QWidget* FrmInfoPrsn::BuildPhoto(int person)
{
    QWidget* frame = person == 0 ? m_fields[0]->parentWidget() : m_fields[6]->parentWidget();
    auto* holder = new QWidget(frame);
    auto* caption = Caption(holder, person == 0 ? 0 : 7,
                            person == 0 ? QStringLiteral("صورة الطالب") : QStringLiteral("صورة المطلوب"));
    caption->setAlignment(Qt::AlignCenter);

    m_photos[person] = new PhotoBox(holder);
    m_photos[person]->setObjectName(Indexed("ImgPersn", person));

    auto* choose = SmallButton(holder, person == 0 ? "CmdAddImage1" : "CmdAddImage2", QStringLiteral("..."),
                               PhotoDialogTitle());
    connect(choose, &QPushButton::clicked, this, [this, person] { ChoosePhoto(person); });

    auto* decoration = new QLabel(holder);
    decoration->setObjectName(Indexed("Img", person));
    decoration->setPixmap(DateFormPicture().scaled(34, 34, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    auto* below = new QHBoxLayout;
    below->addWidget(decoration);
    below->addStretch();
    below->addWidget(choose);

    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(caption);
    layout->addWidget(m_photos[person], 0, Qt::AlignHCenter);
    layout->addLayout(below);
    layout->addStretch();
    return holder;
}

void FrmInfoPrsn::BindControls()
{
    QDataWidgetMapper* mapper = m_store->Mapper();
    mapper->setItemDelegate(new PairFieldDelegate(mapper));
    for (int i = 0; i < FieldBoxCount; ++i)
        mapper->addMapping(m_fields[i], PairTable::Column(BoxPositions[i]));
    mapper->addMapping(m_photos[0], PairTable::Column(PairTable::PhotoA));
    mapper->addMapping(m_photos[1], PairTable::Column(PairTable::PhotoB));
    mapper->toFirst();
    CloseOnEscapeFromBoundBoxes(this);

    SetPairColumnHeaders(m_store->Model());
    m_store->ShowIn(m_grid, [this](const StoreError& failure) { Report(failure); });
    m_grid->setItemDelegate(new PairFieldDelegate(m_grid));
    // The long texts and the photos are edited above; the key is the store's own.
    // PersonB's own place is shown after the fourteen; the other birthplace
    // fields are the calculation's own.
    const int placeBColumn = PairTable::ColumnIn(m_store->Model()->record(), PairTable::PlaceB);
    for (int column = 0; column < m_store->Model()->columnCount(); ++column) {
        const int position = column + 1;
        const bool shown = (position <= PairTable::FieldCount && !PairTable::IsLongText(position)
                            && !PairTable::IsPhoto(position))
            || column == placeBColumn;
        m_grid->setColumnHidden(column, !shown);
    }
    FitPairColumns(m_grid, PairTable::Column(PairTable::Place), placeBColumn, WidestColumn, WidestColumn);
}

QLineEdit* FrmInfoPrsn::LineBox(int i) const { return qobject_cast<QLineEdit*>(m_fields[i]); }

QString FrmInfoPrsn::FieldText(int i) const
{
    if (auto* field = qobject_cast<LongTextField*>(m_fields[i]))
        return field->Text();
    return LineBox(i)->text();
}

void FrmInfoPrsn::SetFieldText(int i, const QString& text)
{
    if (auto* field = qobject_cast<LongTextField*>(m_fields[i]))
        field->SetText(text);
    else
        LineBox(i)->setText(text);
}

void FrmInfoPrsn::showEvent(QShowEvent* event)
{
    // The first showing starts the new record and fills it, before the window
    // is activated: nothing can be typed into a stored pair by mistake, however
    // slowly the window system activates the window, and the window opens on
    // the pair filled in. What there is to tell about the table and the fill is
    // told once the window shows.
    if (!m_started) {
        const QString filled = StartNewRecord();
        if (!m_notWritable.isEmpty() || !filled.isEmpty())
            QTimer::singleShot(0, this, [this, filled] {
                if (!m_notWritable.isEmpty())
                    ShowMessage(this, m_notWritable);
                // Why the table could not be brought up to date, in the library's words, behind the details.
                if (!filled.isEmpty())
                    ShowMessage(this, filled, DefaultMessageTitle(), MessageIcon::None,
                                m_missingFields.isEmpty() ? QString() : TableFile::ErrorPrefix() + m_missingFields);
            });
    }
    QDialog::showEvent(event);
}

QString FrmInfoPrsn::StartNewRecord()
{
    // Only once per window: returning from the long-text editor activates the
    // window again, and must not leave the record being edited.
    m_started = true;
    if (!m_store->IsOpen())
        return {};
    QString filled;
    // The pair already stored: the window opens on its record, which takes
    // only what it lacks (a report calculated since, the time zones); a
    // second copy is the user's to ask for.
    if (const int stored = StoredRowOfFill(); stored >= 0) {
        Report(m_store->MoveTo(stored));
        m_openedOnStored = m_store->Position() == stored;
        if (m_openedOnStored)
            filled = Fill(stored, true);
    }
    if (!m_openedOnStored) {
        // Not counted before and after: counting a large table reads all of it.
        // The new record is first in a table read only in part, last otherwise.
        Report(m_store->Add());
        if (m_store->File().IsNewRow(m_store->Position()))
            m_newRow = m_store->Position();
        filled = Fill(m_newRow, false);
    }
    if (const int row = m_store->Position(); row >= 0 && (row == m_newRow || m_openedOnStored)) {
        m_fillRow = row;
        m_filledValues = RowValues(row);
    }
    m_storedNote->setVisible(m_openedOnStored);
    m_fields[0]->setFocus(Qt::OtherFocusReason);
    return filled;
}

int FrmInfoPrsn::StoredRowOfFill() const
{
    QSqlTableModel* model = m_store->Model();
    const QVariant key = FindStoredPair(model->database(), m_fill.values);
    if (key.isNull())
        return -1;
    const int keyColumn = model->record().indexOf(PairKeyField(model->database()));
    if (keyColumn < 0)
        return -1;
    // The rows are read as far as the record: mostly the last one stored.
    for (int row = 0; m_store->File().Reaches(row); ++row)
        if (!m_store->File().IsNewRow(row) && model->index(row, keyColumn).data(Qt::EditRole) == key)
            return row;
    return -1;
}

namespace {

bool IsEmptyValue(const QVariant& value)
{
    if (value.isNull())
        return true;
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray().isEmpty() : value.toString().isEmpty();
}

} // namespace

QString FrmInfoPrsn::Fill(int row, bool onlyEmpty)
{
    // Only the record this window started or opened on is filled: a stored
    // pair is never overwritten with the current state.
    if (row < 0 || m_store->Position() != row)
        return {};

    // Into the record, where the boxes and the grid show it; the store writes it
    // when the record changes or the window closes.
    QSqlTableModel* model = m_store->Model();
    const QSqlRecord fields = model->record();
    bool lost = false;
    for (int position = 1; position <= PairTable::AllFieldCount; ++position) {
        const QVariant& value = FieldAt(m_fill.values, position);
        if (value.isNull())
            continue;
        const int column = PairTable::ColumnIn(fields, position);
        if (column < 0) {
            lost = true;
            continue;
        }
        const QModelIndex index = model->index(row, column);
        if (onlyEmpty && !IsEmptyValue(index.data(Qt::EditRole)))
            continue;
        model->setData(index, value);
    }
    m_store->Mapper()->revert();
    ShowPlaceB();

    QStringList messages;
    if (!m_fill.message.isEmpty())
        messages << m_fill.message;
    if (lost)
        messages << QStringLiteral("ملف الهيئات من إصدار سابق ولم يمكن تحديثه، "
                                   "فلن يُحفظ فيه مكان ميلاد المطلوب ولا المنطقة الزمنية لكلٍّ منكما.");
    return messages.join(u'\n');
}

QVariantList FrmInfoPrsn::RowValues(int row) const
{
    QVariantList values;
    const QSqlTableModel* model = m_store->Model();
    for (int column = 0; column < model->columnCount(); ++column)
        values << model->index(row, column).data(Qt::EditRole);
    return values;
}

void FrmInfoPrsn::DropUntouchedFill()
{
    const int row = m_store->Position();
    if (!m_store->IsOpen() || m_fillRow < 0 || row != m_fillRow)
        return;
    // What the boxes show, into the record, to be compared.
    m_store->Mapper()->submit();
    if (RowValues(row) == m_filledValues)
        m_store->DropCurrentEdits();
}

void FrmInfoPrsn::ShowPlaceB()
{
    const int row = m_store->IsOpen() ? m_store->Position() : -1;
    const QSqlTableModel* model = m_store->Model();
    const int column = model ? PairTable::ColumnIn(model->record(), PairTable::PlaceB) : -1;
    if (row < 0 || column < 0) {
        m_placeB->clear();
        m_placeB->setPlaceholderText(QString());
        m_placeB->setToolTip(QString());
        m_placeB->setEnabled(column >= 0 || !m_store->IsOpen());
        return;
    }
    const auto text = [&](int position) {
        const int at = PairTable::ColumnIn(model->record(), position);
        const QVariant value = at < 0 ? QVariant() : model->index(row, at).data(Qt::EditRole);
        return value.isNull() ? QString() : value.toString().trimmed();
    };
    const QString place = text(PairTable::PlaceB);
    const QString longitude = text(PairTable::LongitudeB);
    const QString latitude = text(PairTable::LatitudeB);
    m_placeB->setText(place);
    m_placeB->setCursorPosition(0);
    // Empty: PersonB was born where PersonA was.
    m_placeB->setPlaceholderText(longitude.isEmpty() && latitude.isEmpty() ? QStringLiteral("مثل مكان الطالب")
                                                                           : QStringLiteral("بلا اسم"));
    m_placeB->setToolTip(longitude.isEmpty() && latitude.isEmpty()
                             ? QStringLiteral("وُلد المطلوب في مكان ميلاد الطالب")
                             : QStringLiteral("خط الطول ") + LeftToRight(PairCellText(PairTable::LongitudeB, longitude))
                                 + QStringLiteral("، خط العرض ") + LeftToRight(PairCellText(PairTable::LatitudeB, latitude))
                                 + QStringLiteral("\nيُختار المكان في نافذة إدخال التاريخ"));
}

namespace {

QString BirthFormMessage(const QString& typed)
{
    return QStringLiteral("لم يُفهم التاريخ «") + typed + QStringLiteral("». اكتب التاريخ و الوقت بالشكل: ")
        + LeftToRight(PairTable::BirthDisplayText({ QDate(1980, 7, 26), QTime(2, 54) }));
}

} // namespace

void FrmInfoPrsn::MarkBox(QLineEdit* box, bool marked)
{
    box->setStyleSheet(marked ? QStringLiteral("QLineEdit { border: 2px solid #c0392b; }") : QString());
}

bool FrmInfoPrsn::CheckBirthBox(int box)
{
    QLineEdit* line = LineBox(box);
    if (line->text().trimmed().isEmpty()) {
        MarkBox(line, false);
        return true;
    }
    if (const auto moment = PairTable::ReadBirthDisplayText(line->text())) {
        MarkBox(line, false);
        // Shown again in the program's one form, so the user sees what is kept,
        // and taken into the record, so that a later slip is put back to it.
        line->setText(PairTable::BirthDisplayText(*moment));
        if (m_store->IsOpen())
            m_store->Mapper()->submit();
        return true;
    }
    // What was typed stays in the box, marked, for the user to correct: the
    // record keeps its value until the box reads.
    MarkBox(line, true);
    ShowMessage(this, BirthFormMessage(line->text()));
    return false;
}

void FrmInfoPrsn::PutBackBirth(int box)
{
    QString kept;
    if (m_store->IsOpen() && m_store->Position() >= 0) {
        const int position = BoxPositions[box];
        kept = PairCellText(position, m_store->Model()->index(m_store->Position(), PairTable::Column(position)).data(Qt::EditRole));
    }
    LineBox(box)->setText(kept);
    MarkBox(LineBox(box), false);
}

bool FrmInfoPrsn::BirthBoxesRead()
{
    for (int box : { 1, 7 }) {
        QLineEdit* line = LineBox(box);
        if (line->text().trimmed().isEmpty() || PairTable::ReadBirthDisplayText(line->text()))
            continue;
        const QString person = box == 1 ? QStringLiteral("الطالب") : QStringLiteral("المطلوب");
        const int answer = AskChoice(this,
                                     BirthFormMessage(line->text()) + QStringLiteral("\nصحّح تاريخ ميلاد ") + person
                                         + QStringLiteral("، أو تخلَّ عن هذا التعديل فيرجع التاريخ المحفوظ."),
                                     DefaultMessageTitle(),
                                     { QStringLiteral("تصحيح التاريخ"), QStringLiteral("التخلي عن التعديل") },
                                     MessageIcon::Warning);
        if (answer == 1) {
            PutBackBirth(box);
            continue;
        }
        MarkBox(line, true);
        line->setFocus(Qt::OtherFocusReason);
        line->selectAll();
        return false;
    }
    return true;
}

bool FrmInfoPrsn::StoreGoneRecordAsNew()
{
    QString names = FieldText(0);
    if (!FieldText(6).isEmpty())
        names += QStringLiteral(" و ") + FieldText(6);
    const int answer = AskChoice(this,
                                 QStringLiteral("حذفت نسخة أخرى من البرنامج الهيئة «") + names
                                     + QStringLiteral("» و أنت تعدّلها، فلم يبق لها سجل يُحفظ فيه تعديلك.\n"
                                                      "هل تحفظ تعديلك كهيئة جديدة؟"),
                                 DefaultMessageTitle(),
                                 { QStringLiteral("حفظه كهيئة جديدة"), QStringLiteral("التخلي عن التعديل") },
                                 MessageIcon::Warning);
    // Escape keeps the edit.
    return answer != 1;
}

bool FrmInfoPrsn::KeepUnwrittenPair(const StoreError& failure)
{
    if (!m_store->File().HasPendingEdits()) {
        Report(failure);
        return true;
    }
    for (;;) {
        const int answer = AskChoice(this,
                                     failure.Summary()
                                         + QStringLiteral("\n\nلم تُحفظ الهيئة. تستطيع حفظها مع الهيئات المحفوظة في ملف "
                                                          "آخر تختاره، أو الرجوع إلى النافذة، أو الإغلاق دون حفظ."),
                                     DefaultMessageTitle(),
                                     { QStringLiteral("حفظها في ملف آخر…"), QStringLiteral("الرجوع إلى النافذة"),
                                       QStringLiteral("الإغلاق دون حفظ") },
                                     MessageIcon::Warning, -1, failure.Technical());
        if (answer < 0 || answer == 1)
            return false;
        if (answer == 2)
            return true;
        const QString target = AskSaveFileName(this, QStringLiteral("حفظ الهيئات في ملف آخر"),
                                               QStringLiteral("ملف الهيئات (*.db)"),
                                               QDir::home().filePath(PairTable::FileName()));
        if (target.isEmpty())
            continue;
        if (const StoreError saved = m_store->File().SavePendingTo(target); saved.Failed()) {
            ShowMessage(this, saved.Summary(), DefaultMessageTitle(), MessageIcon::None, saved.Technical());
            continue;
        }
        ShowMessage(this, QStringLiteral("حُفظت الهيئة مع الهيئات المحفوظة في الملف ")
                              + LeftToRight(QDir::toNativeSeparators(target)) + QStringLiteral("."));
        return true;
    }
}

bool FrmInfoPrsn::CheckPlaceBox(int box)
{
    QLineEdit* line = LineBox(box);
    const PlaceValue which = box == 2 ? PlaceValue::Longitude
        : box == 8                    ? PlaceValue::Latitude
        : box == 9                    ? PlaceValue::SummerTime
                                      : PlaceValue::Zone;
    QString kept;
    if (m_store->IsOpen() && m_store->Position() >= 0) {
        const int position = BoxPositions[box];
        kept = PairCellText(position, m_store->Model()->index(m_store->Position(), PairTable::Column(position)).data(Qt::EditRole));
    }
    // What the record holds is not the user's edit (a zone of the time-zone
    // database may lie beyond what is typed).
    if (line->text() == kept)
        return true;
    const QString problem = PlaceValueTextProblem(which, line->text());
    if (problem.isEmpty())
        return true;
    ShowMessage(this, problem, QStringLiteral("تنبيه هام"), MessageIcon::Warning);
    // Put back what the record holds, selected, to be typed over.
    line->setText(kept);
    line->setFocus(Qt::OtherFocusReason);
    line->selectAll();
    return false;
}

void FrmInfoPrsn::ChoosePhoto(int k)
{
    const QString name = AskOpenFileName(this, PhotoDialogTitle(), PhotoFilter());
    // A cancelled dialog leaves the photo as it was.
    if (name.isEmpty())
        return;
    // Only a regular file, never more than the limit, and a picture.
    const PhotoFile photo = ReadPhotoFile(name, MaxPhotoBytes);
    if (photo.outcome != PhotoFile::Outcome::Read) {
        ShowMessage(this, photo.message);
        return;
    }
    m_photos[k]->SetPhoto(photo.bytes, photo.picture);
}

void FrmInfoPrsn::EditLongText(int box)
{
    FrmTxt editor(this);
    editor.SetText(FieldText(box));
    if (editor.exec() == QDialog::Accepted)
        SetFieldText(box, editor.Text());
}

void FrmInfoPrsn::AddRecord()
{
    Report(m_store->Add());
    m_fields[0]->setFocus(Qt::OtherFocusReason);
}

void FrmInfoPrsn::DeleteRecord()
{
    const QString message = QStringLiteral("لا توجد أية بيانات ");
    if (!m_store->IsOpen()) {
        ShowMessage(this, message);
        return;
    }
    // The last remaining pair is never deleted.
    if (m_store->Count() == 1)
        return;
    if (m_store->Position() < 0) {
        ShowMessage(this, message);
        return;
    }
    // Asked first, naming the pair; Escape keeps it.
    QString names = ShownName(FieldText(0));
    if (!FieldText(6).isEmpty())
        names += QStringLiteral(" و ") + FieldText(6);
    if (AskChoice(this,
                  QStringLiteral("هل تحذف الهيئة «") + names
                      + QStringLiteral("» مع صورها و معلوماتها؟ لا يمكن الرجوع عن الحذف."),
                  DefaultMessageTitle(), { QStringLiteral("حذف") }, MessageIcon::Question)
        != 0)
        return;
    // A failed delete has its own message.
    if (m_store->Delete().Failed())
        ShowMessage(this, message);
}

void FrmInfoPrsn::RefreshRecords()
{
    Report(m_store->Refresh());
}

void FrmInfoPrsn::UpdateRecord()
{
    Report(m_store->Update());
}

void FrmInfoPrsn::SaveCopy()
{
    const int row = m_store->IsOpen() ? m_store->Position() : -1;
    if (row < 0 || m_store->File().IsNewRow(row) || !BirthBoxesRead())
        return;
    // The record as the boxes show it, then the record itself put back as stored.
    m_store->Mapper()->submit();
    const QVariantList values = RowValues(row);
    m_store->DropCurrentEdits();
    Report(m_store->Add());
    const int copy = m_store->Position();
    if (copy < 0 || !m_store->File().IsNewRow(copy))
        return;
    QSqlTableModel* model = m_store->Model();
    const QString keyField = PairKeyField(model->database());
    for (int column = 0; column < values.size(); ++column)
        if (!values[column].isNull() && model->record().fieldName(column) != keyField)
            model->setData(model->index(copy, column), values[column]);
    m_store->Mapper()->revert();
    // Written at once: the copy is then in the table and current.
    Report(m_store->Update());
}

void FrmInfoPrsn::Report(const StoreError& failure)
{
    if (failure.Failed())
        ShowMessage(this, failure.Summary(), DefaultMessageTitle(), MessageIcon::None, failure.Technical());
}

void FrmInfoPrsn::Repositioned(int position)
{
    unsetCursor();
    m_navigationCaption = m_store->NavigationCaption();
    // Left, the record the fill went into is written or gone: what the fill brought is the record's now.
    if (position != m_fillRow)
        m_fillRow = -1;
    if (m_openedOnStored && position != m_fillRow)
        m_storedNote->hide();
    m_saveCopy->setEnabled(position >= 0 && !m_store->File().IsNewRow(position));
    ShowPlaceB();
}

void FrmInfoPrsn::done(int result)
{
    // The place values first: a birth that reads takes every box into the record.
    for (int box : { 2, 8, 9, 11 })
        CheckPlaceBox(box);
    // A birth typed that cannot be read keeps the window open on its box,
    // unless the user drops it.
    if (!BirthBoxesRead())
        return;
    // Escape and the title bar's close control: a fill left as it was is not stored.
    if (result == QDialog::Rejected)
        DropUntouchedFill();
    // A pair that cannot be written is kept until the user has it saved elsewhere or drops it.
    if (const StoreError closed = m_store->Close(); closed.Failed() && !KeepUnwrittenPair(closed))
        return;
    QDialog::done(result);
}
