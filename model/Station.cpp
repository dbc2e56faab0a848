#include "model/Station.h"

#include "framework/LKTranslate.h"

const TLKClass* TStation::StaticClass() {
  static const TLKClass* cls =
      // untranslated: a class name
      TLKClassBuilder<TStation>("TStation", TMorvekObject::StaticClass())
          .DisplayName("station")
          .XMLNodeName("station")
          .String("EnigmaIdentifier", &TStation::EnigmaIdentifier, &TStation::SetEnigmaIdentifier)
          .String("MorvekIdentifier", &TStation::MorvekIdentifier, &TStation::SetMorvekIdentifier)
          // untranslated: a property or element name
          .String("Nickname", &TStation::Nickname, &TStation::SetNickname)
          // untranslated: a property or element name
          .String("Description", &TStation::Description, &TStation::SetDescription)
          // untranslated: a property or element name
          .String("Status", &TStation::Status, &TStation::SetStatus)
          // untranslated: a property or element name
          .String("Location", &TStation::Location, &TStation::SetLocation)
          .Value(LK_TRANSLATE_NOOP("TProperty", "Enigma ID"), "EnigmaIdentifier")
          .Value(LK_TRANSLATE_NOOP("TProperty", "Morvek ID"), "MorvekIdentifier")
          // untranslated: a property or element name
          .Value(LK_TRANSLATE_NOOP("TProperty", "Nickname"), "Nickname")
          // untranslated: a property or element name
          .Value(LK_TRANSLATE_NOOP("TProperty", "Description"), "Description")
          // untranslated: a property or element name
          .Value(LK_TRANSLATE_NOOP("TProperty", "Location"), "Location")
          // untranslated: a property or element name
          .Value(LK_TRANSLATE_NOOP("TProperty", "Status"), "Status")
          .Build();
  return cls;
}

TStation::~TStation() {
  // This only ends the watching. The broadcasts stay alive; freeing them as well is the work of
  // DeleteLoaded.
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
  //: how a station without a name of its own is called
  return LKArgs(LKTranslate("TStation", "Stat #%1"), {std::to_string(ID())});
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
  // Without a new object neither the list nor the changed flag is touched.
  if (!b) return nullptr;
  // Listed as created, so its later destruction marks the station changed; a broadcast listed by
  // LoadBroadcasts just leaves the list.
  FBroadcasts.AddCreated(b);
  NotifyChange();
  return b;
}

void TStation::ClearBroadcasts() {
  FBroadcasts.Clear();
}

void TStation::LoadFromXML(TxmlNode* node, ILKLoaderContext* context) {
  TMorvekObject::LoadFromXML(node, context);
  // The listed broadcasts belong to the state before this load; LoadBroadcasts has to be called
  // again to list them.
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
  // From here the context is asked for nothing: the lists filled above decide what is freed.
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
  // The upload form is the generic saved form, less the class attribute.
  SaveToXML(node);
  node->RemoveAttribute("class");
}

// Only string properties are taken, so the integer ID in a form never replaces the station's own.
// Values go through the setters, and a child equal to the current value is therefore no edit.
std::vector<std::string> TStation::ImportUploadForm(TxmlNode* form) {
  // The form holds one child per stored property (an omitted one is empty).
  for (const PropInfo& p : ClassType()->Props)
    if (p.Kind == PropKind::String && p.HasSetter() && p.IsStored(*this))
      SetStrProp(*this, p, form->GetChildContent(p.Name));
  return {};
}

void TStation::RelistBroadcast(TBroadcast* b, int position) {
  // The same rule as for transmissions: a negative id marks the broadcast as created, and b must
  // not be null.
  FBroadcasts.Relist(b, b->ID() < 0, position);
}
