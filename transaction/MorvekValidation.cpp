/*
 * Checks the pending new and changed objects before an upload and returns what it finds as errors
 * and warnings, without changing anything. ValidateTransaction walks the entries in order, passes
 * over those that are not updates, and hands each object to the rule for its class. The rules
 * share one TRules, which gathers findings in Found and looks into the transaction to see whether
 * a new parent is listed. The checks of a broadcast's own values stand outside TRules and write to
 * a vector given by the caller, so they need no transaction.
 */
#include "transaction/MorvekValidation.h"

#include "framework/LKTranslate.h"
#include "model/libMorvek.h"
#include "transaction/MorvekTransaction.h"

#include <algorithm>
#include <set>

namespace {

// Characters of UTF-8 text (what a field's maximum length counts).
size_t Characters(const std::string& s) {
  // Counts the bytes that are not continuation bytes (binary 10xxxxxx), which leaves one per
  // character. "→" is the three bytes E2 86 92, of which only E2 counts, so its length is 1.
  return static_cast<size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Lives for one validation run: it borrows the transaction, which must outlast it, and gathers
// findings in the order the rules are called.
class TRules {
public:
  explicit TRules(const TMorvekTransaction& t) : S(t) {}

  void Error(TMorvekObject* o, std::string text) {
    Found.push_back({TFindingSeverity::Error, o, std::move(text)});
  }
  void Warning(TMorvekObject* o, std::string text) {
    Found.push_back({TFindingSeverity::Warning, o, std::move(text)});
  }

  // A locally created parent that the document will not carry leaves its
  // child pointing at an id the server never hears of.
  void ParentInDocument(TMorvekObject* child, TMorvekObject* parent) {
    // Only picks the wording: a broadcast's parent is a station, and any other child is treated as
    // a transmission with a broadcast. A parent with id -3 and no update entry gives an error,
    // while one with id 15 needs no entry because the server already knows it.
    const bool station = dynamic_cast<TBroadcast*>(child) != nullptr;
    if (!parent) {
      Error(child, LKArgs(station ? LKTranslate("TMorvekValidation", "%1 has no station.")
                                  : LKTranslate("TMorvekValidation", "%1 has no broadcast."),
                          {child->ToString()}));
    } else if (parent->ID() < 0 && !S.FindUpdateEntry(parent)) {
      Error(child,
            LKArgs(station ? LKTranslate("TMorvekValidation", "%1 belongs to the new station %2, "
                                                              "which is not part of the upload.")
                           : LKTranslate("TMorvekValidation", "%1 belongs to the new broadcast %2, "
                                                              "which is not part of the upload."),
                   {child->ToString(), parent->ToString()}));
    }
  }

  // One identifier of the two is enough; the warning comes only when both are empty.
  void Station(TStation* s) {
    if (s->EnigmaIdentifier().empty() && s->MorvekIdentifier().empty())
      Warning(s, LKArgs(LKTranslate("TMorvekValidation",
                                    "%1 has neither an Enigma nor a Morvek identifier."),
                        {s->ToString()}));
  }

  void Broadcast(TBroadcast* b) {
    ParentInDocument(b, b->Station());
    CheckBroadcastValues(b, Found);
  }

  void Transmission(TTransmission* t) {
    ParentInDocument(t, t->Broadcast());
    // A missing broadcast has just been reported by ParentInDocument, so here it only means there
    // is no time span to compare with.
    if (TBroadcast* b = t->Broadcast()) {
      // Both ends belong to the broadcast. With a start of 1000 and an end of 2000, a time of 2000
      // passes and 2001 warns; with an undefined end there is no upper limit.
      const bool before = t->Timestamp() < b->BroadcastStart();
      const bool after = !b->BroadcastEndUndefined() && t->Timestamp() > b->BroadcastEnd();
      if (before || after)
        //: %1 a transmission, %2 its time, %3 its broadcast
        Warning(t, LKArgs(LKTranslate("TMorvekValidation", "%1 was heard at %2, outside the time of %3."),
                          {t->ToString(), MorvekFormatUnixTime(t->Timestamp()), b->ToString()}));
    }
    for (int g = 0; g < t->GroupCount(); ++g) {
      TTransmissionGroup* group = t->GetGroup(g);
      TTransmissionClassTable* table = group->ClassTable();
      if (!table) {
        Error(t, LKArgs(LKTranslate("TMorvekValidation", "Group %1 of %2 follows no table of its class."),
                        {std::to_string(g + 1), t->ToString()}));
        // Without a table there is no field count to hold the items against, so the rest of this
        // group's checks are left out and the next group follows.
        continue;
      }
      // Fewer items than fields pass; only a surplus is an error. The lengths below are still
      // checked after it, so one group can give several findings.
      if (group->ItemCount() > table->FieldCount())
        Error(t, LKArgs(LKTranslate("TMorvekValidation",
                                    "Group %1 of %2 has %3 items, but its table %4 has %5 fields."),
                        {std::to_string(g + 1), t->ToString(), std::to_string(group->ItemCount()),
                         table->ToString(), std::to_string(table->FieldCount())}));
      for (int i = 0; i < group->ItemCount(); ++i) {
        TTransmissionItem* item = group->GetItem(i);
        TTransmissionClassTableField* field = item->Field();
        // A maximum of 0 or less counts as no limit. Leaving here also keeps a negative one from
        // the cast below, where it would turn into a huge unsigned number.
        if (!field || field->MaxLength() <= 0) continue;
        // Measured in characters, not bytes: a Cyrillic word of three letters takes six bytes, yet
        // fits a field with a maximum of 4.
        const size_t length = Characters(item->Value().SimpleValue());
        if (length > static_cast<size_t>(field->MaxLength()))
          Warning(t, LKArgs(LKTranslate("TMorvekValidation",
                                        "Group %1 of %2: \"%3\" has %4 characters, more than the "
                                        "%5 of field %6."),
                            {std::to_string(g + 1), t->ToString(), item->Value().SimpleValue(),
                             std::to_string(length), std::to_string(field->MaxLength()),
                             field->Name()}));
      }
    }
  }

  const TMorvekTransaction& S;
  std::vector<TFinding> Found;
};

} // namespace

void CheckBroadcastValues(const TBroadcast* b, std::vector<TFinding>& out) {
  auto* o = const_cast<TBroadcast*>(b); // a finding names the object to open
  // An end equal to the start passes, and a broadcast with an undefined end is not compared at
  // all.
  if (!b->BroadcastEndUndefined() && b->BroadcastEnd() < b->BroadcastStart())
    out.push_back({TFindingSeverity::Warning, o,
                   LKArgs(LKTranslate("TMorvekValidation", "%1 ends (%2) before it starts (%3)."),
                          {b->ToString(), MorvekFormatUnixTime(b->BroadcastEnd()),
                           MorvekFormatUnixTime(b->BroadcastStart())})});
  // A repeat is the same frequency with the same modulation: 4625000 Hz in USB and again in AM are
  // two different pairs. Each further copy warns, so three equal rows give two warnings. Values of
  // 0 or below are reported as errors and never enter the set, so they are not also called
  // repeats.
  std::set<std::pair<int32_t, std::string>> seen;
  for (int i = 0; i < b->FrequencyCount(); ++i) {
    TFrequency* f = b->GetFrequency(i);
    if (f->Frequency() <= 0)
      out.push_back({TFindingSeverity::Error, o,
                     LKArgs(LKTranslate("TMorvekValidation",
                                        "%1 has a frequency of %2 Hz: a frequency must be above 0 Hz."),
                            {b->ToString(), std::to_string(f->Frequency())})});
    else if (!seen.insert({f->Frequency(), f->Modulation()}).second)
      out.push_back({TFindingSeverity::Warning, o,
                     //: %2 a frequency in Hz, %3 its modulation ("USB")
                     LKArgs(LKTranslate("TMorvekValidation", "%1 lists %2 Hz %3 twice."),
                            {b->ToString(), std::to_string(f->Frequency()), f->Modulation()})});
  }
}

std::vector<TFinding> ValidateTransaction(const TMorvekTransaction& transaction) {
  TRules rules(transaction);
  for (TTransactionNode* entry : transaction) {
    auto* update = dynamic_cast<TTransactionUpdate*>(entry);
    // Deletions carry no values to check.
    if (!update) continue;
    TMorvekObject* o = update->Instance();
    if (auto* s = dynamic_cast<TStation*>(o)) rules.Station(s);
    if (auto* b = dynamic_cast<TBroadcast*>(o)) rules.Broadcast(b);
    if (auto* t = dynamic_cast<TTransmission*>(o)) rules.Transmission(t);
  }
  // Found is a member, not a local of its own, so without the move the whole vector would be
  // copied.
  return std::move(rules.Found);
}

// Warnings alone give false, as does an empty list.
bool HasErrors(const std::vector<TFinding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const TFinding& f) { return f.Severity == TFindingSeverity::Error; });
}
