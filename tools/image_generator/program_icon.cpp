/*
 * Builds the calendar-page icon from one list of shapes laid out on a 256-unit square, and turns
 * that list either into SVG text or into a square image painted at any pixel size. Both
 * programIconSvg and paintProgramIcon rebuild the list through shapes() and walk it in order.
 * Later shapes cover earlier ones: shadow, page, band, rings, days, then the ring round today.
 */
#include "program_icon.h"

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace {

constexpr double kUnits = 256; // the drawing's square

struct Shape {
    enum Kind { Box, Round } kind;
    QRectF rect;
    double radius; // corners of a box
    QColor fill;
    QColor stroke = Qt::transparent;
    double strokeWidth = 0;
};

std::vector<Shape> shapes()
{
    const QColor paper(253, 250, 242);
    const QColor band(200, 57, 47);
    const QColor ring(70, 66, 62);
    const QColor day(196, 187, 170);
    // A box with radius 0 has square corners, and the fourth box covers the band's lower part so
    // only its top corners stay round: the band spans y 30 to 106, the patch y 78 to 106.
    std::vector<Shape> list = {
        {Shape::Box, {30, 38, 204, 206}, 28, QColor(0, 0, 0, 46)}, // the page's shadow
        {Shape::Box, {24, 30, 208, 204}, 28, paper, QColor(120, 108, 92), 4},
        {Shape::Box, {24, 30, 208, 76}, 28, band}, // the band, its lower corners squared below
        {Shape::Box, {24, 78, 208, 28}, 0, band},
        {Shape::Box, {70, 10, 20, 48}, 10, ring},
        {Shape::Box, {166, 10, 20, 48}, 10, ring},
    };
    // Three weeks of five days; today is the middle one.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col)
            list.push_back({Shape::Box, {44.0 + col * 36, 124.0 + row * 34, 24, 24}, 4, day});
    // Alpha 0 in the fill means no fill, so only a ring shows, drawn in the band's colour 7 units
    // wide; its centre (128, 172) lies close to the middle day's centre (128, 170).
    list.push_back({Shape::Round, {110, 154, 36, 36}, 0, QColor(0, 0, 0, 0), band, 7});
    return list;
}

// Six significant digits with 'g' print whole numbers without a decimal point, e.g. 256 gives
// "256" and 110.5 gives "110.5".
QString number(double v) { return QString::number(v, 'g', 6); }

QString svgColour(const QColor& c, const char* what)
{
    // The hex name carries no alpha, so a colour that is not opaque gets a separate opacity
    // attribute, e.g. the shadow's alpha 46 gives fill-opacity="0.18".
    QString out = QStringLiteral(" %1=\"%2\"").arg(QLatin1String(what), c.name(QColor::HexRgb));
    if (c.alpha() != 255)
        out += QStringLiteral(" %1-opacity=\"%2\"").arg(QLatin1String(what), QString::number(c.alphaF(), 'f', 2));
    return out;
}

} // namespace

const std::vector<int>& programIconSizes()
{
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QByteArray programIconSvg()
{
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(number(kUnits));
    for (const Shape& s : shapes()) {
        QString element;
        if (s.kind == Shape::Box) {
            element = QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                          .arg(number(s.rect.x()), number(s.rect.y()), number(s.rect.width()), number(s.rect.height()));
            if (s.radius > 0)
                element += QStringLiteral(" rx=\"%1\"").arg(number(s.radius));
        } else {
            element = QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"")
                          .arg(number(s.rect.center().x()), number(s.rect.center().y()), number(s.rect.width() / 2),
                               number(s.rect.height() / 2));
        }
        // A fill with alpha 0 becomes fill="none", and a stroke is written only when its width is
        // above 0, matching how paintProgramIcon picks brush and pen.
        element += s.fill.alpha() ? svgColour(s.fill, "fill") : QStringLiteral(" fill=\"none\"");
        if (s.strokeWidth > 0)
            element +=
                svgColour(s.stroke, "stroke") + QStringLiteral(" stroke-width=\"%1\"").arg(number(s.strokeWidth));
        svg += element + QStringLiteral("/>\n");
    }
    return (svg + QStringLiteral("</svg>\n")).toUtf8();
}

QImage paintProgramIcon(int size)
{
    // Filled transparent so everything outside the page stays see-through.
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling by size/256 maps units to pixels, stroke widths included; at 16 pixels the factor is
    // 0.0625.
    p.scale(size / kUnits, size / kUnits);
    for (const Shape& s : shapes()) {
        p.setBrush(s.fill.alpha() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
        p.setPen(s.strokeWidth > 0 ? QPen(s.stroke, s.strokeWidth) : QPen(Qt::NoPen));
        if (s.kind == Shape::Box)
            p.drawRoundedRect(s.rect, s.radius, s.radius);
        else
            p.drawEllipse(s.rect);
    }
    return img;
}
