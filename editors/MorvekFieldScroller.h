// MorvekFieldScroller: holds an editor's field panel. Where the window is
// too small for the fields (a large font, a small screen) the panel
// scrolls, instead of making the window's smallest size that of the panel;
// where there is room it is exactly as tall as the fields.
#pragma once

#include <QScrollArea>

class TMorvekFieldScroller : public QScrollArea {
  Q_OBJECT
public:
  // panel becomes the scrolled widget, as wide as the viewport allows.
  TMorvekFieldScroller(QWidget* panel, QWidget* parent);

  // The panel's own wish (read each time: rows come and go), within the
  // frame.
  QSize sizeHint() const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The panel's wish the editor's layout was last told of.
  QSize FHint;
};
