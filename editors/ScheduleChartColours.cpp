/*
 * Picks the chart's colours by measuring contrast instead of asking whether the palette is light
 * or dark. Each named colour hands Readable its candidates, in order of preference, and the
 * palette's background; Readable returns the first that passes, or shifts the lightness of the
 * first until it does. Nothing is cached, so a changed palette counts from the next call.
 */
#include "editors/ScheduleChartColours.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB curve of one channel (0 to 1), as the weights in Luminance apply to linear
// light.
double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double TScheduleChartColours::Luminance(const QColor& c) {
  const QColor rgb = c.toRgb();
  return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
         0.0722 * Linear(rgb.blueF());
}

double TScheduleChartColours::Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TScheduleChartColours::Readable(std::initializer_list<QColor> candidates,
                                       const QColor& background, double minContrast) {
  for (const QColor& c : candidates)
    if (Contrast(c, background) >= minContrast) return c;
  // Towards black or white, whichever stands out more from the background;
  // the hue stays, so a red is still a red.
  const double lb = Luminance(background);
  // Contrast with black against contrast with white: a white background (lb 1) gives 21 against 1,
  // so darker; a black one gives 1 against 21, so lighter.
  const bool darker = (lb + 0.05) / 0.05 >= 1.05 / (lb + 0.05);
  const QColor first = candidates.size() > 0 ? *candidates.begin() : QColor(Qt::gray);
  QColor c = first.toHsl();
  float h, s, l, a;
  c.getHslF(&h, &s, &l, &a);
  // A hundred steps of 0.01 span the whole lightness range. A minContrast that even the far end
  // can't reach falls through to plain black or white.
  for (int i = 0; i < 100; ++i) {
    l = std::clamp(l + (darker ? -0.01f : 0.01f), 0.0f, 1.0f);
    c.setHslF(h, s, l, a);
    if (Contrast(c, background) >= minContrast) return c.toRgb();
  }
  return darker ? QColor(Qt::black) : QColor(Qt::white);
}

// The first candidate is the colour of a light palette; the second the one
// of a dark palette.
QColor TScheduleChartColours::Problem(const QPalette& palette) {
  return Readable({QColor(0xd0, 0x1c, 0x1c), QColor(0xff, 0x6b, 0x6b)},
                  palette.color(QPalette::Base));
}

QColor TScheduleChartColours::Data(const QPalette& palette) {
  return Readable({QColor(0x1f, 0x6f, 0xb4), QColor(0x5c, 0xaa, 0xf0)},
                  palette.color(QPalette::Base));
}

QColor TScheduleChartColours::Continuous(const QPalette& palette) {
  return Readable({QColor(0xe0, 0x82, 0x14), QColor(0xb3, 0x5f, 0x00)},
                  palette.color(QPalette::Base));
}

QColor TScheduleChartColours::Selection(const QPalette& palette) {
  return Readable({palette.color(QPalette::Highlight)}, palette.color(QPalette::Base));
}

QColor TScheduleChartColours::Text(const QPalette& palette) {
  return Readable({palette.color(QPalette::WindowText)}, palette.color(QPalette::Window));
}

QColor TScheduleChartColours::Placeholder(const QPalette& palette) {
  return Readable({palette.color(QPalette::PlaceholderText)}, palette.color(QPalette::Base));
}
