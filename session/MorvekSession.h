// The API session: transport and login, the containers that own every
// loaded or new database object, the base data set, and the transaction.
#pragma once

#include "framework/LKSession.h"
#include "model/libMorvek.h"
#include "session/APITransport.h"
#include "session/ManagedContainer.h"
#include "session/MorvekHistory.h"
#include "transaction/MorvekTransaction.h"

#include <functional>
#include <iosfwd>
#include <list>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// A reload was asked of an object the server does not know.
class ELocalReloadAttempted : public ELKError {
public:
  using ELKError::ELKError;
};

// The server accepted an upload, but fetching the base data set afterwards
// failed. The upload itself is done: Reply holds the server's answer.
class EUploadRefreshFailed : public std::runtime_error {
public:
  EUploadRefreshFailed(std::string reply, const std::string& cause);
  const std::string& Reply() const { return FReply; }
  const std::string& Cause() const { return FCause; }

private:
  std::string FReply;
  std::string FCause;
};

class TMorvekSession : public TLKSession, public IMorvekContext, public IMorvekHistoryHost {
  LK_DECLARE_CLASS()
public:
  // apiURL yields the API's base URL (ending in "/"), userName the user the
  // requests are made for (none: whoever logged in last).
  explicit TMorvekSession(void* owner = nullptr, std::function<std::string()> apiURL = nullptr,
                          std::function<std::string()> userName = nullptr);
  ~TMorvekSession() override;

  // --- transport and login
  THTTPClient& HTTPClient() { return FTransport.HTTPClient; }
  const std::string& SessionID() const { return FTransport.SessionID; }
  // The API's base URL and the user of the last successful login.
  const std::string& LoggedInURL() const { return FTransport.LoggedInURL; }
  const std::string& LoggedInUser() const { return FTransport.LoggedInUser; }
  void APIGet(const std::string& path) { FTransport.APIGet(path); }
  void APIPost(const std::string& path) { FTransport.APIPost(path); }
  void Login(const std::string& user, const std::string& password) {
    FTransport.Login(user, password);
  }
  // Logged in to the API's base URL as the user, as they are now (a session
  // id is dropped once either changes).
  bool LoggedIn() const { return FTransport.LoggedIn(); }

  // Called now and then while a long reply is merged, between two objects:
  // a host may let pending events run there (nothing that edits the model).
  void SetYield(std::function<void()> yield) { FYield = std::move(yield); }
  // How many objects are merged between two such pauses (tests).
  void SetYieldEvery(size_t objects) { FYieldEvery = objects > 0 ? objects : 1; }
  // The program is ending: a merge under way stops at its next pause, and
  // the session is then MergeAbandoned: half merged, a state that no
  // journal may keep.
  void StopMerging() { FStopMerging = true; }
  bool MergeAbandoned() const { return FMergeAbandoned; }

  // Whether a list reply is being merged (objects are being announced).
  bool Merging() const { return FMerging > 0; }
  // Told when a merge pauses (before the yield lets events run) and when it
  // ends (Merging() is false then): a view may gather the rows announced
  // meanwhile and show them at once.
  TLKEventList OnMergePause;
  // Told before the session drops every object at once (ClearAll), which
  // announces no destruction one by one: a view lets go of its rows.
  TLKEventList OnClearing;

  // --- containers and loading
  const TManagedContainer<TStation>& Stations() const { return FStations; }
  const TManagedContainer<TBroadcast>& Broadcasts() const { return FBroadcasts; }
  const TManagedContainer<TTransmission>& Transmissions() const { return FTransmissions; }
  const TManagedContainer<TTransmissionClass>& TransmissionClasses() const {
    return FTransmissionClasses;
  }
  const std::vector<std::string>& Modulations() const { return FModulations; }

  void RefreshBaseData(bool clearFirst);
  TStation* NewStation();
  void ReloadObject(TMorvekObject* object);
  void ClearAll();

  // IMorvekContext
  TStation* GetStation(int32_t id) override;
  TTransmissionClass* GetTransmissionClass(int32_t id) override;
  void LoadBroadcasts(TStation* station, std::vector<TBroadcast*>& list) override;
  void LoadTransmissions(TBroadcast* broadcast, std::vector<TTransmission*>& list) override;
  TBroadcast* NewBroadcast(TStation* station) override;
  TTransmission* NewTransmission(TBroadcast* broadcast) override;
  // Server broadcast id, held or fetched on its own: a reply names no
  // station, so one fetched here has none until its station's broadcasts
  // are loaded. None when the server does not have it (or it is deleted
  // locally).
  TBroadcast* LoadBroadcast(int32_t id);
  // Fetches path and parses the reply; a reply that is not XML fails the call.
  void FetchDocument(const std::string& path, TxmlDocument& doc);
  // How a reply is read: stopped by a Cancel, refused with a document type.
  TxmlReadGuard ReplyGuard();
  // Fetches path and hands the reply's text to read on the transfer's thread
  // while the call still holds the client (in the caller's thread when no
  // transfer thread is used). A failure of read fails the call as a reply
  // that is not XML. Returns the text.
  std::string FetchReply(const std::string& path, const std::function<void(const std::string&)>& read);
  // Fetches a list whose text is then read an element at a time with a
  // TxmlElementReader: it is checked whole where it arrived, so that such a
  // reading cannot fail halfway. Returns the text.
  std::string FetchList(const std::string& path);
  // How a text FetchList returned is read once more: it has been checked.
  static TxmlReadGuard FetchedListGuard() { return TxmlReadGuard{nullptr, true, true}; }

  // --- the transaction, which the session feeds with every tracked change
  TMorvekTransaction& Transaction() { return FTransaction; }
  const TMorvekTransaction& Transaction() const { return FTransaction; }
  // While one exists, edits make no entries and removals none either: the
  // transaction is being rebuilt by hand (restoring unsent work).
  class TTrackingPause {
  public:
    explicit TTrackingPause(TMorvekSession& s) : S(s), Was(s.PauseTracking(true)) {}
    ~TTrackingPause() { S.PauseTracking(Was); }
    TTrackingPause(const TTrackingPause&) = delete;
    TTrackingPause& operator=(const TTrackingPause&) = delete;

  private:
    TMorvekSession& S;
    bool Was;
  };
  bool TrackingSuspended() const { return FTrackingSuspended; }
  // Rolls an entry back: a changed object is fetched again (RollbackObject),
  // a deleted one comes back with the next load (RollbackDeletion).
  void RollbackEntry(TTransactionNode* entry);
  // What rolling back a deletion brought back besides the object: the
  // deletions of its parents, which would take it along on the server, and
  // of what went only with it.
  struct TRolledBack {
    std::vector<TObjectKey> Parents, Dependents;
  };
  using TDeletionKeys = std::set<std::pair<const TLKClass*, int32_t>>;
  // Rolls back the deletion of the object cls/id as one undoable step, with
  // its parents' and its dependents' that went with it (but those in
  // keepDeleted, unless something kept needs them). The objects come back
  // with the next load.
  TRolledBack RollbackDeletion(const TLKClass* cls, int32_t id,
                               const TDeletionKeys& keepDeleted = {});
  // Lets a deletion go alone, as a step, where the server has nothing left
  // to delete (another editor deleted the object too).
  void DropDeletion(const TLKClass* cls, int32_t id);
  // Brings a server object back to the server's values: it is fetched again
  // and its update entry dropped, as one undoable step. A failed fetch
  // leaves it exactly as it was (changed, with its entry) and raises.
  void RollbackObject(TMorvekObject* object);
  // A server object the server no longer has becomes a new local object: its
  // values are uploaded as a creation. Undoable.
  void MakeNew(TMorvekObject* object);
  // Lets go of a server object the server no longer has, with what is loaded
  // of its dependents, leaving no deletion to upload. Undoable.
  void Drop(TMorvekObject* object);
  const TLKIntMap<bool>& DeletedMarksOf(const TLKClass* cls);
  // Marks (or unmarks) id of the container of cls as deleted locally.
  void MarkDeleted(const TLKClass* cls, int32_t id, bool deleted) override;

  // Undo and redo of local edits.
  TMorvekHistory& History() { return FHistory; }

  // The server's values of changed objects that loads met, which conflict
  // with the user's (one per object; taken by whoever asks the user).
  std::map<TObjectKey, std::shared_ptr<const TLKValues>> TakeMetConflicts() {
    return std::exchange(FMetConflicts, {});
  }

  // What an upload posted, told after the server accepted it and before
  // the session drops its objects.
  struct TUploadSent {
    const std::string& Document; // as posted
    uint64_t Stamp;              // the transaction's stamp when it was written
    const std::string& Reply;
    // Whether the reply arrived whole: what a reply cut short seems to say
    // is never taken as said.
    bool Whole;
  };
  // Posts the transaction; on success drops every entry, object and deleted
  // mark, fetches the base data set again and returns the server's reply.
  // When the server accepted the document but its reply was cut off, the
  // upload counts as done and the text returned says so.
  std::string UploadTransaction(const std::function<void(const TUploadSent&)>& sent = nullptr);

  // --- IMorvekHistoryHost
  TMorvekTransaction& HistoryTransaction() override { return FTransaction; }
  // The held station, broadcast or transmission with that kind and id, also
  // a local one; none when there is none.
  TMorvekObject* FindObject(const TObjectKey& key) const override;
  void ForEachObject(const std::function<void(TMorvekObject*)>& f) const override;
  TMorvekObject* RecreateObject(const TObjectKey& key, int32_t parent) override;
  void AnnounceRecreated(TMorvekObject* obj, int position) override;
  void ChangeID(TMorvekObject* obj, int32_t id) override;
  bool PauseTracking(bool paused) override;
  // The held objects that reported a change during the last pause: their
  // flags may say changed although they got no entry.
  const std::unordered_set<TMorvekObject*>& ChangedWhilePaused() const override {
    return FChangedWhilePaused;
  }

private:
  // Calls f with the container holding objects of cls (the first whose
  // class cls equals or derives from, transmissions first).
  template <class F> decltype(auto) WithContainerOf(const TLKClass* cls, F f);
  void ClearDeletedMarks();
  // Routing of announced objects into their containers.
  // (An object brought back by undo is held before it is announced.)
  void RouteStation(TLKBaseEditable*, TStation* obj) {
    if (!FStations.Holds(obj)) FStations.Add(obj);
  }
  void RouteBroadcast(TLKBaseEditable*, TBroadcast* obj) {
    if (!FBroadcasts.Holds(obj)) FBroadcasts.Add(obj);
  }
  void RouteTransmission(TLKBaseEditable*, TTransmission* obj) {
    if (!FTransmissions.Holds(obj)) FTransmissions.Add(obj);
  }
  void RouteTransmissionClass(TLKBaseEditable*, TTransmissionClass* obj) {
    FTransmissionClasses.Add(obj);
  }
  // Change tracking.
  void TrackedObjectChanged(TLKBaseEditable*, TMorvekObject* obj);
  void TrackedObjectRemoved(TLKBaseEditable*, TMorvekObject* obj);
  // The transaction's entries come and go: the history and the session's
  // watchers are told.
  void EntryAdded(TLKBaseEditable*, TTransactionNode* entry);
  void EntryRemoved(TLKBaseEditable*, TTransactionNode* entry);

  // A load brings an object to the server's state: it has nothing to upload.
  // Then notes the values the load has just read into obj.
  void AfterLoad(TMorvekObject* obj, bool fresh);
  // Lets the host run pending events (see SetYield), with no call allowed;
  // ends the merge of call when StopMerging was asked for.
  void YieldNow(const std::string& call);
  // Frees a document that has been read, on a thread of its own (the
  // session's end waits for it).
  void Dispose(std::unique_ptr<TxmlDocument> doc) noexcept;
  // Reads element into held (or, when none, into a fresh object kept in
  // fresh). The element must give the object exactly the id it is filed
  // under, id; otherwise the call fails and nothing is read.
  template <class T>
  T* ReadElement(const std::string& call, int32_t id, T* held, TxmlNode* element,
                 TLKOwned<T>& fresh);
  template <class T> void MergeList(const std::string& path, TManagedContainer<T>& container);
  // A load met obj changed locally: what another editor changed of it since
  // its base is merged in (see ConcurrentChanges).
  template <class T> void MergeTheirs(T* obj, TxmlNode* element);
  template <class T, class TOwner>
  void LoadDependents(const std::string& path, const char* ownerElement,
                      const std::vector<const char*>& listElements, const char* itemElement,
                      TManagedContainer<T>& container, TOwner* owner);

  struct TLoadScope {
    TMorvekSession* S;
    explicit TLoadScope(TMorvekSession* s) : S(s) { ++S->FLoadDepth; }
    ~TLoadScope() { --S->FLoadDepth; }
  };
  // A merge of a list reply: its end (also by a failure) is told like a
  // pause, with Merging() false.
  struct TMergeScope {
    TMorvekSession* S;
    explicit TMergeScope(TMorvekSession* s) : S(s) { ++S->FMerging; }
    ~TMergeScope() {
      if (--S->FMerging > 0) return;
      try {
        S->OnMergePause.Fire(S);
      } catch (...) {
        // A watcher's failure must not replace the merge's own outcome.
      }
    }
  };

  class TDisposer;
  TAPITransport FTransport;
  TManagedContainer<TStation> FStations;
  TManagedContainer<TBroadcast> FBroadcasts;
  TManagedContainer<TTransmission> FTransmissions;
  TManagedContainer<TTransmissionClass> FTransmissionClasses;
  std::vector<TLKSubscription> FOwnSubscriptions;
  std::vector<std::string> FModulations;
  TMorvekTransaction FTransaction;
  std::function<void()> FYield;
  size_t FYieldEvery = 256; // a few milliseconds' work
  bool FStopMerging = false, FMergeAbandoned = false;
  bool FTrackingSuspended = false;
  std::unordered_set<TMorvekObject*> FChangedWhilePaused;
  std::map<TObjectKey, std::shared_ptr<const TLKValues>> FMetConflicts;
  int FLoadDepth = 0;
  int FMerging = 0;
  int FDropping = 0; // objects removed now leave no deletion
  TMorvekHistory FHistory{*this}; // it reads the containers as it goes
  std::unique_ptr<TDisposer> FDisposer;
};
