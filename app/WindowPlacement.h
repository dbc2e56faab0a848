// WindowPlacement: where the main window opens. At first start it takes a
// size that fits the screen it opens on, in the middle of it; a geometry
// kept from an earlier run is moved and shrunk onto a screen that exists
// now (the screens, their scaling or their resolution may have changed).
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

// The share of a screen's available area that the first size may take in
// each direction: the desktop's panels and the window's frame stay clear.
constexpr double WindowFirstShare = 0.9;

// The window's rectangle (its client area). saved: its geometry in an
// earlier run (a null or empty rectangle at first start); areas: the
// available areas of the screens, the primary one first; wanted: the size
// it would have at first start; frame: the window's frame around the
// client area (title bar and borders), which must be on the screen too.
// The result, with its frame, lies wholly inside one of the areas: the one
// the saved geometry overlaps most, else the primary. With no screen at
// all, saved (or wanted at the origin) comes back as it is.
QRect PlaceWindow(const QRect& saved, const QList<QRect>& areas, const QSize& wanted,
                  const QMargins& frame = QMargins());
