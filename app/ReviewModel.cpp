/*
 * Turns a transaction's entries into a read-only tree that a Qt view asks for row by row. Restart
 * lists the entries, Advance passes them to ReadEntry, which stores in FItems what is new, differs
 * or goes unsent, and after the last entry Build makes the nodes and Link lays out their children.
 * Nodes hold indices into FItems, FGroups, FMerged and FNeeded rather than text, so those vectors
 * must keep their order once Build has run; Text looks the strings up through them. Until then
 * FTop is empty and a view sees no rows.
 */
#include "app/ReviewModel.h"

#include "editors/ObjectNames.h"
#include "model/libMorvek.h"
#include "session/UploadSelection.h"
#include "transaction/MorvekReview.h"
#include "transaction/MorvekTransaction.h"
#include "framework/LKValues.h"
#include "model/ObjectKey.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// (caption, text) of one value as people read it.
TLKValueInfo::TPairs Describe(const TLKValueInfo& info, const TMorvekObject& o,
                              const TLKVariant& v) {
  // A value with its own Describe can give several pairs; otherwise it gives one, under its
  // caption. Callers therefore match pairs by caption, not by position.
  if (info.Describe) return info.Describe(o, v);
  return {{info.Caption, LKValueText(v)}};
}

std::string ObjectText(const TMorvekObject* o) {
  //: an object as the review lists it: its kind, then its name
  return QCoreApplication::translate("TReviewModel", "%1 %2")
      .arg(Q(ObjectKindCaption(o->ClassType())), Q(o->ToString()))
      .toStdString();
}

// The numbers index the titles in Text, so both lists must stay in the same order.
enum THeading { HNew, HChanged, HDeleted, HMerged, HNotSent, HNeeded };

} // namespace

// A changed object is left out only when all that was noted for it is unsent: no differences and
// one unsent line give false. With no differences and no unsent lines it still gives true, so the
// entry stays listed.
bool TReviewModel::TItem::Sends() const {
  return Kind != TReviewItem::Changed || !Differences.empty() || NotSent.empty();
}

// Delegates to the sliced constructor, which has filled FEntries by the time this body runs; one
// slice of that full size then reads everything and builds the rows.
TReviewModel::TReviewModel(const TMorvekTransaction& transaction,
                           const std::vector<std::string>& merged,
                           const TUploadSelection* selection, QObject* parent)
    : TReviewModel(transaction, merged, selection, parent, Later) {
  Advance(FEntries.size());
}

TReviewModel::TReviewModel(const TMorvekTransaction& transaction,
                           const std::vector<std::string>& merged,
                           const TUploadSelection* selection, QObject* parent, TLater)
    : QAbstractItemModel(parent), FTransaction(transaction), FSelection(selection),
      FMerged(merged) {
  Restart();
}

TReviewModel::~TReviewModel() = default;

void TReviewModel::Restart() {
  // Has to be worked out before the lists are cleared. It is false on the call from the
  // constructor, where the selection's entries are taken as they are, and true when a changed
  // stamp forces a new start.
  const bool again = !FEntries.empty() || FRead > 0;
  FEntries.clear();
  FItems.clear();
  FRead = 0;
  FStamp = FTransaction.Stamp();
  if (!FSelection) {
    FEntries.assign(FTransaction.begin(), FTransaction.end());
    return;
  }
  // After a change the chosen entries still listed: the rest have gone.
  for (TTransactionNode* e : FSelection->Entries())
    if (!again || FTransaction.Contains(e)) FEntries.push_back(e);
}

bool TReviewModel::Advance(size_t entries) {
  if (FReady) return true;
  // Whatever was read before a change may name entries that are gone.
  if (FTransaction.Stamp() != FStamp) Restart();
  // The remainder is compared instead of FRead + entries, so a huge slice size cannot overflow.
  // With 10 entries, 8 read and a slice of 5, 2 > 5 is false and the end is 10.
  const size_t end = FEntries.size() - FRead > entries ? FRead + entries : FEntries.size();
  for (; FRead < end; ++FRead)
    ReadEntry(FEntries[FRead]);
  if (FRead < FEntries.size()) return false;
  // Both totals are needed before Build, which makes the "Not sent" heading only when FNotSent is
  // above zero. FSent counts entries, FNotSent counts single values.
  FSent = FNotSent = 0;
  for (const TItem& i : FItems) {
    FSent += i.Sends();
    FNotSent += i.NotSent.size();
  }
  // Build replaces the node vectors that existing indexes point into, so it has to run between the
  // two reset calls.
  beginResetModel();
  Build();
  FReady = true;
  endResetModel();
  // The list of entries is not wanted again.
  std::vector<TTransactionNode*>().swap(FEntries);
  return true;
}

// Only the values that differ are described: the rest would add no line.
void TReviewModel::ReadEntry(TTransactionNode* entry) {
  TItem item;
  item.Entry = entry;
  item.Kind = TReviewItem::Deleted;
  auto* update = dynamic_cast<TTransactionUpdate*>(entry);
  // An entry that is not an update is listed as deleted. Its Object stays null, so Text falls back
  // on the entry's description and ObjectAt returns null.
  if (!update) {
    FItems.push_back(std::move(item));
    return;
  }
  TMorvekObject* o = update->Instance();
  item.Object = o;
  item.Type = o->TypeDisplayName();
  const auto& table = o->ClassType()->Values;
  const TLKValues mine = LKCaptureValues(*o);
  // A negative ID marks an object as new. There is nothing to compare it with, so just its
  // filled-in values that the upload leaves out are noted.
  if (o->ID() < 0) {
    item.Kind = TReviewItem::New;
    for (size_t i = 0; i < table.size() && i < mine.size(); ++i) {
      if (table[i].Uploaded) continue;
      for (auto& [name, value] : Describe(table[i], *o, mine[i]))
        if (!value.empty() && !IsUploadedValue(o, name))
          //: a value the upload does not carry: its caption, then the value
          item.NotSent.push_back(tr("%1: %2").arg(Q(name), ValueText(value)).toStdString());
    }
    FItems.push_back(std::move(item));
    return;
  }
  item.Kind = TReviewItem::Changed;
  const std::shared_ptr<const TLKValues> base = FTransaction.Base(o);
  // Sorts a difference by whether the upload carries it: carried ones stay structured so that
  // Build can group them, the others become finished text at once.
  auto note = [&](const std::string& name, TDiff d) {
    if (IsUploadedValue(o, name))
      item.Differences.push_back(std::move(d));
    else
      item.NotSent.push_back(DifferenceText(d).toStdString());
  };
  // Without a base copy every described value is listed with NoBase set, which shows the old side
  // as "?" and keeps it out of the shared rows.
  if (!base) {
    for (auto& [name, value] : LKDescribeValues(*o, mine))
      note(name, {name, std::string(), value, true});
    FItems.push_back(std::move(item));
    return;
  }
  for (size_t i = 0; i < table.size() && i < mine.size(); ++i) {
    // Equal raw values are skipped before anything is described. A base shorter than the table
    // leaves the map below empty, so the values past its end count as added.
    if (i < base->size() && (*base)[i] == mine[i]) continue;
    std::map<std::string, std::string> before;
    if (i < base->size())
      for (auto& [name, value] : Describe(table[i], *o, (*base)[i]))
        before[name] = value;
    for (auto& [name, value] : Describe(table[i], *o, mine[i])) {
      auto it = before.find(name);
      const bool added = it == before.end();
      const std::string old = added ? std::string() : it->second;
      // Raw values may differ and still read the same, which adds no line. An added caption is
      // noted even when its text is empty.
      if (added || old != value) {
        TDiff d{name, old, value};
        d.Added = added;
        note(name, std::move(d));
      }
      // Matched captions are removed, so what remains in the map is gone from the object. From
      // A=1, B=2 to A=1, C=3, A adds nothing, C is noted as added and B is left for the loop
      // below.
      if (it != before.end()) before.erase(it);
    }
    for (auto& [name, value] : before) // a group that went
      item.Differences.push_back({name, value, tr("(none)").toStdString()});
  }
  FItems.push_back(std::move(item));
}

// Appends a node and gives it the next row under its parent. The parent must have been added
// before, since its Count supplies the row; First is set later by Link.
int32_t TReviewModel::Add(int32_t parent, TNodeKind kind, uint32_t a, uint32_t b) {
  TNode node;
  node.Parent = parent;
  node.Kind = kind;
  node.A = a;
  node.B = b;
  const int32_t id = static_cast<int32_t>(FNodes.size());
  if (parent < 0) {
    node.Row = static_cast<int32_t>(FTop.size());
    FTop.push_back(id);
  } else {
    node.Row = static_cast<int32_t>(FNodes[size_t(parent)].Count++);
  }
  FNodes.push_back(node);
  return id;
}

// Runs after the last Add, when the counts are final. First is a running sum of the counts: if
// node 0 has children 1 and 3, and node 1 has child 2, the counts 2, 1, 0, 0 give First 0, 2, 3, 3
// and FChildren becomes 1, 3, 2.
void TReviewModel::Link() {
  uint32_t first = 0;
  for (TNode& n : FNodes) {
    n.First = first;
    first += n.Count;
  }
  FChildren.assign(first, -1);
  // A parent's children were added in row order.
  for (size_t id = 0; id < FNodes.size(); ++id) {
    const TNode& n = FNodes[id];
    if (n.Parent >= 0) FChildren[FNodes[size_t(n.Parent)].First + uint32_t(n.Row)] = int32_t(id);
  }
}

void TReviewModel::Build() {
  FGroups.clear();
  FNodes.clear();
  FChildren.clear();
  FTop.clear();
  FNeeded.clear();
  if (FSelection)
    for (const TUploadSelection::TNeed& n : FSelection->Added())
      FNeeded.emplace_back(n.Entry, n.NeededBy);
  // Changes shared by many objects: same kind, same value, same new text;
  // sorted, alike ones are side by side, each group's in the entries' order.
  {
    std::vector<std::pair<uint32_t, uint32_t>> alike;
    for (uint32_t i = 0; i < FItems.size(); ++i) {
      const TItem& item = FItems[i];
      if (item.Kind != TReviewItem::Changed || !item.Sends()) continue;
      for (uint32_t d = 0; d < item.Differences.size(); ++d)
        if (!item.Differences[d].NoBase) alike.emplace_back(i, d);
    }
    // The tuple holds references into FItems, so sorting copies no strings, but FItems must not
    // grow meanwhile. The old text is not part of the key: members may come from different values,
    // and each member row shows its own.
    auto key = [this](std::pair<uint32_t, uint32_t> m) {
      const TDiff& diff = FItems[m.first].Differences[m.second];
      return std::tie(FItems[m.first].Type, diff.Caption, diff.New);
    };
    std::stable_sort(alike.begin(), alike.end(),
                     [&](auto a, auto b) { return key(a) < key(b); });
    for (size_t from = 0; from < alike.size();) {
      size_t to = from + 1;
      while (to < alike.size() && key(alike[to]) == key(alike[from]))
        ++to;
      // Runs of equal keys are adjacent after the sort. Ten alike become one shared row; nine stay
      // under their own objects.
      if (to - from >= GroupFrom) {
        const auto [type, caption, value] = key(alike[from]);
        TGroup group{type, caption, value, {alike.begin() + long(from), alike.begin() + long(to)}};
        for (auto [i, d] : group.Members)
          FItems[i].Differences[d].Grouped = true;
        FGroups.push_back(std::move(group));
      }
      from = to;
    }
  }
  const struct {
    int Kind;
    THeading Heading;
  } kinds[] = {{TReviewItem::New, HNew}, {TReviewItem::Changed, HChanged}, {TReviewItem::Deleted, HDeleted}};
  for (const auto& k : kinds) {
    // Counts objects, not the rows beneath: 12 objects whose one change is shared give a heading
    // of 12 over a single row.
    uint32_t count = 0;
    for (const TItem& i : FItems)
      count += i.Kind == k.Kind && i.Sends();
    if (count == 0) continue;
    const int32_t top = Add(-1, Heading, k.Heading, count);
    if (k.Kind == TReviewItem::Changed)
      for (uint32_t g = 0; g < FGroups.size(); ++g) {
        const int32_t row = Add(top, Shared, g);
        for (uint32_t m = 0; m < FGroups[g].Members.size(); ++m)
          Add(row, Member, g, m);
      }
    for (uint32_t i = 0; i < FItems.size(); ++i) {
      const TItem& item = FItems[i];
      if (item.Kind != k.Kind || !item.Sends()) continue;
      // New and deleted entries have no differences and always get a row of their own. A changed
      // object gets one if at least one difference is ungrouped, and then lists just those.
      bool alone = item.Differences.empty();
      for (const TDiff& d : item.Differences)
        alone = alone || !d.Grouped;
      if (!alone) continue; // every change of it is in a shared row
      const int32_t row = Add(top, Item, i);
      for (uint32_t d = 0; d < item.Differences.size(); ++d)
        if (!item.Differences[d].Grouped) Add(row, Difference, i, d);
    }
  }
  if (!FMerged.empty()) {
    const int32_t top = Add(-1, Heading, HMerged, uint32_t(FMerged.size()));
    for (uint32_t l = 0; l < FMerged.size(); ++l)
      Add(top, MergedLine, l);
  }
  if (FNotSent > 0) {
    // The number is of unsent values, while the rows below are objects: three objects with two
    // values each read 6. An object can also stand under the changed ones.
    const int32_t top = Add(-1, Heading, HNotSent, uint32_t(FNotSent));
    for (uint32_t i = 0; i < FItems.size(); ++i) {
      if (FItems[i].NotSent.empty()) continue;
      const int32_t row = Add(top, NotSentItem, i);
      for (uint32_t l = 0; l < FItems[i].NotSent.size(); ++l)
        Add(row, NotSentLine, i, l);
    }
  }
  if (FSelection && !FNeeded.empty()) {
    const int32_t top = Add(-1, Heading, HNeeded, uint32_t(FNeeded.size()));
    for (uint32_t n = 0; n < FNeeded.size(); ++n)
      Add(top, NeededLine, n);
  }
  Link();
}

QString TReviewModel::Text(const TNode& node) const {
  auto entryText = [](TTransactionNode* e) {
    if (auto* u = dynamic_cast<TTransactionUpdate*>(e)) return ObjectText(u->Instance());
    return e->Description();
  };
  switch (node.Kind) {
  case Heading: {
    static const char* const titles[] = {QT_TRANSLATE_NOOP("TReviewModel", "New objects"),
                                         QT_TRANSLATE_NOOP("TReviewModel", "Changed objects"),
                                         QT_TRANSLATE_NOOP("TReviewModel", "Deleted objects"),
                                         QT_TRANSLATE_NOOP("TReviewModel", "Merged from other editors"),
                                         QT_TRANSLATE_NOOP("TReviewModel", "Not sent"),
                                         QT_TRANSLATE_NOOP("TReviewModel", "Added because they are needed")};
    //: a group of the review: its title, then how many rows it holds
    return tr("%1 (%2)").arg(tr(titles[node.A]), QString::number(node.B));
  }
  case Item:
  case NotSentItem:
    return Q(FItems[node.A].Object ? ObjectText(FItems[node.A].Object)
                                      : FItems[node.A].Entry->Description());
  case Difference:
    return DifferenceText(FItems[node.A].Differences[node.B]);
  case Shared: {
    const TGroup& g = FGroups[node.A];
    // Members share the same kind text, so the first one's class serves for the count; a group is
    // never empty, as it has at least GroupFrom members.
    const TMorvekObject* first = FItems[g.Members.front().first].Object;
    return tr("%1 \u2192 %2: %3")
        .arg(Q(LKValueCaption(g.Caption)), ValueText(g.New),
             CountedObjects(first->ClassType(), int(g.Members.size())));
  }
  case Member: {
    auto [i, d] = FGroups[node.A].Members[node.B];
    const TDiff& diff = FItems[i].Differences[d];
    return tr("%1 (was %2)")
        .arg(Q(ObjectText(FItems[i].Object)), ValueText(diff.Old, diff.Added));
  }
  case NotSentLine:
    //: a change the upload does not carry
    return tr("%1 (not sent)").arg(Q(FItems[node.A].NotSent[node.B]));
  case MergedLine:
    return Q(FMerged[node.A]);
  case NeededLine:
    return tr("%1: added because %2 needs it")
        .arg(Q(entryText(FNeeded[node.A].first)), Q(entryText(FNeeded[node.A].second)));
  }
  return QString();
}

QString TReviewModel::ValueText(const std::string& value, bool added) {
  //: a value the server's copy lacks
  if (added) return tr("(new)");
  // Reached when the value is not added, so an empty old text reads "(empty)" and not "(new)".
  return value.empty() ? tr("(empty)") : Q(value);
}

QString TReviewModel::DifferenceText(const TDiff& d) {
  return tr("%1: %2 \u2192 %3")
      .arg(Q(LKValueCaption(d.Caption)), d.NoBase ? QString("?") : ValueText(d.Old, d.Added), ValueText(d.New));
}

TMorvekObject* TReviewModel::ObjectAt(const QModelIndex& index) const {
  if (!index.isValid()) return nullptr;
  const TNode& node = FNodes[size_t(index.internalId() - 1)];
  switch (node.Kind) {
  case Item:
  case Difference:
  case NotSentItem:
  case NotSentLine:
    return FItems[node.A].Object;
  case Member:
    return FItems[FGroups[node.A].Members[node.B].first].Object;
  default:
    return nullptr;
  }
}

// Does no range check of its own; index checks the row against ChildCount before calling it.
int32_t TReviewModel::Child(const QModelIndex& parent, size_t row) const {
  if (!parent.isValid()) return FTop[row];
  return FChildren[FNodes[size_t(parent.internalId() - 1)].First + row];
}

size_t TReviewModel::ChildCount(const QModelIndex& parent) const {
  return parent.isValid() ? FNodes[size_t(parent.internalId() - 1)].Count : FTop.size();
}

QModelIndex TReviewModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0 || size_t(row) >= ChildCount(parent)) return {};
  // The node's id is stored plus one, so node 0 is kept as 1 and zero never stands for a node.
  // Whatever reads internalId has to subtract the one again.
  return createIndex(row, 0, quintptr(Child(parent, size_t(row))) + 1);
}

QModelIndex TReviewModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const TNode& node = FNodes[size_t(child.internalId() - 1)];
  if (node.Parent < 0) return {};
  // The parent's index must carry the parent's own row, not the child's, or the view would take it
  // for a different index.
  return createIndex(FNodes[size_t(node.Parent)].Row, 0, quintptr(node.Parent) + 1);
}

int TReviewModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  return int(ChildCount(parent));
}

int TReviewModel::columnCount(const QModelIndex&) const {
  return 1;
}

QVariant TReviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const TNode& node = FNodes[size_t(index.internalId() - 1)];
  if (role == Qt::DisplayRole) return Text(node);
  if (role == Qt::ToolTipRole && (node.Kind == MergedLine || node.Kind == NeededLine))
    return Text(node);
  return {};
}
