/*
 * Paints the program's artwork with QPainter onto transparent ARGB images: the main window's and
 * viewer's backgrounds, the arrow buttons, the credits picture, the pointer, the birth-data form's
 * emblem and the program icon. Helpers in the anonymous namespace draw the sky, stars, frames,
 * ornaments and the zodiac emblem from one fixed palette. Star fields come from a seeded linear
 * congruential generator, so every run gives the same pixels. Each picture makes its canvas, calls
 * Prepare, draws back to front and ends the painter before conversion. BuiltPictures lists the
 * pictures the build paints, and Shipped reads them back from Qt resources, painting afresh when a
 * resource is absent or does not match.
 */
#include "Artwork.h"

#include "common/SymbolGlyphs.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QResource>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace {

// One palette for every picture, so the windows look like one program.
const QColor kSkyTop(0x0a, 0x10, 0x28);
const QColor kSkyBottom(0x03, 0x05, 0x0e);
const QColor kSkyGlow(0x16, 0x24, 0x52);
const QColor kGold(0xd9, 0xb8, 0x6a);
const QColor kGoldDeep(0x9a, 0x7a, 0x3c);
const QColor kCream(0xf2, 0xe6, 0xc2);
const QColor kMoonlight(0xc8, 0xd8, 0xf0);
const QColor kCyan(0x00, 0xc0, 0xc0);
const QColor kPlateTop(0x22, 0x33, 0x6c);
const QColor kPlateBottom(0x0c, 0x15, 0x36);

constexpr double kPi = std::numbers::pi;

QColor WithAlpha(QColor colour, double alpha)
{
    // Clamping lets callers pass computed alphas that can stray outside 0..1. An example is the
    // zodiac-band diamonds in MainBackground, whose formula drops below 0 lower on the circle;
    // such values become 0.
    colour.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return colour;
}

// A small generator of our own: the standard distributions may differ between
// library versions, and the sky has to be the same on every machine and run.
class StarRandom {
public:
    explicit StarRandom(quint32 seed) : state_(seed) {}
    double Unit()
    {
        // Multiplier 1664525 and increment 1013904223 with unsigned wrap-around form a full-period
        // step modulo 2^32: the increment is odd and the multiplier minus one is divisible by 4.
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give a value in [0, 1). The low bits of such a generator
        // cycle with short periods, which is why they are dropped.
        return double(state_ >> 8) / double(1u << 24);
    }

private:
    quint32 state_;
};

QImage NewCanvas(int width, int height)
{
    // Everything starts fully transparent, so any area no helper paints stays see-through in the
    // ARGB pictures.
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

void Prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Right-to-left layout suits the Arabic captions. Texts that must run left to right, such as
    // the sign symbols and the Latin name, set their direction explicitly.
    painter.setLayoutDirection(Qt::RightToLeft);
}

// Pixel sizes keep the pictures identical whatever the screen's resolution.
QFont ArtFont(int pixelSize, bool bold = false)
{
    // The 10-point size only seeds the font; setPixelSize then replaces it, so the size is the
    // same on any screen resolution.
    QFont font = ArabicFont(10, bold);
    font.setPixelSize(pixelSize);
    return font;
}

QFont LatinFont(int pixelSize, bool bold = false)
{
    QFont font = GlyphFont(10, bold);
    font.setPixelSize(pixelSize);
    return font;
}

// Shrinks the font until the text fits the room, so nothing is ever clipped.
QFont FittedFont(QFont font, const QString& text, const QSizeF& room)
{
    // Steps down one pixel at a time until both the advance and the line height fit. It stops at 6
    // pixels even if the text still overflows. A font sized in points reports pixelSize -1 and
    // comes back unchanged.
    while (font.pixelSize() > 6) {
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height())
            break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

void DrawRtlText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                 const QBrush& brush, Qt::Alignment alignment = Qt::AlignCenter)
{
    // Save and restore keep the caller's pen and font; the fitted font applies only to this text.
    painter.save();
    painter.setFont(FittedFont(font, text, rect.size()));
    painter.setPen(QPen(brush, 1));
    QTextOption option(alignment);
    option.setTextDirection(Qt::RightToLeft);
    // NoWrap keeps the text on one line, so the width FittedFont checked is the width drawn.
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(rect, text, option);
    painter.restore();
}

// A cheap, exact blur: shrinking and enlarging smoothly spreads every pixel.
QImage Softened(const QImage& image, int factor)
{
    // With factor 4, the title's 222 by 94 halo shrinks to 55 by 23 and grows back, smoothing each
    // pixel over about four. The max(1, …) keeps a tiny image from shrinking to nothing.
    const QImage small = image.scaled(std::max(1, image.width() / factor), std::max(1, image.height() / factor),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return small.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Text with a soft halo behind it, for the program's name.
void DrawGlowingText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                     const QBrush& fill, const QColor& glow)
{
    // The pad gives the blurred glow 16 pixels of room on every side of `rect`.
    const int pad = 16;
    QImage halo = NewCanvas(int(rect.width()) + 2 * pad, int(rect.height()) + 2 * pad);
    {
        QPainter haloPainter(&halo);
        Prepare(haloPainter);
        const QRectF inner(pad, pad, rect.width(), rect.height());
        // Nine copies offset by -2, 0 or 2 pixels on each axis thicken the letters before the
        // blur, so the halo reaches beyond their outlines.
        for (int dx = -2; dx <= 2; dx += 2)
            for (int dy = -2; dy <= 2; dy += 2)
                DrawRtlText(haloPainter, inner.translated(dx, dy), text, font, glow);
    }
    // Drawing back at minus the pad lines the halo's inner rectangle up with `rect`. The order is
    // halo, then a dark copy 1.5 pixels lower as a shadow, then the fill on top.
    painter.drawImage(QPointF(rect.left() - pad, rect.top() - pad), Softened(halo, 4));
    DrawRtlText(painter, rect.translated(0, 1.5), text, font, QColor(0, 0, 0, 150));
    DrawRtlText(painter, rect, text, font, fill);
}

QLinearGradient GoldLettering(const QRectF& rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, QColor(0xff, 0xf1, 0xc8));
    gradient.setColorAt(0.45, kGold);
    gradient.setColorAt(1.0, kGoldDeep);
    return gradient;
}

void FillSky(QPainter& painter, const QRectF& rect, const QPointF& glowCentre, qreal glowRadius)
{
    QLinearGradient base(rect.topLeft(), rect.bottomLeft());
    base.setColorAt(0.0, kSkyTop);
    base.setColorAt(1.0, kSkyBottom);
    painter.fillRect(rect, base);

    // The glow fades to alpha 0 at `glowRadius`. The gradient pads with that last colour beyond
    // it, so the rest of the rectangle keeps the plain sky.
    QRadialGradient glow(glowCentre, glowRadius);
    glow.setColorAt(0.0, WithAlpha(kSkyGlow, 0.55));
    glow.setColorAt(0.6, WithAlpha(kSkyGlow, 0.18));
    glow.setColorAt(1.0, WithAlpha(kSkyGlow, 0.0));
    painter.fillRect(rect, glow);
}

// A soft, coloured cloud of light; several together make a faint nebula.
void DrawHaze(QPainter& painter, const QPointF& centre, qreal rx, qreal ry, const QColor& colour)
{
    painter.save();
    painter.translate(centre);
    // Scaling y by ry / rx squashes the circle of radius rx, and its gradient, into an rx by ry
    // ellipse. For rx 190 and ry 70 the factor is about 0.37.
    painter.scale(1.0, ry / rx);
    QRadialGradient cloud(QPointF(0, 0), rx);
    cloud.setColorAt(0.0, colour);
    cloud.setColorAt(1.0, WithAlpha(colour, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(cloud);
    painter.drawEllipse(QPointF(0, 0), rx, rx);
    painter.restore();
}

void DrawStar(QPainter& painter, const QPointF& at, qreal radius, const QColor& colour)
{
    // The disc extends 2.2 times `radius`: a bright core, 55 percent of the alpha at 0.3 of the
    // way out, and nothing at the edge. A radius of 1.3 covers about 2.9 pixels around the point.
    QRadialGradient dot(at, radius * 2.2);
    dot.setColorAt(0.0, colour);
    dot.setColorAt(0.3, WithAlpha(colour, colour.alphaF() * 0.55));
    dot.setColorAt(1.0, WithAlpha(colour, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    painter.drawEllipse(at, radius * 2.2, radius * 2.2);
}

// A bright star with four thin rays.
void DrawSparkle(QPainter& painter, const QPointF& at, qreal length, const QColor& colour)
{
    // One horizontal and one vertical ray, each fading to nothing at both ends and brightest at
    // the star.
    for (int axis = 0; axis < 2; ++axis) {
        const QPointF direction = axis == 0 ? QPointF(length, 0) : QPointF(0, length);
        QLinearGradient ray(at - direction, at + direction);
        ray.setColorAt(0.0, WithAlpha(colour, 0.0));
        ray.setColorAt(0.5, colour);
        ray.setColorAt(1.0, WithAlpha(colour, 0.0));
        painter.setPen(QPen(QBrush(ray), 0.8));
        painter.drawLine(at - direction, at + direction);
    }
    DrawStar(painter, at, 1.2, colour);
}

// Scatters `count` stars over the area; `dimming` gives each place a factor
// from 0 (no star) to 1 (full brightness), so the busy areas stay quiet.
template <typename Dimming>
void ScatterStars(QPainter& painter, const QSizeF& area, int count, quint32 seed, Dimming dimming)
{
    // A fixed seed gives the same sequence, so the same positions, sizes and tints on every run.
    StarRandom random(seed);
    for (int i = 0; i < count; ++i) {
        const QPointF at(random.Unit() * area.width(), random.Unit() * area.height());
        // Cubing makes most stars faint. Magnitude exceeds 0.72 only when the draw exceeds about
        // 0.896, roughly one star in ten.
        const double magnitude = std::pow(random.Unit(), 3.0);
        const double tint = random.Unit();
        const double factor = dimming(at);
        // All four draws happen before this test, so a skipped star still consumes them. The stars
        // after it keep their places however the dimming changes.
        if (factor <= 0.0)
            continue;
        // Tints above 0.88 (about 12 percent) are warm, those below 0.2 (20 percent) blue, and the
        // rest pale white.
        QColor colour = tint > 0.88 ? QColor(0xff, 0xe4, 0xbc) : tint < 0.2 ? QColor(0x9c, 0xc4, 0xff) : QColor(0xdd, 0xe8, 0xff);
        // Alpha runs from 0.18 to 1 with magnitude, then scales by the place's factor. Magnitude
        // 0.5 with factor 0.2 gives (0.18 + 0.41) × 0.2 ≈ 0.12.
        colour.setAlphaF(std::min(1.0, (0.18 + 0.82 * magnitude) * factor));
        // Sparkles need a factor of at least 1, so dimmed places only ever get plain dots.
        if (magnitude > 0.72 && factor >= 1.0)
            DrawSparkle(painter, at, 3.0 + 5.0 * magnitude, colour);
        else
            DrawStar(painter, at, 0.45 + 1.0 * magnitude, colour);
    }
}

// Vertices alternate between the outer and inner radius, 180 / points degrees apart, starting at
// turnDegrees. The default -90 puts the first point straight up, because y grows downwards. Four
// points give eight vertices 45 degrees apart.
QPainterPath StarShape(const QPointF& centre, qreal outer, qreal inner, int points, qreal turnDegrees = -90)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const qreal angle = (turnDegrees + i * 180.0 / points) * kPi / 180.0;
        const qreal radius = i % 2 == 0 ? outer : inner;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

void DrawDiamond(QPainter& painter, const QPointF& centre, qreal size, const QColor& colour)
{
    QPainterPath diamond;
    diamond.moveTo(centre + QPointF(0, -size));
    diamond.lineTo(centre + QPointF(size, 0));
    diamond.lineTo(centre + QPointF(0, size));
    diamond.lineTo(centre + QPointF(-size, 0));
    diamond.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(diamond);
}

// A thin line that fades out towards both ends, with a small star in its middle.
void DrawOrnamentRule(QPainter& painter, const QPointF& from, const QPointF& to, double alpha, bool withStar)
{
    QLinearGradient fade(from, to);
    fade.setColorAt(0.0, WithAlpha(kGold, 0.0));
    fade.setColorAt(0.5, WithAlpha(kGold, alpha));
    fade.setColorAt(1.0, WithAlpha(kGold, 0.0));
    painter.setPen(QPen(QBrush(fade), 1.0));
    const QPointF middle = (from + to) / 2.0;
    if (withStar) {
        const QPointF gap((to - from) / std::hypot(to.x() - from.x(), to.y() - from.y()) * 9.0);
        painter.drawLine(from, middle - gap);
        painter.drawLine(middle + gap, to);
        painter.setPen(Qt::NoPen);
        // The star is 0.2 more opaque than the rule, capped at full opacity.
        painter.setBrush(WithAlpha(kGold, std::min(1.0, alpha + 0.2)));
        painter.drawPath(StarShape(middle, 5.0, 2.0, 4, 0));
        DrawDiamond(painter, middle - gap * 0.55, 1.4, WithAlpha(kGold, alpha));
        DrawDiamond(painter, middle + gap * 0.55, 1.4, WithAlpha(kGold, alpha));
    } else {
        painter.drawLine(from, to);
    }
}

// Two gold lines around the picture with a small star at each inner corner.
void DrawFrame(QPainter& painter, const QSizeF& size)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(WithAlpha(kGoldDeep, 0.85), 1.0));
    // Half-pixel offsets put the 1-pixel lines on pixel centres so they stay crisp. The inner
    // rectangle sits 3 pixels further in on each side.
    painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    const QRectF inner(3.5, 3.5, size.width() - 7, size.height() - 7);
    painter.setPen(QPen(WithAlpha(kGold, 0.45), 1.0));
    painter.drawRect(inner);
    painter.setPen(Qt::NoPen);
    for (const QPointF& corner : {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
        // A dark disc first covers the crossing frame lines, so the corner star stands on plain
        // sky.
        painter.setBrush(kSkyBottom);
        painter.drawEllipse(corner, 3.5, 3.5);
        painter.setBrush(WithAlpha(kGold, 0.9));
        painter.drawPath(StarShape(corner, 4.5, 1.4, 4, 0));
    }
    painter.restore();
}

// The zodiac emblem shared by the icon, the about box and the birth-data form:
// a rim, twelve sign divisions and a star in the middle. With glyphs, the sign
// symbols sit in the band between the rim and the inner ring.
struct EmblemLook {
    bool glyphs = false;   // the sign symbols in the band under the rim
    bool alidade = false;  // the sighting rule of an astrolabe across the plate
    bool boldStar = false; // a star that fills the plate, for the small icon sizes
};

// Draws everything around the origin after translating to `centre`, and picks its details by
// radius. Below 12 it drops the inner circle and the sign divisions. At 40 and above it adds
// degree ticks. At 24 and above, without boldStar, it adds the inner sky. The star in the middle
// is drawn last, over everything.
void DrawZodiacEmblem(QPainter& painter, const QPointF& centre, qreal radius, const EmblemLook& look)
{
    const bool withGlyphs = look.glyphs;
    const bool withAlidade = look.alidade;
    painter.save();
    painter.translate(centre);

    // The gradient's centre is set up and to the left, so the disc looks lit from the upper left.
    QRadialGradient disc(QPointF(-radius * 0.3, -radius * 0.35), radius * 1.3);
    disc.setColorAt(0.0, QColor(0x24, 0x36, 0x72));
    disc.setColorAt(0.55, QColor(0x10, 0x1a, 0x40));
    disc.setColorAt(1.0, QColor(0x05, 0x08, 0x18));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QPointF(0, 0), radius, radius);

    QLinearGradient rim(QPointF(0, -radius), QPointF(0, radius));
    rim.setColorAt(0.0, QColor(0xff, 0xec, 0xb4));
    rim.setColorAt(0.5, kGold);
    rim.setColorAt(1.0, kGoldDeep);
    const qreal rimWidth = std::max(1.0, radius * 0.05);
    // A filled ring rather than a wide pen: vector files keep a gradient fill, not a gradient pen.
    QPainterPath ring;
    // Two concentric ellipses in one path, with QPainterPath's default odd-even fill, leave only
    // the band between them filled.
    ring.addEllipse(QPointF(0, 0), radius, radius);
    ring.addEllipse(QPointF(0, 0), radius - rimWidth, radius - rimWidth);
    painter.setBrush(rim);
    painter.drawPath(ring);
    painter.setBrush(Qt::NoBrush);

    // Below about 24 pixels across, the divisions would only blur the star.
    const bool tiny = radius < 12;
    // With glyphs the inner circle moves out a little, to 0.76 of the radius, and the symbols
    // occupy the band between it and divisionsTo.
    const qreal band = withGlyphs ? radius * 0.76 : radius * 0.72;
    if (!tiny) {
        painter.setPen(QPen(WithAlpha(kGold, 0.8), std::max(0.6, radius * 0.015)));
        painter.drawEllipse(QPointF(0, 0), band, band);
    }

    // Degree ticks on the inside of the rim: every 5 degrees, longer every 10.
    if (radius >= 40) {
        painter.setPen(QPen(WithAlpha(kGold, 0.6), 0.6));
        for (int degree = 0; degree < 360; degree += 5) {
            const qreal angle = degree * kPi / 180.0;
            const qreal outer = radius - rimWidth;
            // For the form's emblem, radius 58.5, the rim is 2.925 wide. The ticks are about 3.5
            // pixels long every 10 degrees and 1.75 pixels at the other fives.
            const qreal inner = outer - (degree % 10 == 0 ? radius * 0.06 : radius * 0.03);
            painter.drawLine(QPointF(outer * std::cos(angle), outer * std::sin(angle)),
                             QPointF(inner * std::cos(angle), inner * std::sin(angle)));
        }
    }

    // Sign divisions, and the signs themselves between them.
    painter.setPen(QPen(WithAlpha(kGold, 0.75), std::max(0.6, radius * 0.014)));
    // When ticks are drawn the divisions stop at the inner end of the long ticks; otherwise they
    // run up to the rim.
    const qreal divisionsTo = radius - rimWidth - (radius >= 40 ? radius * 0.06 : 0.0);
    for (int sign = 0; sign < 12 && !tiny; ++sign) {
        // The -90 offset puts the first division at the top, with one every 30 degrees.
        const qreal angle = (sign * 30.0 - 90.0) * kPi / 180.0;
        painter.drawLine(QPointF(band * std::cos(angle), band * std::sin(angle)),
                         QPointF(divisionsTo * std::cos(angle), divisionsTo * std::sin(angle)));
    }
    if (withGlyphs) {
        const qreal glyphRadius = (band + divisionsTo) / 2.0;
        // The glyph takes 80 percent of the band's width, with 6 pixels at least. For the main
        // background's radius 34: rim 1.7, divisionsTo 32.3, band 25.84, so 6.46 × 0.8 rounds to
        // 5, giving 6. The glyphs sit at a radius of about 29.1.
        const int glyphSize = std::max(6, int(std::lround((divisionsTo - band) * 0.8)));
        const QFont font = LatinFont(glyphSize);
        painter.setFont(font);
        painter.setPen(kCream);
        for (int sign = 0; sign < 12; ++sign) {
            // Aries at the top, the signs following counter-clockwise as on the wheel.
            const qreal angle = (-90.0 - (sign * 30.0 + 15.0)) * kPi / 180.0;
            const QPointF at(glyphRadius * std::cos(angle), glyphRadius * std::sin(angle));
            // The letters A to L, one per sign, pass through GlyphText for the symbol font.
            const QString glyph = GlyphText(QString(QChar(u'A' + sign)));
            // A square twice the glyph size centred on `at`, so AlignCenter puts the symbol's
            // middle on the point.
            const QRectF box(at.x() - glyphSize, at.y() - glyphSize, 2.0 * glyphSize, 2.0 * glyphSize);
            QTextOption option(Qt::AlignCenter);
            // Left to right overrides the painter's right-to-left layout for the single symbol.
            option.setTextDirection(Qt::LeftToRight);
            painter.drawText(box, glyph, option);
        }
    }

    // The inner sky: two tropic rings and the ecliptic, off centre as on an astrolabe plate.
    if (radius >= 24 && !look.boldStar) {
        painter.setPen(QPen(WithAlpha(kMoonlight, 0.25), 0.6, Qt::DashLine));
        painter.drawEllipse(QPointF(0, 0), band * 0.62, band * 0.62);
        painter.drawEllipse(QPointF(0, 0), band * 0.36, band * 0.36);
        painter.setPen(QPen(WithAlpha(kCyan, 0.55), std::max(0.7, radius * 0.018)));
        // The ecliptic circle is shifted up by a fifth of the band, off the centre of the two
        // dashed rings.
        painter.drawEllipse(QPointF(0, -band * 0.2), band * 0.68, band * 0.68);
    }

    if (withAlidade) {
        // The sighting rule across the plate, turned a little, with its two sights.
        painter.save();
        // Save and restore keep the -32 degree turn to the rule alone.
        painter.rotate(-32);
        const qreal half = radius - rimWidth * 1.5;
        QPainterPath rule;
        rule.moveTo(-half, 0);
        rule.lineTo(-radius * 0.12, -radius * 0.035);
        rule.lineTo(radius * 0.12, -radius * 0.035);
        rule.lineTo(half, 0);
        rule.lineTo(radius * 0.12, radius * 0.035);
        rule.lineTo(-radius * 0.12, radius * 0.035);
        rule.closeSubpath();
        painter.setPen(QPen(QColor(0x05, 0x08, 0x18, 200), 0.8));
        painter.setBrush(QColor(0xe6, 0xcf, 0x8e, 230));
        painter.drawPath(rule);
        painter.restore();
    }

    // The star in the middle.
    const qreal starOuter = withAlidade ? radius * 0.2 : tiny ? radius * 0.82 : band * (look.boldStar ? 0.9 : 0.55);
    QRadialGradient starFill(QPointF(0, 0), starOuter);
    starFill.setColorAt(0.0, QColor(0xff, 0xff, 0xf0));
    starFill.setColorAt(0.45, QColor(0xff, 0xe0, 0x90));
    starFill.setColorAt(1.0, kGold);
    painter.setPen(QPen(QColor(0x05, 0x08, 0x18, 160), std::max(0.5, radius * 0.01)));
    painter.setBrush(starFill);
    painter.drawPath(StarShape(QPointF(0, 0), starOuter, starOuter * 0.4, 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCyan);
    // The cyan centre keeps at least 0.8 pixels, so it still shows on the smallest star.
    painter.drawEllipse(QPointF(0, 0), std::max(0.8, starOuter * 0.14), std::max(0.8, starOuter * 0.14));

    painter.restore();
}

// A crescent moon opening towards the upper right.
void DrawCrescent(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour)
{
    QPainterPath moon;
    moon.addEllipse(centre, radius, radius);
    QPainterPath bite;
    // The bite sits right of and above the centre at 0.88 of the radius, leaving a crescent that
    // opens towards the upper right.
    bite.addEllipse(centre + QPointF(radius * 0.42, -radius * 0.28), radius * 0.88, radius * 0.88);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(moon.subtracted(bite));
}

// The raised plate that carries a command button's caption on the main window.
void DrawButtonPlate(QPainter& painter, const QRectF& rect, const QString& caption)
{
    // The inset keeps the antialiased gold outline and its shadow within `rect`.
    const QRectF plate = rect.adjusted(1.5, 1.5, -1.5, -1.5);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    // A dark copy 2.5 pixels lower, drawn first, gives the plate a shadow beneath it.
    painter.drawRoundedRect(plate.translated(0, 2.5), 8, 8);

    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0.0, kPlateTop);
    fill.setColorAt(0.5, QColor(0x15, 0x21, 0x4c));
    fill.setColorAt(1.0, kPlateBottom);
    painter.setBrush(fill);
    painter.setPen(QPen(WithAlpha(kGold, 0.75), 1.0));
    painter.drawRoundedRect(plate, 8, 8);

    // A faint inner line, as if the plate's edge were bevelled.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 34), 1.0));
    painter.drawRoundedRect(plate.adjusted(2, 2, -2, -2), 6, 6);

    // The diamonds sit 13 pixels in from each end, inside the 24-pixel margins the caption leaves.
    DrawDiamond(painter, QPointF(plate.left() + 13, plate.center().y()), 3.2, WithAlpha(kGold, 0.8));
    DrawDiamond(painter, QPointF(plate.right() - 13, plate.center().y()), 3.2, WithAlpha(kGold, 0.8));

    const QRectF text = plate.adjusted(24, 1, -24, -2);
    // The caption is drawn twice, a dark copy one pixel lower and then cream, so it reads on the
    // plate.
    DrawRtlText(painter, text.translated(0, 1), caption, ArtFont(17, true), QColor(0, 0, 0, 160));
    DrawRtlText(painter, text, caption, ArtFont(17, true), kCream);
}

// A thin gold rule fading out to the left: the right-hand column grows leftwards.
void DrawColumnRule(QPainter& painter, qreal y, qreal left, qreal right)
{
    QLinearGradient fade(QPointF(left, y), QPointF(right, y));
    fade.setColorAt(0.0, WithAlpha(kGold, 0.0));
    fade.setColorAt(1.0, WithAlpha(kGold, 0.6));
    painter.setPen(QPen(QBrush(fade), 1.0));
    // The line stops 6 pixels short, so the diamond at right - 2 sits at its bright end.
    painter.drawLine(QPointF(left, y), QPointF(right - 6, y));
    DrawDiamond(painter, QPointF(right - 2, y), 2.4, WithAlpha(kGold, 0.8));
}

QPainterPath ArrowShape(bool up, const QPointF& centre)
{
    // The sign of `tip` flips every y offset, so one outline serves both arrows. Pointing up: tip
    // at -7.5, wings at +4.125, stem end at +7.125.
    const qreal tip = up ? -7.5 : 7.5;
    QPainterPath arrow;
    arrow.moveTo(centre + QPointF(0, tip));
    arrow.lineTo(centre + QPointF(8.5, -tip * 0.55));
    arrow.lineTo(centre + QPointF(3.2, -tip * 0.55));
    arrow.lineTo(centre + QPointF(3.2, -tip * 0.95));
    arrow.lineTo(centre + QPointF(-3.2, -tip * 0.95));
    arrow.lineTo(centre + QPointF(-3.2, -tip * 0.55));
    arrow.lineTo(centre + QPointF(-8.5, -tip * 0.55));
    arrow.closeSubpath();
    return arrow;
}

QImage PaintIcon(int size)
{
    // Shared by ProgramIcon and BuiltPictures, so the built and the freshly painted icons are the
    // same.
    QImage canvas = NewCanvas(size, size);
    QPainter painter(&canvas);
    PaintProgramIcon(painter, size);
    return canvas;
}

} // namespace

void PaintProgramIcon(QPainter& painter, int size)
{
    Prepare(painter);
    // The half-pixel margin keeps the antialiased rim inside the canvas. For 16 pixels the radius
    // is 7.5.
    const qreal radius = size / 2.0 - 0.5;
    DrawZodiacEmblem(painter, QPointF(size / 2.0, size / 2.0), radius, {.boldStar = true});
}

// Coordinates are laid out for a 700 by 560 window. A larger window shifts the right-hand column
// by dx and the footer by dy. The wheel-related circles scale by grow, the wheel's width over 428,
// which gives 1 for a 428-wide wheel.
QPixmap MainBackground(QSize size, QRectF wheel)
{
    // How far the right-hand column and the footer move from the smallest window.
    const double dx = std::max(0, size.width() - 700);
    const double dy = std::max(0, size.height() - 560);
    const QPointF wheelCentre = wheel.center();
    const double grow = wheel.width() / 428;
    QImage canvas = NewCanvas(size.width(), size.height());
    QPainter painter(&canvas);
    Prepare(painter);

    // The sky's glow is centred on the wheel, with a 260-pixel radius.
    FillSky(painter, QRectF(QPointF(0, 0), size), wheelCentre, 260);

    // A faint nebula over the upper left, well away from the wheel.
    DrawHaze(painter, QPointF(150, 70), 190, 70, QColor(0x3a, 0x2a, 0x6e, 42));
    DrawHaze(painter, QPointF(260, 40), 120, 45, QColor(0x1e, 0x4a, 0x7a, 38));
    DrawHaze(painter, QPointF(600, 70), 150, 80, QColor(0x2a, 0x22, 0x58, 40));

    // Stars, kept faint wherever text or the wheel sits.
    const auto dimming = [wheelCentre, dx, dy, grow](const QPointF& at) {
        // The tests run in order and the first match wins. A point within 200 × grow of the
        // wheel's centre gets 0.12 even where a later rectangle would give 0.
        const double fromWheel = std::hypot(at.x() - wheelCentre.x(), at.y() - wheelCentre.y());
        if (fromWheel < 200.0 * grow || at.y() > 522.0 + dy)
            return 0.12;
        if (QRectF(372 + dx, 360, 320, 170).contains(at) || QRectF(510 + dx, 164, 190, 206).contains(at))
            return 0.12;
        if (QRectF(0, 124, 360 + dx, 34).contains(at) || QRectF(540 + dx, 130, 140, 34).contains(at))
            return 0.0;
        if (QRectF(490 + dx, 10, 204, 116).contains(at))
            return 0.3;
        if (QRectF(24, 174, 459, 301).contains(at))
            return 0.2;
        return 1.0;
    };
    // The count follows the area: 420 stars at 700 by 560. A 1000 by 800 window gives 420 × 800000
    // / 392000 ≈ 857 after truncation.
    ScatterStars(painter, size, int(420 * (size.width() * size.height()) / (700.0 * 560.0)), 0x5eed1980u, dimming);

    // A small constellation in the upper left.
    const QPointF constellation[] = {{62, 96}, {104, 72}, {150, 82}, {196, 50}, {246, 62}, {292, 36}, {330, 58}};
    painter.setPen(QPen(QColor(0x7f, 0xb0, 0xe8, 60), 0.8));
    for (int i = 0; i + 1 < int(std::size(constellation)); ++i)
        painter.drawLine(constellation[i], constellation[i + 1]);
    painter.drawLine(constellation[3], QPointF(214, 102));
    for (const QPointF& star : constellation)
        DrawStar(painter, star, 1.3, QColor(0xe8, 0xf0, 0xff, 220));
    DrawSparkle(painter, constellation[3], 7, QColor(0xff, 0xf4, 0xd8, 235));
    DrawStar(painter, QPointF(214, 102), 1.1, QColor(0xe8, 0xf0, 0xff, 200));

    // A faint zodiac band behind the glyph labels, fading away towards the contact line.
    {
        const qreal band = 192 * grow;
        QLinearGradient fade(QPointF(0, wheelCentre.y() - band), QPointF(0, wheelCentre.y() + band));
        fade.setColorAt(0.0, WithAlpha(kGold, 0.22));
        fade.setColorAt(0.55, WithAlpha(kGold, 0.12));
        // The gradient runs down the circle's height and reaches 0 at 0.86 of it, so the lowest
        // part of the circles is invisible.
        fade.setColorAt(0.86, WithAlpha(kGold, 0.0));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QBrush(fade), 1.0));
        painter.drawEllipse(wheelCentre, band, band);
        painter.setPen(QPen(QBrush(fade), 0.6, Qt::DotLine));
        painter.drawEllipse(wheelCentre, band - 6, band - 6);
        for (int sign = 0; sign < 12; ++sign) {
            // Angles start 15 degrees below the right-hand side and grow clockwise on the screen,
            // because y grows downwards. One diamond falls in the middle of each sector.
            const qreal angle = (sign * 30.0 + 15.0) * kPi / 180.0;
            const QPointF at(wheelCentre.x() + (band - 3) * std::cos(angle), wheelCentre.y() + (band - 3) * std::sin(angle));
            // Diamonds at or below y = 520 + dy are left out, keeping the footer area above the
            // rule at 530 + dy clear.
            if (at.y() < 520 + dy)
                DrawDiamond(painter, at, 2.0,
                            WithAlpha(kGold, 0.28 * (1.0 - (at.y() - (wheelCentre.y() - band)) / (band * 1.875))));
        }
    }

    // The program's name, its emblem and a short subtitle in the upper right.
    painter.save();
    // Everything up to the restore belongs to the right-hand column and moves right with the
    // window's extra width.
    painter.translate(dx, 0);
    DrawZodiacEmblem(painter, QPointF(450, 62), 34, {.glyphs = true});
    const QRectF titleRect(500, 18, 190, 62);
    DrawGlowingText(painter, titleRect, QStringLiteral("الكورفان"), ArtFont(44, true), GoldLettering(titleRect),
                    QColor(0xd9, 0xb8, 0x6a, 90));
    DrawOrnamentRule(painter, QPointF(500, 88), QPointF(690, 88), 0.7, true);
    DrawRtlText(painter, QRectF(496, 96, 198, 24), QStringLiteral("التوافق الفلكي بين شخصين"), ArtFont(15),
                kMoonlight);
    DrawCrescent(painter, QPointF(398, 30), 9, QColor(0xf2, 0xe6, 0xc2, 200));

    // Quiet underlines for the two links and the pair's title.
    DrawOrnamentRule(painter, QPointF(540, 162), QPointF(684, 162), 0.35, false);

    // The captions are UTF-16 literals, turned into QStrings by fromUtf16.
    const struct {
        QRectF rect;
        const char16_t* caption;
    } buttons[] = {
        {QRectF(522, 176, 170, 40), u"هيئة جديدة"},
        {QRectF(522, 224, 170, 40), u"تحليل"},
        {QRectF(522, 272, 170, 40), u"فتح هيئة"},
        {QRectF(520, 320, 170, 40), u"حفظ"},
    };
    for (const auto& button : buttons)
        DrawButtonPlate(painter, button.rect, QString::fromUtf16(button.caption));

    // The summary column: a faint shade for contrast between two fading rules.
    {
        // The shade darkens towards the right, where the right-to-left column's text starts.
        QLinearGradient shade(QPointF(380, 0), QPointF(684, 0));
        shade.setColorAt(0.0, QColor(0, 0, 0, 0));
        shade.setColorAt(0.5, QColor(0x02, 0x04, 0x0c, 70));
        shade.setColorAt(1.0, QColor(0x02, 0x04, 0x0c, 110));
        painter.fillRect(QRectF(380, 370, 304, 160), shade);
        DrawColumnRule(painter, 370, 380, 688);
    }
    painter.restore();

    // The footer rule follows the window: it moves down by dy and lengthens by dx.
    DrawOrnamentRule(painter, QPointF(12, 530 + dy), QPointF(688 + dx, 530 + dy), 0.4, false);
    // The frame comes last, so it lies over the stars and ornaments near the edges.
    DrawFrame(painter, size);
    // Ending the painter before fromImage finishes all drawing before the image is converted.
    painter.end();
    return QPixmap::fromImage(canvas);
}

QPixmap ViewerBackground()
{
    const QSize size(734, 433);
    QImage canvas = NewCanvas(size.width(), size.height());
    QPainter painter(&canvas);
    Prepare(painter);

    FillSky(painter, QRectF(QPointF(0, 0), size), QPointF(340, 90), 420);
    // The report is read here: the sky under it is darkened a little more.
    {
        QLinearGradient shade(QPointF(0, 0), QPointF(0, size.height()));
        shade.setColorAt(0.0, QColor(0x02, 0x04, 0x0c, 40));
        shade.setColorAt(1.0, QColor(0x02, 0x04, 0x0c, 110));
        painter.fillRect(QRectF(8, 6, 667, size.height() - 12), shade);
    }
    // The factor never reaches 1 here, so ScatterStars draws no sparkles in the viewer. Stars over
    // the report, left of x = 676, are dimmer.
    const auto dimming = [](const QPointF& at) { return at.x() < 676 ? 0.22 : 0.8; };
    ScatterStars(painter, size, 260, 0xa11a1e5u, dimming);

    // The side strip that carries the arrows.
    const QRectF strip(679, 4, size.width() - 683, size.height() - 8);
    {
        QLinearGradient fill(strip.topLeft(), strip.topRight());
        fill.setColorAt(0.0, QColor(0x14, 0x20, 0x48, 200));
        fill.setColorAt(1.0, QColor(0x0a, 0x12, 0x30, 200));
        painter.fillRect(strip, fill);
        DrawOrnamentRule(painter, QPointF(678.5, 4), QPointF(678.5, size.height() - 4), 0.8, false);
    }
    DrawZodiacEmblem(painter, QPointF(strip.center().x(), 54), 21, {});
    DrawCrescent(painter, QPointF(strip.center().x(), 118), 8, QColor(0xf2, 0xe6, 0xc2, 190));
    // Five diamonds 28 pixels apart, fading from alpha 0.55 to 0.23 going down.
    for (int i = 0; i < 5; ++i)
        DrawDiamond(painter, QPointF(strip.center().x(), 160 + i * 28), 2.0, WithAlpha(kGold, 0.55 - i * 0.08));
    DrawSparkle(painter, QPointF(strip.center().x() - 8, 290), 5, QColor(0xe8, 0xf0, 0xff, 200));

    // The recess in which the two arrows sit.
    const QRectF recess(682.5, 326.5, 46, 100);
    painter.setPen(QPen(WithAlpha(kGold, 0.5), 1.0));
    QLinearGradient well(recess.topLeft(), recess.bottomLeft());
    well.setColorAt(0.0, QColor(0x02, 0x04, 0x0c, 200));
    well.setColorAt(1.0, QColor(0x0c, 0x14, 0x34, 200));
    painter.setBrush(well);
    painter.drawRoundedRect(recess, 12, 12);

    DrawFrame(painter, size);
    painter.end();
    return QPixmap::fromImage(canvas);
}

QPixmap ArrowPicture(ArrowKind kind)
{
    // Each of the four kinds sets one of the two flags on its own: direction and pressed state are
    // independent.
    const bool up = kind == ArrowKind::UpRest || kind == ArrowKind::UpPressed;
    const bool pressed = kind == ArrowKind::UpPressed || kind == ArrowKind::DownPressed;
    QImage canvas = NewCanvas(39, 39);
    QPainter painter(&canvas);
    Prepare(painter);
    const QPointF centre(19.5, 19.5);

    // Only the button at rest casts a drop shadow; when pressed it sits flush.
    if (!pressed) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 120));
        painter.drawEllipse(centre + QPointF(0, 1.2), 18.2, 18.2);
    }

    // The body: lit from the upper left at rest, sunk and shaded from above when pressed.
    QRadialGradient body(pressed ? centre + QPointF(2, 5) : centre + QPointF(-5, -6), 22);
    if (pressed) {
        body.setColorAt(0.0, QColor(0x12, 0x22, 0x4e));
        body.setColorAt(0.7, QColor(0x08, 0x10, 0x2a));
        body.setColorAt(1.0, QColor(0x02, 0x04, 0x10));
    } else {
        body.setColorAt(0.0, QColor(0x3c, 0x58, 0xa0));
        body.setColorAt(0.55, QColor(0x18, 0x26, 0x58));
        body.setColorAt(1.0, QColor(0x0a, 0x12, 0x30));
    }
    QLinearGradient rim(QPointF(0, 1), QPointF(0, 38));
    rim.setColorAt(0.0, pressed ? kGoldDeep : QColor(0xff, 0xec, 0xb4));
    rim.setColorAt(1.0, pressed ? kGold : kGoldDeep);
    painter.setBrush(body);
    painter.setPen(QPen(QBrush(rim), 1.6));
    painter.drawEllipse(centre, 17.6, 17.6);

    if (pressed) {
        // The shadow of the rim falling into the sunken button, and a cyan glow of light.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 0, 0, 150), 2.5));
        // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. This
        // dark arc runs from 20 to 160 degrees, across the top of the sunken button.
        painter.drawArc(QRectF(centre.x() - 15.5, centre.y() - 15.5, 31, 31), 20 * 16, 140 * 16);
        painter.setPen(QPen(WithAlpha(kCyan, 0.55), 1.0));
        painter.drawEllipse(centre, 15.8, 15.8);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 60), 1.2));
        // The highlight runs from 60 to 180 degrees, the upper left, where the light at rest comes
        // from.
        painter.drawArc(QRectF(centre.x() - 14.5, centre.y() - 14.5, 29, 29), 60 * 16, 120 * 16);
    }

    // When pressed the arrow moves slightly down and right, so it looks pushed in with the button.
    const QPointF arrowCentre = centre + (pressed ? QPointF(0.8, 1.3) : QPointF(0, 0));
    const QPainterPath arrow = ArrowShape(up, arrowCentre);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, pressed ? 90 : 150));
    // The arrow's shadow, 1.2 pixels lower, is drawn under the fill.
    painter.drawPath(arrow.translated(0, 1.2));
    QLinearGradient arrowFill(arrowCentre - QPointF(0, 8), arrowCentre + QPointF(0, 8));
    if (pressed) {
        arrowFill.setColorAt(0.0, QColor(0x80, 0xff, 0xff));
        arrowFill.setColorAt(1.0, kCyan);
    } else {
        arrowFill.setColorAt(0.0, QColor(0xff, 0xf6, 0xdc));
        arrowFill.setColorAt(1.0, kGold);
    }
    painter.setBrush(arrowFill);
    painter.drawPath(arrow);

    painter.end();
    return QPixmap::fromImage(canvas);
}

QPixmap CreditsPicture()
{
    const QSize size(515, 430);
    QImage canvas = NewCanvas(size.width(), size.height());
    QPainter painter(&canvas);
    Prepare(painter);

    FillSky(painter, QRectF(QPointF(0, 0), size), QPointF(257, 70), 300);
    DrawHaze(painter, QPointF(90, 360), 140, 60, QColor(0x3a, 0x2a, 0x6e, 36));
    DrawHaze(painter, QPointF(430, 330), 120, 70, QColor(0x1e, 0x4a, 0x7a, 32));
    const auto dimming = [](const QPointF& at) {
        // Stars behind the title and credits are dimmed to a factor of 0.2. Outside that rectangle
        // they are at full factor and may sparkle.
        if (QRectF(40, 96, 435, 300).contains(at))
            return 0.2;
        return 1.0;
    };
    ScatterStars(painter, size, 300, 0xc0ffee42u, dimming);

    const qreal middle = size.width() / 2.0;
    DrawZodiacEmblem(painter, QPointF(middle, 58), 38, {.glyphs = true});

    const QRectF titleRect(middle - 170, 98, 340, 56);
    DrawGlowingText(painter, titleRect, QStringLiteral("الكورفان"), ArtFont(42, true), GoldLettering(titleRect),
                    QColor(0xd9, 0xb8, 0x6a, 90));
    {
        QFont latin = LatinFont(12);
        latin.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        painter.setFont(latin);
        painter.setPen(WithAlpha(kGold, 0.8));
        QTextOption option(Qt::AlignCenter);
        option.setTextDirection(Qt::LeftToRight);
        // The spacing also follows the last letter; shift by half of it to centre the word.
        painter.drawText(QRectF(middle - 150 + 3, 154, 300, 18), QStringLiteral("CORVANE"), option);
    }
    DrawRtlText(painter, QRectF(40, 178, size.width() - 80, 28), QStringLiteral("برنامج التوافق الفلكي بين شخصين"),
                ArtFont(19), kMoonlight);
    DrawOrnamentRule(painter, QPointF(110, 220), QPointF(size.width() - 110, 220), 0.75, true);

    // One line per credit; the lines close up when more are added.
    QStringList credits;
    credits << QStringLiteral("حساب المواقع: مكتبة «الزيج السويسري» (Swiss Ephemeris)")
            << QStringLiteral("الرسوم والنصوص والبرمجة: فريق الكورفان");
    credits << QStringLiteral("أسماء الأماكن: GeoNames (CC BY 4.0)");
    const qreal creditsTop = 238;
    const qreal creditsBottom = 346; // the hint line starts about 40 pixels lower
    // Three or fewer credits get min(34, 108 / 3 = 36) = 34 pixels each; four get 27. The max also
    // keeps an empty list from dividing by zero.
    const qreal step = std::min<qreal>(34, (creditsBottom - creditsTop) / std::max<qsizetype>(3, credits.size()));
    for (qsizetype i = 0; i < credits.size(); ++i) {
        const QString& credit = credits.at(i);
        const QRectF line(36, creditsTop + i * step, size.width() - 72, step);
        // The part up to the colon names the work, in gold; the rest names who did it.
        QFont font = ArtFont(16);
        // Fitted against the line less 4 pixels, so a long credit shrinks rather than running past
        // the frame.
        font = FittedFont(font, credit, line.size() - QSizeF(4, 0));
        QTextLayout layout(credit, font);
        QTextOption option(Qt::AlignHCenter);
        option.setTextDirection(Qt::RightToLeft);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        const qsizetype colon = credit.indexOf(u':');
        QList<QTextLayout::FormatRange> formats;
        QTextLayout::FormatRange role;
        role.start = 0;
        // The gold part runs up to and including the colon: a colon at index 2 makes it 3
        // characters long. Without a colon it is empty and the whole line is moonlight.
        role.length = int(colon < 0 ? 0 : colon + 1);
        role.format.setForeground(kGold);
        QTextLayout::FormatRange name;
        name.start = role.length;
        name.length = int(credit.size()) - role.length;
        name.format.setForeground(kMoonlight);
        formats << role << name;
        layout.setFormats(formats);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        // A single line as wide as `line`, so AlignHCenter centres the credit within it.
        textLine.setLineWidth(line.width());
        layout.endLayout();
        // The line is centred vertically within its step of height.
        layout.draw(&painter, QPointF(line.left(), line.top() + (line.height() - textLine.height()) / 2.0));
    }

    DrawOrnamentRule(painter, QPointF(150, 378), QPointF(size.width() - 150, 378), 0.35, false);
    DrawRtlText(painter, QRectF(40, 386, size.width() - 80, 24), QStringLiteral("انقر في أي مكان للإغلاق"), ArtFont(14),
                QColor(0x8d, 0xa0, 0xc8));
    DrawFrame(painter, size);
    painter.end();
    return QPixmap::fromImage(canvas);
}

QPixmap PointerImage()
{
    QImage canvas = NewCanvas(32, 32);
    QPainter painter(&canvas);
    Prepare(painter);
    // The star is drawn at the hot spot, so a click lands where the star is.
    const QPointF star = PointerHotSpot();

    // The wand, outlined in dark so that it shows on light controls too.
    const QPointF handleStart = star + QPointF(4, 4);
    const QPointF handleEnd(29, 29);
    // A 4.6-pixel dark stroke under the 2.4-pixel gold one leaves a dark border about 1.1 pixels
    // wide on each side.
    painter.setPen(QPen(QColor(0x05, 0x08, 0x18, 230), 4.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(handleStart, handleEnd);
    QLinearGradient wand(handleStart, handleEnd);
    wand.setColorAt(0.0, QColor(0xff, 0xf1, 0xc8));
    wand.setColorAt(1.0, kGoldDeep);
    painter.setPen(QPen(QBrush(wand), 2.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(handleStart, handleEnd);
    painter.setPen(QPen(kCyan, 2.4, Qt::SolidLine, Qt::FlatCap));
    // A short cyan band near the handle's end, drawn with flat caps so it stays within the wand.
    painter.drawLine(handleEnd - QPointF(4, 4), handleEnd - QPointF(2.2, 2.2));

    QRadialGradient glow(star, 8);
    glow.setColorAt(0.0, QColor(0xff, 0xff, 0xf0));
    glow.setColorAt(0.5, QColor(0xff, 0xe0, 0x90));
    glow.setColorAt(1.0, kGold);
    painter.setPen(QPen(QColor(0x05, 0x08, 0x18, 230), 1.3));
    painter.setBrush(glow);
    // Five points around the hot spot, outlined in dark so the star shows on light controls.
    painter.drawPath(StarShape(star, 7.6, 3.2, 5));

    DrawDiamond(painter, QPointF(18, 4), 1.6, kCyan);
    DrawDiamond(painter, QPointF(4, 18), 1.6, kCyan);
    painter.end();
    return QPixmap::fromImage(canvas);
}

QPoint PointerHotSpot()
{
    // Has to match the star's centre in PointerImage, or clicks land away from it.
    return QPoint(8, 9);
}

QPixmap DateFormPicture()
{
    QImage canvas = NewCanvas(120, 120);
    QPainter painter(&canvas);
    Prepare(painter);
    // Radius 58.5 leaves a 1.5-pixel margin in the 120-pixel canvas for the antialiased rim.
    DrawZodiacEmblem(painter, QPointF(60, 60), 58.5, {.glyphs = true, .alidade = true});
    painter.end();
    return QPixmap::fromImage(canvas);
}

QIcon ProgramIcon()
{
    QIcon icon;
    // Painted now at three sizes; ShippedProgramIcon reads the same sizes from the built copies.
    for (const int size : {16, 32, 64})
        icon.addPixmap(QPixmap::fromImage(PaintIcon(size)));
    return icon;
}

// Built once on first use and returned by reference. Each entry gives the resource's file name,
// its size and pixel format, and a function that paints it. Shipped checks a resource against
// exactly these sizes and formats.
const QList<BuiltPicture>& BuiltPictures()
{
    // The background covers the whole window and has no transparent pixel.
    static const QList<BuiltPicture> pictures {
        { "MainBackground.rgb32", { 700, 560 }, QImage::Format_RGB32,
          [] { return MainBackground().toImage().convertToFormat(QImage::Format_RGB32); } },
        { "ProgramIcon16.argb32", { 16, 16 }, QImage::Format_ARGB32_Premultiplied, [] { return PaintIcon(16); } },
        { "ProgramIcon32.argb32", { 32, 32 }, QImage::Format_ARGB32_Premultiplied, [] { return PaintIcon(32); } },
        { "ProgramIcon64.argb32", { 64, 64 }, QImage::Format_ARGB32_Premultiplied, [] { return PaintIcon(64); } },
        { "Pointer.argb32", { 32, 32 }, QImage::Format_ARGB32_Premultiplied,
          [] { return PointerImage().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); } },
    };
    // The list is static, so the reference stays valid for the life of the program.
    return pictures;
}

namespace {

// The picture of `file` as the build painted it, over the program's own
// copy of its pixels; painted afresh when the program lacks it.
QImage Shipped(const char* file)
{
    // Searches the list by file name; only names listed there have a painted fallback.
    for (const BuiltPicture& picture : BuiltPictures()) {
        if (qstrcmp(picture.file, file) != 0)
            continue;
        const QResource resource(QStringLiteral(":/artwork/") + QLatin1String(file));
        // Four bytes per pixel with no row padding. The main background's 700 by 560 pixels take
        // 2800 bytes a row, 1,568,000 in all.
        const int rowBytes = picture.size.width() * 4;
        // The resource is used only when it is stored uncompressed with exactly the expected size;
        // anything else falls through to painting.
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
            && resource.size() == qint64(rowBytes) * picture.size.height()) {
            // This constructor wraps the resource's bytes read-only, without copying them.
            const QImage image(resource.data(), picture.size.width(), picture.size.height(), rowBytes, picture.format);
            // Pixels are read as 32-bit words: copied where the data lies out of step with them.
            return quintptr(resource.data()) % alignof(quint32) == 0 ? image : image.copy();
        }
        // A missing or mismatched resource is painted afresh, giving the same picture at the cost
        // of painting it now.
        return picture.paint();
    }
    // A name absent from BuiltPictures ends the program through qFatal.
    qFatal("No picture %s is painted by the build", file);
}

} // namespace

QImage ShippedMainBackground()
{
    return Shipped("MainBackground.rgb32");
}

QIcon ShippedProgramIcon()
{
    QIcon icon;
    // Each of the three icon sizes comes from its own built file.
    for (const char* file : { "ProgramIcon16.argb32", "ProgramIcon32.argb32", "ProgramIcon64.argb32" })
        icon.addPixmap(QPixmap::fromImage(Shipped(file)));
    return icon;
}

QPixmap ShippedPointerImage()
{
    // Its hot spot is PointerHotSpot, as for the freshly painted pointer.
    return QPixmap::fromImage(Shipped("Pointer.argb32"));
}
