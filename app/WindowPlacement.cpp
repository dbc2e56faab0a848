#include "app/WindowPlacement.h"

#include <algorithm>

namespace {

qint64 OverlapArea(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// r moved (not resized) so that it lies inside area; r is no larger.
QRect MovedInto(QRect r, const QRect& area) {
  r.moveLeft(std::clamp(r.left(), area.left(), area.left() + area.width() - r.width()));
  r.moveTop(std::clamp(r.top(), area.top(), area.top() + area.height() - r.height()));
  return r;
}

QRect Centred(const QSize& size, const QRect& area) {
  return QRect(area.left() + (area.width() - size.width()) / 2,
               area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

} // namespace

QRect PlaceWindow(const QRect& saved, const QList<QRect>& areas, const QSize& wanted,
                  const QMargins& frame) {
  const bool restored = saved.isValid() && !saved.isEmpty();
  // Where the client area may go: each area less the frame.
  QList<QRect> screens;
  for (const QRect& a : areas) {
    const QRect inner = a.marginsRemoved(frame);
    if (a.isValid() && !a.isEmpty() && inner.isValid() && !inner.isEmpty()) screens.append(inner);
  }
  if (screens.isEmpty()) return restored ? saved : QRect(QPoint(0, 0), wanted);

  if (!restored) {
    const QRect& area = screens.front();
    const QSize limit(int(area.width() * WindowFirstShare), int(area.height() * WindowFirstShare));
    return Centred(wanted.boundedTo(limit).expandedTo(QSize(1, 1)), area);
  }

  // The screen it was on (most of it); none left: the primary, in the middle.
  int best = -1;
  qint64 bestOverlap = 0;
  for (int i = 0; i < screens.size(); ++i) {
    const qint64 overlap = OverlapArea(saved, screens[i]);
    if (overlap > bestOverlap) {
      best = i;
      bestOverlap = overlap;
    }
  }
  if (best < 0) {
    const QRect& area = screens.front();
    return Centred(saved.size().boundedTo(area.size()), area);
  }
  const QRect& area = screens[best];
  return MovedInto(QRect(saved.topLeft(), saved.size().boundedTo(area.size())), area);
}
