#include "session/HistoryStep.h"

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
  // creation before a change, a station before its broadcasts.
  auto pick = [&](auto test, const char* one, const char* many) -> std::string {
    std::vector<TObjectKey> keys;
    for (const TObjectKey& k : order) {
      auto it = States.find(k);
      if (it == States.end() || !test(it->second)) continue;
      if (!keys.empty() && k.Kind < keys[0].Kind) keys.clear();
      if (keys.empty() || k.Kind == keys[0].Kind) keys.push_back(k);
    }
    if (keys.empty()) return {};
    if (keys.size() == 1) return LKFormat(one, ObjectKindName(keys[0].Kind), keys[0].ID);
    return LKFormat(many, int(keys.size()), ObjectKindName(keys[0].Kind));
  };
  std::string label =
      pick([](auto& p) { return p.first && !p.second; }, "deletion of %s %d", "deletion of %d %ss");
  if (label.empty())
    label = pick([](auto& p) { return !p.first && p.second; }, "new %s %d", "%d new %ss");
  if (!label.empty()) return label;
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
      return LKFormat("change of %s of %s %d", captions[0], ObjectKindName(changed[0].Kind),
                      changed[0].ID);
    return LKFormat("change of %s %d", ObjectKindName(changed[0].Kind), changed[0].ID);
  }
  if (changed.size() > 1 && alike && captions.size() == 1)
    return LKFormat("change of %s of %d %ss", captions[0], int(changed.size()),
                    ObjectKindName(changed[0].Kind));
  if (changed.size() > 1) return LKFormat("change of %d objects", int(changed.size()));
  if (States.size() == 1) {
    const TObjectKey& k = States.begin()->first;
    return LKFormat("change of %s %d", ObjectKindName(k.Kind), k.ID);
  }
  return "change of the transaction";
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
