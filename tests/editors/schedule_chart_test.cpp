// The schedule page of the station editor against a session on the sandbox
// server: the chart follows edits, new and deleted broadcasts, undo and
// redo; a click selects the row, a double click opens the broadcast; the
// review's findings are marked and listed; export writes PNG and SVG. One
// test looks at the real screen under Xvfb.
#include "editors/BroadcastEditor.h"
#include "editors/MorvekBroadcastEndDelegate.h"
#include "editors/ScheduleChart.h"
#include "editors/ScheduleChartColours.h"
#include "editors/ScheduleChartPainter.h"
#include "editors/SchedulePage.h"
#include "editors/StationEditor.h"
#include "sandbox/SandboxServer.h"
#include "tests/editors/EditorHarness.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using morvek::sandbox::SandboxServer;
using ::testing::HasSubstr;

namespace {

constexpr int64_t T2010 = 1262304000; // 2010-01-01T00:00:00


// Colours equal within what a PNG round trip or a display may change.
bool Near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
         std::abs(a.blue() - b.blue()) <= 8;
}

// A light and a dark palette as desktops set them, and a grey one, where
// neither black nor white stands out much.
struct TNamedPalette {
  const char* Name;
  QPalette Colours;
};
QPalette PaletteOf(QColor window, QColor base, QColor text, QColor highlight, QColor hint) {
  QPalette p(window);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Highlight, highlight);
  p.setColor(QPalette::PlaceholderText, hint);
  return p;
}
std::vector<TNamedPalette> Palettes() {
  return {{"light", PaletteOf(QColor(0xef, 0xef, 0xef), Qt::white, Qt::black,
                              QColor(0x30, 0x8c, 0xc6), QColor(0x9e, 0x9e, 0x9e))},
          {"dark", PaletteOf(QColor(0x35, 0x35, 0x35), QColor(0x19, 0x19, 0x19), Qt::white,
                             QColor(0x2a, 0x82, 0xda), QColor(0x60, 0x60, 0x60))},
          {"grey", PaletteOf(QColor(0x80, 0x80, 0x80), QColor(0x76, 0x76, 0x76),
                             QColor(0x20, 0x20, 0x20), QColor(0x70, 0x70, 0xff),
                             QColor(0x60, 0x60, 0x60))}};
}

class ScheduleChartTest : public TEditorHarness {
protected:
  void SetUp() override {
    TEditorHarness::SetUp();
    EndStepsAsTheWindowDoes();
    station = session->GetStation(std::stoi(
        server
            ->Query("SELECT station_id FROM broadcasts b JOIN frequencies f ON f.broadcast_id = "
                    "b.id GROUP BY station_id ORDER BY count(DISTINCT b.id) DESC LIMIT 1",
                    {})
            .at(0)
            .at(0)));
    editor.reset(LKCreateEditor<TStationEditor>());
    editor->SetSession(session.get());
    editor->BeginEdit(station);
    editor->EnableEditor();
    editor->resize(990, 700);
    editor->BroadcastPages()->setCurrentWidget(editor->SchedulePage());
    editor->show();
    Settle();
    page = editor->SchedulePage();
    chart = page->Chart();
  }
  void TearDown() override {
    editor.reset();
    TEditorHarness::TearDown();
  }

  std::vector<int32_t> ChartIDs() const {
    std::vector<int32_t> ids;
    for (const TScheduleBroadcast& b : chart->Broadcasts())
      ids.push_back(b.ID);
    return ids;
  }
  std::vector<int32_t> StationIDs() const {
    std::vector<int32_t> ids;
    for (int i = 0; i < station->BroadcastCount(); ++i)
      ids.push_back(station->GetBroadcast(i)->ID());
    return ids;
  }
  const TScheduleBroadcast* InChart(int32_t id) const {
    for (const TScheduleBroadcast& b : chart->Broadcasts())
      if (b.ID == id) return &b;
    return nullptr;
  }
  TBroadcast* FirstWithFrequency() const {
    for (int i = 0; i < station->BroadcastCount(); ++i)
      if (station->GetBroadcast(i)->FrequencyCount() > 0) return station->GetBroadcast(i);
    return nullptr;
  }

  TStation* station = nullptr;
  std::unique_ptr<TStationEditor> editor;
  TSchedulePage* page = nullptr;
  TScheduleChart* chart = nullptr;
};

} // namespace

TEST_F(ScheduleChartTest, TheChartFollowsEditsNewAndDeletedBroadcastsUndoAndRedo) {
  ASSERT_GE(station->BroadcastCount(), 2);
  EXPECT_EQ(ChartIDs(), StationIDs());
  EXPECT_THAT(page->SummaryLabel()->text().toStdString(),
              ::testing::StartsWith(std::to_string(station->BroadcastCount()) + " broadcasts ("));
  EXPECT_FALSE(chart->Bars().empty());

  // An edit of a time.
  TBroadcast* b = FirstWithFrequency();
  ASSERT_NE(b, nullptr);
  const int32_t id = b->ID();
  const int64_t start = b->BroadcastStart();
  b->SetBroadcastStart(start - 3600);
  Settle();
  EXPECT_EQ(InChart(id)->Start, start - 3600);

  // An edit of a frequency (its editor tells the broadcast).
  const int32_t hz = b->GetFrequency(0)->Frequency();
  b->GetFrequency(0)->SetFrequency(hz + 5000);
  b->NotifyChange();
  Settle();
  EXPECT_EQ(InChart(id)->Frequencies.at(0).Hz, hz + 5000);

  // A new broadcast with a frequency.
  TBroadcast* fresh = station->NewBroadcast();
  fresh->SetBroadcastStart(T2010);
  fresh->NewFrequency()->SetFrequency(7000000);
  Settle();
  const int32_t freshID = fresh->ID();
  ASSERT_NE(InChart(freshID), nullptr);
  EXPECT_EQ(InChart(freshID)->Frequencies.at(0).Hz, 7000000);

  // A deleted one.
  b->Delete();
  Settle();
  EXPECT_EQ(InChart(id), nullptr);
  EXPECT_EQ(ChartIDs(), StationIDs());

  // Undo brings it back as it was before the deletion; redo takes it again.
  session->History().Undo();
  Settle();
  ASSERT_NE(InChart(id), nullptr);
  EXPECT_EQ(InChart(id)->Start, start - 3600);
  session->History().Redo();
  Settle();
  EXPECT_EQ(InChart(id), nullptr);
  // Undo all the way: the new one goes, the first edit is taken back.
  while (session->History().CanUndo()) {
    session->History().Undo();
    Settle();
  }
  EXPECT_EQ(InChart(freshID), nullptr);
  ASSERT_NE(InChart(id), nullptr);
  EXPECT_EQ(InChart(id)->Start, start);
  EXPECT_EQ(InChart(id)->Frequencies.at(0).Hz, hz);
  EXPECT_EQ(ChartIDs(), StationIDs());

  // Edited while the table shows: the chart has it as soon as it shows.
  editor->BroadcastPages()->setCurrentWidget(editor->BroadcastTable());
  Settle();
  session->Broadcasts().Find(id)->SetBroadcastStart(start + 7200);
  Settle();
  editor->BroadcastPages()->setCurrentWidget(editor->SchedulePage());
  EXPECT_EQ(InChart(id)->Start, start + 7200);
}

TEST_F(ScheduleChartTest, AClickSelectsTheRowADoubleClickOpensTheBroadcast) {
  TBroadcast* b = FirstWithFrequency();
  ASSERT_NE(b, nullptr);
  chart->FitAll();
  const std::optional<QPointF> centre = chart->BarCentre(b->ID());
  ASSERT_TRUE(centre.has_value());
  EXPECT_EQ(chart->Broadcasts().at(static_cast<size_t>(chart->BroadcastAt(*centre))).ID, b->ID());

  QTest::mouseClick(chart, Qt::LeftButton, {}, centre->toPoint());
  TLKListItem* row = editor->BroadcastTable()->ListView()->Selected();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Data(), b);
  EXPECT_EQ(chart->SelectedID(), b->ID());
  EXPECT_TRUE(edited.empty());

  // The table's selection shows in the chart.
  TLKListView* list = editor->BroadcastTable()->ListView();
  for (int i = 0; i < station->BroadcastCount(); ++i)
    if (station->GetBroadcast(i) != b) {
      list->SetSelected(list->FindData(station->GetBroadcast(i)));
      EXPECT_EQ(chart->SelectedID(), station->GetBroadcast(i)->ID());
      break;
    }

  QTest::mouseDClick(chart, Qt::LeftButton, {}, centre->toPoint());
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(edited[0], b);

  // A drag moves the view and selects nothing.
  const double t0 = chart->View().T0;
  QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(400, 300));
  QTest::mouseMove(chart, QPoint(460, 300));
  QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(460, 300));
  EXPECT_LT(chart->View().T0, t0);
  EXPECT_EQ(edited.size(), 1u);
}

TEST_F(ScheduleChartTest, TheReviewsFindingsAreMarkedAndListedUnderTheChart) {
  TBroadcast* b = FirstWithFrequency();
  ASSERT_NE(b, nullptr);
  const int32_t id = b->ID();
  EXPECT_FALSE(page->ProblemList()->isVisibleTo(page));
  b->SetBroadcastEndUndefined(false);
  b->SetBroadcastEnd(b->BroadcastStart() - 60);
  b->NewFrequency()->SetFrequency(0);
  Settle();
  int markedOfIt = 0, marked = 0;
  for (const TScheduleBar& bar : chart->Bars()) {
    const bool ofIt = chart->Broadcasts()[static_cast<size_t>(bar.Broadcast)].ID == id;
    markedOfIt += ofIt && bar.Marked;
    marked += bar.Marked;
  }
  EXPECT_EQ(markedOfIt, b->FrequencyCount());
  EXPECT_EQ(marked, markedOfIt); // only it
  QListWidget* list = page->ProblemList();
  EXPECT_TRUE(list->isVisibleTo(page));
  ASSERT_EQ(list->count(), 2);
  EXPECT_THAT(list->item(0)->text().toStdString(), HasSubstr("before it starts"));
  EXPECT_THAT(list->item(1)->text().toStdString(), HasSubstr("0 Hz"));
  EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), id);
  EXPECT_THAT(page->findChild<QLabel*>("ScheduleProblemsCaption")->text().toStdString(),
              HasSubstr("(2)"));

  // Activating a finding opens its broadcast.
  Q_EMIT list->itemActivated(list->item(0));
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(edited[0], b);

  // Put right, the marks and the list go.
  b->SetBroadcastEndUndefined(true);
  b->GetFrequency(b->FrequencyCount() - 1)->Free();
  Settle();
  for (const TScheduleBar& bar : chart->Bars())
    EXPECT_FALSE(bar.Marked);
  EXPECT_EQ(list->count(), 0);
  EXPECT_FALSE(list->isVisibleTo(page));
}

TEST_F(ScheduleChartTest, TheDayViewFoldsEveryBroadcastOntoOneUtcDay) {
  TBroadcast* b = FirstWithFrequency();
  ASSERT_NE(b, nullptr);
  // Half past two in the afternoon, a year after the others.
  b->SetBroadcastStart(T2010 + 365 * 86400 + 14 * 3600 + 1800);
  b->SetBroadcastEndUndefined(false);
  b->SetBroadcastEnd(b->BroadcastStart() + 1800);
  Settle();
  page->FoldBox()->setCurrentIndex(1);
  EXPECT_EQ(chart->Fold(), TScheduleFold::Day);
  EXPECT_EQ(chart->View().T0, 0);
  EXPECT_EQ(chart->View().T1, ScheduleDay);
  const std::optional<QPointF> centre = chart->BarCentre(b->ID());
  ASSERT_TRUE(centre.has_value());
  EXPECT_NEAR(centre->x(), chart->View().X(14 * 3600 + 2700), 1.0); // its middle, 14:45
  // Back on the timeline, the view is where it was.
  page->FoldBox()->setCurrentIndex(0);
  EXPECT_EQ(chart->Fold(), TScheduleFold::Timeline);
  EXPECT_GT(chart->View().T1 - chart->View().T0, 0);
  EXPECT_NE(chart->View().T0, 0);
}

TEST_F(ScheduleChartTest, ExportWritesAValidPngAndSvg) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TBroadcast* b = FirstWithFrequency();
  ASSERT_NE(b, nullptr);
  chart->FitAll();
  const QPointF centre = chart->BarCentre(b->ID()).value();
  const QColor colour = b->BroadcastType() == btData
                            ? TScheduleChartColours::Data(chart->palette())
                            : TScheduleChartColours::Continuous(chart->palette());
  QString error;

  const QString png = dir.filePath("chart.png");
  ASSERT_TRUE(chart->Export(png, error)) << error.toStdString();
  QImage image;
  ASSERT_TRUE(image.load(png, "PNG"));
  const qreal ratio = std::max<qreal>(1, chart->devicePixelRatioF());
  EXPECT_EQ(image.size(), chart->size() * ratio);
  EXPECT_TRUE(Near(image.pixelColor((centre * ratio).toPoint()), colour));

  const QString svg = dir.filePath("chart.svg");
  ASSERT_TRUE(chart->Export(svg, error)) << error.toStdString();
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  EXPECT_TRUE(text.contains(colour.name().toLatin1())); // the bars' fill
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  // Drawn again from the file, the bar is where it was.
  QImage drawn(chart->size(), QImage::Format_ARGB32);
  drawn.fill(Qt::white);
  {
    QPainter p(&drawn);
    renderer.render(&p);
  }
  EXPECT_TRUE(Near(drawn.pixelColor(centre.toPoint()), colour));

  EXPECT_FALSE(chart->Export(dir.filePath("no/such/folder/chart.png"), error));
  EXPECT_THAT(error.toStdString(), HasSubstr("chart.png"));
}

// Under Xvfb (QT_QPA_PLATFORM=xcb, see tests/CMakeLists.txt): a real window,
// read back from the X server's screen.
TEST(ScheduleScreenshot, AKnownBroadcastsBarIsWhereItBelongsOnTheScreen) {
  if (QGuiApplication::platformName() != "xcb")
    GTEST_SKIP() << "needs a display (run under Xvfb with QT_QPA_PLATFORM=xcb)";
  TScheduleBroadcast data;
  data.ID = 41;
  data.Data = true;
  data.Start = T2010 + 6 * 3600; // 06:00 to 12:00 at 5000 kHz
  data.End = T2010 + 12 * 3600;
  data.Frequencies = {{5000000, "AM"}};
  TScheduleBroadcast continuous;
  continuous.ID = 42;
  continuous.Start = T2010 + 15 * 3600; // 15:00 on, at 10000 kHz
  continuous.OpenEnd = true;
  continuous.Frequencies = {{10000000, "AM"}};

  TScheduleChart chart;
  chart.setWindowTitle("Schedule screenshot");
  chart.resize(800, 500);
  chart.SetBroadcasts({data, continuous});
  chart.SetView(T2010, T2010 + 86400, 0, 12000000);
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  QTest::qWait(200); // the window manager-less server maps at once; let it paint
  chart.repaint();
  QCoreApplication::processEvents();

  QScreen* screen = chart.screen();
  const QPoint origin = chart.mapToGlobal(QPoint(0, 0));
  const QImage shot =
      screen->grabWindow(0, origin.x(), origin.y(), chart.width(), chart.height()).toImage();
  ASSERT_EQ(shot.size() / shot.devicePixelRatio(), chart.size());
  shot.save(QDir::temp().filePath("morvek-schedule-screenshot.png"));

  // Where the bars belong, from the plot rectangle and the ranges alone.
  const QRectF plot = chart.PlotRect(chart.size());
  auto x = [&](int64_t t) { return plot.left() + (t - T2010) / 86400.0 * plot.width(); };
  auto y = [&](double hz) { return plot.bottom() - hz / 12000000.0 * plot.height(); };
  auto at = [&](double px, double py) {
    return shot.pixelColor(QPointF(px * shot.devicePixelRatio(), py * shot.devicePixelRatio())
                               .toPoint());
  };
  const QColor base = chart.palette().color(QPalette::Base);
  const QColor dataColour = TScheduleChartColours::Data(chart.palette());
  const QColor continuousColour = TScheduleChartColours::Continuous(chart.palette());
  // The data bar: 06:00 to 12:00 at 5000 kHz, nothing on either side.
  // (Off the grid lines, which are every three hours here.)
  EXPECT_TRUE(Near(at(x(T2010 + 8 * 3600 + 1800), y(5000000)), dataColour));
  EXPECT_TRUE(Near(at(x(T2010 + 6 * 3600) + 3, y(5000000)), dataColour));
  EXPECT_TRUE(Near(at(x(T2010 + 12 * 3600) - 3, y(5000000)), dataColour));
  EXPECT_FALSE(Near(at(x(T2010 + 5 * 3600), y(5000000)), dataColour));
  EXPECT_FALSE(Near(at(x(T2010 + 13 * 3600), y(5000000)), dataColour));
  EXPECT_TRUE(Near(at(x(T2010 + 10 * 3600 + 1800), y(5000000) - 15), base));
  // The open one runs from 15:00 on to the right edge at 10000 kHz.
  EXPECT_TRUE(Near(at(x(T2010 + 16 * 3600 + 1800), y(10000000)),
                   continuousColour));
  EXPECT_TRUE(Near(at(plot.right() - 30, y(10000000)), continuousColour));
  EXPECT_FALSE(Near(at(x(T2010 + 14 * 3600), y(10000000)), continuousColour));
}

TEST(ScheduleChartColours, EveryColourThatCarriesMeaningKeepsItsContrastOnEveryPalette) {
  EXPECT_NEAR(TScheduleChartColours::Contrast(Qt::black, Qt::white), 21, 1e-9);
  EXPECT_NEAR(TScheduleChartColours::Contrast(Qt::white, Qt::white), 1, 1e-9);
  // #767676 is the lightest grey with 4.5:1 on white.
  EXPECT_NEAR(TScheduleChartColours::Contrast(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
  using TC = TScheduleChartColours;
  struct TRole {
    const char* Name;
    QColor (*Colour)(const QPalette&);
    QPalette::ColorRole Background;
  };
  const std::vector<TRole> roles = {
      {"problem", TC::Problem, QPalette::Base},     {"data", TC::Data, QPalette::Base},
      {"continuous", TC::Continuous, QPalette::Base}, {"selection", TC::Selection, QPalette::Base},
      {"text", TC::Text, QPalette::Window},           {"hint", TC::Placeholder, QPalette::Base}};
  for (const TNamedPalette& p : Palettes())
    for (const TRole& r : roles) {
      SCOPED_TRACE(std::string(p.Name) + " " + r.Name);
      EXPECT_GE(TC::Contrast(r.Colour(p.Colours), p.Colours.color(r.Background)),
                TC::MinContrast);
    }
  // A light palette keeps the usual red; on a dark one a lighter red, still
  // a red.
  const QColor light = TC::Problem(Palettes()[0].Colours), dark = TC::Problem(Palettes()[1].Colours);
  EXPECT_EQ(light, QColor(0xd0, 0x1c, 0x1c));
  EXPECT_NE(dark, light);
  EXPECT_GT(TC::Luminance(dark), TC::Luminance(light));
  const QColor grey = TC::Problem(Palettes()[2].Colours);
  EXPECT_LT(std::abs(grey.toHsl().hslHue() - light.toHsl().hslHue()), 15);
  // The first candidate that passes, unchanged.
  EXPECT_EQ(TC::Readable({QColor(0xff, 0xff, 0x00), QColor(0x00, 0x00, 0x80)}, Qt::white),
            QColor(0x00, 0x00, 0x80));
}

TEST_F(ScheduleChartTest, TheChartGetsTheRoomAndReadableTicksAtTheUsualSizes) {
  EXPECT_EQ(editor->Splitter()->objectName(), "StationSplitter");
  EXPECT_EQ(editor->Splitter()->count(), 2);
  // The editor's part of a window of 1280 by 800 pixels, and of a smaller
  // one; in a light and a dark palette.
  for (const TNamedPalette& p : Palettes()) {
    for (QSize size : {QSize(1280, 690), QSize(990, 440)}) {
      SCOPED_TRACE(std::string(p.Name) + " " + std::to_string(size.height()));
      auto fresh = std::unique_ptr<TStationEditor>(LKCreateEditor<TStationEditor>());
      fresh->setPalette(p.Colours);
      fresh->SetSession(session.get());
      fresh->BeginEdit(station);
      fresh->EnableEditor();
      fresh->resize(size);
      fresh->BroadcastPages()->setCurrentWidget(fresh->SchedulePage());
      fresh->show();
      Settle();
      TScheduleChart* c = fresh->SchedulePage()->Chart();
      c->FitAll();
      EXPECT_GE(c->height(), 0.4 * fresh->height());
      const TScheduleChartPainter painter(c->font(), c->palette());
      c->Rects(); // the view laid out in the widget
      const TScheduleView& v = c->View();
      EXPECT_GE(painter.FrequencyTicks(v).size(), 3u);
      EXPECT_GE(painter.TimeTicks(v, c->Fold()).size(), 3u);
      // However short a broadcast, its bar is one to see and to click.
      ASSERT_FALSE(c->Rects().empty());
      for (const TScheduleRect& r : c->Rects())
        EXPECT_GE(r.W, painter.MinBarWidth() - 1e-9);
      EXPECT_GE(painter.MinBarWidth(), 4);
      fresh->grab().save(QDir::temp().filePath(
          QString("morvek-station-%1-%2.png").arg(p.Name).arg(size.height())));
    }
  }
}

TEST_F(ScheduleChartTest, AnEndBeforeTheStartIsMarkedAtTheEndFieldAndInTheList) {
  TBroadcast* b = FirstWithFrequency();
  ASSERT_NE(b, nullptr);
  const int64_t start = b->BroadcastStart();
  TMorvekBroadcastTable* table = editor->BroadcastTable();
  auto* marks = dynamic_cast<TMorvekBroadcastEndDelegate*>(
      table->ListView()->itemDelegateForColumn(TMorvekBroadcastTable::EndColumn));
  ASSERT_NE(marks, nullptr);
  editor->BroadcastPages()->setCurrentWidget(table);
  Settle();
  auto cellOf = [&](const TBroadcast* of) {
    TLKListView* list = table->ListView();
    for (int i = 0; i < list->VisibleCount(); ++i)
      if (list->VisibleItem(i)->Data() == of)
        return list->model()->index(i, TMorvekBroadcastTable::EndColumn);
    return QModelIndex();
  };
  auto markedRows = [&] {
    int n = 0;
    for (int i = 0; i < station->BroadcastCount(); ++i)
      n += !marks->ProblemText(cellOf(station->GetBroadcast(i))).isEmpty();
    return n;
  };
  EXPECT_EQ(markedRows(), 0);

  for (const TNamedPalette& p : Palettes()) {
    SCOPED_TRACE(p.Name);
    b->SetBroadcastEndUndefined(false);
    b->SetBroadcastEnd(start + 60);
    Settle();
    auto field = std::unique_ptr<TBroadcastEditor>(LKCreateEditor<TBroadcastEditor>());
    field->setPalette(p.Colours);
    field->SetSession(session.get());
    field->BeginEdit(b);
    field->EnableEditor();
    field->show();
    Settle();
    TMorvekDateTimeEditor* end = field->EndEditor();
    const QString hint = end->toolTip();
    const QColor usual = end->palette().color(QPalette::Text);
    EXPECT_FALSE(field->EndMarked());

    b->SetBroadcastEnd(start - 60);
    Settle();
    // At the field: the problem colour, readable on its background, and
    // the reason in its tool tip.
    EXPECT_TRUE(field->EndMarked());
    EXPECT_THAT(end->toolTip().toStdString(), HasSubstr("The end is before the start."));
    const QColor shown = end->palette().color(QPalette::Text);
    EXPECT_EQ(shown, TScheduleChartColours::Problem(end->palette()));
    EXPECT_GE(TScheduleChartColours::Contrast(shown, end->palette().color(QPalette::Base)), 4.5);
    QAction* sign = end->findChild<QAction*>("EndBeforeStartSign");
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->isVisible());
    // In the list: the row of it, and only that one.
    EXPECT_EQ(markedRows(), 1);
    const QModelIndex cell = cellOf(b);
    EXPECT_EQ(marks->ProblemText(cell), "The end is before the start.");
    const QStyleOptionViewItem option = marks->OptionFor(cell);
    EXPECT_EQ(option.palette.color(QPalette::Text), TScheduleChartColours::Problem(option.palette));
    EXPECT_TRUE(option.features & QStyleOptionViewItem::HasDecoration); // the warning sign
    EXPECT_FALSE(marks->OptionFor(cellOf(station->GetBroadcast(b == station->GetBroadcast(0))))
                     .features &
                 QStyleOptionViewItem::HasDecoration);

    // Without an end, nothing ends before the start.
    b->SetBroadcastEndUndefined(true);
    Settle();
    EXPECT_FALSE(field->EndMarked());
    EXPECT_EQ(end->toolTip(), hint);
    EXPECT_EQ(end->palette().color(QPalette::Text), usual);
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(markedRows(), 0);
  }
}
