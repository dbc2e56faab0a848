#include "session/HistoryStep.h"

#include "framework/LKTranslate.h"
#include "framework/LKValues.h"
#include "model/libMorvek.h"

#include <algorithm>
#include <set>

namespace {

// The object a delete entry names; false for a kind the history does not
// keep (a transmission class).
bool DeletedObjectKey(const TEntryKey& e, TObjectKey& key) {
  if (!e.Delete || !ObjectKindOf(e.Class, key.Kind)) return false;
  key.ID = e.ID;
  return true;
}

} // namespace

bool TDeletedBaseChange::Unchanged() const {
  return Before.has_value() == After.has_value() &&
         (!Before || (Before->Values == After->Values && Before->ParentID == After->ParentID &&
                      Before->WithParent == After->WithParent));
}

bool THistoryStep::Absorb(const THistoryStep& next) {
  if (!next.Typing || !next.Renames.empty() || !next.DeletedBases.empty()) return false;
  if (Typing != next.Typing || Round != next.Round) return false;
  // Only more of the same: the entry was made by the first keystroke.
  if (!next.Removed.empty() || !next.Added.empty()) return false;
  for (auto& [key, states] : next.States)
    if (!States.count(key)) return false;
  for (auto& [key, states] : next.States)
    States[key].second = states.second;
  return true;
}

std::string THistoryStep::MakeLabel(const std::vector<TObjectKey>& order) const {
  // The most important kind of effect names the step: a deletion before a
  // creation before a change, a station before its broadcasts. Labels live
  // only in memory, so they are in the user's words.
  auto pick = [&](auto test) -> std::vector<TObjectKey> {
    std::vector<TObjectKey> keys;
    for (const TObjectKey& k : order) {
      auto it = States.find(k);
      if (it == States.end() || !test(it->second)) continue;
      if (!keys.empty() && k.Kind < keys[0].Kind) keys.clear();
      if (keys.empty() || k.Kind == keys[0].Kind) keys.push_back(k);
    }
    return keys;
  };
  auto objects = [](const std::vector<TObjectKey>& keys) {
    return keys.size() == 1 ? ObjectKeyText(keys[0])
                            : ObjectCountText(keys[0].Kind, int(keys.size()));
  };
  if (auto keys = pick([](auto& p) { return p.first && !p.second; }); !keys.empty())
    //: undo step; %1 is "station 5" or "3 stations"
    return LKArgs(LKTranslate("THistoryStep", "deletion of %1"), {objects(keys)});
  if (auto keys = pick([](auto& p) { return !p.first && p.second; }); !keys.empty()) {
    if (keys.size() == 1)
      //: undo step; %1 is "station 5"
      return LKArgs(LKTranslate("THistoryStep", "new %1"), {ObjectKeyText(keys[0])});
    const int n = int(keys.size());
    switch (keys[0].Kind) {
    case TObjectKind::Station:
      return LKTranslate("THistoryStep", "%n new stations", nullptr, n);
    case TObjectKind::Broadcast:
      return LKTranslate("THistoryStep", "%n new broadcasts", nullptr, n);
    default:
      return LKTranslate("THistoryStep", "%n new transmissions", nullptr, n);
    }
  }
  std::vector<TObjectKey> changed;
  std::vector<std::string> captions;
  // All of one kind, each changed in the same one value.
  bool alike = true;
  for (const TObjectKey& k : order) {
    auto it = States.find(k);
    if (it == States.end()) continue;
    auto d = it->second.first->Differences(*it->second.second);
    if (d.empty()) continue;
    if (!changed.empty() && (k.Kind != changed[0].Kind || d.size() != 1 || d != captions))
      alike = false;
    changed.push_back(k);
    captions = d;
  }
  if (changed.size() == 1) {
    if (captions.size() == 1)
      //: undo step; %1 is a value's caption, %2 "station 5"
      return LKArgs(LKTranslate("THistoryStep", "change of %1 of %2"),
                    {LKValueCaption(captions[0]), ObjectKeyText(changed[0])});
    //: undo step; %1 is "station 5"
    return LKArgs(LKTranslate("THistoryStep", "change of %1"), {ObjectKeyText(changed[0])});
  }
  if (changed.size() > 1 && alike && captions.size() == 1)
    //: undo step; %1 is a value's caption, %2 "3 stations"
    return LKArgs(LKTranslate("THistoryStep", "change of %1 of %2"),
                  {LKValueCaption(captions[0]), objects(changed)});
  if (changed.size() > 1)
    return LKTranslate("THistoryStep", "change of %n objects", nullptr, int(changed.size()));
  if (States.size() == 1)
    return LKArgs(LKTranslate("THistoryStep", "change of %1"), {ObjectKeyText(States.begin()->first)});
  return LKTranslate("THistoryStep", "change of the transaction");
}

std::vector<TObjectKey> THistoryStep::Concerned() const {
  // A step that adds or drops a deletion concerns the deleted object even
  // where it holds no state of it (the roll-back of a deletion): a load
  // that brings the object back must end it like any step of the object.
  std::vector<TObjectKey> keys;
  for (auto& [key, states] : States)
    keys.push_back(key);
  std::set<TObjectKey> extra;
  for (const auto* list : {&Added, &Removed})
    for (auto& [order, entry] : *list) {
      TObjectKey key;
      if (DeletedObjectKey(entry, key) && !States.count(key) && extra.insert(key).second)
        keys.push_back(key);
    }
  return keys;
}
