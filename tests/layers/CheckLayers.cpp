// check_layers SOURCE_ROOT
//
// Reads the includes of every .h and .cpp file under the source folders and
// checks that the folders are layers:
//   - a file includes only files of its own layer or below;
//   - no folder includes itself through others (no two folders including each
//     other, no longer circle either);
//   - a ground or domain file includes no Qt Widgets or PrintSupport header.
// Prints one line per offending include, "file:line: #include ...  -- why",
// and exits with 1 when there is any; 0 when the tree is clean; 2 when the
// root cannot be read.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <tuple>

namespace {

enum class Layer { Ground, Domain, Stores, Windows };

QString LayerName(Layer layer)
{
    switch (layer) {
    case Layer::Ground: return QStringLiteral("ground");
    case Layer::Domain: return QStringLiteral("domain");
    case Layer::Stores: return QStringLiteral("stores");
    case Layer::Windows: return QStringLiteral("windows");
    }
    return {};
}

// Each source folder and its layer, lowest first. A folder that does not exist
// (yet) is simply not read.
const QList<QPair<QString, Layer>> Folders {
    { QStringLiteral("common"), Layer::Ground },
    { QStringLiteral("core"), Layer::Ground },
    { QStringLiteral("ephemeris"), Layer::Ground },
    { QStringLiteral("calendar"), Layer::Domain },
    { QStringLiteral("charts"), Layer::Domain },
    { QStringLiteral("synastry"), Layer::Domain },
    { QStringLiteral("wheel"), Layer::Domain },
    { QStringLiteral("exports"), Layer::Domain },
    { QStringLiteral("entry"), Layer::Domain },
    { QStringLiteral("cities"), Layer::Domain },
    { QStringLiteral("pairs"), Layer::Domain },
    { QStringLiteral("stores"), Layer::Stores },
    { QStringLiteral("forms"), Layer::Windows },
    { QStringLiteral("widgets"), Layer::Windows },
    { QStringLiteral("app"), Layer::Windows },
};

// Files that sit in a folder but belong to another layer. stores/ holds two
// things: the table files themselves (opening, reading and writing them, the
// table model that reads a find, the SQL runner, the choice of the data
// folder, the seeding tool), which domain code may use like any domain folder;
// and the binding of a form to its table, which is window code. Each side is its own unit in the circle check, so that
// a domain folder using the file side and the binding using that domain folder
// is no circle. A path matches an entry when it starts with the entry's prefix.
struct Exception {
    QString prefix;
    Layer layer;
    QString unit;
};
const QList<Exception> Exceptions {
    { QStringLiteral("stores/TableFile."), Layer::Domain, QStringLiteral("stores (table files)") },
    { QStringLiteral("stores/FindTableModel."), Layer::Domain, QStringLiteral("stores (table files)") },
    { QStringLiteral("stores/DataFolder."), Layer::Domain, QStringLiteral("stores (table files)") },
    { QStringLiteral("stores/SqlScript."), Layer::Domain, QStringLiteral("stores (table files)") },
    { QStringLiteral("stores/SeedDatabase.cpp"), Layer::Domain, QStringLiteral("stores (table files)") },
    { QStringLiteral("stores/TableStore."), Layer::Windows, QStringLiteral("stores (form binding)") },
};

// Qt modules whose headers bring in widgets: Widgets itself and the modules
// built on it. Their headers are looked up in the installed Qt include folder.
const QStringList WidgetModules { QStringLiteral("QtWidgets"), QStringLiteral("QtPrintSupport"),
                                  QStringLiteral("QtSvgWidgets"), QStringLiteral("QtOpenGLWidgets") };

struct Unit {
    QString name;
    Layer layer;
};

// The unit and layer of a file given by its path from the root
// ("wheel/WheelDrawing.h"), or none when it lies outside the source folders.
std::optional<Unit> UnitOf(const QString& path)
{
    for (const Exception& exception : Exceptions) {
        if (path.startsWith(exception.prefix))
            return Unit { exception.unit, exception.layer };
    }
    const QString folder = path.section(QLatin1Char('/'), 0, 0);
    for (const auto& [name, layer] : Folders) {
        if (name == folder && path.contains(QLatin1Char('/')))
            return Unit { name, layer };
    }
    return std::nullopt;
}

struct Include {
    QString file;   // the including file, from the root
    Unit from;      // and its unit
    int line = 0;
    QString text;   // the include line as written
    QString target; // a project file from the root, or the header's name for <...>
    bool angled = false;
};

struct Offence {
    QString file;
    int line = 0;
    QString text;
    QString why;
};

// The includes of one file. A quoted include names a file from the root
// ("wheel/WheelSurface.h") or, without a source folder in front, one beside
// the including file ("WheelSurface.h"); any other ("support/X.h") lies
// outside the source folders and is not followed.
QList<Include> ReadIncludes(const QDir& root, const QString& file, const Unit& from, QString* error)
{
    static const QRegularExpression includeLine(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    QFile source(root.filePath(file));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: cannot be read (%2)").arg(file, source.errorString());
        return {};
    }
    QList<Include> includes;
    const QString folder = QFileInfo(file).path();
    int number = 0;
    bool inComment = false;
    while (!source.atEnd()) {
        const QString line = QString::fromUtf8(source.readLine()).trimmed();
        ++number;
        // Includes inside a /* */ comment are no includes.
        if (inComment) {
            inComment = !line.contains(QStringLiteral("*/"));
            continue;
        }
        if (line.startsWith(QStringLiteral("/*")) && !line.contains(QStringLiteral("*/"))) {
            inComment = true;
            continue;
        }
        const QRegularExpressionMatch match = includeLine.match(line);
        if (!match.hasMatch())
            continue;
        Include include { file, from, number, line, match.captured(2).trimmed(), match.captured(1) == QStringLiteral("<") };
        if (!include.angled && !UnitOf(include.target)) {
            const QString beside = QDir::cleanPath(folder + QLatin1Char('/') + include.target);
            if (!include.target.contains(QLatin1Char('/')) || QFileInfo::exists(root.filePath(beside)))
                include.target = beside;
        }
        includes.append(include);
    }
    return includes;
}

// Whether an angled include brings in Qt Widgets or a module built on it:
// <QtWidgets/QLabel>, <QtWidgets>, or a class header such as <QLabel> or
// <qlabel.h> that one of those modules installs.
bool IsWidgetHeader(const QString& header, const QDir& qtHeaders)
{
    for (const QString& module : WidgetModules) {
        if (header == module || header.startsWith(module + QLatin1Char('/')))
            return true;
        if (!header.contains(QLatin1Char('/')) && QFileInfo(qtHeaders.filePath(module + QLatin1Char('/') + header)).isFile())
            return true;
    }
    return false;
}

// The sets of units that include one another in a circle (Tarjan's strongly
// connected components with more than one member).
QList<QSet<QString>> Circles(const QMap<QString, QSet<QString>>& edges)
{
    QMap<QString, int> index, low;
    QStringList stack;
    QSet<QString> onStack;
    QList<QSet<QString>> circles;
    int next = 0;
    std::function<void(const QString&)> visit = [&](const QString& unit) {
        index[unit] = low[unit] = next++;
        stack.append(unit);
        onStack.insert(unit);
        for (const QString& to : edges.value(unit)) {
            if (!index.contains(to)) {
                visit(to);
                low[unit] = std::min(low[unit], low[to]);
            } else if (onStack.contains(to)) {
                low[unit] = std::min(low[unit], index[to]);
            }
        }
        if (low[unit] == index[unit]) {
            QSet<QString> component;
            QString member;
            do {
                member = stack.takeLast();
                onStack.remove(member);
                component.insert(member);
            } while (member != unit);
            if (component.size() > 1)
                circles.append(component);
        }
    };
    for (auto it = edges.cbegin(); it != edges.cend(); ++it) {
        if (!index.contains(it.key()))
            visit(it.key());
    }
    return circles;
}

QList<Offence> Check(const QDir& root, const QDir& qtHeaders, QStringList* errors)
{
    QList<Include> includes;
    for (const auto& [folder, layer] : Folders) {
        if (!root.exists(folder))
            continue;
        QStringList files;
        QDirIterator it(root.filePath(folder), { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(root.relativeFilePath(it.next()));
        files.sort();
        for (const QString& file : files) {
            const std::optional<Unit> unit = UnitOf(file);
            if (!unit)
                continue;
            QString error;
            includes.append(ReadIncludes(root, file, *unit, &error));
            if (!error.isEmpty())
                errors->append(error);
        }
    }

    QList<Offence> offences;
    QMap<QString, QSet<QString>> edges;
    for (const Include& include : includes) {
        const Unit& from = include.from;
        if (include.angled) {
            if (from.layer <= Layer::Domain && IsWidgetHeader(include.target, qtHeaders)) {
                offences.append({ include.file, include.line, include.text,
                                  QStringLiteral("a %1 file includes a Qt Widgets header").arg(LayerName(from.layer)) });
            }
            continue;
        }
        const std::optional<Unit> to = UnitOf(include.target);
        if (!to)
            continue;
        if (to->name != from.name)
            edges[from.name].insert(to->name);
        if (to->layer > from.layer) {
            offences.append({ include.file, include.line, include.text,
                              QStringLiteral("a %1 file includes %2 code (%3)")
                                  .arg(LayerName(from.layer), LayerName(to->layer), to->name) });
        }
    }

    for (const QSet<QString>& circle : Circles(edges)) {
        QStringList members(circle.cbegin(), circle.cend());
        members.sort();
        const QString why = members.size() == 2
            ? QStringLiteral("%1 and %2 include each other").arg(members[0], members[1])
            : QStringLiteral("a circle of folders: %1").arg(members.join(QStringLiteral(", ")));
        for (const Include& include : includes) {
            const std::optional<Unit> to = include.angled ? std::nullopt : UnitOf(include.target);
            const QString& from = include.from.name;
            if (to && to->name != from && circle.contains(from) && circle.contains(to->name))
                offences.append({ include.file, include.line, include.text, why });
        }
    }

    std::sort(offences.begin(), offences.end(), [](const Offence& a, const Offence& b) {
        return std::tie(a.file, a.line, a.why) < std::tie(b.file, b.line, b.why);
    });
    return offences;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        err << "usage: check_layers SOURCE_ROOT\n";
        return 2;
    }
    const QDir root(QFileInfo(arguments[1]).absoluteFilePath());
    const QDir qtHeaders(QLibraryInfo::path(QLibraryInfo::HeadersPath));
    if (!root.exists()) {
        err << root.path() << ": no such folder\n";
        return 2;
    }
    if (!qtHeaders.exists(QStringLiteral("QtWidgets"))) {
        err << "Qt's Widgets headers are not installed under " << qtHeaders.path()
            << "; they are needed to tell which headers are widgets\n";
        return 2;
    }

    QStringList errors;
    const QList<Offence> offences = Check(root, qtHeaders, &errors);
    for (const QString& error : errors)
        err << error << '\n';
    for (const Offence& offence : offences)
        out << offence.file << ':' << offence.line << ": " << offence.text << "  -- " << offence.why << '\n';
    if (!errors.isEmpty())
        return 2;
    if (!offences.isEmpty()) {
        out << offences.size() << " include(s) break the layers\n";
        return 1;
    }
    out << "The folders are layers.\n";
    return 0;
}
