#include "core/PairCharts.h"
#include "common/Colors.h"
#include "wheel/ImageWheelSurface.h"
#include "synastry/SynastryReport.h"
#include "wheel/PainterWheelSurface.h"
#include "wheel/WheelDrawing.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

QPointF At(double longitude, double radius)
{
    const double radians = longitude * std::numbers::pi / 180.0;
    return { 240.0 - radius * std::cos(radians), 360.0 + radius * std::sin(radians) };
}

bool IsTransparent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

// Whether a pixel within one pixel of `where` is mostly covered and shows
// `expected` (antialiasing spreads a one-pixel line over two rows or columns).
bool ShowsColour(const QImage& image, QPointF where, const QColor& expected, QString* seen)
{
    const int cx = int(std::floor(where.x()));
    const int cy = int(std::floor(where.y()));
    for (int y = cy - 1; y <= cy + 1; ++y) {
        for (int x = cx - 1; x <= cx + 1; ++x) {
            const QColor colour = image.pixelColor(x, y);
            *seen += QStringLiteral(" (%1,%2):%3/%4").arg(x).arg(y).arg(colour.name()).arg(colour.alpha());
            if (colour.alpha() >= 100 && std::abs(colour.red() - expected.red()) <= 24
                && std::abs(colour.green() - expected.green()) <= 24 && std::abs(colour.blue() - expected.blue()) <= 24)
                return true;
        }
    }
    return false;
}

#define VERIFY_COLOUR(image, where, bgr)                                                   \
    do {                                                                                   \
        QString seen;                                                                      \
        QVERIFY2(ShowsColour(image, where, ColorFromBgr(bgr), &seen), qPrintable(seen));   \
    } while (false)

// Every body of PersonB at 100 and of PersonA at 102 (100 conjunctions), the
// ascendant at 0 and the other cusps well away from the pixels looked at.
PairCharts ConjunctPair()
{
    PairCharts charts;
    for (int body = 0; body < BodiesPerChart; ++body) {
        charts.personB.bodies[body] = { 100, 0, 1 };
        charts.personA.bodies[body] = { 102, 0, 1 };
        charts.personA.cusps[body] = 30 * body + 200;
    }
    charts.personA.cusps[0] = 0;
    charts.aspects = FindAspects(charts.personA, charts.personB, charts.settings);
    return charts;
}

} // namespace

class TestImageWheelSurface : public QObject {
    Q_OBJECT

private slots:
    void figuresInTheirColours();
    void clearLeavesOnlyTransparency();
    void sameAsThePainterSurfaceOnAnImage();
};

void TestImageWheelSurface::figuresInTheirColours()
{
    const PairCharts state = ConjunctPair();
    ImageWheelSurface surface(QSize(700, 560));
    DrawWheel(state, surface);
    const QImage& image = surface.Image();
    QCOMPARE(image.size(), QSize(700, 560));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);

    // The sign ring's outer circle, between two dividers.
    VERIFY_COLOUR(image, At(45, 125), 0x00C0C000);
    // The ascendant's axis, outside the sign ring.
    VERIFY_COLOUR(image, QPointF(100, 360), 0x00E0E0E0);
    // The 8-pixel conjunction stroke, drawn over the body markers.
    VERIFY_COLOUR(image, (At(100, 86.957) + At(102, 86.957)) / 2, 0x000000FF);
    // Aries' glyph, drawn in the middle of its sector.
    const QPointF corner = At(15, 105.263) - QPointF(8, 8);
    bool glyphInked = false;
    for (int y = int(corner.y()); y < int(corner.y()) + 20 && !glyphInked; ++y) {
        for (int x = int(corner.x()); x < int(corner.x()) + 16 && !glyphInked; ++x)
            glyphInked = qAlpha(image.pixel(x, y)) > 128;
    }
    QVERIFY(glyphInked);
    // Away from the wheel the layer stays see-through.
    QCOMPARE(qAlpha(image.pixel(650, 40)), 0);
    QCOMPARE(qAlpha(image.pixel(240, 360)), 0);
}

void TestImageWheelSurface::clearLeavesOnlyTransparency()
{
    ImageWheelSurface surface(QSize(700, 560));
    QVERIFY(IsTransparent(surface.Image()));
    const PairCharts state = ConjunctPair();
    DrawWheel(state, surface);
    QVERIFY(!IsTransparent(surface.Image()));
    surface.Clear();
    QVERIFY(IsTransparent(surface.Image()));
}

// The window's layer shows the pixels of an image export of the same size,
// also once its painter has been ended by a read or a clear and begun again.
void TestImageWheelSurface::sameAsThePainterSurfaceOnAnImage()
{
    const auto painted = [](const std::function<void(WheelSurface&)>& draw) {
        QImage image(QSize(700, 560), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        PainterWheelSurface surface(painter, WheelPalette::Screen);
        draw(surface);
        painter.end();
        return image;
    };
    PairCharts state = ConjunctPair();
    state.personB.bodies[3].speed = -1;
    const auto wheel = [&state](WheelSurface& surface) { DrawWheel(state, surface); };
    // A text first after the clear, in a font chosen while nothing is painted.
    const auto figures = [](WheelSurface& surface) {
        surface.SetColor(ColorFromBgr(0x0000FF00));
        surface.SetFont(false, 15.75);
        surface.SetTextPosition(300, 40);
        surface.DrawText(QStringLiteral("abcr"));
        surface.SetDashStyle(DashStyle::Dot);
        surface.SetLineWidth(2);
        surface.Line(20, 20, 600, 500);
    };

    ImageWheelSurface window(QSize(700, 560));
    wheel(window);
    QVERIFY(!window.Image().isNull());
    wheel(window);
    QCOMPARE(window.Image(), painted(wheel));
    window.Clear();
    figures(window);
    QCOMPARE(window.Image(), painted(figures));
}

QTEST_MAIN(TestImageWheelSurface)
#include "TestImageWheelSurface.moc"
