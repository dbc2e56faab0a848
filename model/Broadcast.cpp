#include "model/Broadcast.h"

#include "framework/LKTranslate.h"

#include "model/Transmission.h"

const TLKEnumTypeInfo* TypeInfoOfBroadcastType() {
  static const TLKEnumTypeInfo info{
      "TBroadcastType", btContinous, btData, {"btContinous", "btData"}};
  return &info;
}

namespace {

// A broadcast's end as one value: its time, and " undefined" after it when
// there is no known end (the time stays, as the field keeps it).
std::string EndText(const std::string& value) {
  if (value.find(" undefined") != std::string::npos) // untranslated: the value's own marker
    return LKTranslate("TBroadcast", "undefined");
  int64_t t = 0;
  LKTryParseInt64(value, t);
  return MorvekFormatUnixTime(t) + " UTC";  // untranslated: a unit symbol
}

// "5810000 Hz AM, 6998000 Hz USB"
std::string FrequenciesText(const std::string& value) {
  std::string out;
  for (const std::string& record : MorvekSplit(value, MorvekRecordSep)) {
    std::vector<std::string> parts = MorvekSplit(record, MorvekUnitSep);
    parts.resize(2);
    if (!out.empty()) out += ", ";
    out += parts[0] + " Hz";  // untranslated: a unit symbol
    if (!parts[1].empty()) out += " " + parts[1];
  }
  return out;
}

} // namespace

const TLKClass* TBroadcast::StaticClass() {
  static const TLKClass* cls =
      // untranslated: a class name
      TLKClassBuilder<TBroadcast>("TBroadcast", TMorvekObject::StaticClass())
          .DisplayName("broadcast")
          .XMLNodeName("broadcast")
          .Enumeration("BroadcastType", TypeInfoOfBroadcastType()->Names,
                       &TBroadcast::BroadcastType, &TBroadcast::SetBroadcastType)
          .Stored(false)
          .Int64("BroadcastStart", &TBroadcast::BroadcastStart, &TBroadcast::SetBroadcastStart)
          .Stored(false)
          .Int64("BroadcastEnd", &TBroadcast::BroadcastEnd, &TBroadcast::SetBroadcastEnd)
          .Stored(false)
          .Boolean("BroadcastEndUndefined", &TBroadcast::BroadcastEndUndefined,
                   &TBroadcast::SetBroadcastEndUndefined)
          .Stored(false)
          // untranslated: a property or element name
          .Boolean("Confirmed", &TBroadcast::Confirmed, &TBroadcast::SetConfirmed)
          .Stored(false)
          // untranslated: a property or element name
          .Object("Station", &TStation::StaticClass, &TBroadcast::Station, &TBroadcast::SetStation)
          .Stored(false)
          .Value(LK_TRANSLATE_NOOP("TProperty", "Start time"), "BroadcastStart")
          .DescribeAs(
              // untranslated: a unit symbol
              [](const TLKVariant& v) { return MorvekFormatUnixTime(std::get<int64_t>(v)) + " UTC"; })
          // untranslated: a property or element name
          .Value(LK_TRANSLATE_NOOP("TProperty", "End time"), "End", &TBroadcast::EndValue,
                 [](TBroadcast& b, const TLKVariant& v) { b.SetEndValue(std::get<std::string>(v)); })
          .DescribeAs([](const TLKVariant& v) { return EndText(std::get<std::string>(v)); })
          .OtherValue([](const TBroadcast& b, const TLKVariant&) {
            return b.BroadcastEndUndefined() ? std::to_string(b.BroadcastStart() + 3600)
                                             // untranslated: a stored value
                                             : std::string("0 undefined");
          })
          .Value(LK_TRANSLATE_NOOP("TProperty", "Type"), "BroadcastType")
          .DescribeAs([](const TLKVariant& v) {
            return std::get<int64_t>(v) == btData ? LKTranslate("TBroadcastType", "Data")
                                                   : LKTranslate("TBroadcastType", "Continuous");
          })
          .OtherValue([](const TBroadcast&, const TLKVariant& v) {
            return int64_t(std::get<int64_t>(v) == btData ? btContinous : btData);
          })
          // untranslated: a property or element name
          .Value(LK_TRANSLATE_NOOP("TProperty", "Confirmed"), "Confirmed")
          .DescribeAs([](const TLKVariant& v) {
            return std::get<bool>(v) ? LKTranslate("TBroadcast", "yes") : LKTranslate("TBroadcast", "no");
          })
          // untranslated: a property or element name
          .Value(LK_TRANSLATE_NOOP("TProperty", "Frequencies"), "Frequencies", &TBroadcast::FrequenciesValue,
                 [](TBroadcast& b, const TLKVariant& v) {
                   b.SetFrequenciesValue(std::get<std::string>(v));
                 })
          .DescribeAs([](const TLKVariant& v) { return FrequenciesText(std::get<std::string>(v)); })
          .OtherValue([](const TBroadcast& b, const TLKVariant&) {
            std::string v = b.FrequenciesValue();
            return v + (v.empty() ? "" : std::string(1, MorvekRecordSep)) + "6998000" +
                   MorvekUnitSep + "USB";
          })
          .Build();
  return cls;
}

TBroadcast::TBroadcast() : FFrequencies([this](TFrequency*) { NotifyChange(); }) {}

TBroadcast::~TBroadcast() {
  FreeFrequencies();
  ClearTransmissions();
}

void TBroadcast::SetBroadcastType(TBroadcastType v) {
  // Only the two known values: anything else could not be uploaded.
  if (v != btContinous && v != btData) return;
  SetAndNotify(FBroadcastType, v);
}

void TBroadcast::SetBroadcastStart(int64_t v) {
  SetAndNotify(FBroadcastStart, v);
}

void TBroadcast::SetBroadcastEnd(int64_t v) {
  SetAndNotify(FBroadcastEnd, v);
}

void TBroadcast::SetBroadcastEndUndefined(bool v) {
  SetAndNotify(FBroadcastEndUndefined, v);
}

void TBroadcast::SetConfirmed(bool v) {
  SetAndNotify(FConfirmed, v);
}

std::string TBroadcast::ToString() const {
  //: how a broadcast without a name of its own is called
  return LKArgs(LKTranslate("TBroadcast", "BCast #%1"), {std::to_string(ID())});
}

TTransmission* TBroadcast::GetTransmission(int index) const {
  return FTransmissions.Get(index);
}

void TBroadcast::LoadTransmissions() {
  if (!Context()) RaiseNeedsToLoad("IMorvekContext");
  std::vector<TTransmission*> loaded;
  Context()->LoadTransmissions(this, loaded);
  FTransmissions.Assign(loaded);
}

TTransmission* TBroadcast::NewTransmission() {
  if (!Context()) RaiseNeedsToLoad("IMorvekContext");
  TTransmission* t = Context()->NewTransmission(this);
  if (!t) return nullptr;
  FTransmissions.AddCreated(t);
  NotifyChange();
  return t;
}

void TBroadcast::ClearTransmissions() {
  FTransmissions.Clear();
}

void TBroadcast::RelistTransmission(TTransmission* t, int position) {
  FTransmissions.Relist(t, t->ID() < 0, position);
}


TFrequency* TBroadcast::GetFrequency(int index) const {
  return FFrequencies.Get(index);
}

TFrequency* TBroadcast::NewFrequency() {
  TFrequency* f = FFrequencies.Append(LKMake<TFrequency>());
  NotifyChange();
  return f;
}

void TBroadcast::FreeFrequencies() {
  // Freeing them is no edit of the broadcast: nothing is announced.
  FFrequencies.FreeAll();
}

void TBroadcast::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  TMorvekObject::LoadFromXML(node, context);
  ClearTransmissions();
  FreeFrequencies();
  FBroadcastStart = ReadUnixTime(node, "Start");  // untranslated: a property or element name
  if (ChildElement(node, "End")) {  // untranslated: a property or element name
    FBroadcastEnd = ReadUnixTime(node, "End");  // untranslated: a property or element name
    FBroadcastEndUndefined = false;
  } else {
    FBroadcastEnd = 0;
    FBroadcastEndUndefined = true;
  }
  TxmlNode* type = ChildElement(node, "Type");  // untranslated: a property or element name
  FBroadcastType = (type && type->GetContent() == "data") ? btData : btContinous;
  // untranslated: a property or element name
  FConfirmed = ChildElement(node, "Confirmed") != nullptr;
  for (TxmlNode* el : ChildElements(node, "frequency")) {
    const std::string text = el->GetContent();
    int64_t v = 0;
    if (!LKTryParseInt64(text, v) || v < INT32_MIN || v > INT32_MAX) {
      // What was read came from the server, not from a local edit: the
      // broadcast must not count as changed.
      ResetChanged();
      throw EConvertError(LKArgs(LKTranslate("EConvertError", "\"%1\" is an invalid integer"), {text}));
    }
    TFrequency* f = NewFrequency();
    f->SetFrequency(static_cast<int32_t>(v));
    f->SetModulation(el->GetAttribute("modulation"));
  }
  ResetChanged();
  NotifyLoaded();
}

std::string TBroadcast::EndValue() const {
  // No end is no end, whatever time the field held before: the server keeps
  // none, so a value compared with the server's must not either.
  // untranslated: a stored value
  return FBroadcastEndUndefined ? std::string("0 undefined") : std::to_string(FBroadcastEnd);
}

void TBroadcast::SetEndValue(const std::string& value) {
  const size_t space = value.find(' ');
  int64_t end = 0;
  if (!LKTryParseInt64(value.substr(0, space), end))
    throw EConvertError(LKArgs(LKTranslate("EConvertError", "\"%1\" is an invalid integer"), {value}));
  SetBroadcastEnd(end);
  SetBroadcastEndUndefined(space != std::string::npos);
}

std::string TBroadcast::FrequenciesValue() const {
  std::vector<std::string> records;
  for (TFrequency* f : FFrequencies.Items())
    records.push_back(
        MorvekJoin({std::to_string(f->Frequency()), f->Modulation()}, MorvekUnitSep));
  return MorvekJoin(records, MorvekRecordSep);
}

void TBroadcast::SetFrequenciesValue(const std::string& value) {
  std::vector<std::pair<int32_t, std::string>> wanted;
  for (const std::string& record : MorvekSplit(value, MorvekRecordSep)) {
    std::vector<std::string> parts = MorvekSplit(record, MorvekUnitSep);
    parts.resize(2);
    int64_t hz = 0;
    if (!LKTryParseInt64(parts[0], hz) || hz < INT32_MIN || hz > INT32_MAX)
      throw EConvertError(LKArgs(LKTranslate("EConvertError", "\"%1\" is an invalid integer"), {parts[0]}));
    wanted.emplace_back(static_cast<int32_t>(hz), parts[1]);
  }
  // Frequencies that stay keep their objects (and their rows in an editor);
  // the count differs only by those added or removed at the end.
  while (FrequencyCount() > static_cast<int>(wanted.size()))
    GetFrequency(FrequencyCount() - 1)->Free();
  while (FrequencyCount() < static_cast<int>(wanted.size()))
    NewFrequency();
  bool changed = false;
  for (size_t i = 0; i < wanted.size(); ++i) {
    TFrequency* f = GetFrequency(static_cast<int>(i));
    changed |= f->Frequency() != wanted[i].first || f->Modulation() != wanted[i].second;
    f->SetFrequency(wanted[i].first);
    f->SetModulation(wanted[i].second);
  }
  // A frequency has no change notice of its own: its broadcast tells.
  if (changed) NotifyChange();
}

void TBroadcast::DeleteLoaded() {
  BeginDeleting();
  const std::vector<TTransmission*> transmissions = FTransmissions.Items();
  FTransmissions.Clear();
  for (TTransmission* t : transmissions)
    t->Delete();
  Free();
}

void TBroadcast::Delete() {
  LoadTransmissions();
  DeleteLoaded();
}

std::vector<std::string> TBroadcast::ImportUploadForm(TxmlNode* form) {
  std::vector<std::string> frequencies;
  for (TxmlNode* el : form->FindChildren("frequency"))
    frequencies.push_back(MorvekJoin(
        {LKTrimControls(el->GetContent()), el->GetAttribute("modulation")}, MorvekUnitSep));
  const std::string frequencyValue = MorvekJoin(frequencies, MorvekRecordSep);
  SetBroadcastStart(ReadUnixTime(form, "Start"));  // untranslated: a property or element name
  // As a load reads it: no end is the end 0, undefined (a time kept beside
  // an undefined end would make the value differ from the server's).
  if (form->FindChild("End")) {  // untranslated: a property or element name
    SetBroadcastEnd(ReadUnixTime(form, "End"));  // untranslated: a property or element name
    SetBroadcastEndUndefined(false);
  } else {
    SetBroadcastEndUndefined(true);
    SetBroadcastEnd(0);
  }
  TxmlNode* type = form->FindChild("Type");  // untranslated: a property or element name
  SetBroadcastType(type && type->GetContent() == "data" ? btData : btContinous);
  // untranslated: a property or element name
  SetConfirmed(form->FindChild("Confirmed") != nullptr);
  if (FrequenciesValue() != frequencyValue) SetFrequenciesValue(frequencyValue);
  return {};
}

void TBroadcast::ExportToXML(TxmlNode* node) {
  // untranslated: a programming fault, never read in normal use
  if (!FStation) throw ELKError(LKFormat("%s cannot be exported without a station.", ToString()));
  node->AddChild("ID")->SetContent(std::to_string(ID()));
  node->AddChild("StationID")->SetContent(std::to_string(FStation->ID()));
  // untranslated: a property or element name
  node->AddChild("Start")->SetAttribute("unix", std::to_string(FBroadcastStart));
  if (!FBroadcastEndUndefined)
    // untranslated: a property or element name
    node->AddChild("End")->SetAttribute("unix", std::to_string(FBroadcastEnd));
  // untranslated: a property or element name
  node->AddChild("Type")->SetContent(FBroadcastType == btData ? "data" : "continous");
  if (FConfirmed) node->AddChild("Confirmed");  // untranslated: a property or element name
  for (TFrequency* f : FFrequencies.Items()) {
    TxmlNode* el = node->AddChild("frequency");
    el->SetAttribute("modulation", f->Modulation());
    el->SetContent(std::to_string(f->Frequency()));
  }
}
