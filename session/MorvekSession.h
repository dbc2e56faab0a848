// MorvekSession: the API session. It holds the containers that own every
// loaded or new database object, the base data set, the transport and
// login, and the transaction; its parts do the work, each reached by its
// accessor: the loader (fetching, reading and merging replies), the change
// tracker (entries, roll-backs, deleted marks, the history's host), the
// undo history and the uploader. The session owns the parts and wires them.
#pragma once

#include "framework/LKSession.h"
#include "model/libMorvek.h"
#include "session/APITransport.h"
#include "session/ChangeTracker.h"
#include "session/ManagedContainer.h"
#include "session/MorvekHistory.h"
#include "session/MorvekSessionHost.h"
#include "session/SessionContainers.h"
#include "session/SessionLoader.h"
#include "session/SessionUploader.h"
#include "session/UploadHost.h"
#include "transaction/MorvekTransaction.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TMorvekSession : public TLKSession,
                       public IMorvekContext,
                       private IMorvekSessionHost,
                       private IUploadHost {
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
  // Called when a login succeeded and when the session id was let go.
  void SetOnLoginChanged(std::function<void()> fn) { FTransport.OnLoginChanged = std::move(fn); }

  // --- the parts
  TSessionLoader& Loader() { return FLoader; }
  TChangeTracker& Tracker() { return FTracker; }
  // Undo and redo of local edits.
  TMorvekHistory& History() { return FHistory; }
  TSessionUploader& Uploader() { return FUploader; }

  // --- containers
  const TManagedContainer<TStation>& Stations() const { return FContainers.Stations; }
  const TManagedContainer<TBroadcast>& Broadcasts() const { return FContainers.Broadcasts; }
  const TManagedContainer<TTransmission>& Transmissions() const {
    return FContainers.Transmissions;
  }
  const TManagedContainer<TTransmissionClass>& TransmissionClasses() const {
    return FContainers.TransmissionClasses;
  }
  const std::vector<std::string>& Modulations() const { return FContainers.Modulations; }
  TStation* NewStation();
  // Drops every object at once, with the transaction, the history and what
  // loads met.
  void ClearAll() override;
  // Told before the session drops every object at once (ClearAll), which
  // announces no destruction one by one: a view lets go of its rows.
  TLKEventList OnClearing;

  // IMorvekContext
  TStation* GetStation(int32_t id) override;
  TTransmissionClass* GetTransmissionClass(int32_t id) override;
  void LoadBroadcasts(TStation* station, std::vector<TBroadcast*>& list) override;
  void LoadTransmissions(TBroadcast* broadcast, std::vector<TTransmission*>& list) override;
  TBroadcast* NewBroadcast(TStation* station) override;
  TTransmission* NewTransmission(TBroadcast* broadcast) override;

  // --- the transaction, which the change tracker feeds with every change
  TMorvekTransaction& Transaction() { return FTransaction; }
  const TMorvekTransaction& Transaction() const { return FTransaction; }

private:
  // IUploadHost
  std::string WriteJournalOf(const std::vector<TTransactionNode*>& entries,
                             const std::string& server, const std::string& user,
                             int64_t savedUnix) override;
  void PlaceUnsentWork(const std::string& journal) override;

  // Routing of announced objects into their containers.
  template <class T> void Route(TLKBaseEditable*, T* obj) { FContainers.Hold(obj); }

  // The parts are handed what they work on, made before them; the tracker
  // (its history and the loader) and the uploader (the loader) are also
  // handed parts made after them, which they call only once the session
  // is made.
  TAPITransport FTransport;
  TSessionContainers FContainers;
  std::vector<TLKSubscription> FOwnSubscriptions;
  TMorvekTransaction FTransaction;
  // The loader last, so that it ends first: its end waits for the documents
  // still being freed.
  TChangeTracker FTracker{*this, *this, FContainers, FTransaction, FHistory, FLoader};
  TMorvekHistory FHistory{FTracker}; // it reads the containers as it goes
  TSessionUploader FUploader{*this, *this, FTransport, FTransaction, FTracker, FHistory, FLoader};
  TSessionLoader FLoader{*this, *this, FTransport, FContainers, FTransaction, FHistory};
};
