#include "CContrast.h"

#include <algorithm>
#include <cmath>

double CContrast::Luminance(const QColor& colour)
{
    const auto linear = [](float f) { return f <= 0.04045f ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4); };
    const QColor c = colour.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double CContrast::Ratio(const QColor& a, const QColor& b)
{
    const double dA = Luminance(a);
    const double dB = Luminance(b);
    return (std::max(dA, dB) + 0.05) / (std::min(dA, dB) + 0.05);
}

QColor CContrast::Mark(const QPalette& palette, QPalette::ColorRole eUnder)
{
    const QColor under = palette.color(QPalette::Active, eUnder);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    if (Ratio(highlight, under) >= kMinRatio)
        return highlight;
    // Some themes highlight with a tint of the background: the text colour is made to be read there.
    const QPalette::ColorRole eText = eUnder == QPalette::Base ? QPalette::Text : QPalette::WindowText;
    return palette.color(QPalette::Active, eText);
}

QColor CContrast::Readable(const QColor& colour, const QColor& under, double dMinRatio)
{
    // Away from the background's side: lighter over a dark one, darker over a light one.
    const bool bLighten = Luminance(under) < 0.18;
    QColor c = colour;
    for (int i = 0; i < 20 && Ratio(c, under) < dMinRatio; ++i)
        c = bLighten ? c.lighter(115) : c.darker(115);
    return c;
}
