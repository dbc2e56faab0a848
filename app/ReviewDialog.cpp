#include "app/ReviewDialog.h"

#include "app/ReviewModel.h"
#include "app/UserState.h"
#include "session/MorvekSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QElapsedTimer>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include <malloc.h>

namespace {

// An empty runner means the real modal dialog; Run tests for that.
TReviewDialog::TRunner& Runner() {
  static TReviewDialog::TRunner runner;
  return runner;
}

// Opening every row of a larger review would make them all at once.
constexpr size_t OpenAllUpTo = 2000;
// How long one slice of reading may hold the event loop, and how many
// entries are read between looks at the clock.
constexpr qint64 SliceMs = 15;
constexpr size_t SliceEntries = 256;

QString Text(const std::string& s) {
  return QString::fromStdString(s);
}

// The object an item stands for, kept in the item.
void Attach(QTreeWidgetItem* item, TMorvekObject* o) {
  // Stored as void*, so the pointer type needs no registration with Qt; EditItem must read it back
  // as void* too. The row does not own the object, which has to stay alive while the dialog can be
  // used.
  item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(o)));
}

} // namespace

TReviewDialog::TRunner TReviewDialog::SetRunner(TRunner runner) {
  return std::exchange(Runner(), std::move(runner));
}

int TReviewDialog::Run() {
  if (!Runner()) return exec();
  // A runner gets the dialog filled.
  FModel->Advance(SIZE_MAX);
  ReadSome();
  return Runner()(*this);
}

TReviewDialog::~TReviewDialog() {
  // A large review's rows are many small blocks: given back to the system
  // as the dialog goes, not left to swell the program.
  FChanges->setModel(nullptr);
  delete FModel;
  malloc_trim(0);
}

bool TReviewDialog::Ready() const {
  return FModel->Ready();
}

void TReviewDialog::ReadSome() {
  QElapsedTimer clock;
  clock.start();
  while (!FModel->Advance(SliceEntries))
    if (clock.elapsed() >= SliceMs) return; // the timer comes back for more
  FReading->stop();
  ShowChanges();
}

void TReviewDialog::ShowChanges() {
  // Changes the upload does not carry are not counted as uploaded.
  const auto sent = FModel->SentCount();
  FSummary->setText(
      tr("%Ln change(s) will be uploaded.", nullptr, int(sent)));
  // Everything open while that stays quick; a large upload opens its groups.
  if (FModel->NodeCount() <= OpenAllUpTo)
    FChanges->expandAll();
  else
    for (int i = 0; i < FModel->rowCount(QModelIndex()); ++i)
      FChanges->expand(FModel->index(i, 0, QModelIndex()));
  AddNotSent();
  FUpload->setEnabled(!FErrors);
}

TReviewDialog::TReviewDialog(TMorvekSession& session, const std::vector<TFinding>& findings,
                             QWidget* parent, const std::vector<std::string>& merged,
                             const TUploadSelection* selection)
    : QDialog(parent) {
  setWindowTitle(tr("Review the upload"));
  setObjectName("ReviewDialog");
  resize(640, 480);
  auto* column = new QVBoxLayout(this);

  FModel = new TReviewModel(session.Transaction(), merged, selection, this, TReviewModel::Later);
  FSummary = new QLabel(tr("Reading the changes\u2026"), this);
  column->addWidget(FSummary);

  FChanges = new QTreeView(this);
  FChanges->setObjectName("Changes");
  FChanges->setHeaderHidden(true);
  FChanges->setAccessibleName(tr("Changes"));
  FChanges->setUniformRowHeights(true); // rows are measured as they show
  FChanges->setModel(FModel);
  // A long line scrolls rather than losing its end to an ellipsis.
  FChanges->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  FChanges->header()->setStretchLastSection(false);
  FNotSentNote = new QLabel(this);
  FNotSentNote->setObjectName("NotSentNote");
  FNotSentNote->setWordWrap(true);
  FNotSentNote->setVisible(false);
  column->addWidget(FChanges, 3);
  column->addWidget(FNotSentNote);

  column->addWidget(new QLabel(tr("Checks:"), this));
  FFindings = new QTreeWidget(this);
  FFindings->setObjectName("Findings");
  FFindings->setHeaderHidden(true);
  FFindings->setRootIsDecorated(false);
  FFindings->setAccessibleName(tr("Checks"));
  const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
  const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  for (const TFinding& f : findings) {
    const bool isError = f.Severity == TFindingSeverity::Error;
    auto* item = new QTreeWidgetItem(
        FFindings, {(isError ? tr("Error: %1") : tr("Warning: %1")).arg(Text(f.Text))});
    item->setIcon(0, isError ? error : warning);
    item->setToolTip(0, tr("Double-click to open its editor"));
    Attach(item, f.Object);
  }
  if (findings.empty()) new QTreeWidgetItem(FFindings, {tr("Nothing looks wrong.")});
  column->addWidget(FFindings, 1);

  FReason = new QLabel(this);
  FReason->setObjectName("Reason");
  FReason->setWordWrap(true);
  if (HasErrors(findings))
    FReason->setText(tr("The upload cannot start until the errors are fixed. Double-click an "
                        "error to open the editor of its object."));
  FReason->setVisible(HasErrors(findings));
  column->addWidget(FReason);

  FShowEveryTime = new QCheckBox(tr("Show this review before every upload"), this);
  FShowEveryTime->setObjectName("ShowEveryTime");
  FShowEveryTime->setChecked(UserState().value("upload/review", true).toBool());
  connect(FShowEveryTime, &QCheckBox::toggled, this,
          [](bool on) { UserState().setValue("upload/review", on); });
  column->addWidget(FShowEveryTime);

  auto* buttons = new QDialogButtonBox(this);
  FUpload = buttons->addButton(tr("Upload"), QDialogButtonBox::AcceptRole);
  FUpload->setObjectName("UploadButton");
  FErrors = HasErrors(findings);
  FUpload->setEnabled(false); // until every change is read
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(UploadChosen); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(Cancelled); });
  column->addWidget(buttons);

  connect(FFindings, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { EditItem(item); });
  connect(FChanges, &QTreeView::doubleClicked, this,
          [this](const QModelIndex& index) { EditChange(index); });

  // The first slice as soon as the dialog's event loop runs, the rest after
  // each turn of it.
  FReading = new QTimer(this);
  FReading->setInterval(0);
  connect(FReading, &QTimer::timeout, this, [this] { ReadSome(); });
  FReading->start();
}

void TReviewDialog::AddNotSent() {
  const int count = static_cast<int>(FModel->NotSentCount());
  FNotSentNote->setVisible(count > 0);
  if (count == 0) return;
  FNotSentNote->setText(
      tr("%Ln change(s) are not sent: the server's import does not take a transmission's recording "
         "url or remarks, so they are dropped when the upload is done.",
         nullptr, count));
}

void TReviewDialog::EditChange(const QModelIndex& index) {
  TMorvekObject* o = FModel->ObjectAt(index);
  if (!o) return;
  FObjectToEdit = o;
  done(EditChosen);
}

void TReviewDialog::EditItem(QTreeWidgetItem* item) {
  auto* o = static_cast<TMorvekObject*>(item->data(0, Qt::UserRole).value<void*>());
  // Group headings, merged lines and the placeholder hold no data, which reads back as null; the
  // dialog then stays open.
  if (!o) return;
  // Set before done, so the object is in place once Run returns EditChosen.
  FObjectToEdit = o;
  done(EditChosen);
}
