/*
 * Shows a station's broadcasts as a chart with a list of problems below, and keeps the chart's
 * selection in step with the broadcast table. Bind subscribes to the station and the session;
 * their notices reach Changed, which marks a hidden page stale or queues one Rebuild for a visible
 * one. Rebuild reads the broadcasts again, fills the list, the labels and the chart, then takes
 * the selection from the table. Clicks in the chart or the list go the other way, through
 * SelectInTable, with FSelecting stopping the echo.
 */
#include "editors/SchedulePage.h"

#include "editors/MorvekBroadcastTable.h"
#include "editors/ScheduleChartColours.h"
#include "editors/MorvekEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

} // namespace

TSchedulePage::TSchedulePage(QWidget* parent) : QWidget(parent) {
  setObjectName("SchedulePage");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);

  auto* controls = new QHBoxLayout();
  auto* foldLabel = new QLabel(tr("&View"), this);
  FFoldBox = new QComboBox(this);
  FFoldBox->setObjectName("ScheduleFoldBox");
  FFoldBox->addItems({tr("Timeline"), tr("One day (UTC)")});
  FFoldBox->setToolTip(tr("Timeline: every broadcast at its dates. One day: all of them folded "
                          "onto one UTC day, so that regular slots line up."));
  foldLabel->setBuddy(FFoldBox);
  FLogBox = new QCheckBox(tr("&Logarithmic frequency scale"), this);
  FLogBox->setObjectName("ScheduleLogBox");
  FFitButton = new QPushButton(tr("Show all"), this);
  FFitButton->setObjectName("ScheduleFitButton");
  FFitButton->setToolTip(tr("Zoom out to every broadcast (Home)"));
  controls->addWidget(foldLabel);
  controls->addWidget(FFoldBox);
  controls->addSpacing(12);
  controls->addWidget(FLogBox);
  controls->addSpacing(12);
  controls->addWidget(FFitButton);
  controls->addSpacing(12);
  FSummary = new QLabel(this);
  FSummary->setObjectName("ScheduleSummary");
  FSummary->setWordWrap(true);
  FSummary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  controls->addWidget(FSummary, 1);
  column->addLayout(controls);

  // The chart over the problems; the user may give either more room.
  auto* split = new QSplitter(Qt::Vertical, this);
  split->setObjectName("ScheduleSplitter");
  split->setChildrenCollapsible(false);
  FChart = new TScheduleChart(split);
  auto* box = FProblemsBox = new QWidget(split);
  auto* boxColumn = new QVBoxLayout(box);
  boxColumn->setContentsMargins(0, 2, 0, 0);
  boxColumn->setSpacing(2);
  FProblemsCaption = new QLabel(box);
  FProblemsCaption->setObjectName("ScheduleProblemsCaption");
  boxColumn->addWidget(FProblemsCaption);
  FProblems = new QListWidget(box);
  FProblems->setObjectName("ScheduleProblems");
  FProblems->setAccessibleName(tr("Problems"));
  FProblems->setMinimumHeight(FProblems->fontMetrics().height() * 2 + 8);
  FProblemsCaption->setBuddy(FProblems);
  boxColumn->addWidget(FProblems, 1);
  split->addWidget(FChart);
  split->addWidget(box);
  split->setStretchFactor(0, 4);
  split->setStretchFactor(1, 1);
  column->addWidget(split, 1);

  // Index 1 is the second item added above, so the order of the items matters here; any other
  // index means the timeline.
  connect(FFoldBox, &QComboBox::currentIndexChanged, this, [this](int index) {
    FChart->SetFold(index == 1 ? TScheduleFold::Day : TScheduleFold::Timeline);
  });
  connect(FLogBox, &QCheckBox::toggled, this, [this](bool on) { FChart->SetLogFrequency(on); });
  connect(FFitButton, &QPushButton::clicked, FChart, &TScheduleChart::FitAll);
  connect(FChart, &TScheduleChart::BroadcastClicked, this,
          [this](int32_t id) { SelectInTable(id); });
  connect(FChart, &TScheduleChart::BroadcastActivated, this, [this](int32_t id) { Activate(id); });
  auto idOf = [](QListWidgetItem* item) { return item->data(Qt::UserRole).toInt(); };
  connect(FProblems, &QListWidget::itemClicked, this,
          [this, idOf](QListWidgetItem* item) { SelectInTable(idOf(item)); });
  connect(FProblems, &QListWidget::itemActivated, this,
          [this, idOf](QListWidgetItem* item) { Activate(idOf(item)); });
  // With no station bound yet, this puts the labels, the list and the chart into their empty
  // state.
  Rebuild();
}

// The subscribed callbacks capture this, so they are dropped while the members they use still
// exist.
TSchedulePage::~TSchedulePage() {
  Unbind();
}

void TSchedulePage::Bind(TMorvekSession* session, TStation* station,
                         TMorvekBroadcastTable* table) {
  // Binding again must not leave the earlier station's subscriptions in place beside the new ones.
  Unbind();
  FSession = session;
  FStation = station;
  FTable = table;
  if (station) {
    FSubscriptions.push_back(station->OnChange.Add([this](TLKBaseEditable*) { Changed(); }));
    if (session) {
      // Every broadcast of the station that comes, changes or goes; the
      // list of the station is read again once the notice is done.
      auto mine = [this](TLKBaseEditable*, TLKBaseObject* node) {
        auto* b = static_cast<TBroadcast*>(node);
        // A broadcast that names no station may be one just taken out of this one, so it counts as
        // a change too: a needless reading costs less than a missed one.
        if (!FStation || !b->Station() || b->Station() == FStation) Changed();
      };
      for (TLKNodeEventList* list :
           {&session->OnNodeAdded, &session->OnNodeChanged, &session->OnNodeRemoved})
        FSubscriptions.push_back(list->Add(mine, TBroadcast::StaticClass()));
    }
  }
  if (table && table->ListView()->selectionModel())
    FTableSelection = connect(table->ListView()->selectionModel(),
                              &QItemSelectionModel::selectionChanged, this,
                              [this] { TableSelectionChanged(); });
  Rebuild();
}

// Leaves the picture as it was; Bind rebuilds it afterwards. A rebuild already queued still runs,
// finds no station and shows an empty page. Disconnecting a connection that was never made does
// nothing.
void TSchedulePage::Unbind() {
  FSubscriptions.clear();
  disconnect(FTableSelection);
  FSession = nullptr;
  FStation = nullptr;
  FTable = nullptr;
}

void TSchedulePage::Changed() {
  // Hidden behind the table, it catches up when shown: a station of
  // thousands of broadcasts is read once, not after every edit.
  if (!isVisible()) {
    FStale = true;
    return;
  }
  // Many changes within one event end in a single rebuild: the first queues it, the others return
  // here.
  if (FRebuildPending) return;
  FRebuildPending = true;
  QTimer::singleShot(0, this, [this] {
    // A direct call of Rebuild in the meantime, as from Bind, clears the flag, and the queued one
    // then has nothing left to do.
    if (FRebuildPending) Rebuild();
  });
}

void TSchedulePage::showEvent(QShowEvent*) {
  if (FStale) Rebuild();
}

// Works from any state, bound or not. Both flags are cleared first, since this reading covers
// whatever set them.
void TSchedulePage::Rebuild() {
  FRebuildPending = false;
  FStale = false;
  std::vector<TScheduleBroadcast> broadcasts;
  if (TStation* station = FStation) broadcasts = ScheduleOf(*station);

  int data = 0, withoutFrequency = 0;
  FProblems->clear();
  int problems = 0;
  for (const TScheduleBroadcast& b : broadcasts) {
    data += b.Data ? 1 : 0;
    withoutFrequency += b.Frequencies.empty() ? 1 : 0;
    for (const std::string& text : b.Problems) {
      auto* item = new QListWidgetItem(Q(text), FProblems);
      // The row keeps the id, not a pointer: if the broadcast has gone by the time of a click,
      // FindBroadcast returns null and no stale object is touched.
      item->setData(Qt::UserRole, b.ID);
      item->setForeground(TScheduleChartColours::Problem(FProblems->palette()));
      ++problems;
    }
  }
  const int count = static_cast<int>(broadcasts.size());
  const QLocale locale;
  QString summary = tr("%Ln broadcast(s)", nullptr, count);
  // Whatever is not data counts as continuous: 5 broadcasts with 3 of data read "3 data, 2
  // continuous".
  if (count > 0)
    summary += tr(" (%1 data, %2 continuous)")
                   .arg(locale.toString(data), locale.toString(count - data));
  if (withoutFrequency > 0)
    summary += tr("; %1 without frequency, not drawn").arg(locale.toString(withoutFrequency));
  FSummary->setText(summary);
  FProblemsCaption->setText(problems == 0 ? tr("Problems: none found")
                                          : tr("P&roblems (%1)").arg(locale.toString(problems)));
  FProblems->setVisible(problems > 0);
  // Without problems, the caption alone: the chart takes the room.
  FProblemsBox->setMaximumHeight(problems > 0 ? QWIDGETSIZE_MAX
                                              : FProblemsCaption->sizeHint().height() + 2);
  // The vector is given away here, so the counts and texts that need it come before.
  FChart->SetBroadcasts(std::move(broadcasts));
  // The chart has new broadcasts; its selection is set again from the table's current row.
  TableSelectionChanged();
}

TBroadcast* TSchedulePage::FindBroadcast(int32_t id) const {
  TStation* station = FStation;
  if (!station) return nullptr;
  for (int i = 0; i < station->BroadcastCount(); ++i)
    if (station->GetBroadcast(i)->ID() == id) return station->GetBroadcast(i);
  return nullptr;
}

// The chart is marked first, so it shows the selection even when there is no table or the table
// has no row for the broadcast.
void TSchedulePage::SelectInTable(int32_t id) {
  FChart->SetSelectedID(id);
  TBroadcast* b = FindBroadcast(id);
  if (!b || !FTable) return;
  TLKListView* list = FTable->ListView();
  TLKListItem* row = list->FindData(b);
  if (!row) return;
  // Selecting the row makes the table report a change while this runs; the flag keeps
  // TableSelectionChanged from answering with a passing state, such as no row selected.
  FSelecting = true;
  list->SetSelected(row);
  FSelecting = false;
  list->scrollTo(list->currentIndex());
}

// Without a session or a broadcast of this id nothing happens, not even a selection.
void TSchedulePage::Activate(int32_t id) {
  TBroadcast* b = FindBroadcast(id);
  if (!b || !FSession) return;
  SelectInTable(id);
  MorvekGuarded(this, [this, b] { FSession->EditObject(b, nullptr); });
}

// Without a table the chart keeps its own selection. With one, no selected row, or a row that
// holds something other than a broadcast, clears it.
void TSchedulePage::TableSelectionChanged() {
  if (FSelecting || !FTable) return;
  TLKListItem* row = FTable->ListView()->Selected();
  auto* b = row ? dynamic_cast<TBroadcast*>(row->Data()) : nullptr;
  FChart->SetSelectedID(b ? std::optional<int32_t>(b->ID()) : std::nullopt);
}
