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

// ---------------------------------------------------------------------------
// TBroadcast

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

void TBroadcast::DeleteLoaded() {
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
