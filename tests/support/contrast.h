// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <map>

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
inline double luminance(QColor colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

inline double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What an area of a picture shows as text on a background: the background is
// the area's most common colour, the ink the colour that stands out most from it.
struct InkOnBackground {
    QColor ink;
    QColor background;
};

inline InkOnBackground inkOnBackground(const QImage& picture, QRect area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y)];
    const QColor background = std::ranges::max_element(counts, {}, &std::pair<const QRgb, int>::second)->first;
    QColor ink = background;
    for (const auto& [pixel, count] : counts)
        if (contrast(QColor(pixel), background) > contrast(ink, background))
            ink = QColor(pixel);
    return {ink, background};
}
