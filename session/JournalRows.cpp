#include "session/JournalRows.h"

#include "session/MorvekSession.h"

namespace {

std::array<int32_t, 3> IdsOf(const TMorvekObject* o) {
  std::array<int32_t, 3> ids{o->ID(), 0, 0};
  const TStation* station = nullptr;
  if (auto* b = dynamic_cast<const TBroadcast*>(o)) station = b->Station();
  if (auto* t = dynamic_cast<const TTransmission*>(o); t && t->Broadcast()) {
    ids[1] = t->Broadcast()->ID();
    station = t->Broadcast()->Station();
  }
  if (station) ids[2] = station->ID();
  return ids;
}

} // namespace

TJournalRows::TJournalRows(TMorvekSession& session) : FSession(session) {
  TMorvekTransaction& t = session.Transaction();
  FSubscriptions.push_back(t.OnEntryAdded.Add(
      [this](TLKBaseEditable*, TLKBaseObject* e) { Added(static_cast<TTransactionNode*>(e)); },
      nullptr));
  FSubscriptions.push_back(t.OnEntryRemoved.Add(
      [this](TLKBaseEditable*, TLKBaseObject* e) { Removed(static_cast<TTransactionNode*>(e)); },
      nullptr));
  FSubscriptions.push_back(t.OnReshaped.Add([this] { FWalk = true; }));
  FSubscriptions.push_back(t.OnBaseChanged.Add([this](const TMorvekObject* o) {
    FWriter.Forget(o);
    ObjectChanged(o);
  }));
  FSubscriptions.push_back(t.OnDeletedBaseChanged.Add([this](const TLKClass* cls, int32_t id) {
    if (TTransactionDelete* d = FSession.Transaction().FindDeleteEntry(cls, id)) FDirty.insert(d);
  }));
  FSubscriptions.push_back(session.OnNodeChanged.Add(
      [this](TLKBaseEditable*, TLKBaseObject* o) {
        if (auto* m = dynamic_cast<TMorvekObject*>(o)) ObjectChanged(m);
      },
      nullptr));
}

void TJournalRows::Added(const TTransactionNode* entry) {
  FAdded.insert(entry);
}

void TJournalRows::Removed(const TTransactionNode* entry) {
  // The entry is about to be freed: nothing of it is read any more.
  FAdded.erase(entry);
  FDirty.erase(entry);
  FPut.erase(entry);
  auto it = FRows.find(entry);
  if (it != FRows.end()) {
    // A locally created object that stays without its entry is written
    // among the others.
    if (it->second.Ids[0] < 0 || it->second.Ids[1] < 0 || it->second.Ids[2] < 0) FWalk = true;
    FDropped.push_back(it->second.ID);
    Unlink(entry);
    FRows.erase(entry);
  }
}

void TJournalRows::ObjectChanged(const TMorvekObject* object) {
  if (TTransactionUpdate* u = FSession.Transaction().FindUpdateEntry(object))
    FDirty.insert(u);
  else if (object->ID() < 0)
    FWalk = true; // a local object without an entry: written among the others
}

void TJournalRows::Unlink(const TTransactionNode* entry) {
  TRow& row = FRows.at(entry);
  auto p = FPrev.find(entry);
  const TTransactionNode* prev = p == FPrev.end() ? nullptr : p->second;
  if (p != FPrev.end()) FPrev.erase(p);
  if (prev) {
    FRows.at(prev).Next = row.Next;
    FPut.insert(prev);
  } else {
    FHead = row.Next;
    FHeadMoved = true;
  }
  if (row.Next)
    FPrev[row.Next] = prev;
  else
    FTail = prev;
  row.Next = nullptr;
}

void TJournalRows::Link(const TTransactionNode* entry, const TTransactionNode* next) {
  const TTransactionNode* prev = next ? FPrev[next] : FTail;
  TRow& row = FRows[entry];
  row.Next = next;
  FPrev[entry] = prev;
  if (prev) {
    FRows.at(prev).Next = entry;
    FPut.insert(prev);
  } else {
    FHead = entry;
    FHeadMoved = true;
  }
  if (next)
    FPrev[next] = entry;
  else
    FTail = entry;
  FPut.insert(entry);
}

bool TJournalRows::Refresh(TTransactionNode* entry, TRow& row) {
  FWriter.EntryTexts(FSession.Transaction(), entry, FLine, FObject);
  if (auto* u = dynamic_cast<TTransactionUpdate*>(entry)) row.Ids = IdsOf(u->Instance());
  if (FLine == row.Line && FObject == row.Object) return false;
  row.Line = FLine;
  row.Object = FObject;
  return true;
}

void TJournalRows::Walk() {
  // The order as the transaction has it; every row's texts checked (the
  // writer's cache makes that cheap for those that did not change).
  const TMorvekTransaction& t = FSession.Transaction();
  std::unordered_set<const TTransactionNode*> listed;
  listed.reserve(t.size());
  const TTransactionNode* prev = nullptr;
  for (TTransactionNode* e : t) {
    listed.insert(e);
    auto [it, made] = FRows.try_emplace(e);
    TRow& row = it->second;
    if (made) row.ID = FNextID++;
    if (Refresh(e, row) || made) FPut.insert(e);
    if (prev) {
      TRow& p = FRows.at(prev);
      if (p.Next != e) {
        p.Next = e;
        FPut.insert(prev);
      }
    } else if (FHead != e) {
      FHead = e;
      FHeadMoved = true;
    }
    FPrev[e] = prev;
    prev = e;
  }
  if (prev) {
    TRow& p = FRows.at(prev);
    if (p.Next) {
      p.Next = nullptr;
      FPut.insert(prev);
    }
  } else if (FHead) {
    FHead = nullptr;
    FHeadMoved = true;
  }
  FTail = prev;
  for (auto it = FRows.begin(); it != FRows.end();)
    if (!listed.count(it->first)) {
      FDropped.push_back(it->second.ID);
      FPrev.erase(it->first);
      it = FRows.erase(it);
    } else {
      ++it;
    }
  FAdded.clear();
  FDirty.clear();
}

TJournalBatch TJournalRows::Collect(const std::string& server, const std::string& user,
                                    int64_t savedUnix, bool whole) {
  const TMorvekTransaction& t = FSession.Transaction();
  if (whole) {
    FRows.clear();
    FPrev.clear();
    FHead = FTail = nullptr;
    FPut.clear();
    FDropped.clear();
    FWalk = true;
  }
  // Entries made since: each goes before its successor, those made
  // together from the last one back.
  if (!FWalk)
    for (const TTransactionNode* added : std::vector<const TTransactionNode*>(FAdded.begin(), FAdded.end())) {
      if (!FAdded.count(added) || !t.Contains(added)) continue;
      std::vector<const TTransactionNode*> chain{added};
      const TTransactionNode* next = t.NextEntry(added);
      while (next && !FRows.count(next)) {
        if (!FAdded.count(next)) {
          FWalk = true; // an entry listed without a notice: the order is walked
          break;
        }
        chain.push_back(next);
        next = t.NextEntry(next);
      }
      if (FWalk) break;
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        FRows[*it].ID = FNextID++;
        Link(*it, it == chain.rbegin() ? next : *(it - 1));
        FAdded.erase(*it);
        FDirty.insert(*it);
      }
    }
  if (!FWalk)
    for (const TTransactionNode* e : FDirty) {
      auto it = FRows.find(e);
      if (it == FRows.end()) continue;
      auto* node = const_cast<TTransactionNode*>(e);
      const std::array<int32_t, 3> ids = it->second.Ids;
      if (Refresh(node, it->second)) FPut.insert(e);
      // An id that moved is named in other elements too.
      if (auto* u = dynamic_cast<const TTransactionUpdate*>(e); u && ids != it->second.Ids &&
                                                                ids[0] != 0)
        FWalk = true;
    }
  FAdded.clear();
  FDirty.clear();
  TJournalBatch batch;
  batch.Whole = whole;
  batch.Server = server;
  batch.User = user;
  batch.Saved = savedUnix;
  if (FWalk) {
    Walk();
    std::string extras = FWriter.LocalsWithoutEntry(FSession);
    if (whole || extras != FExtras) batch.Extras = FExtras = std::move(extras);
    FWalk = false;
  }
  if (whole && !batch.Extras) batch.Extras = FExtras;
  std::string marks = MarksText(FSession);
  if (whole || marks != FMarks) batch.Marks = FMarks = std::move(marks);
  for (const TTransactionNode* e : FPut) {
    const TRow& r = FRows.at(e);
    batch.Put.push_back({r.ID, r.Next ? FRows.at(r.Next).ID : 0, r.Line, r.Object});
  }
  batch.Head = FHead ? FRows.at(FHead).ID : 0;
  batch.Drop = std::move(FDropped);
  FDropped.clear();
  FPut.clear();
  FHeadMoved = false;
  return batch;
}
