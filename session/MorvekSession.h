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
#include "session/SessionLoader.h"
#include "session/SessionUploader.h"
#include "transaction/MorvekTransaction.h"

#include <functional>
#include <string>
#include <vector>

class TMorvekSession : public TLKSession, public IMorvekContext {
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

  // --- the parts
  TSessionLoader& Loader() { return FLoader; }
  TChangeTracker& Tracker() { return FTracker; }
  // Undo and redo of local edits.
  TMorvekHistory& History() { return FHistory; }
  TSessionUploader& Uploader() { return FUploader; }

  // --- containers
  const TManagedContainer<TStation>& Stations() const { return FStations; }
  const TManagedContainer<TBroadcast>& Broadcasts() const { return FBroadcasts; }
  const TManagedContainer<TTransmission>& Transmissions() const { return FTransmissions; }
  const TManagedContainer<TTransmissionClass>& TransmissionClasses() const {
    return FTransmissionClasses;
  }
  const std::vector<std::string>& Modulations() const { return FModulations; }
  TStation* NewStation();
  // Drops every object at once, with the transaction, the history and what
  // loads met.
  void ClearAll();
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
  // The parts work on the containers, the transport and the transaction.
  friend class TSessionLoader;
  friend class TChangeTracker;
  friend class TSessionUploader;

  // Routing of announced objects into their containers. (An object brought
  // back by undo is held before it is announced.)
  template <class T> void Route(TLKBaseEditable*, T* obj);

  TAPITransport FTransport;
  TManagedContainer<TStation> FStations;
  TManagedContainer<TBroadcast> FBroadcasts;
  TManagedContainer<TTransmission> FTransmissions;
  TManagedContainer<TTransmissionClass> FTransmissionClasses;
  std::vector<TLKSubscription> FOwnSubscriptions;
  std::vector<std::string> FModulations;
  TMorvekTransaction FTransaction;
  // The parts, after what they work on; the loader last, so that it ends
  // first: its end waits for the documents still being freed.
  TChangeTracker FTracker{*this};
  TMorvekHistory FHistory{FTracker}; // it reads the containers as it goes
  TSessionUploader FUploader{*this};
  TSessionLoader FLoader{*this};
};
