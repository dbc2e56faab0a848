// SessionLoader: how the session's objects come from the server. It fetches
// and reads replies, merges list replies into the session's containers
// (merging in what other editors changed of objects changed locally), loads
// a station's broadcasts and a broadcast's transmissions, and frees read
// documents on a thread of its own. A long merge pauses now and then to let
// the host's events run.
#pragma once

#include "framework/LKBase.h"
#include "framework/LKXML.h"
#include "model/ObjectKey.h"
#include "session/ManagedContainer.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class IMorvekSessionHost;
class IRequestProgress;
class TAPITransport;
class TLKSession;
class TMorvekHistory;
class TMorvekObject;
class TMorvekTransaction;
class TStation;
class TBroadcast;
class TTransmission;
struct TSessionContainers;

// A reload was asked of an object the server does not know.
class ELocalReloadAttempted : public ELKError {
public:
  using ELKError::ELKError;
};

class TSessionLoader {
public:
  // Objects read come with session as their loading context; it is also
  // the sender of the node events and merge pauses fired here.
  TSessionLoader(TLKSession& session, IMorvekSessionHost& host, TAPITransport& transport,
                 TSessionContainers& containers, TMorvekTransaction& transaction,
                 TMorvekHistory& history);
  ~TSessionLoader(); // waits for the documents still being freed
  TSessionLoader(const TSessionLoader&) = delete;
  TSessionLoader& operator=(const TSessionLoader&) = delete;

  // Called now and then while a long reply is merged, between two objects:
  // a host may let pending events run there (nothing that edits the model).
  void SetYield(std::function<void()> yield) { FYield = std::move(yield); }
  // How many objects are merged between two such pauses (tests).
  void SetYieldEvery(size_t objects) { FYieldEvery = objects > 0 ? objects : 1; }
  size_t YieldEvery() const { return FYieldEvery; }
  // Lets the host run pending events (see SetYield), with no call allowed;
  // ends the merge of call when StopMerging was asked for. Also for long
  // reading that changes nothing (the check for other editors' changes).
  void YieldNow(const std::string& call);
  // The program is ending: a merge under way stops at its next pause, and
  // the session is then MergeAbandoned: half merged, a state that no
  // journal may keep.
  void StopMerging() { FStopMerging = true; }
  bool MergeAbandoned() const { return FMergeAbandoned; }

  // Whether a list reply is being merged (objects are being announced).
  bool Merging() const { return FMerging > 0; }
  // Told when a merge pauses (before the yield lets events
  // run) and when it ends (Merging() is false then): a view may gather the
  // rows announced meanwhile and show them at once.
  TLKEventList OnMergePause;
  // Whether a load is reading objects: what they report is no edit.
  bool Loading() const { return FLoadDepth > 0; }

  void RefreshBaseData(bool clearFirst);
  void ReloadObject(TMorvekObject* object);
  // The call that fetches a server object on its own, and the element of
  // its reply that holds it. Raises for a local object
  // (ELocalReloadAttempted) and for one of no such call.
  struct TSingleCall {
    std::string Path;
    const char* Element;
  };
  static TSingleCall SingleCall(const TMorvekObject* object);
  // The loads behind the session's IMorvekContext calls of the same names.
  void LoadBroadcasts(TStation* station, std::vector<TBroadcast*>& list);
  void LoadTransmissions(TBroadcast* broadcast, std::vector<TTransmission*>& list);
  // Server broadcast id, held or fetched on its own: a reply names no
  // station, so one fetched here has none until its station's broadcasts
  // are loaded. None when the server does not have it (or it is deleted
  // locally).
  TBroadcast* LoadBroadcast(int32_t id);
  // Fetches path and parses the reply; a reply that is not XML fails the call.
  void FetchDocument(const std::string& path, TxmlDocument& doc);
  // The HTTP status of the last request (404: the server has no such object).
  int LastResultCode() const;
  // How a reply is read: stopped by a Cancel, refused with a document type.
  TxmlReadGuard ReplyGuard();
  // Fetches path and hands the reply's text to read on the transfer's thread
  // while the call still holds the client (in the caller's thread when no
  // transfer thread is used). A failure of read fails the call as a reply
  // that is not XML. Returns the text.
  std::string FetchReply(const std::string& path,
                         const std::function<void(const std::string&)>& read);
  // Fetches a list whose text is then read an element at a time with a
  // TxmlElementReader: it is checked whole where it arrived, so that such a
  // reading cannot fail halfway. Returns the text.
  std::string FetchList(const std::string& path);
  // The same, telling each element of the list (its name and "ID" texts)
  // to each while it is checked.
  std::string FetchList(const std::string& path,
                        const std::function<void(const TxmlElementReader::TListElement&)>& each);
  // How a text FetchList returned is read once more: it has been checked.
  static TxmlReadGuard FetchedListGuard() { return TxmlReadGuard{nullptr, true, true}; }

  // The id an element of a reply gives its object (see ReadElement): none
  // when it names none; two "ID" children fail the call.
  static std::optional<int32_t> ReplyElementID(TxmlNode* element, const std::string& call);
  // Throws what reading element into an object of cls would throw, and
  // changes nothing: a fetched reply is tried before any of it is loaded.
  void TryRead(const TLKClass* cls, TxmlNode* element);
  // Loads object from element of a reply of call fetched before (its id
  // checked), as ReloadObject loads what it fetches: the object is then
  // the server's, with no update entry.
  void LoadFetched(TMorvekObject* object, TxmlNode* element, const std::string& call);
  // Objects fetched before are loaded as one merge: views gather what it
  // announces and show it once, and the host's events run now and then
  // between two objects (Next, before each).
  class TApplyScope {
  public:
    TApplyScope(TSessionLoader& loader, std::string call);
    ~TApplyScope();
    TApplyScope(const TApplyScope&) = delete;
    TApplyScope& operator=(const TApplyScope&) = delete;
    void Next();

  private:
    TSessionLoader& L;
    std::string FCall;
    size_t FCount = 0;
  };

  // How a command of many requests shows its progress and learns of a
  // Cancel (the window's dialog); none: nothing is shown.
  void SetRequestProgress(IRequestProgress* progress) { FRequestProgress = progress; }
  IRequestProgress* RequestProgress() const { return FRequestProgress; }

  // The server's values of changed objects that loads met, which conflict
  // with the user's (one per object; taken by whoever asks the user).
  std::map<TObjectKey, std::shared_ptr<const TLKValues>> TakeMetConflicts() {
    return std::exchange(FMetConflicts, {});
  }

private:
  // A load brings an object to the server's state: it has nothing to upload.
  // Then notes the values the load has just read into obj.
  void AfterLoad(TMorvekObject* obj, bool fresh);
  // Frees a document that has been read, on a thread of its own (the
  // loader's end waits for it).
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
    TSessionLoader* L;
    explicit TLoadScope(TSessionLoader* l) : L(l) { ++L->FLoadDepth; }
    ~TLoadScope() { --L->FLoadDepth; }
  };
  // A merge of a list reply: its end (also by a failure) is told like a
  // pause, with Merging() false.
  struct TMergeScope {
    TSessionLoader* L;
    explicit TMergeScope(TSessionLoader* l) : L(l) { ++L->FMerging; }
    ~TMergeScope();
  };

  class TDisposer;
  TLKSession& FSession;
  IMorvekSessionHost& FHost;
  TAPITransport& FTransport;
  TSessionContainers& FContainers;
  TMorvekTransaction& FTransaction;
  TMorvekHistory& FHistory;
  std::function<void()> FYield;
  IRequestProgress* FRequestProgress = nullptr;
  size_t FYieldEvery = 256; // a few milliseconds' work
  bool FStopMerging = false, FMergeAbandoned = false;
  std::map<TObjectKey, std::shared_ptr<const TLKValues>> FMetConflicts;
  int FLoadDepth = 0;
  int FMerging = 0;
  std::unique_ptr<TDisposer> FDisposer;
};
