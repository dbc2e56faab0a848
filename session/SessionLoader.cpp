#include "session/SessionLoader.h"

#include <libxml/parser.h>
#include <malloc.h>
#include "framework/LKSession.h"
#include "framework/LKTranslate.h"
#include "session/ObjectNameText.h"
#include "session/APITransport.h"
#include "session/ListCheck.h"
#include "session/MorvekHistory.h"
#include "session/MorvekSessionHost.h"
#include "session/SessionContainers.h"
#include "transaction/MorvekTransaction.h"
#include "transaction/MorvekMerge.h"

#include <climits>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace {
// The call name used in messages: the path without its query.
std::string CallName(const std::string& path) {
  return path.substr(0, path.find('?'));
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
    //: %1 is the call's name, %2 a number
    throw EAPICallFailed(LKArgs(LKTranslate("TSessionLoader", "API call %1 failed: a reply element "
                                                              "holds %2 \"ID\" elements."),
                                {call, std::to_string(ids.size())}));
  int64_t v = 0;
  if (ids.empty() || !LKTryParseInt64(ids[0]->GetContent(), v) || v < INT32_MIN || v > INT32_MAX)
    return std::nullopt;
  return static_cast<int32_t>(v);
}
} // namespace

TSessionLoader::TSessionLoader(TLKSession& session, IMorvekSessionHost& host,
                               TAPITransport& transport, TSessionContainers& containers,
                               TMorvekTransaction& transaction, TMorvekHistory& history)
    : FSession(session), FHost(host), FTransport(transport), FContainers(containers),
      FTransaction(transaction), FHistory(history), FDisposer(std::make_unique<TDisposer>()) {}

TSessionLoader::~TSessionLoader() = default;

TSessionLoader::TMergeScope::~TMergeScope() {
  if (--L->FMerging > 0) return;
  try {
    L->OnMergePause.Fire(&L->FSession);
  } catch (...) {
    // A watcher's failure must not replace the merge's own outcome.
  }
}

// Frees read documents on a thread of its own, one after the other: the
// tree of a long reply takes a while to free, and nobody needs to wait for
// it (but the loader's end, which the session's waits for).
class TSessionLoader::TDisposer {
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

void TSessionLoader::Dispose(std::unique_ptr<TxmlDocument> doc) noexcept {
  if (doc) FDisposer->Dispose(std::move(doc));
}

void TSessionLoader::YieldNow(const std::string& call) {
  OnMergePause.Fire(&FSession);
  if (FYield) {
    // Events run while a reply is merged: no other call may start meanwhile.
    THTTPClient::TBusy busy(FTransport.HTTPClient);
    FYield();
  }
  if (FStopMerging) {
    // The program ends: the rest is not read, and what was merged is never
    // written (the journal on disk is the work as it was before the call).
    FMergeAbandoned = true;
    throw EAPICallFailed(CallFailedMessage(call, LKTranslate("HTTPResult", CancelledByUser)),
                         TAPIFailureKind::Cancelled);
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

std::string TSessionLoader::FetchReply(const std::string& path,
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
  } drop{FTransport.HTTPClient};
  FTransport.HTTPClient.SetReplyReader(readReply);
  FTransport.APIGet(path);
  std::string body = std::move(FTransport.HTTPClient.Document());
  FTransport.HTTPClient.Document().clear();
  if (!parsed) readReply(body); // a reply judged whole although its transfer was cut short
  if (cancelled)
    throw EAPICallFailed(
        CallFailedMessage(CallName(path), LKTranslate("HTTPResult", CancelledByUser)),
        TAPIFailureKind::Cancelled);
  if (refused) std::rethrow_exception(refused);
  if (parseError)
    //: %1 is the call's name, %2 the XML parser's own (English) words
    throw EAPICallFailed(LKArgs(LKTranslate("TSessionLoader", "API call %1 failed: the reply is "
                                                              "not a valid XML document (%2)"),
                                {CallName(path), *parseError}));
  return body;
}

int TSessionLoader::LastResultCode() const {
  return FTransport.HTTPClient.ResultCode();
}

TxmlReadGuard TSessionLoader::ReplyGuard() {
  // A Cancel (or the program's end) stops a long read as it stops the
  // transfer; a server's reply never needs a document type declaration.
  return TxmlReadGuard{&FTransport.HTTPClient.CancelRequested(), true};
}

std::string TSessionLoader::FetchList(const std::string& path) {
  return FetchList(path, nullptr);
}

std::string TSessionLoader::FetchList(
    const std::string& path, const std::function<void(const TxmlElementReader::TListElement&)>& each) {
  const std::string call = CallName(path);
  const TxmlReadGuard guard = ReplyGuard();
  return FetchReply(path, [&call, &guard, &each](const std::string& text) {
    TListCheck check(call);
    TxmlElementReader::Check(
        text.data(), text.size(),
        [&check, &each](const TxmlElementReader::TListElement& e) {
          check.Add(e.IDs);
          if (each) each(e);
        },
        guard);
  });
}

std::optional<int32_t> TSessionLoader::ReplyElementID(TxmlNode* element, const std::string& call) {
  return ElementID(element, call);
}

void TSessionLoader::TryRead(const TLKClass* cls, TxmlNode* element) {
  TLKOwned<TLKBaseObject> trial(cls->Factory());
  trial->LoadFromXML(element, &FSession);
}

TSessionLoader::TApplyScope::TApplyScope(TSessionLoader& loader, std::string call)
    : L(loader), FCall(std::move(call)) {
  ++L.FMerging;
}

TSessionLoader::TApplyScope::~TApplyScope() {
  if (--L.FMerging > 0) return;
  try {
    L.OnMergePause.Fire(&L.FSession);
  } catch (...) {
    // A watcher's failure must not replace the outcome of what was applied.
  }
}

void TSessionLoader::TApplyScope::Next() {
  if (++FCount % L.FYieldEvery == 0) L.YieldNow(FCall);
}

void TSessionLoader::FetchDocument(const std::string& path, TxmlDocument& doc) {
  // The document holds all of it once read: the text goes at once.
  const TxmlReadGuard guard = ReplyGuard();
  FetchReply(path, [&doc, &guard](const std::string& body) {
    doc.LoadFromMemory(body.data(), body.size(), 0, guard);
  });
}

void TSessionLoader::AfterLoad(TMorvekObject* obj, bool fresh) {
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

template <class T> void TSessionLoader::MergeTheirs(T* obj, TxmlNode* element) {
  const std::shared_ptr<const TLKValues> base = FTransaction.Base(obj);
  if (!base) return; // nothing to compare with
  TLKValues theirs;
  try {
    TLKOwned<T> scratch(new T());
    scratch->LoadFromXML(element, &FSession);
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
  FTransaction.SetBase(
      obj, std::make_shared<const TLKValues>(MergedBase(*base, theirs, merge.Conflicts)));
  TObjectKey key;
  if (!merge.Conflicts.empty() && ObjectKeyOf(obj, key))
    FMetConflicts[key] = std::make_shared<const TLKValues>(std::move(theirs));
  if (!merge.TakeTheirs.empty()) FHistory.Loaded(obj, nullptr, false, false);
}

template <class T>
T* TSessionLoader::ReadElement(const std::string& call, int32_t id, T* held, TxmlNode* element,
                               TLKOwned<T>& fresh) {
  // Checked before anything is read, so a refused element changes nothing.
  std::optional<int32_t> given = ElementID(element, call);
  if (given && *given != id)
    throw EAPICallFailed(
        ReplyAnswersOtherText(call, T::StaticClass()->TypeDisplayName(), *given, id));
  T* obj = held;
  if (!obj) {
    fresh.reset(new T());
    obj = fresh.get();
    obj->LoadFromXML(element, &FSession);
  } else {
    LoadWhole(obj, element, &FSession);
  }
  if (obj->ID() != id) // cannot happen after the check; never file a wrong key
    //: %1 is the call's name, %2 names an object: "station 12"
    throw EAPICallFailed(
        LKArgs(LKTranslate("TSessionLoader", "API call %1 failed: the reply changed the id of %2."),
               {call, ObjectNameText(T::StaticClass()->TypeDisplayName(), id)}));
  return obj;
}

namespace {
// An id the server gave that no map can hold.
void RequireFileableID(int32_t id) {
  // untranslated: a programming fault, as the maps' own refusal
  if (id < 0) throw EListError(LKFormat("Invalid key '%d'.", id));
}
} // namespace

template <class T>
void TSessionLoader::MergeList(const std::string& path, TManagedContainer<T>& container) {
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
      FSession.OnNodeAdded.Fire(&FSession, fresh.release());
      container.FileUnder(obj, id);
      AfterLoad(obj, true);
    } else {
      AfterLoad(obj, false);
    }
  }
}

void TSessionLoader::RefreshBaseData(bool clearFirst) {
  if (clearFirst) FHost.ClearAll();
  MergeList("call/listStations", FContainers.Stations);
  MergeList("call/listTransmissionClasses", FContainers.TransmissionClasses);
  FContainers.Modulations.clear();
  TxmlDocument doc;
  FetchDocument("call/listModulations", doc);
  for (auto& child : doc.Root()->Children())
    if (child->NodeType() == ntElement) FContainers.Modulations.push_back(child->GetContent());
}

template <class T, class TOwner>
void TSessionLoader::LoadDependents(const std::string& path, const char* ownerElement,
                                    const std::vector<const char*>& listElements,
                                    const char* itemElement, TManagedContainer<T>& container,
                                    TOwner* owner) {
  auto document = std::make_unique<TxmlDocument>();
  TxmlDocument& doc = *document;
  FetchDocument(path, doc);
  const std::string call = CallName(path);
  TxmlNode* ownerNode = doc.Root()->FindChild(ownerElement);
  if (!ownerNode) throw EAPICallFailed(ReplyHoldsNoText(call, ownerElement));
  // The items, in document order, from each place a reply may put them;
  // all of them, or none.
  const TxmlNodeArray elements = TListCheck(call).Items(ownerNode, listElements, itemElement);
  TLoadScope scope(this);
  TMergeScope merging(this);
  struct TDispose {
    TSessionLoader* L;
    std::unique_ptr<TxmlDocument>& D;
    ~TDispose() { L->Dispose(std::move(D)); }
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

void TSessionLoader::LoadBroadcasts(TStation* station, std::vector<TBroadcast*>& list) {
  if (station->ID() >= 0)
    LoadDependents(LKFormat("station/%d?flags=broadcasts", station->ID()), "station",
                   {"broadcasts"}, "broadcast", FContainers.Broadcasts, station);
  for (TBroadcast* b : FContainers.Broadcasts.Items())
    if (b->Station() == station) list.push_back(b);
}

void TSessionLoader::LoadTransmissions(TBroadcast* broadcast, std::vector<TTransmission*>& list) {
  // Transmissions come as children of the broadcast, or wrapped in a
  // "transmissions" element like a station's broadcasts: both are read.
  if (broadcast->ID() >= 0)
    LoadDependents(LKFormat("broadcast/%d?flags=broadcast-transmissions", broadcast->ID()),
                   "broadcast", {nullptr, "transmissions"}, "transmission",
                   FContainers.Transmissions, broadcast);
  for (TTransmission* t : FContainers.Transmissions.Items())
    if (t->Broadcast() == broadcast) list.push_back(t);
}

TBroadcast* TSessionLoader::LoadBroadcast(int32_t id) {
  if (TBroadcast* held = FContainers.Broadcasts.Find(id)) return held;
  if (id <= 0 || FContainers.Broadcasts.IsMarkedDeleted(id)) return nullptr;
  const std::string path = LKFormat("broadcast/%d", id);
  TxmlDocument doc;
  try {
    FetchDocument(path, doc);
  } catch (const EAPICallFailed&) {
    if (FTransport.HTTPClient.ResultCode() == 404) return nullptr;
    throw;
  }
  const std::string call = CallName(path);
  TxmlNode* node = doc.Root()->FindChild("broadcast");
  if (!node) throw EAPICallFailed(ReplyHoldsNoText(call, "broadcast"));
  TLoadScope scope(this);
  TLKOwned<TBroadcast> fresh;
  TBroadcast* b = ReadElement<TBroadcast>(call, id, nullptr, node, fresh);
  FContainers.Broadcasts.Add(fresh.release());
  FContainers.Broadcasts.FileUnder(b, id);
  AfterLoad(b, true);
  return b;
}

TSessionLoader::TSingleCall TSessionLoader::SingleCall(const TMorvekObject* object) {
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
    // untranslated: a programming fault
    throw ELKError(LKFormat("Cannot reload %s.", object->TypeDisplayName()));
  }
  if (object->ID() < 1)
    throw ELocalReloadAttempted(LKTranslate(
        "TSessionLoader", "Cannot reload object from database which was created locally."));
  return {LKFormat(path, object->ID()), element};
}

void TSessionLoader::ReloadObject(TMorvekObject* object) {
  const TSingleCall single = SingleCall(object);
  const std::string& fullPath = single.Path;
  const char* element = single.Element;
  TxmlDocument doc;
  FetchDocument(fullPath, doc);
  const std::string call = CallName(fullPath);
  TxmlNode* node = doc.Root()->FindChild(element);
  if (!node) throw EAPICallFailed(ReplyHoldsNoText(call, element));
  LoadFetched(object, node, call);
}

void TSessionLoader::LoadFetched(TMorvekObject* object, TxmlNode* node, const std::string& call) {
  std::optional<int32_t> given = ElementID(node, call);
  if (given && *given != object->ID())
    throw EAPICallFailed(
        ReplyAnswersOtherText(call, object->TypeDisplayName(), *given, object->ID()));
  {
    TLoadScope scope(this);
    LoadWhole(object, node, &FSession);
  }
  AfterLoad(object, false);
}
