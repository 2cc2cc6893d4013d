#pragma once

#include <QColor>
#include <QPalette>

// The editor's own marks drawn over the desktop's colours: taken from the palette, and kept
// clearly apart from what they lie on whatever the theme (light or dark).
class CContrast {
public:
    // The least ratio a mark keeps to what is under it, as WCAG asks of graphics.
    static constexpr double kMinRatio = 3.0;

    // WCAG's contrast ratio of two colours, 1 (the same) to 21 (black on white).
    static double Ratio(const QColor& a, const QColor& b);
    // The palette's highlight where it stands out from role, else the role's text colour.
    static QColor Mark(const QPalette& palette, QPalette::ColorRole eUnder);
    // colour itself where it stands out from under, else it lightened or darkened until it does.
    static QColor Readable(const QColor& colour, const QColor& under, double dMinRatio = 4.5);

private:
    static double Luminance(const QColor& colour);
};
