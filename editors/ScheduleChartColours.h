// ScheduleChartColours: the colours that carry meaning in the schedule chart
// (data and continuous bars, problem marks, the selection, its texts), and
// the problem colour wherever a broadcast's problem is marked (the End field
// of the broadcast editor, the broadcast list). Each is chosen against the
// background of the palette in use, so that it stays readable on a light
// and on a dark palette alike.
#pragma once

#include <QColor>
#include <QPalette>

#include <initializer_list>

class TScheduleChartColours {
public:
  // The least contrast a colour that carries meaning keeps against its
  // background (what text needs to be read by most eyes).
  static constexpr double MinContrast = 4.5;

  // The contrast ratio of two colours, 1 (the same) to 21 (black on
  // white), from their relative luminance as the web's accessibility
  // guidelines define it. Alpha is ignored.
  static double Contrast(const QColor& a, const QColor& b);
  static double Luminance(const QColor& c);

  // The first candidate with at least minContrast against background;
  // when none has it, the first one made lighter or darker (away from the
  // background) until it has. The answer always has it: black or white
  // reach 4.58 against any colour.
  static QColor Readable(std::initializer_list<QColor> candidates, const QColor& background,
                         double minContrast = MinContrast);

  // Against the palette's Base (where bars and fields are drawn).
  static QColor Problem(const QPalette& palette);
  static QColor Data(const QPalette& palette);
  static QColor Continuous(const QPalette& palette);
  static QColor Selection(const QPalette& palette);
  // Text on the palette's Window, and hints drawn on its Base.
  static QColor Text(const QPalette& palette);
  static QColor Placeholder(const QPalette& palette);
};
