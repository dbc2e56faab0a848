#include "model/Station.h"

#include "model/Transmission.h"

#include <algorithm>

const TLKEnumTypeInfo* TypeInfoOfBroadcastType() {
  static const TLKEnumTypeInfo info{
      "TBroadcastType", btContinous, btData, {"btContinous", "btData"}};
  return &info;
}

// ---------------------------------------------------------------------------
// TStation

const TLKClass* TStation::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TStation>("TStation", TMorvekObject::StaticClass())
          .DisplayName("station")
          .XMLNodeName("station")
          .String("EnigmaIdentifier", &TStation::EnigmaIdentifier, &TStation::SetEnigmaIdentifier)
          .String("MorvekIdentifier", &TStation::MorvekIdentifier, &TStation::SetMorvekIdentifier)
          .String("Nickname", &TStation::Nickname, &TStation::SetNickname)
          .String("Description", &TStation::Description, &TStation::SetDescription)
          .String("Status", &TStation::Status, &TStation::SetStatus)
          .String("Location", &TStation::Location, &TStation::SetLocation)
          .Value("Enigma ID", "EnigmaIdentifier")
          .Value("Morvek ID", "MorvekIdentifier")
          .Value("Nickname", "Nickname")
          .Value("Description", "Description")
          .Value("Location", "Location")
          .Value("Status", "Status")
          .Build();
  return cls;
}

TStation::~TStation() {
  ClearBroadcasts();
}

void TStation::SetEnigmaIdentifier(const std::string& v) {
  SetAndNotify(FEnigmaIdentifier, v);
}
void TStation::SetMorvekIdentifier(const std::string& v) {
  SetAndNotify(FMorvekIdentifier, v);
}
void TStation::SetNickname(const std::string& v) {
  SetAndNotify(FNickname, v);
}
void TStation::SetDescription(const std::string& v) {
  SetAndNotify(FDescription, v);
}
void TStation::SetStatus(const std::string& v) {
  SetAndNotify(FStatus, v);
}
void TStation::SetLocation(const std::string& v) {
  SetAndNotify(FLocation, v);
}

std::string TStation::ToString() const {
  const bool nick = !FNickname.empty(), enigma = !FEnigmaIdentifier.empty(),
             morvek = !FMorvekIdentifier.empty();
  if (nick) {
    if (enigma && morvek)
      return LKFormat("%s (%s / %s)", FNickname, FEnigmaIdentifier, FMorvekIdentifier);
    if (enigma) return LKFormat("%s (%s)", FNickname, FEnigmaIdentifier);
    if (morvek) return LKFormat("%s (%s)", FNickname, FMorvekIdentifier);
    return FNickname;
  }
  if (enigma && morvek) return LKFormat("%s / %s", FEnigmaIdentifier, FMorvekIdentifier);
  if (enigma) return FEnigmaIdentifier;
  if (morvek) return FMorvekIdentifier;
  return LKFormat("Stat #%d", ID());
}

TBroadcast* TStation::GetBroadcast(int index) const {
  return FBroadcasts.Get(index);
}

void TStation::LoadBroadcasts() {
  if (!Context()) RaiseNeedsToLoad("IMorvekContext");
  // The context fills a list of its own: should it fail, the station keeps
  // the broadcasts it listed before.
  std::vector<TBroadcast*> loaded;
  Context()->LoadBroadcasts(this, loaded);
  FBroadcasts.Assign(loaded);
}

TBroadcast* TStation::NewBroadcast() {
  if (!Context()) RaiseNeedsToLoad("IMorvekContext");
  TBroadcast* b = Context()->NewBroadcast(this);
  if (!b) return nullptr;
  FBroadcasts.AddCreated(b);
  NotifyChange();
  return b;
}

void TStation::ClearBroadcasts() {
  FBroadcasts.Clear();
}

void TStation::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  TMorvekObject::LoadFromXML(node, context);
  ClearBroadcasts();
  // The setters announced the new values while the flag was set; watchers
  // of the flag (a tab's "* ") learn that it is clear again.
  NotifyLoaded();
}

void TStation::Delete() {
  // Every dependent is asked for before anything is freed, so a failing
  // request leaves the whole model as it was.
  LoadBroadcasts();
  for (TBroadcast* b : FBroadcasts.Items())
    b->LoadTransmissions();
  DeleteLoaded();
}

void TStation::DeleteLoaded() {
  BeginDeleting();
  const std::vector<TBroadcast*> broadcasts = FBroadcasts.Items();
  FBroadcasts.Clear();
  for (TBroadcast* b : broadcasts)
    b->DeleteLoaded();
  Free();
}

void TStation::ExportToXML(TxmlNode* node) {
  SaveToXML(node);
  node->RemoveAttribute("class");
}

std::vector<std::string> TStation::ImportUploadForm(TxmlNode* form) {
  // The form holds one child per stored property (an omitted one is empty).
  for (const PropInfo& p : ClassType()->Props)
    if (p.Kind == PropKind::String && p.HasSetter() && p.IsStored(*this))
      SetStrProp(*this, p, form->GetChildContent(p.Name));
  return {};
}

// ---------------------------------------------------------------------------
// TBroadcast

namespace {

// A broadcast's end as one value: its time, and " undefined" after it when
// there is no known end (the time stays, as the field keeps it).
std::string EndText(const std::string& value) {
  if (value.find(" undefined") != std::string::npos) return "undefined";
  int64_t t = 0;
  LKTryParseInt64(value, t);
  return MorvekFormatUnixTime(t);
}

// "5810000 Hz AM, 6998000 Hz USB"
std::string FrequenciesText(const std::string& value) {
  std::string out;
  for (const std::string& record : MorvekSplit(value, MorvekRecordSep)) {
    std::vector<std::string> parts = MorvekSplit(record, MorvekUnitSep);
    parts.resize(2);
    if (!out.empty()) out += ", ";
    out += parts[0] + " Hz";
    if (!parts[1].empty()) out += " " + parts[1];
  }
  return out;
}

} // namespace

const TLKClass* TBroadcast::StaticClass() {
  static const TLKClass* cls =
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
          .Boolean("Confirmed", &TBroadcast::Confirmed, &TBroadcast::SetConfirmed)
          .Stored(false)
          .Object("Station", &TStation::StaticClass, &TBroadcast::Station, &TBroadcast::SetStation)
          .Stored(false)
          .Value("Start time", "BroadcastStart")
          .DescribeAs([](const TLKVariant& v) { return MorvekFormatUnixTime(std::get<int64_t>(v)); })
          .Value("End time", "End", &TBroadcast::EndValue,
                 [](TBroadcast& b, const TLKVariant& v) { b.SetEndValue(std::get<std::string>(v)); })
          .DescribeAs([](const TLKVariant& v) { return EndText(std::get<std::string>(v)); })
          .OtherValue([](const TBroadcast& b, const TLKVariant&) {
            return b.BroadcastEndUndefined() ? std::to_string(b.BroadcastStart() + 3600)
                                             : std::string("0 undefined");
          })
          .Value("Type", "BroadcastType")
          .DescribeAs([](const TLKVariant& v) {
            return std::string(std::get<int64_t>(v) == btData ? "Data" : "Continous");
          })
          .OtherValue([](const TBroadcast&, const TLKVariant& v) {
            return int64_t(std::get<int64_t>(v) == btData ? btContinous : btData);
          })
          .Value("Confirmed", "Confirmed")
          .DescribeAs([](const TLKVariant& v) { return std::string(std::get<bool>(v) ? "yes" : "no"); })
          .Value("Frequencies", "Frequencies", &TBroadcast::FrequenciesValue,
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
  return LKFormat("BCast #%d", ID());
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

void TStation::RelistBroadcast(TBroadcast* b, int position) {
  FBroadcasts.Relist(b, b->ID() < 0, position);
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
  FBroadcastStart = ReadUnixTime(node, "Start");
  if (ChildElement(node, "End")) {
    FBroadcastEnd = ReadUnixTime(node, "End");
    FBroadcastEndUndefined = false;
  } else {
    FBroadcastEnd = 0;
    FBroadcastEndUndefined = true;
  }
  TxmlNode* type = ChildElement(node, "Type");
  FBroadcastType = (type && type->GetContent() == "data") ? btData : btContinous;
  FConfirmed = ChildElement(node, "Confirmed") != nullptr;
  for (TxmlNode* el : ChildElements(node, "frequency")) {
    const std::string text = el->GetContent();
    int64_t v = 0;
    if (!LKTryParseInt64(text, v) || v < INT32_MIN || v > INT32_MAX) {
      // What was read came from the server, not from a local edit: the
      // broadcast must not count as changed.
      ResetChanged();
      throw EConvertError(LKFormat("\"%s\" is an invalid integer", text));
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
  return FBroadcastEndUndefined ? std::string("0 undefined") : std::to_string(FBroadcastEnd);
}

void TBroadcast::SetEndValue(const std::string& value) {
  const size_t space = value.find(' ');
  int64_t end = 0;
  if (!LKTryParseInt64(value.substr(0, space), end))
    throw EConvertError(LKFormat("\"%s\" is an invalid integer", value));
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
      throw EConvertError(LKFormat("\"%s\" is an invalid integer", parts[0]));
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
  SetBroadcastStart(ReadUnixTime(form, "Start"));
  // As a load reads it: no end is the end 0, undefined (a time kept beside
  // an undefined end would make the value differ from the server's).
  if (form->FindChild("End")) {
    SetBroadcastEnd(ReadUnixTime(form, "End"));
    SetBroadcastEndUndefined(false);
  } else {
    SetBroadcastEndUndefined(true);
    SetBroadcastEnd(0);
  }
  TxmlNode* type = form->FindChild("Type");
  SetBroadcastType(type && type->GetContent() == "data" ? btData : btContinous);
  SetConfirmed(form->FindChild("Confirmed") != nullptr);
  if (FrequenciesValue() != frequencyValue) SetFrequenciesValue(frequencyValue);
  return {};
}

void TBroadcast::ExportToXML(TxmlNode* node) {
  if (!FStation) throw ELKError(LKFormat("%s cannot be exported without a station.", ToString()));
  node->AddChild("ID")->SetContent(std::to_string(ID()));
  node->AddChild("StationID")->SetContent(std::to_string(FStation->ID()));
  node->AddChild("Start")->SetAttribute("unix", std::to_string(FBroadcastStart));
  if (!FBroadcastEndUndefined)
    node->AddChild("End")->SetAttribute("unix", std::to_string(FBroadcastEnd));
  node->AddChild("Type")->SetContent(FBroadcastType == btData ? "data" : "continous");
  if (FConfirmed) node->AddChild("Confirmed");
  for (TFrequency* f : FFrequencies.Items()) {
    TxmlNode* el = node->AddChild("frequency");
    el->SetAttribute("modulation", f->Modulation());
    el->SetContent(std::to_string(f->Frequency()));
  }
}

// ---------------------------------------------------------------------------
// TFrequency

const TLKClass* TFrequency::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TFrequency>("TFrequency", TLKBaseObject::StaticClass())
          .Integer("Frequency", &TFrequency::Frequency, LKInt32Setter(&TFrequency::SetFrequency))
          .String("Modulation", &TFrequency::Modulation, &TFrequency::SetModulation)
          .Build();
  return cls;
}
