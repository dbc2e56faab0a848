// The API session: transport and login, the containers that own every
// loaded or new database object, the base data set, and the transaction.
#pragma once

#include "framework/LKSession.h"
#include "model/libMorvek.h"
#include "session/APITransport.h"
#include "session/ManagedContainer.h"
#include "session/MorvekHistory.h"
#include "transaction/MorvekReview.h"
#include "transaction/MorvekTransaction.h"

#include <functional>
#include <iosfwd>
#include <list>
#include <string>
#include <unordered_map>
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

class TMorvekSession : public TLKSession, public IMorvekContext {
  LK_DECLARE_CLASS()
public:
  // apiURL yields the API's base URL (ending in "/"); by default the
  // settings object's APIURL.
  explicit TMorvekSession(void* owner = nullptr, std::function<std::string()> apiURL = nullptr);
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

  // Called now and then while a long reply is merged, between two objects:
  // a host may let pending events run there (nothing that edits the model).
  void SetYield(std::function<void()> yield) { FYield = std::move(yield); }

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

  // --- transaction
  // While one exists, edits make no entries and removals none either: the
  // transaction is being rebuilt by hand (restoring unsent work).
  class TTrackingPause {
  public:
    explicit TTrackingPause(TMorvekSession& s) : S(s), Was(s.FTrackingSuspended) {
      S.FTrackingSuspended = true;
    }
    ~TTrackingPause() { S.FTrackingSuspended = Was; }
    TTrackingPause(const TTrackingPause&) = delete;
    TTrackingPause& operator=(const TTrackingPause&) = delete;

  private:
    TMorvekSession& S;
    bool Was;
  };
  const std::list<TTransactionNode*>& Transaction() const { return FTransaction; }
  bool TrackingSuspended() const { return FTrackingSuspended; }
  // Grows with every change that may alter the unsent work (an edit, an
  // entry added or removed, a deleted mark, the session cleared): whoever
  // keeps a copy of the work compares it with the stamp of that copy.
  uint64_t Stamp() const { return FStamp; }
  // The entry after entry in the transaction; none for the last one and
  // for one not (yet) listed.
  TTransactionNode* NextEntry(const TTransactionNode* entry) const;
  TTransactionUpdate* FindUpdateEntry(const TMorvekObject* object) const;
  TTransactionDelete* FindDeleteEntry(const TLKClass* cls, int32_t id) const;
  TTransactionUpdate* AddUpdateEntry(TMorvekObject* object);
  TTransactionDelete* AddDeleteEntry(const TLKClass* cls, int32_t id);
  void RollbackEntry(TTransactionNode* entry);
  // Brings a server object back to the server's values: it is fetched again
  // and its update entry dropped, as one undoable step. A failed fetch
  // leaves it exactly as it was (changed, with its entry) and raises.
  void RollbackObject(TMorvekObject* object);
  const TLKIntMap<bool>& DeletedMarksOf(const TLKClass* cls);
  // Marks (or unmarks) id of the container of cls as deleted locally.
  void MarkDeleted(const TLKClass* cls, int32_t id, bool deleted);

  // The values of a server object as its last load left them (none for a
  // local object or one never loaded), to compare local changes with.
  const TObjectValues* ServerCopy(const TMorvekObject* object) const;

  // Undo and redo of local edits.
  TMorvekHistory& History() { return FHistory; }
  // The held station, broadcast or transmission with that kind and id, also
  // a local one; none when there is none.
  TMorvekObject* FindObject(const TObjectKey& key) const;

  // Writes the transaction document.
  void WriteTransaction(std::ostream& stream);
  std::string WriteTransaction();
  // What an upload posted, told after the server accepted it and before
  // the session drops its objects.
  struct TUploadSent {
    const std::string& Document; // as posted
    uint64_t Stamp;              // Stamp() when it was written
    const std::string& Reply;
  };
  // Posts the transaction; on success drops every entry, object and deleted
  // mark, fetches the base data set again and returns the server's reply.
  // When the server accepted the document but its reply was cut off, the
  // upload counts as done and the text returned says so.
  std::string UploadTransaction(const std::function<void(const TUploadSent&)>& sent = nullptr);

private:
  friend class TMorvekHistory;
  // --- for the history's undo and redo, all with tracking paused
  // Makes the object of key anew, with its parent (which must be held) but
  // not yet held itself; none when the parent is not there.
  TMorvekObject* RecreateObject(const TObjectKey& key, int32_t parent);
  // Hands such an object, its values restored, to its container and lists
  // it with its parent at position (the end when -1).
  void AnnounceRecreated(TMorvekObject* obj, int position);
  // Makes the transaction hold exactly the entries keys, in that order
  // (keeping the entries that stay); with removeOnly, only drops those not
  // in keys. An entry made anew is announced once it is in its place.
  void RestoreTransaction(const std::vector<TEntryKey>& keys, bool removeOnly);
  void SetServerCopy(const TMorvekObject* obj, std::shared_ptr<const TObjectValues> copy);
  std::shared_ptr<const TObjectValues> SharedServerCopy(const TMorvekObject* obj) const;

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

  void AppendEntry(TTransactionNode* entry);
  // Files a new entry in the maps by target (not in the list).
  void IndexEntry(TTransactionNode* entry);
  // Tells that entry, already in its place of the list, is new.
  void AnnounceEntry(TTransactionNode* entry);
  void RemoveEntry(TTransactionNode* entry, bool announce);
  // A load brings an object to the server's state: it has nothing to upload.
  // Then notes the values the load has just read into obj.
  void AfterLoad(TMorvekObject* obj, bool fresh);
  // Lets the host run pending events (see SetYield), with no call allowed.
  void YieldNow();
  // Fetches path and parses the reply; a reply that is not XML fails the call.
  void FetchDocument(const std::string& path, TxmlDocument& doc);
  // Reads element into held (or, when none, into a fresh object kept in
  // fresh). The element must give the object exactly the id it is filed
  // under, id; otherwise the call fails and nothing is read.
  template <class T>
  T* ReadElement(const std::string& call, int32_t id, T* held, TxmlNode* element,
                 TLKOwned<T>& fresh);
  template <class T> void MergeList(const std::string& path, TManagedContainer<T>& container);
  template <class T, class TOwner>
  void LoadDependents(const std::string& path, const char* ownerElement,
                      const std::vector<const char*>& listElements, const char* itemElement,
                      TManagedContainer<T>& container, TOwner* owner);

  struct TLoadScope {
    TMorvekSession* S;
    explicit TLoadScope(TMorvekSession* s) : S(s) { ++S->FLoadDepth; }
    ~TLoadScope() { --S->FLoadDepth; }
  };

  TAPITransport FTransport;
  TManagedContainer<TStation> FStations;
  TManagedContainer<TBroadcast> FBroadcasts;
  TManagedContainer<TTransmission> FTransmissions;
  TManagedContainer<TTransmissionClass> FTransmissionClasses;
  std::vector<TLKSubscription> FOwnSubscriptions;
  std::vector<std::string> FModulations;
  std::list<TTransactionNode*> FTransaction;
  std::unordered_map<TTransactionNode*, std::list<TTransactionNode*>::iterator> FEntryIndex;
  std::unordered_map<const TMorvekObject*, TTransactionUpdate*> FUpdateEntries;
  struct TDeleteKeyHash {
    size_t operator()(const std::pair<const TLKClass*, int32_t>& k) const {
      return std::hash<const void*>()(k.first) * 31u + std::hash<int32_t>()(k.second);
    }
  };
  std::unordered_map<std::pair<const TLKClass*, int32_t>, TTransactionDelete*, TDeleteKeyHash>
      FDeleteEntries;
  std::function<void()> FYield;
  uint64_t FStamp = 0;
  std::unordered_map<const TMorvekObject*, std::shared_ptr<const TObjectValues>> FServerCopies;
  bool FTrackingSuspended = false;
  int FLoadDepth = 0;
  TMorvekHistory FHistory{*this}; // last: it reads the containers as it goes
};
