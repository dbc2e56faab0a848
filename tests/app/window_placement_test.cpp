// Where the main window opens, worked out from the screens alone: first
// starts at several scalings, geometries kept from screens that changed.
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A screen of w x h device pixels at scale, as the window sees it (logical
// pixels), with a panel of 32 device pixels at its top.
QRect Screen(int w, int h, double scale, int x = 0) {
  const int panel = int(32 / scale);
  return QRect(x, panel, int(w / scale), int(h / scale) - panel);
}

struct TPlacementCase {
  const char* Name;
  QRect Saved;
  QList<QRect> Areas;
  QSize Wanted;
  QRect Expected;
  QMargins Frame = QMargins();
};

void PrintTo(const TPlacementCase& c, std::ostream* os) {
  *os << c.Name;
}

class PlaceWindowTest : public ::testing::TestWithParam<TPlacementCase> {};

TEST_P(PlaceWindowTest, PlacesTheWindowOnAScreen) {
  const TPlacementCase& c = GetParam();
  const QRect placed = PlaceWindow(c.Saved, c.Areas, c.Wanted, c.Frame);
  EXPECT_EQ(placed, c.Expected) << c.Name;
  // Whatever the case, the whole window, its frame too, is on one of the
  // screens.
  bool inside = false;
  for (const QRect& area : c.Areas)
    inside = inside || area.contains(placed.marginsAdded(c.Frame));
  EXPECT_TRUE(inside || c.Areas.isEmpty()) << c.Name;
}

const QSize Wanted(990, 550);

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceWindowTest,
    ::testing::Values(
        // 1280x800 at 1x: 1280x768 below the panel; 990x550 fits, centred.
        TPlacementCase{"first start 1x 1280x800",
                       QRect(),
                       {Screen(1280, 800, 1)},
                       Wanted,
                       QRect(145, 32 + 109, 990, 550)},
        // 1920x1080 at 1x: 1920x1048.
        TPlacementCase{"first start 1x 1920x1080",
                       QRect(),
                       {Screen(1920, 1080, 1)},
                       Wanted,
                       QRect(465, 32 + 249, 990, 550)},
        // 1920x1080 at 2x: 960x524 of logical pixels: 90% is 864x471.
        TPlacementCase{"first start 2x 1920x1080",
                       QRect(),
                       {Screen(1920, 1080, 2)},
                       Wanted,
                       QRect(48, 16 + 26, 864, 471)},
        // 1280x800 at 2x: 640x384: 576x345.
        TPlacementCase{"first start 2x 1280x800",
                       QRect(),
                       {Screen(1280, 800, 2)},
                       Wanted,
                       QRect(32, 16 + 19, 576, 345)},
        // 1280x800 at 1.5x: 853x512 (panel 21): 767x460.
        TPlacementCase{"first start 1.5x 1280x800",
                       QRect(),
                       {Screen(1280, 800, 1.5)},
                       Wanted,
                       QRect(43, 21 + 26, 767, 460)},
        // 1920x1080 at 1.5x: 1280x699: 990x550 fits.
        TPlacementCase{"first start 1.5x 1920x1080",
                       QRect(),
                       {Screen(1920, 1080, 1.5)},
                       Wanted,
                       QRect(145, 21 + 74, 990, 550)},
        // The first start opens on the primary screen, the one listed first.
        TPlacementCase{"first start on the primary of two",
                       QRect(),
                       {Screen(1280, 800, 1, 1920), Screen(1920, 1080, 1)},
                       Wanted,
                       QRect(1920 + 145, 32 + 109, 990, 550)},
        // Kept on the second screen, which is gone: the primary, centred.
        TPlacementCase{"saved on a vanished second screen",
                       QRect(2100, 200, 900, 600),
                       {Screen(1920, 1080, 1)},
                       Wanted,
                       QRect(510, 32 + 224, 900, 600)},
        // Kept on the second screen, which is still there: as it was.
        TPlacementCase{"saved on a second screen that is there",
                       QRect(2100, 200, 900, 600),
                       {Screen(1920, 1080, 1), Screen(1920, 1080, 1, 1920)},
                       Wanted,
                       QRect(2100, 200, 900, 600)},
        // Larger than the screen now is (kept at 1x, now at 2x): the area.
        TPlacementCase{"saved larger than the screen",
                       QRect(10, 40, 1800, 1000),
                       {Screen(1920, 1080, 2)},
                       Wanted,
                       Screen(1920, 1080, 2)},
        // Hanging over the right and bottom edges: moved in, size kept.
        TPlacementCase{"saved over the screen's edges",
                       QRect(1000, 600, 990, 550),
                       {Screen(1280, 800, 1)},
                       Wanted,
                       QRect(290, 250, 990, 550)},
        // Left and above the screen (x = -29 of the old first start).
        TPlacementCase{"saved left of and above the screen",
                       QRect(-29, -10, 990, 550),
                       {Screen(1280, 800, 1)},
                       Wanted,
                       QRect(0, 32, 990, 550)},
        // Across two screens: onto the one it overlaps most, in whole.
        TPlacementCase{"saved across two screens",
                       QRect(1700, 100, 990, 550),
                       {Screen(1920, 1080, 1), Screen(1920, 1080, 1, 1920)},
                       Wanted,
                       QRect(1920, 100, 990, 550)},
        // With a title bar of 30 and borders of 4: the frame is on the
        // screen too, the client area smaller by it.
        TPlacementCase{"saved larger than the screen, with a frame",
                       QRect(10, 40, 1800, 1000),
                       {Screen(1920, 1080, 2)},
                       Wanted,
                       QRect(4, 16 + 34, 960 - 8, 524 - 38),
                       QMargins(4, 34, 4, 4)},
        TPlacementCase{"saved above the screen, with a frame",
                       QRect(100, 0, 990, 550),
                       {Screen(1280, 800, 1)},
                       Wanted,
                       QRect(100, 32 + 34, 990, 550),
                       QMargins(4, 34, 4, 4)},
        // Nothing kept that could be a window: as at first start.
        TPlacementCase{"saved empty",
                       QRect(100, 100, 0, 0),
                       {Screen(1280, 800, 1)},
                       Wanted,
                       QRect(145, 32 + 109, 990, 550)},
        // No screen known (nothing to fit to): as kept, or wanted.
        TPlacementCase{
            "no screen, saved", QRect(5, 6, 700, 500), {}, Wanted, QRect(5, 6, 700, 500)},
        TPlacementCase{"no screen, first start", QRect(), {}, Wanted, QRect(0, 0, 990, 550)}));

} // namespace
