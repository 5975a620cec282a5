/*
 * Fills a tables window for a pair of charts and copies its tables as text. It has a page for each
 * person with bodies and house cusps, a sortable list of the aspects between the two, a
 * planet-by-planet aspect grid, both persons' lots, mansions and lot contacts, and, when there is
 * a relationship chart, its four tables and a reading. SetCharts keeps the charts and fills every
 * page through SetTables. The two lot checkboxes store their choice in the program settings and
 * refill the tables from the kept charts. Degree texts are wrapped in direction marks, and Plain
 * strips those marks again when TableText makes tab-separated text for the copy shortcut.
 */
#include "FrmTables.h"

#include "common/ProgramSettings.h"
#include "common/SymbolGlyphs.h"
#include "synastry/RelationshipChart.h"
#include "synastry/RelationshipReading.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The aspects' own symbols: conjunction, sextile, square, trine, opposition.
// The sextile's own sign (U+26B9) is in none of the fonts the program relies
// on; the six-pointed star stands for it, as it does in many printed tables.
QString AspectSymbol(int angle)
{
    // Only 0, 60, 90 and 120 have their own cases, so any other angle, 180 among them, gets the
    // default symbol.
    switch (angle) {
    case 0: return QStringLiteral("\u260C");
    case 60: return QStringLiteral("\u2736");
    case 90: return QStringLiteral("\u25A1");
    case 120: return QStringLiteral("\u25B3");
    default: return QStringLiteral("\u260D");
    }
}

// A cell sorted by a number of its own rather than by its text.
class NumberItem : public QTableWidgetItem {
public:
    // The sort key is kept under Qt::UserRole, apart from the shown text, so a cell can show a
    // glyph or a name and still sort by a number.
    NumberItem(const QString& text, double key)
        : QTableWidgetItem(text)
    {
        setData(Qt::UserRole, key);
    }
    // QTableWidget::sortItems calls this, so numeric text such as "10" sorts after "9" rather than
    // before it, as text would.
    bool operator<(const QTableWidgetItem& other) const override
    {
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

// Builds an empty read-only table with one column per header. Cells can be selected in several
// separate ranges, row headers are hidden and columns fit their contents. An empty header list
// gives zero columns, which the fill code sets later.
QTableWidget* NewTable(QWidget* parent, const QString& name, const QStringList& headers)
{
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(false);
    table->setFont(ArabicFont(11));
    table->setWordWrap(false);
    return table;
}

// Items are placed left to right from column 0 and the table takes ownership of them. The row must
// already be counted by setRowCount.
void SetRow(QTableWidget* table, int row, const QList<QTableWidgetItem*>& items)
{
    for (int column = 0; column < items.size(); ++column)
        table->setItem(row, column, items[column]);
}

// Degrees and minutes ("15°42′") kept left to right inside the right-to-left table.
QString Embedded(const QString& text)
{
    // The first mark opens a left-to-right embedding and the last one closes it. Plain removes
    // both when the text is copied.
    return QChar(0x202A) + text + QChar(0x202C);
}

QTableWidgetItem* Cell(const QString& text)
{
    return new QTableWidgetItem(text);
}

// The cell shows the number as text and sorts by its value, so house 12 sorts after house 2.
QTableWidgetItem* NumberCell(int number)
{
    return new NumberItem(QString::number(number), number);
}

// A cell's text as copied: without the marks that keep it left to right.
QString Plain(const QTableWidgetItem* item)
{
    // An empty cell has no item and copies as an empty field, which keeps the tab-separated
    // columns lined up.
    if (!item)
        return {};
    QString text = item->text();
    text.remove(QChar(0x202A));
    text.remove(QChar(0x202C));
    return text;
}

// Both column bounds are inclusive, so Row(table, r, 0, 5) gives six fields joined by five tabs.
QString Row(const QTableWidget& table, int row, int fromColumn, int toColumn)
{
    QStringList cells;
    for (int column = fromColumn; column <= toColumn; ++column) {
        const QTableWidgetItem* item = table.item(row, column);
        cells << Plain(item);
    }
    return cells.join(u'\t');
}


} // namespace

// With no selection, the whole table is copied under a header line. With a selection, the bounding
// box of all ranges is copied, and any cell inside the box that is not selected is blank. Example:
// selecting only cells (1,0) and (3,2) gives three lines of three fields, and only two of those
// fields are filled. Either way the text ends with a newline.
QString TableText(const QTableWidget& table)
{
    const QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
    QStringList lines;
    if (ranges.isEmpty()) {
        // The rows' own headers, where the table shows them, lead each line.
        const bool rowHeaders = !table.verticalHeader()->isHidden();
        QStringList headers;
        // The empty first field sits over the row-header column, so the header line stays aligned
        // with the rows below it.
        if (rowHeaders)
            headers << QString();
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem* header = table.horizontalHeaderItem(column);
            headers << (header ? header->text() : QString());
        }
        lines << headers.join(u'\t');
        for (int row = 0; row < table.rowCount(); ++row) {
            const QTableWidgetItem* header = rowHeaders ? table.verticalHeaderItem(row) : nullptr;
            lines << (rowHeaders ? (header ? header->text() : QString()) + u'\t' : QString())
                    + Row(table, row, 0, table.columnCount() - 1);
        }
        return lines.join(u'\n') + u'\n';
    }
    // The bounding box of the selection, in the order the rows are shown.
    int top = table.rowCount(), bottom = -1, left = table.columnCount(), right = -1;
    // The bounds start outside the table, so the first range sets all four of them and each later
    // range can only widen the box.
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
        left = std::min(left, range.leftColumn());
        right = std::max(right, range.rightColumn());
    }
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int column = left; column <= right; ++column) {
            const QTableWidgetItem* item = table.item(row, column);
            // A cell inside the box that is not selected still gets a field, so each line has
            // right - left + 1 fields.
            cells << (item && item->isSelected() ? Plain(item) : QString());
        }
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}

// Builds every page once. Later calls only change contents, tab texts and which tabs are visible.
FrmTables::FrmTables(QWidget* parent, const TextCatalogue* catalogue)
    : QDialog(parent)
    , m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("FrmTables"));
    setWindowTitle(QStringLiteral("جداول الهيئتين"));
    setLayoutDirection(Qt::RightToLeft);
    resize(860, 560);
    setMinimumSize(420, 300);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabTables"));
    // The two person pages are added first, so their tab index equals the person number. SetTables
    // and the last branch of CopiedText both rely on that.
    for (int person = 0; person < 2; ++person) {
        auto* page = new QWidget(m_tabs);
        m_bodies[person] = NewTable(page, QStringLiteral("TblBodies(%1)").arg(person), {});
        m_houseSystems[person] = new QLabel(page);
        m_houseSystems[person]->setObjectName(QStringLiteral("LabHouses(%1)").arg(person));
        m_houseSystems[person]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_cusps[person] = NewTable(page, QStringLiteral("TblCusps(%1)").arg(person),
                                   { QStringLiteral("البيت"), QStringLiteral("البرج"), QStringLiteral("الدرجة") });
        m_births[person] = new QLabel(page);
        m_births[person]->setObjectName(QStringLiteral("LabBirth(%1)").arg(person));
        m_births[person]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The birth label stays hidden until SetTables finds a hijri birth text for that person.
        m_births[person]->hide();
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(m_births[person]);
        layout->addWidget(m_bodies[person], 3);
        layout->addWidget(m_houseSystems[person]);
        layout->addWidget(m_cusps[person], 2);
        // The tab text is left empty here; SetTables names the tab after the person.
        m_tabs->addTab(page, QString());
    }
    m_aspects = NewTable(m_tabs, QStringLiteral("TblAspects"), {});
    // In the report's order until a header is clicked; a second click on the
    // same header turns the order round.
    QHeaderView* header = m_aspects->horizontalHeader();
    header->setSectionsClickable(true);
    // The first click on a column sorts it ascending, a second click on the same column turns it
    // descending, and a third turns it ascending again. A click on a different column starts that
    // column ascending.
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int section) {
        const bool again = header->isSortIndicatorShown() && header->sortIndicatorSection() == section;
        const Qt::SortOrder order = again && header->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                                : Qt::AscendingOrder;
        header->setSortIndicator(section, order);
        header->setSortIndicatorShown(true);
        m_aspects->sortItems(section, order);
    });
    m_tabs->addTab(m_aspects, QStringLiteral("الاتصالات"));
    auto* gridPage = new QWidget(m_tabs);
    m_gridCaption = new QLabel(gridPage);
    m_gridCaption->setObjectName(QStringLiteral("LabGrid"));
    m_grid = NewTable(gridPage, QStringLiteral("TblGrid"), {});
    // Unlike the other tables, the grid shows its row headers, so TableText puts each planet's
    // glyph first on its line.
    m_grid->verticalHeader()->show();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->horizontalHeader()->setFont(GlyphFont(13));
    m_grid->verticalHeader()->setFont(GlyphFont(13));
    auto* gridLayout = new QVBoxLayout(gridPage);
    gridLayout->addWidget(m_gridCaption);
    gridLayout->addWidget(m_grid);
    m_tabs->addTab(gridPage, QStringLiteral("شبكة الاتصالات"));

    // Both persons' lots side by side, the reading of later authors below them.
    auto* lotsPage = new QWidget(m_tabs);
    auto* lotsLayout = new QGridLayout(lotsPage);
    for (int person = 0; person < 2; ++person) {
        m_lotCaptions[person] = new QLabel(lotsPage);
        m_lotCaptions[person]->setObjectName(QStringLiteral("LabLots(%1)").arg(person));
        m_lots[person] = NewTable(lotsPage, QStringLiteral("TblLots(%1)").arg(person),
                                  { QStringLiteral("السهم"), QStringLiteral("البرج"), QStringLiteral("الدرجة"),
                                    QStringLiteral("البيت") });
        lotsLayout->addWidget(m_lotCaptions[person], 0, person);
        lotsLayout->addWidget(m_lots[person], 1, person);
    }
    // Checkbox index 0 and 1 give the first and second field of ChosenLotOptions, in that order.
    m_lotVariants[0] = new QCheckBox(QStringLiteral("عكس سهم تزويج الرجال ليلًا"), lotsPage);
    // Rich text, so that the long tool-tips wrap.
    m_lotVariants[0]->setToolTip(QStringLiteral(
        "<p dir=\"rtl\">قول بعض المتأخرين: يُعكس سهم تزويج الرجال في المواليد الليلية. والأصل عند أبي معشر في المدخل الكبير، "
        "ونقله البيروني في التفهيم، أنه من زحل إلى الزهرة ليلًا ونهارًا.</p>"));
    m_lotVariants[1] = new QCheckBox(QStringLiteral("عكس سهم الإخوة ليلًا"), lotsPage);
    m_lotVariants[1]->setToolTip(QStringLiteral(
        "<p dir=\"rtl\">قول بعض المتأخرين: يُعكس سهم الإخوة في المواليد الليلية. والأصل عند أبي معشر في المدخل الكبير، "
        "ونقله البيروني في التفهيم، أنه من زحل إلى المشتري ليلًا ونهارًا.</p>"));
    // The reading chosen is kept for the next time the tables are shown.
    static const char* const variantKeys[2] = { "lots/menMarriageReversedByNight", "lots/brothersReversedByNight" };
    for (int variant = 0; variant < 2; ++variant) {
        m_lotVariants[variant]->setObjectName(QStringLiteral("ChkLotVariant(%1)").arg(variant));
        // A setting that was never stored reads as false, so both variants start unchecked.
        m_lotVariants[variant]->setChecked(ProgramSettings().value(QLatin1String(variantKeys[variant]), false).toBool());
        // The checkboxes go in grid rows 2 and 3 and span both columns, below the captions in row
        // 0 and the lot tables in row 1.
        lotsLayout->addWidget(m_lotVariants[variant], 2 + variant, 0, 1, 2);
        // A toggle stores the choice at once. The tables are rebuilt only once SetCharts has given
        // charts to rebuild from.
        connect(m_lotVariants[variant], &QCheckBox::toggled, this, [this, variant](bool checked) {
            ProgramSettings().setValue(QLatin1String(variantKeys[variant]), checked);
            if (m_charts)
                SetTables(PairTablesOf(*m_charts, ChosenLotOptions()));
        });
    }
    m_tabs->addTab(lotsPage, QStringLiteral("السهام"));

    auto* heritagePage = new QWidget(m_tabs);
    m_mansions = NewTable(heritagePage, QStringLiteral("TblMansions"), {});
    m_lotContacts = NewTable(heritagePage, QStringLiteral("TblLotContacts"), {});
    auto* heritageLayout = new QVBoxLayout(heritagePage);
    heritageLayout->addWidget(m_mansions, 1);
    heritageLayout->addWidget(m_lotContacts, 3);
    m_tabs->addTab(heritagePage, QStringLiteral("المنازل وسهام المحبة"));

    // The relationship chart: what it is beside its bodies, its cusps and
    // the aspects among its planets, each under its title.
    m_chartPage = new QWidget(m_tabs);
    auto* chartLayout = new QGridLayout(m_chartPage);
    // Places the four tables two by two. Index 0 and 1 put their captions in row 0 and tables in
    // row 1; index 2 and 3 use rows 2 and 3. Example: index 3 gives row 3 / 2 * 2 = 2 and column 3
    // % 2 = 1.
    for (int index = 0; index < 4; ++index) {
        m_chartCaptions[index] = new QLabel(m_chartPage);
        m_chartCaptions[index]->setObjectName(QStringLiteral("LabChart(%1)").arg(index));
        m_chartCaptions[index]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_chartCaptions[index]->setWordWrap(true);
        m_chartTables[index] = NewTable(m_chartPage, QStringLiteral("TblChart(%1)").arg(index), {});
        const int row = index / 2 * 2;
        const int column = index % 2;
        chartLayout->addWidget(m_chartCaptions[index], row, column);
        chartLayout->addWidget(m_chartTables[index], row + 1, column);
    }
    // The first table holds what the chart is, with long values, so it wraps them. The other three
    // keep one line per cell.
    m_chartTables[0]->setWordWrap(true);
    chartLayout->setRowStretch(1, 3);
    chartLayout->setRowStretch(3, 2);
    m_tabs->addTab(m_chartPage, QString());
    // Both relationship pages stay hidden until SetCharts finds a relationship chart to show.
    m_tabs->setTabVisible(m_tabs->indexOf(m_chartPage), false);
    m_reading = new QTextBrowser(m_tabs);
    m_reading->setObjectName(QStringLiteral("TxtChartReading"));
    m_reading->setFont(ArabicFont(11));
    m_reading->setLayoutDirection(Qt::RightToLeft);
    m_tabs->addTab(m_reading, QString());
    m_tabs->setTabVisible(m_tabs->indexOf(m_reading), false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);

    // The shortcut belongs to the dialog, so the standard copy keys reach CopySelection whichever
    // page has the focus.
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &FrmTables::CopySelection);
}

// Fills a table from its text form: the headers, the rows, the degrees kept left to right.
static void FillFromText(QTableWidget* table, const TextTable& text)
{
    // clearContents keeps the old counts and headers, so columns, headers and rows are all set
    // again from the text table.
    table->clearContents();
    table->setColumnCount(int(text.headers.size()));
    table->setHorizontalHeaderLabels(text.headers);
    table->setRowCount(int(text.rows.size()));
    for (int row = 0; row < text.rows.size(); ++row) {
        for (int column = 0; column < text.rows[row].size(); ++column) {
            const QString& cell = text.rows[row][column];
            // A figure alone keeps left to right; a sentence with figures in
            // it ("32° 56′ شمال، …") keeps its own marks and reads right to left.
            const bool figure = cell.contains(u'°')
                && std::none_of(cell.begin(), cell.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
            table->setItem(row, column, Cell(figure ? Embedded(cell) : cell));
        }
    }
}

// The charts are kept before the tables are filled, because a later checkbox toggle refills the
// tables from these kept charts.
void FrmTables::SetCharts(const PairCharts& charts)
{
    m_charts = charts;
    SetTables(PairTablesOf(charts, ChosenLotOptions()));
    const std::optional<RelationshipChart> relationship = ShownRelationshipChart(charts);
    const int page = m_tabs->indexOf(m_chartPage);
    const int readingPage = m_tabs->indexOf(m_reading);
    // With no relationship chart, a window that is on one of the two relationship pages moves to
    // the first tab before they are hidden.
    if (!relationship) {
        if (m_tabs->currentIndex() == page || m_tabs->currentIndex() == readingPage)
            m_tabs->setCurrentIndex(0);
        m_tabs->setTabVisible(page, false);
        m_tabs->setTabVisible(readingPage, false);
        return;
    }
    // The reading is built only when a catalogue was given. Without one, this call does not change
    // the reading tab.
    if (m_catalogue) {
        // Each section's heading in bold over its paragraph, right to left.
        QString html = QStringLiteral("<div dir=\"rtl\">");
        for (const ReadingSection& section : RelationshipReadingSections(*relationship, *m_catalogue))
            html += QStringLiteral("<p><b>%1</b><br>%2</p>").arg(section.heading.toHtmlEscaped(), section.text.toHtmlEscaped());
        m_reading->setHtml(html + QStringLiteral("</div>"));
        m_tabs->setTabText(readingPage, QStringLiteral("قراءة ") + relationship->chart.name);
        m_tabs->setTabVisible(readingPage, true);
    }
    // The loop below reads four tables from this list, one for each caption and table slot made in
    // the constructor.
    const QList<TextTable> tables = RelationshipTextTables(*relationship);
    for (int index = 0; index < 4; ++index) {
        const TextTable& table = tables[index];
        // A note's tabs become " : ", so a "name\tvalue" note reads "name : value" under the
        // title.
        m_chartCaptions[index]->setText(table.note.isEmpty() ? table.title
                                                             : table.title + u'\n' + QString(table.note).replace(u'\t', QStringLiteral(" : ")));
        FillFromText(m_chartTables[index], table);
    }
    // What the chart is: the names as wide as they need, the values wrapped in the rest.
    m_chartTables[0]->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_chartTables[0]->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_chartTables[0]->resizeRowsToContents();
    m_tabs->setTabText(page, relationship->chart.name);
    m_tabs->setTabVisible(page, true);
}

// The order of the fields follows the checkbox indexes set in the constructor.
LotOptions FrmTables::ChosenLotOptions() const
{
    return { m_lotVariants[0]->isChecked(), m_lotVariants[1]->isChecked() };
}

// Finds a table by its object name, such as "TblAspects" or "TblBodies(1)". It returns null when
// no child has that name.
QTableWidget* FrmTables::Table(const QString& name) const
{
    return findChild<QTableWidget*>(name);
}

void FrmTables::SetTables(const PairTables& tables)
{
    for (int person = 0; person < 2; ++person) {
        const PersonTable& table = tables.TableOf(Person(person));
        // The partner is the other person: 1 - 0 gives 1 and 1 - 1 gives 0, which names the house
        // column for the partner's chart.
        const PersonTable& partner = tables.TableOf(Person(1 - person));
        m_tabs->setTabText(person, QStringLiteral("مواقع %1").arg(table.name));

        QTableWidget* bodies = m_bodies[person];
        bodies->setColumnCount(6);
        bodies->setHorizontalHeaderLabels({ QStringLiteral("الجرم"), QStringLiteral("البرج"), QStringLiteral("الدرجة"),
                                            QStringLiteral("البيت"), QStringLiteral("البيت عند %1").arg(partner.name),
                                            QStringLiteral("راجع") });
        bodies->setRowCount(int(table.bodies.size()));
        for (int row = 0; row < table.bodies.size(); ++row) {
            const BodyRow& body = table.bodies[row];
            SetRow(bodies, row,
                   { Cell(BodyCellText(body.body)), Cell(SignCellText(body.position.sign)),
                     Cell(Embedded(DegreeMinuteText(body.position.degree, body.position.minute))), NumberCell(body.house),
                     NumberCell(body.partnerHouse), Cell(body.retrograde ? GlyphText(QStringLiteral("r")) : QString()) });
        }

        m_houseSystems[person]->setText(QStringLiteral("بيوت %1، نظام البيوت: %2").arg(table.name, HouseSystemCellText(table)));
        m_births[person]->setText(QStringLiteral("تاريخ ميلاد %1 : %2").arg(table.name, table.hijriBirth));
        // The birth line is shown only for a person who has a hijri birth text.
        m_births[person]->setVisible(!table.hijriBirth.isEmpty());
        QTableWidget* cusps = m_cusps[person];
        cusps->setRowCount(int(table.cusps.size()));
        for (int row = 0; row < table.cusps.size(); ++row) {
            const CuspRow& cusp = table.cusps[row];
            SetRow(cusps, row, { NumberCell(cusp.house), Cell(SignCellText(cusp.position.sign)),
                                 Cell(Embedded(DegreeMinuteText(cusp.position.degree, cusp.position.minute))) });
        }
    }

    m_aspects->clearContents();
    m_aspects->setColumnCount(6);
    m_aspects->setHorizontalHeaderLabels({ QStringLiteral("جرم %1").arg(tables.personA.name), QStringLiteral("الاتصال"),
                                           QStringLiteral("جرم %1").arg(tables.personB.name), QStringLiteral("الفلك"),
                                           QStringLiteral("الحركة"), QStringLiteral("الطبيعة") });
    m_aspects->setRowCount(int(tables.aspects.size()));
    for (int row = 0; row < tables.aspects.size(); ++row) {
        const AspectRow& aspect = tables.aspects[row];
        // Every sortable column is a NumberItem keyed on a number. The body columns sort by body
        // number rather than by name, the aspect column by angle, and the orb column by the orb
        // value rather than its degree text.
        SetRow(m_aspects, row,
               { new NumberItem(BodyCellText(aspect.aspect.bodyA), aspect.aspect.bodyA),
                 new NumberItem(AspectSymbol(aspect.aspect.angle) + u' ' + AspectName(aspect.aspect.angle), aspect.aspect.angle),
                 new NumberItem(BodyCellText(aspect.aspect.bodyB), aspect.aspect.bodyB),
                 new NumberItem(Embedded(DegreeMinuteText(aspect.orbArc.degree, aspect.orbArc.minute)), aspect.orb),
                 Cell(ApplyingText(aspect.applying)), Cell(KindText(aspect.aspect.kind)) });
    }
    // The list keeps the order the user chose.
    if (const QHeaderView* sorted = m_aspects->horizontalHeader(); sorted->isSortIndicatorShown())
        m_aspects->sortItems(sorted->sortIndicatorSection(), sorted->sortIndicatorOrder());

    // Rows PersonA's planets, columns PersonB's; each cell the aspects between them.
    m_grid->clearContents();
    // A square grid with one row and one column per planet, the same planet order on both axes.
    m_grid->setRowCount(PlanetCount);
    m_grid->setColumnCount(PlanetCount);
    QStringList rowHeaders, columnHeaders;
    for (int body = 0; body < PlanetCount; ++body) {
        rowHeaders << GlyphText(BodyLetter(body));
        columnHeaders << GlyphText(BodyLetter(body));
    }
    m_gridCaption->setText(QStringLiteral("في الصفوف أجرام %1، وفي الأعمدة أجرام %2").arg(tables.personA.name, tables.personB.name));
    m_grid->setVerticalHeaderLabels(rowHeaders);
    m_grid->setHorizontalHeaderLabels(columnHeaders);
    for (int bodyA = 0; bodyA < PlanetCount; ++bodyA) {
        for (int bodyB = 0; bodyB < PlanetCount; ++bodyB) {
            QStringList cell, tip;
            // AspectsBetween gives indexes into tables.aspects. Several aspects in one cell are
            // stacked on separate lines, and the tip has one full line for each of them. A pair
            // with no aspect gets an empty cell.
            for (int index : tables.AspectsBetween(bodyA, bodyB)) {
                const AspectRow& aspect = tables.aspects[index];
                cell << AspectSymbol(aspect.aspect.angle) + u' '
                        + Embedded(DegreeMinuteText(aspect.orbArc.degree, aspect.orbArc.minute));
                tip << QStringLiteral("%1 %2 %3 %4، الفلك %5، %6، %7")
                           .arg(BodyName(std::int16_t(bodyA)).trimmed(), tables.personA.name, AspectName(aspect.aspect.angle),
                                BodyName(std::int16_t(bodyB)).trimmed() + u' ' + tables.personB.name,
                                DegreeMinuteText(aspect.orbArc.degree, aspect.orbArc.minute), ApplyingText(aspect.applying),
                                KindText(aspect.aspect.kind));
            }
            // Each cell is centred and carries its tip, even when it is empty.
            auto* item = Cell(cell.join(u'\n'));
            item->setTextAlignment(Qt::AlignCenter);
            item->setToolTip(tip.join(u'\n'));
            m_grid->setItem(bodyA, bodyB, item);
        }
    }

    for (int person = 0; person < 2; ++person) {
        const PersonTable& table = tables.TableOf(Person(person));
        m_lotCaptions[person]->setText(QStringLiteral("سهام %1: %2").arg(table.name, DayBirthText(table.dayBirth)));
        QTableWidget* lots = m_lots[person];
        lots->setRowCount(int(table.lots.size()));
        for (int row = 0; row < table.lots.size(); ++row) {
            const LotRow& lot = table.lots[row];
            // The column's header says "السهم"; each row names the lot without it.
            QString shortName = LotName(lot.lot);
            // Drops as many leading characters as the prefix has, so every lot name is taken to
            // begin with that prefix.
            shortName.remove(0, QStringLiteral("سهم ").size());
            auto* name = Cell(shortName);
            // The tip gives the lot's arc counted from the ascendant, with the person's
            // fathers-from-Jupiter reading passed through.
            name->setToolTip(QStringLiteral("من الطالع، ") + LotArcCellText(lot, table.fathersFromJupiter));
            SetRow(lots, row, { name, Cell(SignCellText(lot.position.sign)),
                                Cell(Embedded(DegreeMinuteText(lot.position.degree, lot.position.minute))),
                                NumberCell(lot.house) });
        }
    }
    // These two tables come already as text, so they go through FillFromText like the relationship
    // tables do.
    FillFromText(m_mansions, MansionsTable(tables));
    FillFromText(m_lotContacts, LotContactsTable(tables));
}

// Decides what to copy from the current page. A page that is itself a table copies its selection
// or all of it. On pages with several tables, the table that has the focus or a selection wins,
// and otherwise all of that page's tables are copied together.
QString FrmTables::CopiedText() const
{
    QWidget* page = m_tabs->currentWidget();
    if (auto* table = qobject_cast<QTableWidget*>(page))
        return TableText(*table);
    if (page == m_reading)
        return m_reading->textCursor().hasSelection() ? m_reading->textCursor().selectedText() : m_reading->toPlainText();
    if (page == m_chartPage) {
        // The table with the focus or a selection, else all four under their titles.
        QStringList texts;
        for (int index = 0; index < 4; ++index) {
            QTableWidget* table = m_chartTables[index];
            // The first table in index order with the focus or a selection is copied alone,
            // without its title.
            if (table->hasFocus() || !table->selectedRanges().isEmpty())
                return TableText(*table);
            texts << m_chartCaptions[index]->text() + u'\n' + TableText(*table);
        }
        return texts.join(u'\n');
    }
    // The grid page copies the caption first, so the text says whose planets are in the rows and
    // whose in the columns.
    if (page->isAncestorOf(m_grid))
        return m_gridCaption->text() + u'\n' + TableText(*m_grid);
    if (page->isAncestorOf(m_lots[0])) {
        for (int person = 0; person < 2; ++person) {
            if (m_lots[person]->hasFocus() || !m_lots[person]->selectedRanges().isEmpty())
                return TableText(*m_lots[person]);
        }
        return m_lotCaptions[0]->text() + u'\n' + TableText(*m_lots[0]) + u'\n' + m_lotCaptions[1]->text() + u'\n'
            + TableText(*m_lots[1]);
    }
    // The lot contacts are checked before the mansions, so when both tables have a selection, the
    // lot contacts are copied.
    if (page->isAncestorOf(m_mansions)) {
        if (m_lotContacts->hasFocus() || !m_lotContacts->selectedRanges().isEmpty())
            return TableText(*m_lotContacts);
        if (m_mansions->hasFocus() || !m_mansions->selectedRanges().isEmpty())
            return TableText(*m_mansions);
        return TableText(*m_mansions) + u'\n' + TableText(*m_lotContacts);
    }
    // A person's page: the table with the focus or a selection, else both.
    const int person = m_tabs->currentIndex();
    if (m_cusps[person]->hasFocus() || !m_cusps[person]->selectedRanges().isEmpty())
        return TableText(*m_cusps[person]);
    if (m_bodies[person]->hasFocus() || !m_bodies[person]->selectedRanges().isEmpty())
        return TableText(*m_bodies[person]);
    // With no focus or selection, the whole person page is copied: bodies, then the house-system
    // line, then the cusps.
    return TableText(*m_bodies[person]) + u'\n' + m_houseSystems[person]->text() + u'\n' + TableText(*m_cusps[person]);
}

void FrmTables::CopySelection()
{
    // Puts the chosen text on the system clipboard, replacing whatever text was there.
    QApplication::clipboard()->setText(CopiedText());
}
