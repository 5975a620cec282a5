#include "FrmDataVille.h"


#include "cities/CityTable.h"
#include "cities/CityTableModel.h"
#include "cities/PlaceConfirmation.h"

#include "common/ShownName.h"
#include "common/NumberConversions.h"
#include "common/SymbolGlyphs.h"
#include "entry/BirthOffset.h"
#include "stores/TableStore.h"
#include "widgets/EscapeCloses.h"
#include "widgets/ControlNames.h"
#include "widgets/MessageBoxes.h"
#include "widgets/SelectAllOnFocus.h"

#include <QComboBox>
#include <QDataWidgetMapper>
#include <QDateTime>
#include <QStringList>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>

#include <cmath>

namespace {

// Widths of the window in twips (1/15 pixel): with the grid, and cut off before it.
constexpr int WideTwips = 9435;
constexpr int NarrowTwips = 5460;
constexpr int TwipsPerPixel = 15;
// The grid: 5520 twips from the left edge, 3735 twips wide, below the find box.
constexpr int GridLeft = 5520 / TwipsPerPixel;
constexpr int GridWidth = 3735 / TwipsPerPixel;
constexpr int FormHeight = 563;
constexpr int FindHeight = 28;

// The form's own column, left of the grid: captions on the right, boxes on the left.
constexpr int Margin = 12;
constexpr int ColumnRight = 352;
constexpr int BoxWidth = 194;
constexpr int CaptionLeft = Margin + BoxWidth + 8;
constexpr int RowHeight = 26;
constexpr int RowStep = 31;
constexpr int GroupGap = 10;
// The zone and summer-time boxes leave room at their left for the offset they give.
constexpr int ZoneBoxWidth = 112;

const QString WideCaption = QStringLiteral("<<<");
const QString NarrowCaption = QStringLiteral(">>>");
// What the browse button does next: hide the list of places, or show it again.
const QString WideToolTip = QStringLiteral("إخفاء قائمة المدن");
const QString NarrowToolTip = QStringLiteral("عرض قائمة المدن");

QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(CaptionLeft, top, ColumnRight - CaptionLeft, RowHeight);
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return label;
}

QComboBox* MakeChoice(QWidget* parent, const QString& name, const QStringList& entries, int top)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(entries);
    box->setGeometry(Margin, top, BoxWidth, RowHeight);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    // Enter in a box edits the record; it presses no button by itself.
    button->setAutoDefault(false);
    return button;
}

} // namespace

FrmDataVille::FrmDataVille(QWidget* parent, const QString& tablePath)
    : QDialog(parent)
    // Each form has its own connection to the table file while it exists.
    , m_store(std::make_unique<TableStore>(QStringLiteral("FrmDataVille-%1").arg(quintptr(this))))
    , m_data1Caption(QStringLiteral("جدول بيانات المدن"))
{
    setObjectName(QStringLiteral("FrmDataVille"));
    setWindowTitle(QStringLiteral(" جدول بيانات المدن"));
    setLayoutDirection(Qt::RightToLeft);
    setFont(ArabicFont(10));
    setFixedSize(WideTwips / TwipsPerPixel, FormHeight);
    // The zone and summer time of a place in a time zone do not count: their
    // boxes are greyed, not only closed to typing.
    setStyleSheet(QStringLiteral("QLineEdit:disabled { color: #7d88a6; background: #121a31; border-color: #2a3660; }"));
    m_store->setObjectName(QStringLiteral("Data1"));
    // The atlas holds over a hundred thousand places: rows are read as the grid shows them.
    m_store->File().SetLazyReading(true);
    // The twelve fields the form binds; the two search columns of the atlas are optional.
    QStringList boundFields;
    for (int i = 0; i < CityTable::TextFieldCount; ++i)
        boundFields << CityTable::TextField(i);
    boundFields << CityTable::OrientField(0) << CityTable::OrientField(1);
    m_store->File().SetRequiredFields(boundFields);

    BuildFields();
    BuildCommands();
    BuildGrid();

    // Loading selects the Arabic house system, which sets the letter at once;
    // every later choice sets it too, whether the place is confirmed or not.
    connect(m_houseSystem, &QComboBox::currentIndexChanged, this, [this](int position) {
        if (const QString letter = HouseSystemLetter(position); !letter.isEmpty())
            m_houseSystemLetter = letter;
    });
    m_houseSystem->setCurrentIndex(2);

    connect(m_store.get(), &TableStore::repositioned, this, &FrmDataVille::Repositioned);
    m_store->SetValidate([this] { return MayLeaveRecord(); });
    // A place that another running copy deleted while it was edited here.
    m_store->File().SetRecordGoneHandler([this] {
        const CityFields fields = Fields();
        return AskChoice(this,
                         QStringLiteral("حذفت نسخة أخرى من البرنامج المكان «")
                             + CityTable::PlaceText(fields.text[0], fields.region, fields.text[1])
                             + QStringLiteral("» و أنت تعدّله.\nهل تحفظ تعديلك كمكان جديد؟"),
                         DefaultMessageTitle(),
                         { QStringLiteral("حفظه كمكان جديد"), QStringLiteral("التخلي عن التعديل") },
                         MessageIcon::Warning)
            != 1;
    });
    const StoreError opened = m_store->Open(tablePath, CityTable::TableName(), &CityTableModel::Make);
    Report(opened);
    if (!opened.Failed())
        BindToTable();
    ShowZoneRule();
}

FrmDataVille::~FrmDataVille()
{
    // Pending edits are written while the boxes that hold them still exist; a
    // place whose coordinates fail is not, with no one left to ask.
    if (m_store->IsOpen() && m_store->CurrentHasEdits() && !FailingCoordinateFields(Fields()).isEmpty())
        m_store->DropCurrentEdits();
    m_store->Close();
}

void FrmDataVille::BuildFields()
{
    int top = Margin;
    const auto addField = [&](int i) {
        MakeCaption(this, Indexed("lblLabels", i), CityTable::TextField(i), top);
        auto* box = new QLineEdit(this);
        box->setObjectName(Indexed("txtFields", i));
        const int width = i >= 8 ? ZoneBoxWidth : BoxWidth;
        box->setGeometry(Margin + BoxWidth - width, top, width, RowHeight);
        if (i >= 2) {
            // Numbers read left to right ("-2", not "2-"), lined up at the right like the names.
            box->setLayoutDirection(Qt::LeftToRight);
            box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        }
        SelectAllOnFocus::Install(box);
        // A refused box loses its mark as soon as it is typed in.
        connect(box, &QLineEdit::textEdited, box, [box] { box->setStyleSheet(QString()); });
        // The coordinates decide whether the place keeps its time zone; the zone
        // and summer time give the offset shown beside them.
        if (i >= 2)
            connect(box, &QLineEdit::textChanged, this, &FrmDataVille::ZoneRuleChanged);
        m_fields[i] = box;
        top += RowStep;
    };
    const auto addOrient = [&](int i, const QString& caption, const QStringList& words) {
        MakeCaption(this, Indexed("LabOrient", i), caption, top);
        // The box takes any text, so that a stored word other than the two shows as it is.
        QComboBox* box = MakeChoice(this, Indexed("CmbOrient", i), words, top);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        connect(box, &QComboBox::activated, this, [this, box](int index) {
            box->setEditText(box->itemText(index));
            ProposeZone();
        });
        connect(box, &QComboBox::editTextChanged, this, &FrmDataVille::ZoneRuleChanged);
        m_orient[i] = box;
        top += RowStep;
    };

    addField(0);
    addField(1);
    top += GroupGap;
    for (int i = 2; i <= 4; ++i)
        addField(i);
    addOrient(0, QStringLiteral("غرب/شرق"), { EastWord(), WestWord() });
    top += GroupGap;
    for (int i = 5; i <= 7; ++i)
        addField(i);
    addOrient(1, QStringLiteral("شمال/جنوب"), { NorthWord(), SouthWord() });
    top += GroupGap;
    m_zoneOffset = new QLabel(this);
    m_zoneOffset->setObjectName(QStringLiteral("LabZoneOffset"));
    m_zoneOffset->setGeometry(Margin, top, BoxWidth - ZoneBoxWidth - 6, RowStep + RowHeight);
    m_zoneOffset->setAlignment(Qt::AlignCenter);
    addField(8);
    addField(9);
    m_zoneRule = new QLabel(this);
    m_zoneRule->setObjectName(QStringLiteral("LabZoneRule"));
    m_zoneRule->setGeometry(Margin, top, ColumnRight - Margin, RowHeight);
    m_zoneRule->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    top += RowStep;
    MakeCaption(this, QStringLiteral("LabHsys"), QStringLiteral("طريقة حساب البيوت"), top);
    m_houseSystem = MakeChoice(this, QStringLiteral("ComHsys"), HouseSystemEntries(), top);
    const QStringList usualNames = HouseSystemToolTips();
    for (int i = 0; i < usualNames.size(); ++i)
        m_houseSystem->setItemData(i, usualNames[i], Qt::ToolTipRole);
    // The closed list names the chosen system in its own tool-tip.
    connect(m_houseSystem, &QComboBox::currentIndexChanged, m_houseSystem, [box = m_houseSystem](int position) {
        box->setToolTip(box->itemData(position, Qt::ToolTipRole).toString());
    });
}

void FrmDataVille::BuildCommands()
{
    // Record commands from right to left, then the confirmation row.
    const int recordTop = FormHeight - Margin - 32 - 10 - 30;
    const int width = 64;
    const int step = 69;
    m_cmdPrevious = MakeButton(this, "CmdPrecedent", QStringLiteral("السابق"), { ColumnRight - width, recordTop, width, 30 });
    m_cmdNext = MakeButton(this, "CmdSuivant", QStringLiteral("التالي"), { ColumnRight - width - step, recordTop, width, 30 });
    m_cmdAdd = MakeButton(this, "cmdAdd", QStringLiteral("إضافة"), { ColumnRight - width - 2 * step, recordTop, width, 30 });
    m_cmdDelete = MakeButton(this, "cmdDelete", QStringLiteral("حذف"), { ColumnRight - width - 3 * step, recordTop, width, 30 });
    m_cmdRefresh = MakeButton(this, "cmdRefresh", QStringLiteral("تحديث"), { Margin, recordTop, width, 30 });
    // Edits reach the table when the record changes or the form closes; this
    // command stays off the window.
    m_cmdUpdate = MakeButton(this, "cmdUpdate", QStringLiteral("تفعيل"), { Margin, recordTop, width, 30 });
    m_cmdUpdate->hide();

    const int confirmTop = FormHeight - Margin - 32;
    m_cmdBrowse = MakeButton(this, "CmdParcourir", WideCaption, { ColumnRight - 52, confirmTop, 52, 32 });
    m_cmdBrowse->setToolTip(WideToolTip);
    // The arrows point the way the window moves; a right-to-left button would mirror them.
    m_cmdBrowse->setLayoutDirection(Qt::LeftToRight);
    m_cmdOk = MakeButton(this, "CmdOK", QStringLiteral("موافق"), { Margin + 144, confirmTop, 136, 32 });
    m_cmdClose = MakeButton(this, "cmdClose", QStringLiteral("إلغاء"), { Margin, confirmTop, 136, 32 });

    connect(m_cmdPrevious, &QPushButton::clicked, this, [this] { Report(m_store->Previous()); });
    connect(m_cmdNext, &QPushButton::clicked, this, [this] { Report(m_store->Next()); });
    connect(m_cmdAdd, &QPushButton::clicked, this, [this] {
        Report(m_store->Add());
        m_fields[0]->setFocus(Qt::OtherFocusReason);
    });
    connect(m_cmdDelete, &QPushButton::clicked, this, &FrmDataVille::DeleteRecord);
    connect(m_cmdUpdate, &QPushButton::clicked, this, [this] { Report(m_store->Update()); });
    connect(m_cmdRefresh, &QPushButton::clicked, this, [this] {
        Report(m_store->Refresh());
        ShowNoPlaceWithoutRecord();
    });
    connect(m_cmdBrowse, &QPushButton::clicked, this, &FrmDataVille::ToggleGrid);
    connect(m_cmdOk, &QPushButton::clicked, this, &FrmDataVille::Confirm);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Tab order: the boxes from the top, then the commands.
    QList<QWidget*> order;
    for (int i = 0; i < CityTable::TextFieldCount; ++i) {
        order << m_fields[i];
        if (i == 4 || i == 7)
            order << m_orient[i == 4 ? 0 : 1];
    }
    order << m_houseSystem << m_cmdPrevious << m_cmdNext << m_cmdAdd << m_cmdDelete << m_cmdRefresh << m_cmdOk
          << m_cmdClose << m_cmdBrowse << m_find;
    for (int k = 0; k + 1 < order.size(); ++k)
        setTabOrder(order[k], order[k + 1]);
}

void FrmDataVille::BuildGrid()
{
    // The find box above the grid narrows it as the user types; Up and Down in it
    // go through the places found.
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("TxtRecherche"));
    m_find->setGeometry(GridLeft, Margin, GridWidth, FindHeight);
    m_find->setPlaceholderText(QStringLiteral("بحث: اسم المدينة بالعربية أو باللاتينية"));
    m_find->setClearButtonEnabled(true);
    m_find->installEventFilter(this);
    connect(m_find, &QLineEdit::textChanged, this, &FrmDataVille::Find);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    const int gridTop = Margin + FindHeight + 6;
    m_grid->setGeometry(GridLeft, gridTop, GridWidth, FormHeight - gridTop - Margin);
    // The grid is for browsing: a click makes a record current, editing is done in the boxes.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A double click chooses the place, as the confirm button does (the first click made it current).
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            Confirm();
    });
}

void FrmDataVille::BindToTable()
{
    QSqlTableModel* model = m_store->Model();
    QDataWidgetMapper* mapper = m_store->Mapper();
    for (int i = 0; i < CityTable::TextFieldCount; ++i)
        if (const int column = model->fieldIndex(CityTable::TextField(i)); column >= 0)
            mapper->addMapping(m_fields[i], column);
    for (int i = 0; i < 2; ++i)
        if (const int column = model->fieldIndex(CityTable::OrientField(i)); column >= 0)
            mapper->addMapping(m_orient[i], column);
    CloseOnEscapeFromBoundBoxes(this);

    // The grid lists the place and its country; the coordinates are in the boxes.
    m_store->ShowIn(m_grid, [this](const StoreError& failure) { Report(failure); });
    // Its region, where the table has one, tells apart places of the same name.
    const int nameColumn = model->fieldIndex(CityTable::TextField(0));
    const int regionColumn = model->fieldIndex(CityTable::RegionField());
    const int countryColumn = model->fieldIndex(CityTable::TextField(1));
    for (int column = 0; column < model->columnCount(); ++column)
        m_grid->setColumnHidden(column, column != nameColumn && column != regionColumn && column != countryColumn);
    if (regionColumn >= 0) {
        m_grid->horizontalHeader()->moveSection(m_grid->horizontalHeader()->visualIndex(regionColumn),
                                                m_grid->horizontalHeader()->visualIndex(countryColumn));
        m_grid->setColumnWidth(nameColumn, GridWidth * 2 / 5);
        m_grid->setColumnWidth(regionColumn, GridWidth * 3 / 10);
    } else if (nameColumn >= 0) {
        m_grid->setColumnWidth(nameColumn, GridWidth / 2 + 10);
    }
    Report(m_store->MoveTo(0));
}

CityFields FrmDataVille::Fields() const
{
    CityFields fields;
    for (int i = 0; i < CityTable::TextFieldCount; ++i)
        fields.text[i] = m_fields[i]->text();
    for (int i = 0; i < 2; ++i)
        fields.orient[i] = m_orient[i]->currentText();
    if (const QSqlTableModel* model = m_store->Model(); model && m_store->Position() >= 0) {
        const QSqlRecord record = model->record(m_store->Position());
        if (const int region = record.indexOf(CityTable::RegionField()); region >= 0)
            fields.region = record.value(region).toString();
        // The record's own coordinates are those of the model until the boxes
        // are written into it; written changed, the model has dropped the zone.
        if (const CityFields stored = FieldsOfRecord(record); SameCoordinates(fields, stored))
            fields.zoneId = stored.zoneId;
    }
    return fields;
}

void FrmDataVille::ZoneRuleChanged()
{
    // Shown once the boxes have all taken their texts: a record shown fills
    // ten of them in a row, and a place looked for goes through many records.
    if (m_zoneRulePending)
        return;
    m_zoneRulePending = true;
    QMetaObject::invokeMethod(this, &FrmDataVille::ShowZoneRule, Qt::QueuedConnection);
}

void FrmDataVille::ShowZoneRule()
{
    m_zoneRulePending = false;
    if (!m_zoneRule || !m_zoneOffset)
        return;
    const CityFields fields = Fields();
    const QString zoneId = fields.zoneId.trimmed();
    // The offset the place's time zone gives now; each birth takes the one of its own moment.
    const std::optional<int> present = ZoneIdGivesOffsets(zoneId)
        ? OffsetAtInstant(zoneId, QDateTime::currentDateTimeUtc())
        : std::nullopt;
    for (int i : { 8, 9 })
        m_fields[i]->setEnabled(!present);
    if (present) {
        // The zone id is read left to right ("Africa/Cairo").
        m_zoneRule->setText(QStringLiteral("المنطقة الزمنية: ") + QChar(0x202A) + zoneId + QChar(0x202C));
        m_zoneRule->setToolTip(QStringLiteral("فارق كل ميلاد عن غرينتش من تاريخه و ساعته في هذه المنطقة الزمنية، "
                                              "بتوقيتها الصيفي وبتوقيتها المحلي قبل اعتماد التوقيت الموحد."));
        m_zoneOffset->setText(OffsetText(*present));
        m_zoneOffset->setToolTip(QStringLiteral("فارق المنطقة الزمنية الآن"));
        const QString unused = QStringLiteral("لا يُعمل بهذه الخانة: الفارق من المنطقة الزمنية ") + QChar(0x202A)
            + zoneId + QChar(0x202C);
        for (int i : { 8, 9 })
            m_fields[i]->setToolTip(unused);
        return;
    }
    m_zoneRule->setText(QStringLiteral("النطاق الزمني كما كتب"));
    m_zoneRule->setToolTip(QStringLiteral("يُعمل بالنطاق الزمني و تعديل ساعة الصيف المكتوبين، "
                                          "وبالتوقيت المحلي المتوسط لميلاد سنة 1883 أو قبلها."));
    // The offset the typed zone and summer time give, read as the confirmation
    // reads them; the zone counts hours west of Greenwich: -2 is two hours ahead.
    const double zone = LeadingNumber(fields.text[8]);
    const std::optional<std::int16_t> summer = RoundToInt16(LeadingNumber(fields.text[9]));
    const bool readable = !fields.text[8].trimmed().isEmpty() && summer && std::abs(zone) <= 24;
    m_zoneOffset->setText(readable ? OffsetText(int(std::lround((*summer - zone) * 3600))) : QString());
    m_zoneOffset->setToolTip(readable ? QStringLiteral("الفارق عن غرينتش الذي يعطيه النطاق الزمني و ساعة الصيف المكتوبان")
                                      : QString());
    for (int i : { 8, 9 })
        m_fields[i]->setToolTip(QString());
}

void FrmDataVille::SetFields(const CityFields& fields)
{
    for (int i = 0; i < CityTable::TextFieldCount; ++i)
        if (m_fields[i]->text() != fields.text[i])
            m_fields[i]->setText(fields.text[i]);
    for (int i = 0; i < 2; ++i)
        if (m_orient[i]->currentText() != fields.orient[i]) {
            const int index = m_orient[i]->findText(fields.orient[i]);
            if (index >= 0)
                m_orient[i]->setCurrentIndex(index);
            m_orient[i]->setEditText(fields.orient[i]);
        }
}

void FrmDataVille::Find(const QString& text)
{
    auto* model = qobject_cast<CityTableModel*>(m_store->Model());
    if (!model)
        return;
    model->SetFind(text);
    // Re-reading writes the current record first and makes the first place found current.
    Report(m_store->Refresh());
    ShowNoPlaceWithoutRecord();
}

void FrmDataVille::ShowPlace(const BirthPlace& place)
{
    if (!qobject_cast<CityTableModel*>(m_store->Model()) || place.label.isEmpty())
        return;
    // The place label begins with the place's name; the places of that name are
    // few, and the one with the same label and coordinates is the place in use.
    const QString name = place.label.section(QStringLiteral(" - "), 0, 0).trimmed();
    if (name.isEmpty())
        return;
    m_find->setText(name);
    constexpr int MostLookedAt = 500;
    const int count = std::min(m_store->Count(), MostLookedAt);
    for (int row = 0; row < count; ++row) {
        m_store->MoveTo(row);
        const std::optional<BirthPlace> shown = ConfirmPlace(Fields());
        if (shown && shown->label == place.label && std::abs(shown->longitude - place.longitude) < 1e-6
            && std::abs(shown->latitude - place.latitude) < 1e-6) {
            // Selected, the name gives way to the first letter typed for another find.
            m_find->selectAll();
            return;
        }
    }
    m_find->clear();
}

void FrmDataVille::ShowNoPlaceWithoutRecord()
{
    // When nothing is found (or the last place found is deleted), the boxes show
    // no place rather than the one shown before, which the list no longer holds.
    if (m_store->IsOpen() && m_store->Position() < 0)
        SetFields(CityFields {});
}

void FrmDataVille::ProposeZone()
{
    m_fields[8]->setText(ZoneFromLongitude(Fields()));
}

void FrmDataVille::DeleteRecord()
{
    // Asked first, naming the place; Escape keeps it. The last place is never deleted.
    if (!m_store->CanDelete())
        return;
    // A place not yet named (a new record) is asked about as the pair editor asks about a pair without names.
    const CityFields fields = Fields();
    const QString name = fields.text[0].trimmed();
    const QString country = fields.text[1].trimmed();
    const QString place = name.isEmpty() && country.isEmpty()
        ? QStringLiteral("بلا اسم")
        : CityTable::PlaceText(ShownName(fields.text[0]), fields.region,
                               fields.text[1]);
    if (AskChoice(this, QStringLiteral("هل تحذف «") + place + QStringLiteral("» من جدول المدن؟"), DefaultMessageTitle(),
                  { QStringLiteral("حذف") }, MessageIcon::Question)
        != 0)
        return;
    Report(m_store->Delete());
    ShowNoPlaceWithoutRecord();
}

void FrmDataVille::MarkFields(const QList<int>& fields)
{
    for (int i = 0; i < CityTable::TextFieldCount; ++i)
        m_fields[i]->setStyleSheet(fields.contains(i) ? QStringLiteral("QLineEdit { border: 2px solid #c0392b; }")
                                                      : QString());
}

bool FrmDataVille::MayLeaveRecord()
{
    if (!m_store->IsOpen() || !m_store->CurrentHasEdits())
        return true;
    const QList<int> failing = FailingCoordinateFields(Fields());
    if (failing.isEmpty())
        return true;
    MarkFields(failing);
    const int answer = AskChoice(this,
                                 CoordinateFailureMessage()
                                     + QStringLiteral("\nصحّح الإحداثيات، أو تخلَّ عن تعديل هذا المكان."),
                                 QStringLiteral("تنبيه هام"),
                                 { QStringLiteral("تصحيح الإحداثيات"), QStringLiteral("التخلي عن التعديل") },
                                 MessageIcon::Warning);
    if (answer == 1) {
        m_store->DropCurrentEdits();
        MarkFields({});
        ShowNoPlaceWithoutRecord();
        return true;
    }
    m_fields[failing.first()]->setFocus(Qt::OtherFocusReason);
    m_fields[failing.first()]->selectAll();
    return false;
}

void FrmDataVille::Confirm()
{
    // A place off the globe, or with a coordinate that is not a number, is
    // neither confirmed nor stored: one message, the boxes marked, the window open.
    if (const QList<int> failing = FailingCoordinateFields(Fields()); !failing.isEmpty()) {
        MarkFields(failing);
        ShowMessage(this, CoordinateFailureMessage(), QStringLiteral("تنبيه هام"), MessageIcon::Warning);
        m_fields[failing.first()]->setFocus(Qt::OtherFocusReason);
        m_fields[failing.first()]->selectAll();
        return;
    }
    MarkFields({});
    for (const CityWarning& warning : CheckCityFields(Fields())) {
        ShowMessage(this, warning.text, warning.title, warning.icon);
        if (warning.selectField >= 0)
            m_fields[warning.selectField]->setSelection(0, std::min<int>(255, m_fields[warning.selectField]->text().size()));
    }

    const std::optional<BirthPlace> place = ConfirmPlace(Fields());
    if (!place) {
        // With the coordinates in range, only a zone or summer time too large
        // for its field is left: those boxes are marked, what was typed stays.
        ShowMessage(this, PlaceFailureMessage(), DefaultMessageTitle(), MessageIcon::Critical);
        MarkFields({ 8, 9 });
        return;
    }
    m_chosen = place;
    accept();
}

void FrmDataVille::ToggleGrid()
{
    if (m_cmdBrowse->text() == WideCaption) {
        setFixedWidth(NarrowTwips / TwipsPerPixel);
        m_cmdBrowse->setText(NarrowCaption);
        m_cmdBrowse->setToolTip(NarrowToolTip);
    } else {
        setFixedWidth(WideTwips / TwipsPerPixel);
        m_cmdBrowse->setText(WideCaption);
        m_cmdBrowse->setToolTip(WideToolTip);
    }
}

void FrmDataVille::done(int result)
{
    if (!MayLeaveRecord())
        return;
    Report(m_store->Close());
    QDialog::done(result);
}

void FrmDataVille::Activated()
{
    // The form shows the current place, ready for a find; a new place is
    // started only by the add command. Without a table the boxes make the place.
    if (m_store->IsOpen()) {
        m_find->setFocus(Qt::ActiveWindowFocusReason);
        m_find->selectAll();
    } else {
        m_fields[0]->setFocus(Qt::ActiveWindowFocusReason);
    }
}

bool FrmDataVille::event(QEvent* event)
{
    // Only the activation that follows a showing counts: the window is active
    // again after each of its own message boxes, which must not start a record.
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        Activated();
    }
    return QDialog::event(event);
}

void FrmDataVille::hideEvent(QHideEvent* event)
{
    m_activated = false;
    QDialog::hideEvent(event);
}

bool FrmDataVille::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_find && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            Report(key == Qt::Key_Down ? m_store->Next() : m_store->Previous());
            return true;
        }
        // Enter chooses the place highlighted, as the confirm button does; with
        // nothing found it does nothing.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_store->IsOpen() && m_store->Position() >= 0)
                Confirm();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmDataVille::Report(const StoreError& failure)
{
    if (failure.Failed())
        ShowMessage(this, failure.Summary(), DefaultMessageTitle(), MessageIcon::None, failure.Technical());
}

void FrmDataVille::Repositioned(int)
{
    unsetCursor();
    MarkFields({});
    m_data1Caption = m_store->NavigationCaption();
    ZoneRuleChanged();
}
