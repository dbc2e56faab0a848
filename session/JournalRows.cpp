#include "session/JournalRows.h"

#include "session/MorvekSession.h"

#include <functional>

namespace {

// The classes whose deleted marks a journal holds, in the order it lists them.
const std::array<const TLKClass*, 4>& MarkClasses() {
  static const std::array<const TLKClass*, 4> classes{
      TStation::StaticClass(), TBroadcast::StaticClass(), TTransmission::StaticClass(),
      TTransmissionClass::StaticClass()};
  return classes;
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
  // A local object that goes may have been one without an entry.
  FSubscriptions.push_back(session.OnNodeRemoved.Add(
      [this](TLKBaseEditable*, TLKBaseObject* o) {
        if (auto* m = dynamic_cast<TMorvekObject*>(o); m && m->ID() < 0) FExtrasStale = true;
      },
      nullptr));
}

void TJournalRows::Added(const TTransactionNode* entry) {
  // Its order key is read when the rows are collected: a new entry is
  // announced before it is listed.
  FAdded.insert(entry);
  FDirty.erase(entry);
  if (auto* u = dynamic_cast<const TTransactionUpdate*>(entry); u && u->Instance()->ID() < 0)
    FExtrasStale = true; // no longer among the locals without an entry
}

void TJournalRows::Removed(const TTransactionNode* entry) {
  // The entry is about to be freed: nothing of it is read any more.
  FAdded.erase(entry);
  FDirty.erase(entry);
  auto it = FRows.find(entry);
  if (it == FRows.end()) return;
  // A locally created object that stays without its entry is written
  // among the others.
  if (it->second.Ids[0] < 0) FExtrasStale = true;
  FDropped.push_back(static_cast<int64_t>(it->second.Order));
  Unfile(entry, it->second);
  FRows.erase(it);
}

void TJournalRows::ObjectChanged(const TMorvekObject* object) {
  const TMorvekTransaction& t = FSession.Transaction();
  if (TTransactionUpdate* u = t.FindUpdateEntry(object))
    FDirty.insert(u);
  else if (object->ID() < 0)
    FExtrasStale = true; // a local object without an entry
  // Its id moved (made new, or given the server's): the texts naming it
  // as a parent are stale, and so may be those of locals without an entry.
  auto under = FUnder.find(object);
  if (under != FUnder.end() && under->second.ID != object->ID()) {
    for (const TTransactionNode* e : under->second.Entries)
      FDirty.insert(e);
    FExtrasStale = true;
  }
}

void TJournalRows::Unfile(const TTransactionNode* entry, const TRow& row) {
  for (const TMorvekObject* p : row.Parents) {
    if (!p) continue;
    auto it = FUnder.find(p);
    if (it == FUnder.end()) continue;
    it->second.Entries.erase(entry);
    if (it->second.Entries.empty()) FUnder.erase(it);
  }
}

void TJournalRows::Refresh(TTransactionNode* entry, TRow& row, TJournalBatch& batch, bool always) {
  FWriter.EntryTexts(FSession.Transaction(), entry, FLine, FObject);
  if (auto* u = dynamic_cast<TTransactionUpdate*>(entry)) {
    const TMorvekObject* o = u->Instance();
    std::array<const TMorvekObject*, 2> parents{};
    row.Ids = {o->ID(), 0, 0};
    const TStation* station = nullptr;
    if (auto* b = dynamic_cast<const TBroadcast*>(o)) station = b->Station();
    if (auto* tr = dynamic_cast<const TTransmission*>(o); tr && tr->Broadcast()) {
      parents[0] = tr->Broadcast();
      row.Ids[1] = tr->Broadcast()->ID();
      station = tr->Broadcast()->Station();
    }
    if (station) {
      parents[1] = station;
      row.Ids[2] = station->ID();
    }
    if (parents != row.Parents) {
      Unfile(entry, row);
      row.Parents = parents;
    }
    for (size_t i = 0; i < parents.size(); ++i)
      if (parents[i]) {
        TUnder& under = FUnder[parents[i]];
        under.ID = row.Ids[i + 1];
        under.Entries.insert(entry);
      }
  }
  const size_t hash = std::hash<std::string>()(FLine) * 31u + std::hash<std::string>()(FObject);
  if (!always && hash == row.Hash) return;
  row.Hash = hash;
  batch.Put.push_back({static_cast<int64_t>(row.Order), FLine, FObject});
}

void TJournalRows::WholeRows(TJournalBatch& batch) {
  // Every row anew: after everything was dropped hardly a row is what it was.
  FRows.clear();
  FUnder.clear();
  FDropped.clear();
  const TMorvekTransaction& t = FSession.Transaction();
  FRows.reserve(t.size());
  batch.Put.reserve(t.size());
  for (TTransactionNode* e : t) {
    TRow& row = FRows[e];
    row.Order = t.Order(e);
    Refresh(e, row, batch, true);
  }
  batch.Whole = true;
}

void TJournalRows::MarkRows(TJournalBatch& batch, bool whole) {
  // The marks as the session holds them against those written.
  std::set<std::pair<int, int64_t>> now;
  for (size_t kind = 0; kind < MarkClasses().size(); ++kind)
    FSession.Tracker().DeletedMarksOf(MarkClasses()[kind]).ForEach([&](int64_t id, bool) {
      now.emplace(static_cast<int>(kind), id);
    });
  if (whole) FMarks.clear();
  auto line = [](int kind, int64_t id) {
    // untranslated: the journal's file text
    return LKFormat("    <mark type=\"%s\" id=\"%lld\"/>\n", MarkClasses()[kind]->XMLNodeName,
                    static_cast<long long>(id));
  };
  for (const auto& m : now)
    if (!FMarks.count(m)) batch.PutMarks.push_back({m.first, m.second, line(m.first, m.second)});
  for (const auto& m : FMarks)
    if (!now.count(m)) batch.DropMarks.push_back({m.first, m.second, {}});
  FMarks = std::move(now);
}

TJournalBatch TJournalRows::Collect(const std::string& server, const std::string& user,
                                    int64_t savedUnix, bool whole) {
  const TMorvekTransaction& t = FSession.Transaction();
  TJournalBatch batch;
  batch.Server = server;
  batch.User = user;
  batch.Saved = savedUnix;
  if (whole || FWalk) {
    WholeRows(batch);
    FExtrasStale = true;
  } else {
    for (const TTransactionNode* e : FAdded) {
      if (!t.Contains(e)) continue;
      auto [it, made] = FRows.try_emplace(e);
      const uint64_t order = t.Order(e);
      // Put back under another key than the row it had: that row goes.
      if (!made && it->second.Order != order) FDropped.push_back(static_cast<int64_t>(it->second.Order));
      it->second.Order = order;
      Refresh(const_cast<TTransactionNode*>(e), it->second, batch, true);
      FDirty.erase(e);
    }
    // Texts made anew may name a parent's moved id: those are refreshed
    // until nothing moves.
    while (!FDirty.empty()) {
      std::vector<const TTransactionNode*> dirty(FDirty.begin(), FDirty.end());
      FDirty.clear();
      for (const TTransactionNode* e : dirty) {
        auto it = FRows.find(e);
        if (it == FRows.end()) continue;
        const int32_t id = it->second.Ids[0];
        Refresh(const_cast<TTransactionNode*>(e), it->second, batch, false);
        if (id != it->second.Ids[0]) FExtrasStale = true;
        if (id != it->second.Ids[0])
          if (auto* u = dynamic_cast<const TTransactionUpdate*>(e)) ObjectChanged(u->Instance());
      }
    }
  }
  FAdded.clear();
  FDirty.clear();
  FWalk = false;
  if (FExtrasStale || batch.Whole) {
    std::string extras = FWriter.LocalsWithoutEntry(FSession);
    if (batch.Whole || extras != FExtras) batch.Extras = FExtras = std::move(extras);
    FExtrasStale = false;
  }
  MarkRows(batch, batch.Whole);
  batch.Drop = std::move(FDropped);
  FDropped.clear();
  return batch;
}
