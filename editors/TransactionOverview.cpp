/*
 * Builds a page with a row of buttons above a table of transaction entries and carries out the
 * rollbacks asked for there. The button and the list's own rollback command both call
 * RollBackSelected, which narrows the selected rows down to entries; RollBackAll asks first and
 * takes the whole transaction. Both end in RollBack, which sets new objects aside, hands the rest
 * to the session's tracker in one call and then names the ones it refused. An upload is only
 * signalled from here.
 */
#include "editors/TransactionOverview.h"

#include "framework/widgets/LKDialogs.h"
#include "framework/widgets/LKLoginGate.h"
#include "framework/widgets/LKQtText.h"
#include "model/ObjectKey.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

LK_IMPLEMENT_EDITOR(TTransactionOverview, TMorvekEditor)

TTransactionOverview::TTransactionOverview(QWidget* owner) : TMorvekListEditor(owner) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* top = new QWidget(this);
  top->setObjectName("TopPanel");
  auto* row = new QHBoxLayout(top);
  row->setContentsMargins(0, 0, 0, 0);
  //: %1 is the symbol of rolling back
  FRollBack = new QPushButton(tr("%1 Roll back").arg(QString::fromUtf8("\u21BA")), top);
  FRollBack->setObjectName("RollBackButton");
  FRollBack->setToolTip(tr("Roll back the selected entries: changed objects are fetched from the "
                           "database again, deleted ones are no longer deleted"));
  FRollBackAll = new QPushButton(tr("Roll back all"), top);
  FRollBackAll->setObjectName("RollBackAllButton");
  FRollBackAll->setToolTip(tr("Roll back every entry of the transaction"));
  FUploadSelected = new QPushButton(tr("Upload selected"), top);
  FUploadSelected->setObjectName("UploadSelectedButton");
  FUploadSelected->setToolTip(tr("Upload only the selected entries, with what they need; the "
                                 "rest stays unsent"));
  TLKLoginGate::Mark(FRollBack, tr("roll back entries"));
  TLKLoginGate::Mark(FRollBackAll, tr("roll back entries"));
  TLKLoginGate::Mark(FUploadSelected, tr("upload the selected entries"));
  row->addWidget(FRollBack);
  row->addWidget(FRollBackAll);
  row->addWidget(FUploadSelected);
  row->addStretch(1);
  connect(FRollBack, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { RollBackSelected(); }); });
  connect(FRollBackAll, &QPushButton::clicked, this,
          [this] { MorvekGuarded(this, [this] { RollBackAll(); }); });

  // Only passes the wish on: no entries travel with the signal, so whoever handles it reads them
  // through SelectedEntries.
  connect(FUploadSelected, &QPushButton::clicked, this,
          [this] { Q_EMIT UploadSelectedRequested(); });

  FTable = LKCreateEditor<TMorvekTransactionTable>(this);
  FTable->setObjectName("TransactionTable");
  SetListTable(FTable);
  TLKListView* list = FTable->ListView();
  // The second callable gives a reason text while no selected row is an entry, and a null string
  // as soon as one is. It asks the same SelectedEntries as the command does, so the two agree on
  // what can be rolled back.
  list->SetRollBackHandler([this] { MorvekGuarded(this, [this] { RollBackSelected(); }); },
                           [this] {
                             return SelectedEntries().empty()
                                        ? tr("The selected rows are no entries to roll back")
                                        : QString();
                           });
  column->addWidget(top);
  column->addWidget(FTable, 1);
}

void TTransactionOverview::RollBackSelected() {
  RollBack(SelectedEntries());
}

// Rows whose data is null or of another type are left out, so three selected rows of which two are
// entries give two pointers. The result can be empty, and it does not own the entries.
std::vector<TTransactionNode*> TTransactionOverview::SelectedEntries() const {
  std::vector<TTransactionNode*> entries;
  for (TLKListItem* row : FTable->ListView()->SelectedItems())
    if (auto* e = dynamic_cast<TTransactionNode*>(row->Data())) entries.push_back(e);
  return entries;
}

void TTransactionOverview::RollBackAll() {
  TMorvekSession* session = GetMorvekSession();
  const size_t n = session->Transaction().size();
  // With no entries there is nothing to ask about.
  if (n == 0) return;
  // Rolling back drops work: never what Return or Escape does.
  if (AskQuestion(this, {tr("Roll back all"),
                         tr("Roll back all %Ln entry(s)? Changed objects are fetched from the "
                            "database again and deleted ones are no longer deleted; objects "
                            "created here stay as they are.",
                            nullptr, int(n)),
                         {tr("Roll back all"), tr("Cancel")},
                         1, 1, {0}}) != 0)
    return;
  // Filled from the transaction as it stands after the answer; n only served the text of the
  // question. RollBack gets its own list of pointers, so it does not walk the transaction while
  // entries leave it.
  RollBack(
      std::vector<TTransactionNode*>(session->Transaction().begin(), session->Transaction().end()));
}

void TTransactionOverview::RollBack(std::vector<TTransactionNode*> entries) {
  TMorvekSession* session = GetMorvekSession();
  // Kind and name of each new object, which has nothing to go back to.
  std::vector<std::pair<QString, QString>> refused;
  std::vector<TTransactionNode*> kept;
  kept.reserve(entries.size());
  for (TTransactionNode* entry : entries) {
    // Skips an entry that the transaction no longer holds. This has to come before the
    // dynamic_cast, which reads the object behind the pointer.
    if (!session->Transaction().Contains(entry)) continue;
    // A negative ID marks an object created here: an update of object -3 is refused, one of object
    // 42 is kept. Entries of other types are kept without this test.
    if (auto* update = dynamic_cast<TTransactionUpdate*>(entry);
        update && update->Instance()->ID() < 0) {
      // Taken as text now, so that the message below needs neither the entry nor its object after
      // the rollback.
      refused.emplace_back(LKToQString(ObjectKindCaption(update->Instance()->ClassType())),
                           LKToQString(update->Instance()->ToString()));
      continue;
    }
    kept.push_back(entry);
  }
  // All at once, as one step: the server's copies are fetched first, with
  // progress and Cancel, and nothing changes unless every request went
  // through.
  session->Tracker().RollbackEntries(kept, session->Loader().RequestProgress());
  // The refusals come after the rollback and do not stop it: of five entries with two new objects,
  // three are rolled back and two are named in the message.
  if (refused.empty()) return;
  QString text;
  if (refused.size() == 1) {
    //: %1 is the kind of the object (as "station"), %2 its name
    text = tr("The new %1 %2 was created here and has no copy in the database to go back to; "
              "delete it instead.")
               .arg(refused[0].first, refused[0].second);
  } else {
    text = tr("These new objects were created here and have no copy in the database to go back "
              "to; delete them instead:");
    for (const auto& [kind, name] : refused)
      //: a line of a list: a bullet, the kind of an object (as "station") and its name
      text += QLatin1Char('\n') + tr("\u2022 %1 %2").arg(kind, name);
  }
  LKReportError(this, LKFromQString(text));
}
