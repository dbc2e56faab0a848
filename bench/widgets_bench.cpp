// The table views under load: the list widget alone (own model against
// QTreeWidget), a station view's Populate against filling the same texts
// into the bare list, and stations announced and changed through the
// session while a station view is bound.
#include "editors/MorvekStationTable.h"
#include "framework/widgets/LKListFilter.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using TTexts = std::array<std::string, 5>;

// Gives the five column texts of row i, and the same ones for every call with that i, so the
// widgets compared get equal data. The first text is one above i, while the "Station number" text
// carries i itself; the second and third repeat after 900 and 97 rows. For i = 1000 the row is
// "1001", "E100", "M30", "Station number 1000" and the fixed description.
TTexts TextsOf(int i) {
  return {std::to_string(i + 1), "E" + std::to_string(i % 900), "M" + std::to_string(i % 97),
          "Station number " + std::to_string(i), "A synthetic station used to load the view"};
}

// Builds the rows ahead of the timed loops, so that making the strings is not counted as part of
// filling a widget.
std::vector<TTexts> MakeTexts(int n) {
  std::vector<TTexts> out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    out.push_back(TextsOf(i));
  return out;
}

size_t HeapInUse() {
  // Allocations served from the arenas and those mapped on their own (large blocks, such as a long
  // row vector) are counted in separate fields; leaving out either would miss part of a widget's
  // memory.
  return mallinfo2().uordblks + mallinfo2().hblkhd;
}

// CPU seconds of this thread: the figures stay apart from other load on the
// machine.
double CpuNow() {
  // Only differences between two calls on the same thread mean anything, and work handed to
  // another thread does not show up in them. The two fields are joined into seconds: 2 s and
  // 500,000,000 ns give 2.5.
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Lets the view lay itself out once, as it would before its first paint.
void Settle() {
  // Handles what is pending and returns; it does not wait for later events. The benchmarks call it
  // before the clock starts, to get showing the empty widget out of the way, and again after the
  // work, to make the deferred layout happen.
  QCoreApplication::processEvents();
}

// --- the list widget alone -------------------------------------------------

void BM_Fill_QTreeWidget(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto texts = MakeTexts(n);
  double fillCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(5);
    tree->setUniformRowHeights(true);
    tree->show();
    // The empty tree is shown and settled while the timer is paused, so only the work caused by
    // the rows is measured.
    Settle();
    state.ResumeTiming();
    const double t0 = CpuNow();
    // The items are created without a parent and handed over in a single call, so the tree sees
    // one insertion instead of one per row. From then on the tree owns them, and resetting it
    // frees them.
    QList<QTreeWidgetItem*> items;
    items.reserve(n);
    for (const TTexts& t : texts) {
      auto* item = new QTreeWidgetItem();
      for (int c = 0; c < 5; ++c)
        item->setText(c, QString::fromStdString(t[static_cast<size_t>(c)]));
      items.append(item);
    }
    tree->addTopLevelItems(items);
    // The counter stops here, before the layout; the benchmark's own time also covers the Settle
    // that follows.
    fillCpu += CpuNow() - t0;
    Settle();
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = n;
  // Mean per iteration, from seconds to milliseconds: 1.5 s summed over 10 iterations gives 150.
  state.counters["fill_cpu_ms"] = fillCpu * 1e3 / static_cast<double>(state.iterations());
}

// QTreeView's stock model, for comparison.
void BM_Fill_QStandardItemModel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto texts = MakeTexts(n);
  double fillCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto view = std::make_unique<QTreeView>();
    auto model = std::make_unique<QStandardItemModel>(0, 5);
    view->setUniformRowHeights(true);
    // The view does not take ownership of the model, so both are held here, and the view is
    // released before the model it reads from.
    view->setModel(model.get());
    view->show();
    Settle();
    state.ResumeTiming();
    const double t0 = CpuNow();
    for (const TTexts& t : texts) {
      QList<QStandardItem*> row;
      row.reserve(5);
      for (int c = 0; c < 5; ++c)
        row.append(new QStandardItem(QString::fromStdString(t[static_cast<size_t>(c)])));
      // The model takes over the items of the row. The view is already attached, so it is told of
      // each row as it is appended, unlike the single insertion in the QTreeWidget case.
      model->appendRow(row);
    }
    fillCpu += CpuNow() - t0;
    Settle();
    state.PauseTiming();
    view.reset();
    model.reset();
    state.ResumeTiming();
  }
  state.counters["fill_cpu_ms"] = fillCpu * 1e3 / static_cast<double>(state.iterations());
}

void BM_Fill_OwnModel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto texts = MakeTexts(n);
  size_t heapPerRow = 0;
  double fillCpu = 0, settleCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<TLKListView>();
    for (int c = 0; c < 5; ++c) {
      TLKListColumn* column = list->AddColumn();
      column->SetCaption("C");
      column->SetAutoSize(true); // as the views' columns
    }
    list->show();
    Settle();
    // Taken after the empty list has been shown and settled, so that the widget's fixed cost stays
    // out of the bytes per row.
    const size_t before = HeapInUse();
    state.ResumeTiming();
    const double t0 = CpuNow();
    // The whole fill sits in one update bracket; BM_AppendOneByOne_OwnModel adds the same rows
    // without it, which is the difference between the two.
    list->BeginUpdate();
    for (const TTexts& t : texts) {
      TLKListItem* row = list->Add();
      // The first column is the row's caption and the other four are sub-items, appended in column
      // order; another order would put texts under the wrong columns.
      list->SetCaption(row, t[0]);
      for (int c = 1; c < 5; ++c)
        list->AddSubItem(row, t[static_cast<size_t>(c)]);
    }
    list->EndUpdate();
    const double t1 = CpuNow();
    Settle();
    const double t2 = CpuNow();
    fillCpu += t1 - t0;
    // Layout is kept apart from filling, because work put off by the fill would otherwise be
    // hidden in it or missed altogether.
    settleCpu += t2 - t1;
    state.PauseTiming();
    // Read while the list still exists and after its layout, so it includes what both the fill and
    // the layout left allocated. It is a whole number of bytes, and the last iteration's value is
    // the one reported: 20,000,000 bytes more for 50,000 rows gives 400. The row count must not be
    // zero.
    heapPerRow = (HeapInUse() - before) / static_cast<size_t>(n);
    list.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = n;
  state.counters["heap_bytes_per_row"] = static_cast<double>(heapPerRow);
  state.counters["fill_cpu_ms"] = fillCpu * 1e3 / static_cast<double>(state.iterations());
  state.counters["layout_cpu_ms"] = settleCpu * 1e3 / static_cast<double>(state.iterations());
}

// Rows one at a time, as a session announces objects.
void BM_AppendOneByOne_QTreeWidget(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto texts = MakeTexts(n);
  double appendCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(5);
    tree->setUniformRowHeights(true);
    tree->show();
    Settle();
    state.ResumeTiming();
    const double t0 = CpuNow();
    for (const TTexts& t : texts) {
      auto* item = new QTreeWidgetItem();
      for (int c = 0; c < 5; ++c)
        item->setText(c, QString::fromStdString(t[static_cast<size_t>(c)]));
      // One insertion per row into a tree that is already showing; this is what separates the case
      // from BM_Fill_QTreeWidget.
      tree->addTopLevelItem(item);
    }
    appendCpu += CpuNow() - t0;
    Settle();
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  // Divides by rows and iterations together: 0.5 s for 50,000 rows in one iteration is 10,000 ns
  // per row. The Settle after the loop is not in it.
  state.counters["append_ns_per_row"] =
      appendCpu * 1e9 / (static_cast<double>(n) * static_cast<double>(state.iterations()));
}

void BM_AppendOneByOne_OwnModel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto texts = MakeTexts(n);
  double appendCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<TLKListView>();
    // These columns are not set to size themselves, unlike those in BM_Fill_OwnModel, so the two
    // figures differ in more than the update bracket.
    for (int c = 0; c < 5; ++c)
      list->AddColumn()->SetCaption("C");
    list->show();
    Settle();
    state.ResumeTiming();
    const double t0 = CpuNow();
    for (const TTexts& t : texts) {
      TLKListItem* row = list->Add();
      list->SetCaption(row, t[0]);
      for (int c = 1; c < 5; ++c)
        list->AddSubItem(row, t[static_cast<size_t>(c)]);
    }
    appendCpu += CpuNow() - t0;
    Settle();
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.counters["append_ns_per_row"] =
      appendCpu * 1e9 / (static_cast<double>(n) * static_cast<double>(state.iterations()));
}

// --- the station view ------------------------------------------------------

std::unique_ptr<TMorvekSession> SessionWith(int n) {
  // The address is only supplied through the callback; the stations are made in memory below, and
  // nothing here logs in or fetches.
  auto session =
      std::make_unique<TMorvekSession>(nullptr, [] { return std::string("http://127.0.0.1:9/"); });
  for (int i = 0; i < n; ++i) {
    // As a refresh announces a station it has read.
    auto* s = new TStation();
    s->SetID(i + 1);
    const TTexts t = TextsOf(i);
    s->SetEnigmaIdentifier(t[1]);
    s->SetMorvekIdentifier(t[2]);
    s->SetNickname(t[3]);
    s->SetDescription(t[4]);
    // Comes after the other setters, so that a mark left by them is cleared before the session
    // hears of the station.
    s->SetChanged(false);
    session->OnNodeAdded.Fire(session.get(), s);
  }
  return session;
}

void BM_StationViewPopulate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // One session serves all iterations, and each iteration binds a new view to it; making the
  // stations is therefore never timed.
  auto session = SessionWith(n);
  size_t heapPerRow = 0;
  double fillCpu = 0, settleCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TMorvekStationTable> view(LKCreateEditor<TMorvekStationTable>());
    view->SetSession(session.get());
    view->show();
    Settle();
    const size_t before = HeapInUse();
    state.ResumeTiming();
    const double t0 = CpuNow();
    view->BeginEdit(nullptr); // columns, then Populate in one update bracket
    const double t1 = CpuNow();
    Settle();
    const double t2 = CpuNow();
    fillCpu += t1 - t0;
    settleCpu += t2 - t1;
    state.PauseTiming();
    // A view that came up short would look fast, so a wrong row count is reported as an error
    // instead of a figure.
    if (view->ListView()->Count() != n) state.SkipWithError("rows missing");
    heapPerRow = (HeapInUse() - before) / static_cast<size_t>(n);
    view.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = n;
  state.counters["heap_bytes_per_row"] = static_cast<double>(heapPerRow);
  state.counters["fill_cpu_ms"] = fillCpu * 1e3 / static_cast<double>(state.iterations());
  state.counters["layout_cpu_ms"] = settleCpu * 1e3 / static_cast<double>(state.iterations());
}

// Stations announced one by one through the session while a station view is
// bound (arg 1) or not (arg 0), then one property of each changed.
void BM_StationsThroughSession(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool bound = state.range(1) != 0;
  double addSeconds = 0, changeSeconds = 0, settleSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<TMorvekSession>(
        nullptr, [] { return std::string("http://127.0.0.1:9/"); });
    std::unique_ptr<TMorvekStationTable> view;
    if (bound) {
      view.reset(LKCreateEditor<TMorvekStationTable>());
      view->SetSession(session.get());
      // The session is still empty at this point, so the view starts without rows and gets them
      // from the announcements in the timed loop.
      view->BeginEdit(nullptr);
      view->show();
      Settle();
    }
    std::vector<TStation*> stations;
    stations.reserve(static_cast<size_t>(n));
    state.ResumeTiming();
    const double t0 = CpuNow();
    // Making the texts and the station is timed as well, bound or not; the view's share is the
    // difference between the runs with arg 1 and arg 0.
    for (int i = 0; i < n; ++i) {
      auto* s = new TStation();
      s->SetID(i + 1);
      const TTexts t = TextsOf(i);
      s->SetNickname(t[3]);
      s->SetDescription(t[4]);
      s->SetChanged(false);
      session->OnNodeAdded.Fire(session.get(), s);
      stations.push_back(s);
    }
    const double t1 = CpuNow();
    // The second pass gives each station a nickname different from its present one, so that every
    // call is a real change.
    for (TStation* s : stations)
      s->SetNickname(s->Nickname() + " (changed)");
    const double t2 = CpuNow();
    Settle();
    const double t3 = CpuNow();
    addSeconds += t1 - t0;
    changeSeconds += t2 - t1;
    settleSeconds += t3 - t2;
    state.PauseTiming();
    if (bound && view->ListView()->Count() != n) state.SkipWithError("rows missing");
    // The view goes first, since it was given a plain pointer to the session.
    view.reset();
    session.reset();
    state.ResumeTiming();
  }
  // Turns summed seconds into nanoseconds per station: for 1,000 stations and 10 iterations the
  // factor is 100,000, so 0.02 s becomes 2,000 ns.
  const double per = 1e9 / (static_cast<double>(n) * static_cast<double>(state.iterations()));
  state.counters["add_ns_per_station"] = addSeconds * per;
  state.counters["change_ns_per_station"] = changeSeconds * per;
  state.counters["layout_cpu_ms"] = settleSeconds * 1e3 / static_cast<double>(state.iterations());
}

// A click on a column header of a populated station view: by a column of
// numbers (arg 0: the IDs) or of text (arg 1: the nicknames, collated), then
// once more the other way. The CPU time of both sorts and the repaint after.
void BM_StationViewSort(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool text = state.range(1) != 0;
  auto session = SessionWith(n);
  double firstCpu = 0, againCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<TMorvekStationTable> view(LKCreateEditor<TMorvekStationTable>());
    view->SetSession(session.get());
    view->BeginEdit(nullptr);
    view->show();
    Settle();
    TLKListView* list = view->ListView();
    int column = -1;
    // The column is looked up by its caption, so the benchmark does not depend on the order of the
    // view's columns.
    for (int c = 0; c < list->ColumnCount(); ++c)
      if (list->Column(c)->Caption() == (text ? "Nickname" : "ID")) column = c;
    if (column < 0) state.SkipWithError("column missing");
    state.ResumeTiming();
    const double t0 = CpuNow();
    list->SortBy(column, Qt::AscendingOrder);
    Settle();
    const double t1 = CpuNow();
    // Starts from the rows as the ascending sort left them, not from the order in which they were
    // filled in, hence a figure of its own.
    list->SortBy(column, Qt::DescendingOrder);
    Settle();
    const double t2 = CpuNow();
    firstCpu += t1 - t0;
    againCpu += t2 - t1;
    state.PauseTiming();
    // Sorting must neither lose nor hide rows; the check runs with the timer paused.
    if (list->VisibleCount() != n) state.SkipWithError("rows missing");
    view.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = n;
  state.counters["sort_cpu_ms"] = firstCpu * 1e3 / static_cast<double>(state.iterations());
  state.counters["reverse_cpu_ms"] = againCpu * 1e3 / static_cast<double>(state.iterations());
}

// Typing into the search field above a populated station view, one
// keystroke at a time ("Station number 4711": fewer rows match as the text
// grows), then deleting it again; each keystroke filters, counts and repaints.
void BM_StationViewFilterKeystroke(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto session = SessionWith(n);
  std::unique_ptr<TMorvekStationTable> view(LKCreateEditor<TMorvekStationTable>());
  view->SetSession(session.get());
  view->BeginEdit(nullptr);
  TLKListFilter filter(
      view->ListView(), "stations", [](int) { return QString("%1 of %2 stations"); }, nullptr);
  view->show();
  Settle();
  // Eleven characters. Among 50,000 stations the full text occurs in eleven nicknames: number 4711
  // and numbers 47110 to 47119.
  const QString typed = "number 4711";
  double worst = 0, total = 0;
  int keystrokes = 0;
  for (auto _ : state) {
    for (int len = 1; len <= 2 * typed.size(); ++len) {
      // Counts up and then down again: len 1 to 11 shows 1 to 11 characters, len 12 shows 10, and
      // len 22 shows none. Each iteration is thus 22 keystrokes and ends with an empty field,
      // which is where the next one has to start.
      const int shown = len <= typed.size() ? len : 2 * typed.size() - len;
      const double t0 = CpuNow();
      filter.SetText(typed.left(shown));
      Settle();
      const double t = CpuNow() - t0;
      worst = std::max(worst, t);
      total += t;
      ++keystrokes;
    }
  }
  // The last keystroke emptied the field, so every row must be visible again.
  if (view->ListView()->VisibleCount() != n) state.SkipWithError("filter not cleared");
  state.counters["rows"] = n;
  // Averaged over keystrokes, not iterations, as one iteration holds many; the worst is the
  // slowest single keystroke of the whole run.
  state.counters["keystroke_cpu_ms_mean"] = total * 1e3 / keystrokes;
  state.counters["keystroke_cpu_ms_worst"] = worst * 1e3;
}

} // namespace

BENCHMARK(BM_StationViewSort)->Args({50000, 0})->Args({50000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StationViewFilterKeystroke)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_QTreeWidget)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_QStandardItemModel)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_OwnModel)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendOneByOne_QTreeWidget)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendOneByOne_OwnModel)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StationViewPopulate)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
// Every station count is run both without and with a bound view, six runs in all.
BENCHMARK(BM_StationsThroughSession)
    ->ArgsProduct({{1000, 10000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Must come before the QApplication, which picks its platform plugin when constructed. A
  // platform already set in the environment is kept, so the widgets can also be run on a real
  // display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
