#include "app/ConflictDialog.h"

#include "app/Messages.h"
#include "editors/ObjectNames.h"
#include "model/MorvekObject.h"
#include "model/ObjectKey.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

TConflictDialog::TRunner& Runner() {
  // Empty until SetRunner is called, and Run then falls back to exec().
  static TConflictDialog::TRunner runner;
  return runner;
}

QString Text(const std::string& s) {
  return QString::fromStdString(s);
}

// An object as the lists name it, with its owners; an object of this run
// that is gone (a deletion) by its kind and id.
QString ObjectText(const TConcurrentChange& c) {
  if (!c.Object) return Text(c.Text);
  const QString kind = Text(ObjectKindCaption(c.Object->ClassType()));
  const QString name = Text(ObjectNameWithOwner(c.Object));
  // Names chosen by people may repeat: the id tells them apart.
  if (c.Object->ToString().find('#') == std::string::npos)
    //: an object's kind, its name (with its owners') and its id
    return TConflictDialog::tr("%1 %2 #%3").arg(kind, name, QString::number(c.ID));
  //: an object's kind and its name (with its owners')
  return TConflictDialog::tr("%1 %2").arg(kind, name);
}

// The values are the tree's column numbers, so their order must match the header labels and the
// texts given to each item. The tool tip loop also needs the text columns to stay contiguous, from
// ObjectColumn to MineColumn.
enum TColumn { ObjectColumn, ValueColumn, BaseColumn, TheirsColumn, MineColumn, ChoiceColumn };

} // namespace

TConflictDialog::TRunner TConflictDialog::SetRunner(TRunner runner) {
  // Hands back the runner that was in place, so a caller can restore it later.
  return std::exchange(Runner(), std::move(runner));
}

int TConflictDialog::Run() {
  return Runner() ? Runner()(*this) : exec();
}

TConflictDialog::TConflictDialog(const std::vector<TConcurrentChange>& changes,
                                 const QString& purpose, QWidget* parent)
    : QDialog(parent), FChanges(changes) {
  setWindowTitle(tr("Changes of other editors"));
  setObjectName("ConflictDialog");
  resize(900, 420);
  auto* column = new QVBoxLayout(this);
  auto* intro = new QLabel(
      tr("Other editors changed these objects on the server since you loaded them, and so did "
         "you. Choose for each which value to keep: yours, or the one now on the server."),
      this);
  intro->setWordWrap(true);
  column->addWidget(intro);

  FRows = new QTreeWidget(this);
  FRows->setObjectName("Conflicts");
  FRows->setAccessibleName(tr("Conflicts"));
  FRows->setRootIsDecorated(false);
  FRows->setColumnCount(6);
  FRows->setHeaderLabels({//: the column naming the object whose value collides
                          tr("Object"),
                          //: the column naming which of the object's values collides
                          tr("Value"), tr("When you loaded it"), tr("Now on the server"),
                          tr("Yours", "the column of the user's own values"),
                          //: the column where the user picks the value to keep
                          tr("Keep")});
  // Every column in view: the three values share what is left, elided in
  // the middle (a tool tip shows each whole); the choice stays at the right.
  FRows->setTextElideMode(Qt::ElideMiddle);
  FRows->header()->setStretchLastSection(false);
  for (int col : {ObjectColumn, ValueColumn, ChoiceColumn})
    FRows->header()->setSectionResizeMode(col, QHeaderView::ResizeToContents);
  for (int col : {BaseColumn, TheirsColumn, MineColumn})
    FRows->header()->setSectionResizeMode(col, QHeaderView::Stretch);
  for (size_t i = 0; i < changes.size(); ++i) {
    const TConcurrentChange& c = changes[i];
    auto addRow = [&](int conflict, const QString& value, const QString& base,
                      const QString& theirs, const QString& mine, const QStringList& choices) {
      auto* item = new QTreeWidgetItem(FRows, {ObjectText(c), value, base, theirs, mine});
      for (int col = ObjectColumn; col <= MineColumn; ++col)
        item->setToolTip(col, item->text(col));
      auto* box = new QComboBox(FRows);
      box->addItems(choices);
      box->setAccessibleName(tr("Keep for %1, %2").arg(ObjectText(c), value));
      FRows->setItemWidget(item, ChoiceColumn, box);
      FRowList.push_back({i, conflict, box});
    };
    switch (c.Kind) {
    case TConcurrentChange::Merged:
    case TConcurrentChange::DeletedByBoth:
      break; // taken without asking; the review lists them
    case TConcurrentChange::Conflicting:
      for (size_t k = 0; k < c.Merge.Conflicts.size(); ++k) {
        const TValueConflict& v = c.Merge.Conflicts[k];
        addRow(static_cast<int>(k), Text(c.Caption(v.Index)),
               ValueText(c.Describe(v.Index, v.Base)), ValueText(c.Describe(v.Index, v.Theirs)),
               ValueText(c.Describe(v.Index, v.Mine)),
               {tr("Yours", "the choice to keep the user's own value"), tr("The server's")});
      }
      break;
    case TConcurrentChange::DeletedByThem: {
      //: what the user did to the object another editor deleted
      const QString changed = tr("changed");
      addRow(-1, tr("(the whole object)"), QString(), tr("deleted by another editor"),
             c.HoldsMine ? tr("what you changed hangs on it") : changed,
             {tr("Create it again as a new object"), tr("Drop your changes")});
      break;
    }
    case TConcurrentChange::ChangedByThem: {
      // What they made under it goes with it, unless it is kept.
      QString theirs = tr("changed by another editor");
      if (!c.TheirNew.empty()) {
        const int n = static_cast<int>(c.TheirNew.size());
        const QString what = CountedObjects(c.TheirNew.front().Class, n);
        theirs = c.Theirs && c.Base && *c.Theirs == *c.Base
                     ? tr("another editor added %1 to it").arg(what)
                     : tr("changed by another editor, who added %1 to it").arg(what);
      }
      //: what the user did to the object another editor changed
      const QString deleted = tr("deleted");
      addRow(-1, tr("(the whole object)"), QString(), theirs, deleted,
             {tr("Delete it all the same"), tr("Keep their newer version")});
      break;
    }
    }
  }
  column->addWidget(FRows, 1);

  auto* all = new QHBoxLayout();
  FKeepAllMine = new QPushButton(tr("Keep all yours"), this);
  FKeepAllMine->setObjectName("KeepAllMine");
  FTakeAllTheirs = new QPushButton(tr("Take all the server's"), this);
  FTakeAllTheirs->setObjectName("TakeAllTheirs");
  connect(FKeepAllMine, &QPushButton::clicked, this, [this] { ChooseAll(true); });
  connect(FTakeAllTheirs, &QPushButton::clicked, this, [this] { ChooseAll(false); });
  all->addWidget(FKeepAllMine);
  all->addWidget(FTakeAllTheirs);
  all->addStretch(1);
  column->addLayout(all);

  auto* buttons = new QDialogButtonBox(this);
  FGoOn = buttons->addButton(purpose, QDialogButtonBox::AcceptRole);
  FGoOn->setObjectName("GoOn");
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);
}

QString TConflictDialog::ValueText(const std::string& value) {
  return value.empty() ? tr("(empty)") : Text(value);
}

QComboBox* TConflictDialog::Choice(int row) const {
  // The sign is tested before the cast, as a negative row would turn into a huge index; a row out
  // of range gives null.
  return row >= 0 && row < static_cast<int>(FRowList.size()) ? FRowList[static_cast<size_t>(row)].Box
                                                            : nullptr;
}

void TConflictDialog::ChooseAll(bool mine) {
  for (const TRow& r : FRowList)
    r.Box->setCurrentIndex(mine ? 0 : 1);
}

std::vector<TConcurrentChoice> TConflictDialog::Choices() const {
  // Merged changes have no row, so they keep what KeepMine gives them; the rows overwrite only
  // their own part of the result.
  std::vector<TConcurrentChoice> out = KeepMine(FChanges);
  for (const TRow& r : FRowList) {
    const bool first = r.Box->currentIndex() == 0;
    TConcurrentChoice& choice = out[r.Change];
    switch (FChanges[r.Change].Kind) {
    case TConcurrentChange::Conflicting:
      // A change with two conflicts has two rows. With the first left at "Yours" and the second at
      // "The server's", TakeTheirs[0] becomes false and TakeTheirs[1] true.
      choice.TakeTheirs[static_cast<size_t>(r.Conflict)] = !first;
      break;
    case TConcurrentChange::DeletedByThem:
      choice.Recreate = first;
      break;
    case TConcurrentChange::ChangedByThem:
      choice.DeleteAnyway = first;
      break;
    default:
      break;
    }
  }
  return out;
}
