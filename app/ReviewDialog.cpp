#include "app/ReviewDialog.h"

#include "app/UserState.h"
#include "session/MorvekSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

TReviewDialog::TRunner& Runner() {
  static TReviewDialog::TRunner runner;
  return runner;
}

QString Text(const std::string& s) {
  return QString::fromStdString(s);
}

// The object an item stands for, kept in the item.
void Attach(QTreeWidgetItem* item, TMorvekObject* o) {
  item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(o)));
}

} // namespace

TReviewDialog::TRunner TReviewDialog::SetRunner(TRunner runner) {
  return std::exchange(Runner(), std::move(runner));
}

int TReviewDialog::Run() {
  return Runner() ? Runner()(*this) : exec();
}

TReviewDialog::TReviewDialog(TMorvekSession& session, const std::vector<TFinding>& findings,
                             QWidget* parent, const std::vector<std::string>& merged)
    : QDialog(parent) {
  setWindowTitle("Review the upload");
  setObjectName("ReviewDialog");
  resize(640, 480);
  auto* column = new QVBoxLayout(this);

  const std::vector<TReviewItem> items = ReviewTransaction(session.Transaction());
  // Changes the upload does not carry are not counted as uploaded.
  const auto sent = std::count_if(items.begin(), items.end(),
                                  [](const TReviewItem& i) { return i.Sends(); });
  auto* summary = new QLabel(
      QString("%1 %2 will be uploaded.").arg(sent).arg(sent == 1 ? "change" : "changes"), this);
  column->addWidget(summary);

  FChanges = new QTreeWidget(this);
  FChanges->setObjectName("Changes");
  FChanges->setHeaderHidden(true);
  FChanges->setAccessibleName("Changes");
  // A long line scrolls rather than losing its end to an ellipsis.
  FChanges->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  FChanges->header()->setStretchLastSection(false);
  const struct {
    TReviewItem::TKind Kind;
    const char* Title;
  } groups[] = {{TReviewItem::New, "New objects"},
                {TReviewItem::Changed, "Changed objects"},
                {TReviewItem::Deleted, "Deleted objects"}};
  for (const auto& g : groups) {
    int count = 0;
    for (const TReviewItem& i : items)
      count += i.Kind == g.Kind && i.Sends();
    if (count == 0) continue;
    auto* top = new QTreeWidgetItem(FChanges, {QString("%1 (%2)").arg(g.Title).arg(count)});
    for (const TReviewItem& i : items) {
      if (i.Kind != g.Kind || !i.Sends()) continue;
      auto* item = new QTreeWidgetItem(top, {Text(i.Text)});
      Attach(item, i.Object);
      for (const std::string& d : i.Differences)
        Attach(new QTreeWidgetItem(item, {Text(d)}), i.Object);
    }
  }
  if (!merged.empty()) {
    auto* top = new QTreeWidgetItem(
        FChanges, {QString("Merged from other editors (%1)").arg(merged.size())});
    for (const std::string& line : merged)
      (new QTreeWidgetItem(top, {Text(line)}))->setToolTip(0, Text(line));
  }
  AddNotSent(items);
  FChanges->expandAll();
  column->addWidget(FChanges, 3);
  column->addWidget(FNotSentNote);

  column->addWidget(new QLabel("Checks:", this));
  FFindings = new QTreeWidget(this);
  FFindings->setObjectName("Findings");
  FFindings->setHeaderHidden(true);
  FFindings->setRootIsDecorated(false);
  FFindings->setAccessibleName("Checks");
  const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
  const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
  for (const TFinding& f : findings) {
    const bool isError = f.Severity == TFindingSeverity::Error;
    auto* item =
        new QTreeWidgetItem(FFindings, {(isError ? "Error: " : "Warning: ") + Text(f.Text)});
    item->setIcon(0, isError ? error : warning);
    item->setToolTip(0, "Double-click to open its editor");
    Attach(item, f.Object);
  }
  if (findings.empty()) new QTreeWidgetItem(FFindings, {"Nothing looks wrong."});
  column->addWidget(FFindings, 1);

  FReason = new QLabel(this);
  FReason->setObjectName("Reason");
  FReason->setWordWrap(true);
  if (HasErrors(findings))
    FReason->setText("The upload cannot start until the errors are fixed. Double-click an error "
                     "to open the editor of its object.");
  FReason->setVisible(HasErrors(findings));
  column->addWidget(FReason);

  FShowEveryTime = new QCheckBox("Show this review before every upload", this);
  FShowEveryTime->setObjectName("ShowEveryTime");
  FShowEveryTime->setChecked(UserState().value("upload/review", true).toBool());
  connect(FShowEveryTime, &QCheckBox::toggled, this,
          [](bool on) { UserState().setValue("upload/review", on); });
  column->addWidget(FShowEveryTime);

  auto* buttons = new QDialogButtonBox(this);
  FUpload = buttons->addButton("Upload", QDialogButtonBox::AcceptRole);
  FUpload->setObjectName("UploadButton");
  FUpload->setEnabled(!HasErrors(findings));
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(UploadChosen); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(Cancelled); });
  column->addWidget(buttons);

  for (QTreeWidget* tree : {FChanges, FFindings})
    connect(tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { EditItem(item); });
}

void TReviewDialog::AddNotSent(const std::vector<TReviewItem>& items) {
  FNotSentNote = new QLabel(this);
  FNotSentNote->setObjectName("NotSentNote");
  FNotSentNote->setWordWrap(true);
  const int count = static_cast<int>(NotSentCount(items));
  FNotSentNote->setVisible(count > 0);
  if (count == 0) return;
  FNotSentNote->setText(
      QString("%1 %2 not sent: the server's import does not take a transmission's recording url "
              "or remarks, so %3 dropped when the upload is done.")
          .arg(count)
          .arg(count == 1 ? "change is" : "changes are")
          .arg(count == 1 ? "it is" : "they are"));
  auto* top = new QTreeWidgetItem(FChanges, {QString("Not sent (%1)").arg(count)});
    for (const TReviewItem& i : items) {
    if (i.NotSent.empty()) continue;
    auto* item = new QTreeWidgetItem(top, {Text(i.Text)});
    Attach(item, i.Object);
    for (const std::string& d : i.NotSent)
      Attach(new QTreeWidgetItem(item, {Text(d) + " (not sent)"}), i.Object);
  }
}

void TReviewDialog::EditItem(QTreeWidgetItem* item) {
  auto* o = static_cast<TMorvekObject*>(item->data(0, Qt::UserRole).value<void*>());
  if (!o) return;
  FObjectToEdit = o;
  done(EditChosen);
}
