#include "session/MorvekSession.h"

#include <libxml/parser.h>
#include <malloc.h>
#include "session/ListCheck.h"
#include "transaction/MorvekMerge.h"

#include <climits>
#include <optional>
#include <sstream>
#include <condition_variable>
#include <deque>
#include <mutex>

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
// The call name used in messages: the path without its query.
std::string CallName(const std::string& path) {
  return path.substr(0, path.find('?'));
}

// A container announces a held object's destruction and change on the
// session's node lists.
std::function<void(TLKBaseEditable*)> RemovedHandler(TMorvekSession* session) {
  return [session](TLKBaseEditable* s) {
    session->OnNodeRemoved.Fire(session, static_cast<TLKBaseObject*>(s));
  };
}
std::function<void(TLKBaseEditable*)> ChangedHandler(TMorvekSession* session) {
  return [session](TLKBaseEditable* s) {
    session->OnNodeChanged.Fire(session, static_cast<TLKBaseObject*>(s));
  };
}

// The id the generic reader gives an object read from element: that of its
// one "ID" child (the reader skips children marked noprop); none when it has
// none or its text is no 32-bit number, and the reader then leaves the id as
// it is. Two "ID" children would make the object's id differ from the one
// it is filed under: the reply is refused.
std::optional<int32_t> ElementID(TxmlNode* element, const std::string& call) {
  std::vector<TxmlNode*> ids;
  for (TxmlNode* child : element->FindChildren("ID"))
    if (child->GetAttribute("noprop") != "noprop") ids.push_back(child);
  if (ids.size() > 1)
    throw EAPICallFailed(LKFormat("API call %s failed: a reply element holds %d \"ID\" elements.",
                                  call, int(ids.size())));
  int64_t v = 0;
  if (ids.empty() || !LKTryParseInt64(ids[0]->GetContent(), v) || v < INT32_MIN || v > INT32_MAX)
    return std::nullopt;
  return static_cast<int32_t>(v);
}
} // namespace

TMorvekSession::TMorvekSession(void* owner, std::function<std::string()> apiURL,
                               std::function<std::string()> userName)
    : TLKSession(owner),
      FTransport(apiURL ? std::move(apiURL) : [] { return std::string(); }, std::move(userName)),
      FStations(RemovedHandler(this), ChangedHandler(this)),
      FBroadcasts(RemovedHandler(this), ChangedHandler(this)),
      FTransmissions(RemovedHandler(this), ChangedHandler(this)),
      FTransmissionClasses(RemovedHandler(this), ChangedHandler(this)),
      FDisposer(std::make_unique<TDisposer>()) {
  InitMorvekModel();
  // Routing first, change tracking after it.
  auto& subs = FOwnSubscriptions;
  subs.push_back(OnNodeAdded.Add(this, &TMorvekSession::RouteStation, TStation::StaticClass()));
  subs.push_back(OnNodeAdded.Add(this, &TMorvekSession::RouteBroadcast, TBroadcast::StaticClass()));
  subs.push_back(
      OnNodeAdded.Add(this, &TMorvekSession::RouteTransmission, TTransmission::StaticClass()));
  subs.push_back(OnNodeAdded.Add(this, &TMorvekSession::RouteTransmissionClass,
                                 TTransmissionClass::StaticClass()));
  for (const TLKClass* cls : {TTransmission::StaticClass(), TTransmissionClass::StaticClass(),
                              TStation::StaticClass(), TBroadcast::StaticClass()}) {
    subs.push_back(OnNodeChanged.Add(this, &TMorvekSession::TrackedObjectChanged, cls));
    subs.push_back(OnNodeRemoved.Add(this, &TMorvekSession::TrackedObjectRemoved, cls));
  }
  subs.push_back(FTransaction.OnEntryAdded.Add(this, &TMorvekSession::EntryAdded, nullptr));
  subs.push_back(FTransaction.OnEntryRemoved.Add(this, &TMorvekSession::EntryRemoved, nullptr));
}

TMorvekSession::~TMorvekSession() {
  AnnounceDestruction();
  ClearAll();
}

// Frees read documents on a thread of its own, one after the other: the
// tree of a long reply takes a while to free, and nobody needs to wait for
// it (but the session's end).
class TMorvekSession::TDisposer {
public:
  ~TDisposer() {
    {
      std::lock_guard lock(FMutex);
      FStop = true;
    }
    FWake.notify_one();
    if (FThread.joinable()) FThread.join();
  }

  void Dispose(std::unique_ptr<TxmlDocument> doc) noexcept {
    try {
      std::lock_guard lock(FMutex);
      if (!FThread.joinable()) FThread = std::thread([this] { Run(); });
      FQueue.push_back(std::move(doc));
    } catch (const std::exception&) {
      doc.reset(); // no thread or no room to be had: freed here, then
      return;
    }
    FWake.notify_one();
  }

private:
  void Run() {
    std::unique_lock lock(FMutex);
    for (;;) {
      FWake.wait(lock, [this] { return FStop || !FQueue.empty(); });
      if (FQueue.empty()) return; // stopped, all freed
      std::unique_ptr<TxmlDocument> doc = std::move(FQueue.front());
      FQueue.pop_front();
      lock.unlock();
      doc.reset();
      // A long reply leaves much freed memory behind (its text, its tree,
      // the reading's temporaries), which malloc keeps, its trim threshold
      // raised by the reply's large blocks: it goes back to the system.
      malloc_trim(0);
      lock.lock();
    }
  }

  std::mutex FMutex;
  std::condition_variable FWake;
  std::deque<std::unique_ptr<TxmlDocument>> FQueue;
  bool FStop = false;
  std::thread FThread;
};

void TMorvekSession::Dispose(std::unique_ptr<TxmlDocument> doc) noexcept {
  if (doc) FDisposer->Dispose(std::move(doc));
}

// ---------------------------------------------------------------------------
// Objects

TStation* TMorvekSession::GetStation(int32_t id) {
  return FStations.Find(id);
}

TTransmissionClass* TMorvekSession::GetTransmissionClass(int32_t id) {
  return FTransmissionClasses.Find(id);
}

TStation* TMorvekSession::NewStation() {
  auto* station = new TStation();
  station->AssignLocalID();
  station->SetContext(this);
  OnNodeAdded.Fire(this, station); // routing puts it into Stations
  if (!FTrackingSuspended) FHistory.Touched(station);
  return station;
}

TBroadcast* TMorvekSession::NewBroadcast(TStation* station) {
  auto* broadcast = new TBroadcast();
  broadcast->SetStation(station);
  broadcast->AssignLocalID();
  broadcast->SetContext(this);
  FBroadcasts.Add(broadcast);
  if (!FTrackingSuspended) FHistory.Touched(broadcast);
  return broadcast;
}

TTransmission* TMorvekSession::NewTransmission(TBroadcast* broadcast) {
  TTransmissionClass* cls = FTransmissionClasses.First();
  if (!cls) throw ELKError("Refresh first: no transmission classes are loaded");
  auto* transmission = new TTransmission();
  transmission->SetBroadcast(broadcast);
  transmission->AssignLocalID();
  transmission->SetTransmissionClass(cls);
  transmission->SetContext(this);
  FTransmissions.Add(transmission);
  if (!FTrackingSuspended) FHistory.Touched(transmission);
  return transmission;
}

void TMorvekSession::YieldNow(const std::string& call) {
  OnMergePause.Fire(this);
  if (FYield) {
    // Events run while a reply is merged: no other call may start meanwhile.
    THTTPClient::TBusy busy(HTTPClient());
    FYield();
  }
  if (FStopMerging) {
    // The program ends: the rest is not read, and what was merged is never
    // written (the journal on disk is the work as it was before the call).
    FMergeAbandoned = true;
    throw EAPICallFailed(CallFailedMessage(call, CancelledByUser));
  }
}

namespace {
// Reads element into obj only once a throw-away object of its class has read
// it whole: a reply that fails halfway (a malformed frequency, a group of an
// unknown table) leaves the held object exactly as it was. A station's
// values are plain texts, which always read.
void LoadWhole(TMorvekObject* obj, TxmlNode* element, ILKLoaderContext* context) {
  if (!dynamic_cast<TStation*>(obj)) {
    TLKOwned<TLKBaseObject> trial(obj->ClassType()->Factory());
    trial->LoadFromXML(element, context);
  }
  obj->LoadFromXML(element, context);
}
} // namespace

std::string TMorvekSession::FetchReply(const std::string& path,
                                       const std::function<void(const std::string&)>& read) {
  // The reply is read where it arrived, on the transfer's thread (with a
  // runner, the GUI keeps handling events meanwhile, and the client stays
  // busy until the call returns: no other call starts). libxml2 sets itself
  // up once, here, before any other thread parses.
  static const bool parserReady = (xmlInitParser(), true);
  (void)parserReady;
  bool parsed = false, cancelled = false;
  std::optional<std::string> parseError;
  std::exception_ptr refused; // a reply that reads but says what cannot be
  auto readReply = [&read, &parsed, &parseError, &refused, &cancelled](const std::string& body) {
    parsed = true;
    try {
      read(body);
    } catch (const ExmlCancelled&) {
      cancelled = true;
    } catch (const EAPICallFailed&) {
      refused = std::current_exception();
    } catch (const std::exception& e) {
      parseError = e.what();
    }
  };
  struct TDropReader {
    THTTPClient& C;
    ~TDropReader() { C.SetReplyReader(nullptr); } // a refused call leaves none behind
  } drop{HTTPClient()};
  HTTPClient().SetReplyReader(readReply);
  APIGet(path);
  std::string body = std::move(HTTPClient().Document());
  HTTPClient().Document().clear();
  if (!parsed) readReply(body); // a reply judged whole although its transfer was cut short
  if (cancelled) throw EAPICallFailed(CallFailedMessage(CallName(path), CancelledByUser));
  if (refused) std::rethrow_exception(refused);
  if (parseError)
    throw EAPICallFailed(LKFormat("API call %s failed: the reply is not a valid XML document (%s)",
                                  CallName(path), *parseError));
  return body;
}

TxmlReadGuard TMorvekSession::ReplyGuard() {
  // A Cancel (or the program's end) stops a long read as it stops the
  // transfer; a server's reply never needs a document type declaration.
  return TxmlReadGuard{&HTTPClient().CancelRequested(), true};
}

std::string TMorvekSession::FetchList(const std::string& path) {
  const std::string call = CallName(path);
  const TxmlReadGuard guard = ReplyGuard();
  return FetchReply(path, [&call, &guard](const std::string& text) {
    TListCheck check(call);
    TxmlElementReader::Check(
        text.data(), text.size(),
        [&check](const TxmlElementReader::TListElement& e) { check.Add(e.IDs); }, guard);
  });
}

void TMorvekSession::FetchDocument(const std::string& path, TxmlDocument& doc) {
  // The document holds all of it once read: the text goes at once.
  const TxmlReadGuard guard = ReplyGuard();
  FetchReply(path, [&doc, &guard](const std::string& body) {
    doc.LoadFromMemory(body.data(), body.size(), 0, guard);
  });
}

void TMorvekSession::AfterLoad(TMorvekObject* obj, bool fresh) {
  bool dropped = false;
  if (!fresh) {
    TLoadScope scope(this); // the load's own doing, not an edit
    if (TTransactionUpdate* entry = FTransaction.FindUpdateEntry(obj)) {
      FTransaction.RemoveEntry(entry);
      dropped = true;
    }
  }
  // One record of the server's values: the base of changes, and the
  // history's state of the load.
  auto values = std::make_shared<const TLKValues>(LKCaptureValues(*obj));
  FTransaction.SetBase(obj, values);
  FHistory.Loaded(obj, std::move(values), dropped, fresh);
}

template <class T> void TMorvekSession::MergeTheirs(T* obj, TxmlNode* element) {
  const std::shared_ptr<const TLKValues> base = FTransaction.Base(obj);
  if (!base) return; // nothing to compare with
  TLKValues theirs;
  try {
    TLKOwned<T> scratch(new T());
    scratch->LoadFromXML(element, this);
    theirs = LKCaptureValues(*scratch);
  } catch (const std::exception&) {
    return; // an element that does not read changes nothing of mine
  }
  if (theirs == *base) return;
  const TValueMerge merge = MergeValues(*base, theirs, LKCaptureValues(*obj));
  if (!merge.TakeTheirs.empty()) {
    TLoadScope scope(this); // their values, loaded: not an edit
    const auto& table = obj->ClassType()->Values;
    for (size_t index : merge.TakeTheirs)
      table[index].Set(*obj, theirs[index]);
  }
  // The base moves on to theirs, but for the conflicts: their old base
  // stays until the user decides, so they are asked again.
  FTransaction.SetBase(obj, std::make_shared<const TLKValues>(MergedBase(*base, theirs,
                                                                         merge.Conflicts)));
  TObjectKey key;
  if (!merge.Conflicts.empty() && ObjectKeyOf(obj, key))
    FMetConflicts[key] = std::make_shared<const TLKValues>(std::move(theirs));
  if (!merge.TakeTheirs.empty()) FHistory.Loaded(obj, nullptr, false, false);
}

template <class T>
T* TMorvekSession::ReadElement(const std::string& call, int32_t id, T* held, TxmlNode* element,
                               TLKOwned<T>& fresh) {
  // Checked before anything is read, so a refused element changes nothing.
  std::optional<int32_t> given = ElementID(element, call);
  if (given && *given != id)
    throw EAPICallFailed(LKFormat("API call %s failed: the reply answers with %s %d instead of %d.",
                                  call, T::StaticClass()->TypeDisplayName(), *given, id));
  T* obj = held;
  if (!obj) {
    fresh.reset(new T());
    obj = fresh.get();
    obj->LoadFromXML(element, this);
  } else {
    LoadWhole(obj, element, this);
  }
  if (obj->ID() != id) // cannot happen after the check; never file a wrong key
    throw EAPICallFailed(LKFormat("API call %s failed: the reply changed the id of %s %d.", call,
                                  T::StaticClass()->TypeDisplayName(), id));
  return obj;
}

namespace {
// An id the server gave that no map can hold.
void RequireFileableID(int32_t id) {
  if (id < 0) throw EListError(LKFormat("Invalid key '%d'.", id));
}
} // namespace

template <class T>
void TMorvekSession::MergeList(const std::string& path, TManagedContainer<T>& container) {
  // A long list never stands in memory as one tree: each element is freed
  // before the next is read.
  const std::string body = FetchList(path);
  const std::string call = CallName(path);
  TLoadScope scope(this);
  TMergeScope merging(this);
  TxmlElementReader reader(body.data(), body.size(), FetchedListGuard());
  size_t read = 0;
  while (TxmlNode* element = reader.Next()) {
    if (++read % FYieldEvery == 0) YieldNow(call);
    const int32_t id = ElementID(element, call).value_or(0);
    RequireFileableID(id);
    T* obj = container.Find(id);
    if (obj && obj->Changed()) {
      // Local changes are never overwritten; what another editor changed
      // meanwhile is merged in.
      MergeTheirs(obj, element);
      continue;
    }
    // An object deleted locally stays deleted until its entry is rolled back.
    if (!obj && container.IsMarkedDeleted(id)) continue;
    TLKOwned<T> fresh;
    obj = ReadElement(call, id, obj, element, fresh);
    if (fresh) {
      // The routing handler, registered first, hands it to its container.
      OnNodeAdded.Fire(this, fresh.release());
      container.FileUnder(obj, id);
      AfterLoad(obj, true);
    } else {
      AfterLoad(obj, false);
    }
  }
}

void TMorvekSession::RefreshBaseData(bool clearFirst) {
  if (clearFirst) ClearAll();
  MergeList("call/listStations", FStations);
  MergeList("call/listTransmissionClasses", FTransmissionClasses);
  FModulations.clear();
  TxmlDocument doc;
  FetchDocument("call/listModulations", doc);
  for (auto& child : doc.Root()->Children())
    if (child->NodeType() == ntElement) FModulations.push_back(child->GetContent());
}

template <class T, class TOwner>
void TMorvekSession::LoadDependents(const std::string& path, const char* ownerElement,
                                    const std::vector<const char*>& listElements,
                                    const char* itemElement, TManagedContainer<T>& container,
                                    TOwner* owner) {
  auto document = std::make_unique<TxmlDocument>();
  TxmlDocument& doc = *document;
  FetchDocument(path, doc);
  const std::string call = CallName(path);
  TxmlNode* ownerNode = doc.Root()->FindChild(ownerElement);
  if (!ownerNode)
    throw EAPICallFailed(
        LKFormat("API call %s failed: the reply holds no \"%s\" element.", call, ownerElement));
  // The items, in document order, from each place a reply may put them;
  // all of them, or none.
  const TxmlNodeArray elements = TListCheck(call).Items(ownerNode, listElements, itemElement);
  TLoadScope scope(this);
  TMergeScope merging(this);
  struct TDispose {
    TMorvekSession* S;
    std::unique_ptr<TxmlDocument>& D;
    ~TDispose() { S->Dispose(std::move(D)); }
  } dispose{this, document};
  size_t read = 0;
  for (TxmlNode* element : elements) {
    if (++read % FYieldEvery == 0) YieldNow(call);
    const int32_t id = ElementID(element, call).value_or(0);
    RequireFileableID(id);
    if (container.IsMarkedDeleted(id)) continue;
    T* obj = container.Find(id);
    auto own = [owner](T* o) {
      if constexpr (std::is_same_v<T, TBroadcast>)
        o->SetStation(owner);
      else
        o->SetBroadcast(owner);
    };
    if (obj && obj->Changed()) {
      // Local changes are never overwritten by a load (what another editor
      // changed meanwhile is merged in); a broadcast fetched on its own
      // learns its station all the same.
      if constexpr (std::is_same_v<T, TBroadcast>)
        if (!obj->Station()) own(obj);
      MergeTheirs(obj, element);
      continue;
    }
    TLKOwned<T> fresh;
    obj = ReadElement(call, id, obj, element, fresh);
    own(obj);
    if (fresh) {
      container.Add(fresh.release());
      container.FileUnder(obj, id);
      AfterLoad(obj, true);
    } else {
      AfterLoad(obj, false);
    }
  }
}

void TMorvekSession::LoadBroadcasts(TStation* station, std::vector<TBroadcast*>& list) {
  if (station->ID() >= 0)
    LoadDependents(LKFormat("station/%d?flags=broadcasts", station->ID()), "station",
                   {"broadcasts"}, "broadcast", FBroadcasts, station);
  for (TBroadcast* b : FBroadcasts.Items())
    if (b->Station() == station) list.push_back(b);
}

void TMorvekSession::LoadTransmissions(TBroadcast* broadcast, std::vector<TTransmission*>& list) {
  // Transmissions come as children of the broadcast, or wrapped in a
  // "transmissions" element like a station's broadcasts: both are read.
  if (broadcast->ID() >= 0)
    LoadDependents(LKFormat("broadcast/%d?flags=broadcast-transmissions", broadcast->ID()),
                   "broadcast", {nullptr, "transmissions"}, "transmission", FTransmissions,
                   broadcast);
  for (TTransmission* t : FTransmissions.Items())
    if (t->Broadcast() == broadcast) list.push_back(t);
}

TBroadcast* TMorvekSession::LoadBroadcast(int32_t id) {
  if (TBroadcast* held = FBroadcasts.Find(id)) return held;
  if (id <= 0 || FBroadcasts.IsMarkedDeleted(id)) return nullptr;
  const std::string path = LKFormat("broadcast/%d", id);
  TxmlDocument doc;
  try {
    FetchDocument(path, doc);
  } catch (const EAPICallFailed&) {
    if (HTTPClient().ResultCode() == 404) return nullptr;
    throw;
  }
  const std::string call = CallName(path);
  TxmlNode* node = doc.Root()->FindChild("broadcast");
  if (!node)
    throw EAPICallFailed(
        LKFormat("API call %s failed: the reply holds no \"broadcast\" element.", call));
  TLoadScope scope(this);
  TLKOwned<TBroadcast> fresh;
  TBroadcast* b = ReadElement<TBroadcast>(call, id, nullptr, node, fresh);
  FBroadcasts.Add(fresh.release());
  FBroadcasts.FileUnder(b, id);
  AfterLoad(b, true);
  return b;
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
  const std::string call = CallName(fullPath);
  TxmlNode* node = doc.Root()->FindChild(element);
  if (!node)
    throw EAPICallFailed(
        LKFormat("API call %s failed: the reply holds no \"%s\" element.", call, element));
  std::optional<int32_t> given = ElementID(node, call);
  if (given && *given != object->ID())
    throw EAPICallFailed(LKFormat("API call %s failed: the reply answers with %s %d instead of %d.",
                                  call, object->TypeDisplayName(), *given, object->ID()));
  {
    TLoadScope scope(this);
    LoadWhole(object, node, this);
  }
  AfterLoad(object, false);
}

void TMorvekSession::ClearAll() {
  OnClearing.Fire(this);
  FTrackingSuspended = true;
  struct Resume {
    bool& Flag;
    ~Resume() { Flag = false; }
  } resume{FTrackingSuspended};
  FModulations.clear();
  FTransaction.ForgetBases();
  FMetConflicts.clear();
  FChangedWhilePaused.clear();
  FHistory.Reset();
  FTransaction.Clear();
  FStations.Clear(true);
  FBroadcasts.Clear(true);
  FTransmissions.Clear(true);
  FTransmissionClasses.Clear(true);
}

// ---------------------------------------------------------------------------
// Change tracking

void TMorvekSession::TrackedObjectChanged(TLKBaseEditable*, TMorvekObject* obj) {
  FTransaction.Touch();
  if (FTrackingSuspended) FChangedWhilePaused.insert(obj);
  if (FTrackingSuspended || FLoadDepth > 0) return;
  FHistory.Touched(obj);
  FTransaction.AddUpdateEntry(obj);
}

void TMorvekSession::TrackedObjectRemoved(TLKBaseEditable*, TMorvekObject* obj) {
  // The base of a server object outlives it: a pending deletion is checked
  // against what other editors did meanwhile.
  if (obj->ID() > 0 && FDropping == 0)
    if (auto base = FTransaction.Base(obj)) {
      const TMorvekObject* parent = nullptr;
      if (auto* b = dynamic_cast<TBroadcast*>(obj)) parent = b->Station();
      if (auto* t = dynamic_cast<TTransmission*>(obj)) parent = t->Broadcast();
      // Redo deletes again what was deleted before, dependents first and one
      // by one: whether it went with its parent is what it was then.
      const auto* before = FTransaction.DeletedBase(obj->ClassType(), obj->ID());
      const bool withParent = (parent && parent->Deleting()) ||
                              (FHistory.Applying() && before && before->WithParent);
      FTransaction.SetDeletedBase(obj->ClassType(), obj->ID(),
                                  {std::move(base), parent ? parent->ID() : 0, withParent});
    }
  FTransaction.SetBase(obj, nullptr);
  FChangedWhilePaused.erase(obj);
  if (!FTrackingSuspended) FHistory.Touched(obj);
  // An entry never outlives its object, whoever frees it.
  if (TTransactionUpdate* entry = FTransaction.FindUpdateEntry(obj))
    FTransaction.RemoveEntry(entry);
  if (FTrackingSuspended || FDropping > 0) return;
  if (obj->ID() > 0) {
    // Marked so that a later fetch does not bring the object back while its
    // deletion is pending.
    MarkDeleted(obj->ClassType(), obj->ID(), true);
    FTransaction.AddDeleteEntry(obj->ClassType(), obj->ID());
  }
}

void TMorvekSession::EntryAdded(TLKBaseEditable*, TTransactionNode* entry) {
  if (!FTrackingSuspended && FLoadDepth == 0) FHistory.TransactionTouched();
  OnNodeAdded.Fire(this, entry);
}

void TMorvekSession::EntryRemoved(TLKBaseEditable*, TTransactionNode* entry) {
  if (!FTrackingSuspended && FLoadDepth == 0) FHistory.TransactionTouched();
  OnNodeRemoved.Fire(this, entry);
}

bool TMorvekSession::PauseTracking(bool paused) {
  const bool was = FTrackingSuspended;
  if (paused && !was) FChangedWhilePaused.clear();
  FTrackingSuspended = paused;
  return was;
}

void TMorvekSession::RollbackEntry(TTransactionNode* entry) {
  if (!FTransaction.Contains(entry)) return;
  if (auto* update = dynamic_cast<TTransactionUpdate*>(entry)) {
    RollbackObject(update->Instance());
    return;
  }
  auto* del = static_cast<TTransactionDelete*>(entry);
  RollbackDeletion(del->TargetClass(), del->TargetID());
}

namespace {

const TLKClass* ParentClassOf(const TLKClass* cls) {
  if (cls->InheritsFrom(TTransmission::StaticClass())) return TBroadcast::StaticClass();
  if (cls->InheritsFrom(TBroadcast::StaticClass())) return TStation::StaticClass();
  return nullptr;
}

const TLKClass* ChildClassOf(const TLKClass* cls) {
  if (cls->InheritsFrom(TStation::StaticClass())) return TBroadcast::StaticClass();
  if (cls->InheritsFrom(TBroadcast::StaticClass())) return TTransmission::StaticClass();
  return nullptr;
}

} // namespace

void TMorvekSession::DropDeletion(const TLKClass* cls, int32_t id) {
  TTransactionDelete* entry = FTransaction.FindDeleteEntry(cls, id);
  if (!entry) return;
  TMorvekHistory::TScope step(
      FHistory, LKFormat("roll-back of the deletion of %s %d", cls->TypeDisplayName(), id));
  MarkDeleted(cls, id, false);
  FTransaction.RemoveEntry(entry);
}

TMorvekSession::TRolledBack TMorvekSession::RollbackDeletion(const TLKClass* cls, int32_t id,
                                                             const TDeletionKeys& keepDeleted) {
  TMorvekHistory::TScope step(
      FHistory, LKFormat("roll-back of the deletion of %s %d", cls->TypeDisplayName(), id));
  TRolledBack out;
  enum TRelation { Self, Parent, Dependent };
  std::function<void(const TLKClass*, int32_t, bool, TRelation)> roll =
      [&](const TLKClass* c, int32_t i, bool needed, TRelation relation) {
        TTransactionDelete* entry = FTransaction.FindDeleteEntry(c, i);
        if (!entry || (!needed && keepDeleted.count({c, i}))) return;
        const auto* base = FTransaction.DeletedBase(c, i);
        const int32_t parent = base ? base->ParentID : 0;
        MarkDeleted(c, i, false);
        FTransaction.RemoveEntry(entry);
        TObjectKey key{TObjectKind::Station, i};
        if (relation != Self && ObjectKindOf(c, key.Kind))
          (relation == Parent ? out.Parents : out.Dependents).push_back(key);
        // Its parent's deletion would take it along on the server; what went
        // only with it comes back with it.
        if (const TLKClass* pc = ParentClassOf(c); pc && parent > 0) roll(pc, parent, true, Parent);
        if (const TLKClass* cc = ChildClassOf(c))
          for (int32_t d : FTransaction.DeletedUnder(cc, i, true))
            roll(cc, d, false, Dependent);
      };
  roll(cls, id, true, Self);
  return out;
}

void TMorvekSession::RollbackObject(TMorvekObject* object) {
  TMorvekHistory::TScope step(
      FHistory, LKFormat("roll-back of %s %d", object->TypeDisplayName(), object->ID()));
  FHistory.Touched(object);
  const bool wasChanged = object->Changed();
  try {
    // The flag goes first, as the reload's watchers expect a clean object;
    // a failed reload puts it back, so the edit is neither lost from sight
    // nor overwritten by the next refresh.
    object->SetChanged(false);
    ReloadObject(object);
  } catch (...) {
    object->SetChanged(wasChanged);
    throw;
  }
  // A successful reload drops the entry itself; one the flag kept goes too.
  if (TTransactionUpdate* left = FTransaction.FindUpdateEntry(object))
    FTransaction.RemoveEntry(left);
}

template <class F> decltype(auto) TMorvekSession::WithContainerOf(const TLKClass* cls, F f) {
  if (cls->InheritsFrom(TTransmission::StaticClass())) return f(FTransmissions);
  if (cls->InheritsFrom(TBroadcast::StaticClass())) return f(FBroadcasts);
  if (cls->InheritsFrom(TStation::StaticClass())) return f(FStations);
  if (cls->InheritsFrom(TTransmissionClass::StaticClass())) return f(FTransmissionClasses);
  throw ELKError(LKFormat("No managed container available for %s.", cls->TypeDisplayName()));
}

void TMorvekSession::MakeNew(TMorvekObject* object) {
  // Touched under both keys, and renamed: undo gives the object its server
  // id back, with what hangs on it.
  FHistory.Touched(object);
  TObjectKey from;
  const bool keyed = ObjectKeyOf(object, from);
  FTransaction.SetBase(object, nullptr);
  ChangeID(object, TMorvekObject::NextLocalID());
  TObjectKey to;
  if (keyed && ObjectKeyOf(object, to)) FHistory.Renamed(from, to);
  FHistory.Touched(object);
  object->NotifyChange(); // an entry (the one it has, or a new one); views show the new id
}

void TMorvekSession::ChangeID(TMorvekObject* object, int32_t id) {
  WithContainerOf(object->ClassType(), [&](auto& c) {
    using T = std::remove_pointer_t<typename std::decay_t<decltype(c.Items())>::value_type>;
    auto* obj = static_cast<T*>(object);
    c.Remove(obj);
    if (id < 0 && id == TMorvekObject::NextLocalID())
      obj->AssignLocalID();
    else
      obj->SetID(id);
    c.Add(obj);
  });
}

void TMorvekSession::Drop(TMorvekObject* object) {
  // Whatever of it is held goes with it, also what its lists no longer name
  // (a refresh of a station empties its list of broadcasts, which stay).
  if (auto* st = dynamic_cast<TStation*>(object))
    for (TBroadcast* b : FBroadcasts.Items())
      if (b->Station() == st) st->RelistBroadcast(b, -1);
  for (TTransmission* t : FTransmissions.Items())
    if (TBroadcast* b = t->Broadcast(); b && (b == object || b->Station() == object))
      b->RelistTransmission(t, -1);
  // A step like any other (undo brings the object back with its entry), but
  // with no deletion to upload: the server no longer has it.
  ++FDropping;
  struct TDone {
    int& Depth;
    ~TDone() { --Depth; }
  } done{FDropping};
  object->DeleteLoaded();
}

const TLKIntMap<bool>& TMorvekSession::DeletedMarksOf(const TLKClass* cls) {
  return WithContainerOf(cls, [](auto& c) -> const TLKIntMap<bool>& { return c.DeletedMarks(); });
}

void TMorvekSession::MarkDeleted(const TLKClass* cls, int32_t id, bool deleted) {
  FTransaction.Touch();
  WithContainerOf(cls, [&](auto& c) { c.MarkDeleted(id, deleted); });
}

// ---------------------------------------------------------------------------
// Upload

std::string TMorvekSession::UploadTransaction(const std::function<void(const TUploadSent&)>& sent) {
  // The document is complete before anything is sent: an export error
  // changes nothing.
  std::string document = FTransaction.WriteDocument();
  const uint64_t stamp = FTransaction.Stamp();
  // The client takes the document; a copy stays for whoever asks what went.
  std::string posted = sent ? document : std::string();
  std::string reply;
  bool whole = true;
  try {
    FTransport.APIPost("call/import", std::move(document), "application/xml");
    reply = FTransport.ReplyText();
  } catch (const EAPIReplyCut&) {
    whole = false;
    // The status line said 200: the server has applied the document. Going
    // on as after any upload keeps a second upload from creating every new
    // object again.
    reply = "The server accepted the upload, but its reply was cut off.";
    const std::string partial = FTransport.ReplyText();
    if (!partial.empty()) reply += "\n\nWhat arrived of it:\n" + partial;
  } catch (const EAPIOutcomeUnknown& e) {
    throw EAPIOutcomeUnknown(std::string(e.what()) +
                             " The server may have applied the upload: uploading again may "
                             "create new objects twice.");
  }
  if (sent) sent(TUploadSent{posted, stamp, reply, whole});
  ClearAll();
  ClearDeletedMarks();
  try {
    RefreshBaseData(false);
  } catch (const std::exception& e) {
    throw EUploadRefreshFailed(reply, e.what());
  }
  return reply;
}

void TMorvekSession::ClearDeletedMarks() {
  FStations.ClearDeletedMarks();
  FBroadcasts.ClearDeletedMarks();
  FTransmissions.ClearDeletedMarks();
  FTransmissionClasses.ClearDeletedMarks();
}

// ---------------------------------------------------------------------------
// For undo and redo

TMorvekObject* TMorvekSession::FindObject(const TObjectKey& key) const {
  auto find = [&](const auto& container) -> TMorvekObject* {
    if (key.ID >= 0) return container.Find(key.ID);
    // Local objects are not filed by id; there are few of them, at the end.
    for (auto it = container.Items().rbegin(); it != container.Items().rend(); ++it)
      if ((*it)->ID() == key.ID) return *it;
    return nullptr;
  };
  switch (key.Kind) {
  case TObjectKind::Station:
    return find(FStations);
  case TObjectKind::Broadcast:
    return find(FBroadcasts);
  default:
    return find(FTransmissions);
  }
}

void TMorvekSession::ForEachObject(const std::function<void(TMorvekObject*)>& f) const {
  for (TStation* s : FStations.Items())
    f(s);
  for (TBroadcast* b : FBroadcasts.Items())
    f(b);
  for (TTransmission* t : FTransmissions.Items())
    f(t);
}

TMorvekObject* TMorvekSession::RecreateObject(const TObjectKey& key, int32_t parent) {
  TMorvekObject* obj = nullptr;
  switch (key.Kind) {
  case TObjectKind::Station:
    obj = new TStation();
    break;
  case TObjectKind::Broadcast: {
    auto* station = dynamic_cast<TStation*>(FindObject({TObjectKind::Station, parent}));
    if (!station) return nullptr;
    auto* b = new TBroadcast();
    b->SetStation(station);
    obj = b;
    break;
  }
  default: {
    auto* broadcast = dynamic_cast<TBroadcast*>(FindObject({TObjectKind::Broadcast, parent}));
    if (!broadcast) return nullptr;
    auto* t = new TTransmission();
    t->SetBroadcast(broadcast);
    obj = t;
  }
  }
  obj->SetID(key.ID);
  obj->SetContext(this);
  return obj;
}

void TMorvekSession::AnnounceRecreated(TMorvekObject* obj, int position) {
  // Held, and back in its place of its parent's list, before it is
  // announced: a view showing the list puts its row there too.
  if (auto* s = dynamic_cast<TStation*>(obj)) {
    RouteStation(this, s);
  } else if (auto* b = dynamic_cast<TBroadcast*>(obj)) {
    RouteBroadcast(this, b);
    b->Station()->RelistBroadcast(b, position);
  } else if (auto* t = dynamic_cast<TTransmission*>(obj)) {
    RouteTransmission(this, t);
    t->Broadcast()->RelistTransmission(t, position);
  }
  // Announced like a new station; the views add its row.
  OnNodeAdded.Fire(this, obj);
}
