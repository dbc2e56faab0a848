#include "transaction/MorvekReview.h"

#include "session/MorvekSession.h"

#include <map>

namespace {

std::string ExtendedText(const TExtendedString& s) {
  std::string out = s.SimpleValue();
  if (!s.ForeignLang().empty()) out += " [" + s.ForeignLang() + ": " + s.ForeignValue() + "]";
  return out;
}

} // namespace

TObjectValues ObjectValues(const TMorvekObject* o) {
  TObjectValues v;
  if (auto* s = dynamic_cast<const TStation*>(o)) {
    v = {{"Enigma ID", s->EnigmaIdentifier()}, {"Morvek ID", s->MorvekIdentifier()},
         {"Nickname", s->Nickname()},          {"Description", s->Description()},
         {"Location", s->Location()},          {"Status", s->Status()}};
  } else if (auto* b = dynamic_cast<const TBroadcast*>(o)) {
    v.emplace_back("Start time", MorvekFormatUnixTime(b->BroadcastStart()));
    v.emplace_back("End time", b->BroadcastEndUndefined()
                                   ? std::string("undefined")
                                   : MorvekFormatUnixTime(b->BroadcastEnd()));
    v.emplace_back("Type", b->BroadcastType() == btData ? "Data" : "Continous");
    v.emplace_back("Confirmed", b->Confirmed() ? "yes" : "no");
    std::string frequencies;
    for (int i = 0; i < b->FrequencyCount(); ++i) {
      TFrequency* f = b->GetFrequency(i);
      if (!frequencies.empty()) frequencies += ", ";
      frequencies += std::to_string(f->Frequency()) + " Hz";
      if (!f->Modulation().empty()) frequencies += " " + f->Modulation();
    }
    v.emplace_back("Frequencies", frequencies);
  } else if (auto* t = dynamic_cast<const TTransmission*>(o)) {
    v.emplace_back("Transmission class", t->TransmissionClass() ? t->TransmissionClass()->ToString()
                                                                : std::to_string(t->ClassID()));
    v.emplace_back("Timestamp", MorvekFormatUnixTime(t->Timestamp()));
    v.emplace_back("Callsign", ExtendedText(t->Callsign()));
    v.emplace_back("Recording url", t->RecordingURL());
    v.emplace_back("Remarks", t->Remarks());
    for (int g = 0; g < t->GroupCount(); ++g) {
      TTransmissionGroup* group = t->GetGroup(g);
      std::string items;
      for (int i = 0; i < group->ItemCount(); ++i)
        items += (i ? " " : "") + ExtendedText(group->GetItem(i)->Value());
      v.emplace_back(LKFormat("Group %d (%s)", g + 1,
                              group->ClassTable() ? group->ClassTable()->ToString().c_str() : "?"),
                     items);
    }
  }
  return v;
}

bool IsUploadedValue(const TMorvekObject* object, const std::string& name) {
  if (!dynamic_cast<const TTransmission*>(object)) return true;
  // The captions of ObjectValues, by property.
  static const std::pair<const char*, const char*> properties[] = {
      {"Recording url", "RecordingURL"}, {"Remarks", "Remarks"}};
  for (const auto& [caption, property] : properties)
    if (name == caption) return !TTransmission::IsNotUploaded(property);
  return true;
}

std::vector<TReviewItem> ReviewTransaction(TMorvekSession& session) {
  std::vector<TReviewItem> out;
  for (TTransactionNode* entry : session.Transaction()) {
    TReviewItem item;
    item.Entry = entry;
    item.Text = entry->Description();
    if (auto* update = dynamic_cast<TTransactionUpdate*>(entry)) {
      TMorvekObject* o = update->Instance();
      item.Object = o;
      item.Text = o->TypeDisplayName() + " " + o->ToString();
      if (o->ID() < 0) {
        item.Kind = TReviewItem::New;
        for (auto& [name, value] : ObjectValues(o))
          if (!value.empty() && !IsUploadedValue(o, name)) item.NotSent.push_back(name + ": " + value);
      } else {
        item.Kind = TReviewItem::Changed;
        const TObjectValues* server = session.ServerCopy(o);
        const TObjectValues mine = ObjectValues(o);
        std::map<std::string, std::string> before;
        if (server)
          for (auto& [name, value] : *server)
            before[name] = value;
        for (auto& [name, value] : mine) {
          auto it = before.find(name);
          const std::string old = it == before.end() ? std::string() : it->second;
          if (!server || old != value)
            (IsUploadedValue(o, name) ? item.Differences : item.NotSent)
                .push_back(name + ": " + (server ? old : "?") + " \u2192 " + value);
          if (it != before.end()) before.erase(it);
        }
        for (auto& [name, value] : before) // a group that went
          item.Differences.push_back(name + ": " + value + " \u2192 (none)");
      }
    }
    out.push_back(std::move(item));
  }
  return out;
}

size_t NotSentCount(const std::vector<TReviewItem>& items) {
  size_t n = 0;
  for (const TReviewItem& i : items)
    n += i.NotSent.size();
  return n;
}
