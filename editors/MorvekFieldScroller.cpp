#include "editors/MorvekFieldScroller.h"

#include <QEvent>

TMorvekFieldScroller::TMorvekFieldScroller(QWidget* panel, QWidget* parent) : QScrollArea(parent) {
  setObjectName("FieldScroller");
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  // Never taller than the fields: the lists below take the rest.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  // Tab goes from field to field as before; the area itself takes no
  // focus (it brings a field reached by Tab into view).
  setFocusPolicy(Qt::NoFocus);
  setWidget(panel);
}

QSize TMorvekFieldScroller::sizeHint() const {
  const int frame = 2 * frameWidth();
  QSize size = widget() ? widget()->sizeHint() : QSize(0, 0);
  return size + QSize(frame, frame);
}

bool TMorvekFieldScroller::eventFilter(QObject* watched, QEvent* event) {
  // The panel's rows changed (shown, hidden, a font; a memo fitting its
  // lines to a new width): the editor's layout asks again how tall the
  // fields want to be. Told only of a change, so no layout pass loops.
  if (watched == widget()) switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::Resize:
    case QEvent::Show: {
      const QSize hint = widget()->sizeHint();
      if (hint != FHint) {
        FHint = hint;
        updateGeometry();
      }
      break;
    }
    default:
      break;
    }
  return QScrollArea::eventFilter(watched, event);
}
