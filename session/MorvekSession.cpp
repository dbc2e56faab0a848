#include "session/MorvekSession.h"

#include "app/MorvekConfig.h"

#include <sstream>

EUploadRefreshFailed::EUploadRefreshFailed(std::string reply, const std::string& cause)
    : std::runtime_error(LKFormat(
          "The upload succeeded, but fetching the base data set afterwards failed: %s", cause)),
      FReply(std::move(reply)), FCause(cause) {}

const TLKClass* TMorvekSession::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TMorvekSession>("TMorvekSession", TLKSession::StaticClass())
          .NoFactory()
          .Build();
  return cls;
}

namespace {
std::function<std::string()> SettingsURL() {
  return [] { return Config ? Config->APIURL() : std::string(); };
}

// The call name used in messages: the path without its query.
std::string CallName(const std::string& path) {
  return path.substr(0, path.find('?'));
}
} // namespace

TMorvekSession::TMorvekSession(void* owner, std::function<std::string()> apiURL)
    : TLKSession(owner), FTransport(apiURL ? std::move(apiURL) : SettingsURL()) {
  InitMorvekModel();
  auto removed = [this](TLKBaseEditable* s) {
    OnNodeRemoved.Fire(this, static_cast<TLKBaseObject*>(s));
  };
  auto changed = [this](TLKBaseEditable* s) {
    OnNodeChanged.Fire(this, static_cast<TLKBaseObject*>(s));
  };
  Stations.OnItemRemoved = Broadcasts.OnItemRemoved = Transmissions.OnItemRemoved =
      TransmissionClasses.OnItemRemoved = removed;
  Stations.OnItemChanged = Broadcasts.OnItemChanged = Transmissions.OnItemChanged =
      TransmissionClasses.OnItemChanged = changed;

  // Routing first, change tracking after it.
  OnNodeAdded.Add(this, &TMorvekSession::RouteStation, TStation::StaticClass());
  OnNodeAdded.Add(this, &TMorvekSession::RouteBroadcast, TBroadcast::StaticClass());
  OnNodeAdded.Add(this, &TMorvekSession::RouteTransmission, TTransmission::StaticClass());
  OnNodeAdded.Add(this, &TMorvekSession::RouteTransmissionClass, TTransmissionClass::StaticClass());
  for (const TLKClass* cls : {TTransmission::StaticClass(), TTransmissionClass::StaticClass(),
                              TStation::StaticClass(), TBroadcast::StaticClass()}) {
    OnNodeChanged.Add(this, &TMorvekSession::TrackedObjectChanged, cls);
    OnNodeRemoved.Add(this, &TMorvekSession::TrackedObjectRemoved, cls);
  }
}

TMorvekSession::~TMorvekSession() {
  AnnounceDestruction();
  ClearAll();
}

// ---------------------------------------------------------------------------
// Objects

TStation* TMorvekSession::GetStation(int32_t id) {
  return Stations.ByID.Get(id);
}

TTransmissionClass* TMorvekSession::GetTransmissionClass(int32_t id) {
  return TransmissionClasses.ByID.Get(id);
}

TStation* TMorvekSession::NewStation() {
  auto* station = new TStation();
  station->AssignLocalID();
  station->SetContext(this);
  OnNodeAdded.Fire(this, station); // routing puts it into Stations
  return station;
}

TBroadcast* TMorvekSession::NewBroadcast(TStation* station) {
  auto* broadcast = new TBroadcast();
  broadcast->SetStation(station);
  broadcast->AssignLocalID();
  broadcast->SetContext(this);
  Broadcasts.Add(broadcast);
  return broadcast;
}

TTransmission* TMorvekSession::NewTransmission(TBroadcast* broadcast) {
  TTransmissionClass* cls = TransmissionClasses.First();
  if (!cls) LKListIndexError(0);
  auto* transmission = new TTransmission();
  transmission->SetBroadcast(broadcast);
  transmission->AssignLocalID();
  transmission->SetTransmissionClass(cls);
  transmission->SetContext(this);
  Transmissions.Add(transmission);
  return transmission;
}

void TMorvekSession::FetchDocument(const std::string& path, TxmlDocument& doc) {
  APIGet(path);
  const std::string& body = HTTPClient().Document();
  try {
    doc.LoadFromMemory(body.data(), body.size());
  } catch (const std::exception& e) {
    throw EAPICallFailed(LKFormat("API call %s failed: the reply is not a valid XML document (%s)",
                                  CallName(path), e.what()));
  }
}

void TMorvekSession::DropUpdateEntryAfterLoad(TMorvekObject* obj) {
  if (TTransactionUpdate* entry = FindUpdateEntry(obj)) RemoveEntry(entry, true);
}

template <class T>
T* TMorvekSession::ReadElement(TManagedContainer<T>& container, int32_t id, T* held,
                               TxmlNode* element, TLKOwned<T>& fresh) {
  T* obj = held;
  if (!obj) {
    fresh.reset(new T());
    obj = fresh.get();
  }
  container.ByID.Put(id, obj);
  try {
    obj->LoadFromXML(element, this);
  } catch (...) {
    if (fresh) container.ByID.Put(id, nullptr);
    throw;
  }
  return obj;
}

template <class T>
void TMorvekSession::MergeList(const std::string& path, TManagedContainer<T>& container) {
  TxmlDocument doc;
  FetchDocument(path, doc);
  TLoadScope scope(this);
  for (auto& child : doc.Root()->Children()) {
    TxmlNode* element = child.get();
    if (element->NodeType() != ntElement) continue;
    int32_t id = element->GetChildInt("ID", 0);
    T* obj = container.ByID.Get(id);
    if (obj && obj->Changed()) continue; // local changes win
    // An object deleted locally stays deleted until its entry is rolled back.
    if (!obj && id > 0 && container.DeletedMarks.Get(id)) continue;
    TLKOwned<T> fresh;
    obj = ReadElement(container, id, obj, element, fresh);
    if (fresh) {
      // The routing handler, registered first, hands it to its container.
      OnNodeAdded.Fire(this, fresh.release());
    } else {
      DropUpdateEntryAfterLoad(obj);
    }
  }
}

void TMorvekSession::RefreshBaseData(bool clearFirst) {
  if (clearFirst) ClearAll();
  MergeList("call/listStations", Stations);
  MergeList("call/listTransmissionClasses", TransmissionClasses);
  FModulations.clear();
  TxmlDocument doc;
  FetchDocument("call/listModulations", doc);
  for (auto& child : doc.Root()->Children())
    if (child->NodeType() == ntElement) FModulations.push_back(child->GetContent());
}

template <class T, class TOwner>
void TMorvekSession::LoadDependents(const std::string& path, const char* ownerElement,
                                    const char* listElement, const char* itemElement,
                                    TManagedContainer<T>& container, TOwner* owner) {
  TxmlDocument doc;
  FetchDocument(path, doc);
  TxmlNode* ownerNode = doc.Root()->FindChild(ownerElement);
  if (!ownerNode)
    throw EAPICallFailed(LKFormat("API call %s failed: the reply holds no \"%s\" element.",
                                  CallName(path), ownerElement));
  TxmlNode* listNode = listElement ? ownerNode->FindChild(listElement) : ownerNode;
  if (!listNode) return;
  TLoadScope scope(this);
  for (TxmlNode* element : listNode->FindChildren(itemElement)) {
    int32_t id = element->GetChildInt("ID", 0);
    if (container.DeletedMarks.Get(id)) continue;
    T* obj = container.ByID.Get(id);
    if (obj && obj->Changed()) continue; // local changes are never overwritten by a load
    TLKOwned<T> fresh;
    obj = ReadElement(container, id, obj, element, fresh);
    if constexpr (std::is_same_v<T, TBroadcast>)
      obj->SetStation(owner);
    else
      obj->SetBroadcast(owner);
    if (fresh)
      container.Add(fresh.release());
    else
      DropUpdateEntryAfterLoad(obj);
  }
}

void TMorvekSession::LoadBroadcasts(TStation* station, std::vector<TBroadcast*>& list) {
  if (station->ID() >= 0)
    LoadDependents(LKFormat("station/%d?flags=broadcasts", station->ID()), "station", "broadcasts",
                   "broadcast", Broadcasts, station);
  for (TBroadcast* b : Broadcasts.Items())
    if (b->Station() == station) list.push_back(b);
}

void TMorvekSession::LoadTransmissions(TBroadcast* broadcast, std::vector<TTransmission*>& list) {
  if (broadcast->ID() >= 0)
    LoadDependents(LKFormat("broadcast/%d?flags=broadcast-transmissions", broadcast->ID()),
                   "broadcast", nullptr, "transmission", Transmissions, broadcast);
  for (TTransmission* t : Transmissions.Items())
    if (t->Broadcast() == broadcast) list.push_back(t);
}

void TMorvekSession::ReloadObject(TMorvekObject* object) {
  const char* path = nullptr;
  const char* element = nullptr;
  if (object->InheritsFrom(TBroadcast::StaticClass())) {
    path = "broadcast/%d";
    element = "broadcast";
  } else if (object->InheritsFrom(TStation::StaticClass())) {
    path = "station/%d";
    element = "station";
  } else if (object->InheritsFrom(TTransmission::StaticClass())) {
    path = "transmission/%d";
    element = "transmission";
  } else if (object->InheritsFrom(TTransmissionClass::StaticClass())) {
    path = "transmissionClass/%d";
    element = "transmission-class";
  } else {
    throw ELKError(LKFormat("Cannot reload %s.", object->TypeDisplayName()));
  }
  if (object->ID() < 1)
    throw ELocalReloadAttempted("Cannot reload object from database which was created locally.");
  std::string fullPath = LKFormat(path, object->ID());
  TxmlDocument doc;
  FetchDocument(fullPath, doc);
  TxmlNode* node = doc.Root()->FindChild(element);
  if (!node)
    throw EAPICallFailed(LKFormat("API call %s failed: the reply holds no \"%s\" element.",
                                  CallName(fullPath), element));
  {
    TLoadScope scope(this);
    object->LoadFromXML(node, this);
  }
  DropUpdateEntryAfterLoad(object);
}

void TMorvekSession::ClearAll() {
  FTrackingSuspended = true;
  struct Resume {
    bool& Flag;
    ~Resume() { Flag = false; }
  } resume{FTrackingSuspended};
  FModulations.clear();
  std::list<TTransactionNode*> entries = std::move(FTransaction);
  FTransaction.clear();
  FEntryIndex.clear();
  FUpdateEntries.clear();
  FDeleteEntries.clear();
  for (TTransactionNode* e : entries)
    e->Free();
  Stations.Clear(true);
  Broadcasts.Clear(true);
  Transmissions.Clear(true);
  TransmissionClasses.Clear(true);
}

// ---------------------------------------------------------------------------
// Change tracking

void TMorvekSession::TrackedObjectChanged(TLKBaseEditable*, TMorvekObject* obj) {
  if (FTrackingSuspended || FLoadDepth > 0) return;
  AddUpdateEntry(obj);
}

void TMorvekSession::TrackedObjectRemoved(TLKBaseEditable*, TMorvekObject* obj) {
  if (FTrackingSuspended) return;
  if (TTransactionUpdate* entry = FindUpdateEntry(obj)) RemoveEntry(entry, true);
  if (obj->ID() > 0) {
    // Marked so that a later fetch does not bring the object back while its
    // deletion is pending.
    DeletedMarksOf(obj->ClassType()).Put(obj->ID(), true);
    AddDeleteEntry(obj->ClassType(), obj->ID());
  }
}

TTransactionUpdate* TMorvekSession::FindUpdateEntry(const TMorvekObject* object) const {
  auto it = FUpdateEntries.find(object);
  return it == FUpdateEntries.end() ? nullptr : it->second;
}

TTransactionDelete* TMorvekSession::FindDeleteEntry(const TLKClass* cls, int32_t id) const {
  auto it = FDeleteEntries.find({cls, id});
  return it == FDeleteEntries.end() ? nullptr : it->second;
}

void TMorvekSession::AppendEntry(TTransactionNode* entry) {
  OnNodeAdded.Fire(this, entry);
  FEntryIndex[entry] = FTransaction.insert(FTransaction.end(), entry);
}

TTransactionUpdate* TMorvekSession::AddUpdateEntry(TMorvekObject* object) {
  if (TTransactionUpdate* existing = FindUpdateEntry(object)) return existing;
  TLKOwned<TTransactionUpdate> entry(new TTransactionUpdate(object));
  FUpdateEntries[object] = entry.get();
  AppendEntry(entry.get());
  return entry.release();
}

TTransactionDelete* TMorvekSession::AddDeleteEntry(const TLKClass* cls, int32_t id) {
  if (TTransactionDelete* existing = FindDeleteEntry(cls, id)) return existing;
  TLKOwned<TTransactionDelete> entry(new TTransactionDelete(cls, id));
  FDeleteEntries[{cls, id}] = entry.get();
  AppendEntry(entry.get());
  return entry.release();
}

void TMorvekSession::RemoveEntry(TTransactionNode* entry, bool announce) {
  auto it = FEntryIndex.find(entry);
  if (it == FEntryIndex.end()) return;
  if (announce) OnNodeRemoved.Fire(this, entry);
  FTransaction.erase(it->second);
  FEntryIndex.erase(it);
  if (auto* update = dynamic_cast<TTransactionUpdate*>(entry))
    FUpdateEntries.erase(update->Instance());
  else if (auto* del = dynamic_cast<TTransactionDelete*>(entry))
    FDeleteEntries.erase({del->TargetClass(), del->TargetID()});
  entry->Free();
}

void TMorvekSession::RollbackEntry(TTransactionNode* entry) {
  if (!FEntryIndex.count(entry)) return;
  if (auto* update = dynamic_cast<TTransactionUpdate*>(entry)) {
    // A successful reload drops the entry itself; a failed one leaves it.
    TMorvekObject* instance = update->Instance();
    ReloadObject(instance);
    if (TTransactionUpdate* left = FindUpdateEntry(instance)) RemoveEntry(left, true);
    return;
  }
  auto* del = static_cast<TTransactionDelete*>(entry);
  DeletedMarksOf(del->TargetClass()).Put(del->TargetID(), false);
  RemoveEntry(entry, true);
}

TLKIntMap<bool>& TMorvekSession::DeletedMarksOf(const TLKClass* cls) {
  if (cls->InheritsFrom(TTransmission::StaticClass())) return Transmissions.DeletedMarks;
  if (cls->InheritsFrom(TBroadcast::StaticClass())) return Broadcasts.DeletedMarks;
  if (cls->InheritsFrom(TStation::StaticClass())) return Stations.DeletedMarks;
  if (cls->InheritsFrom(TTransmissionClass::StaticClass())) return TransmissionClasses.DeletedMarks;
  throw ELKError(LKFormat("No managed container available for %s.", cls->TypeDisplayName()));
}

// ---------------------------------------------------------------------------
// Upload

void TMorvekSession::WriteTransaction(std::ostream& stream) {
  stream << WriteTransaction();
}

std::string TMorvekSession::WriteTransaction() {
  TxmlDocument doc;
  doc.Root()->SetName("morvek-transaction");
  for (TTransactionNode* entry : FTransaction)
    entry->WriteEntry(doc.Root());
  return doc.SaveToString();
}

std::string TMorvekSession::UploadTransaction() {
  // The document is complete before anything is sent: an export error
  // changes nothing.
  std::string document = WriteTransaction();
  THTTPClient& client = HTTPClient();
  client.Clear();
  client.Document() = std::move(document);
  client.SetMimeType("application/xml");
  APIPost("call/import");
  std::string reply = FTransport.ReplyText();
  ClearAll();
  try {
    RefreshBaseData(false);
  } catch (const std::exception& e) {
    throw EUploadRefreshFailed(reply, e.what());
  }
  return reply;
}
