#include "session/ObjectBatch.h"

#include "framework/LKClass.h"
#include "framework/LKTranslate.h"
#include "framework/LKUtils.h"
#include "framework/LKValues.h"
#include "model/Station.h"
#include "session/MorvekSession.h"

#include <stdexcept>

std::string TObjectBatch::KindName(const TLKClass* cls, size_t count) {
  std::string name = cls ? cls->DisplayName : std::string("object");
  if (count == 1) return name;
  return name + (!name.empty() && name.back() == 's' ? "es" : "s");
}

TObjectBatch::TDeletionCount TObjectBatch::CountDeletion(const std::vector<TMorvekObject*>& objects) {
  TDeletionCount n;
  for (TMorvekObject* o : TChangeTracker::Distinct(objects)) {
    ++n.Objects;
    if (auto* st = dynamic_cast<TStation*>(o)) {
      n.Broadcasts += static_cast<size_t>(st->BroadcastCount());
      for (int i = 0; i < st->BroadcastCount(); ++i)
        n.Transmissions += static_cast<size_t>(st->GetBroadcast(i)->TransmissionCount());
    } else if (auto* b = dynamic_cast<TBroadcast*>(o)) {
      n.Transmissions += static_cast<size_t>(b->TransmissionCount());
    }
  }
  return n;
}

void TObjectBatch::Delete(TMorvekSession& session, const std::vector<TMorvekObject*>& objects,
                          const std::string& label) {
  session.Tracker().DeleteObjects(objects, label);
}

TObjectBatch::TCopiedValues TObjectBatch::CopyValues(const TMorvekObject& obj) {
  TCopiedValues out;
  out.Kind = obj.ClassType();
  for (const TLKValueInfo& v : out.Kind->Values)
    if (v.Uploaded && v.Set && v.Get) out.Values.emplace_back(v.Name, v.Get(obj));
  return out;
}

std::vector<std::pair<std::string, std::string>>
TObjectBatch::DescribeValues(const TMorvekObject& obj, const TCopiedValues& values) {
  std::vector<std::pair<std::string, std::string>> out;
  if (values.Kind != obj.ClassType()) return out;
  for (const auto& [name, value] : values.Values) {
    const TLKValueInfo* info = LKFindValue(values.Kind, name);
    if (!info) continue;
    if (info->Describe) {
      for (auto& pair : info->Describe(obj, value))
        out.push_back(std::move(pair));
    } else {
      out.emplace_back(info->Caption, LKValueText(value));
    }
  }
  return out;
}

size_t TObjectBatch::PasteValues(TMorvekSession& session, const std::vector<TMorvekObject*>& objects,
                                 const TCopiedValues& values, const std::string& label) {
  if (values.Empty()) // untranslated: the window refuses first, in its own words
    throw std::invalid_argument("No values have been copied.");
  for (TMorvekObject* o : objects)
    if (o && o->ClassType() != values.Kind)
      // untranslated: the window refuses first, in its own words
      throw std::invalid_argument(LKFormat("The values are those of a %s; they cannot go onto a %s.",
                                           values.Kind->DisplayName, o->ClassType()->DisplayName));
  std::vector<TChangeTracker::TValueToSet> table;
  for (const auto& [name, value] : values.Values)
    if (const TLKValueInfo* info = LKFindValue(values.Kind, name); info && info->Set && info->Uploaded)
      table.push_back({name, value, info});
  return session.Tracker().SetObjectsValues(objects, table, label);
}

std::string TObjectBatch::PasteLabel(const std::vector<TMorvekObject*>& objects) {
  const std::vector<TMorvekObject*> all = TChangeTracker::Distinct(objects);
  if (all.empty()) return std::string();
  if (all.size() == 1)
    //: undo step; %1 is "station 5" or "3 stations"
    return LKArgs(LKTranslate("TObjectBatch", "paste of values onto %1"),
                  {ObjectText(all.front()->ClassType(), all.front()->ID())});
  TObjectKind kind;
  if (ObjectKindOf(all.front()->ClassType(), kind))
    return LKArgs(LKTranslate("TObjectBatch", "paste of values onto %1"), {ObjectCountText(kind, int(all.size()))});
  return LKArgs(LKTranslate("TObjectBatch", "paste of values onto %1"),
                {LKArgs("%1 %2", {std::to_string(all.size()),
                                  KindName(all.front()->ClassType(), all.size())})});
}
