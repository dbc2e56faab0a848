#include "session/MorvekSession.h"

#include <type_traits>

const TLKClass* TMorvekSession::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TMorvekSession>("TMorvekSession", TLKSession::StaticClass())
          .NoFactory()
          .Build();
  return cls;
}

namespace {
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
} // namespace

TMorvekSession::TMorvekSession(void* owner, std::function<std::string()> apiURL,
                               std::function<std::string()> userName)
    : TLKSession(owner),
      FTransport(apiURL ? std::move(apiURL) : [] { return std::string(); }, std::move(userName)),
      FStations(RemovedHandler(this), ChangedHandler(this)),
      FBroadcasts(RemovedHandler(this), ChangedHandler(this)),
      FTransmissions(RemovedHandler(this), ChangedHandler(this)),
      FTransmissionClasses(RemovedHandler(this), ChangedHandler(this)) {
  InitMorvekModel();
  // Routing first; the change tracker has subscribed to the changes and
  // removals already.
  auto& subs = FOwnSubscriptions;
  subs.push_back(OnNodeAdded.Add(this, &TMorvekSession::Route<TStation>, TStation::StaticClass()));
  subs.push_back(
      OnNodeAdded.Add(this, &TMorvekSession::Route<TBroadcast>, TBroadcast::StaticClass()));
  subs.push_back(
      OnNodeAdded.Add(this, &TMorvekSession::Route<TTransmission>, TTransmission::StaticClass()));
  subs.push_back(OnNodeAdded.Add(this, &TMorvekSession::Route<TTransmissionClass>,
                                 TTransmissionClass::StaticClass()));
}

TMorvekSession::~TMorvekSession() {
  AnnounceDestruction();
  ClearAll();
}

template <class T> void TMorvekSession::Route(TLKBaseEditable*, T* obj) {
  auto& container = [this]() -> TManagedContainer<T>& {
    if constexpr (std::is_same_v<T, TStation>)
      return FStations;
    else if constexpr (std::is_same_v<T, TBroadcast>)
      return FBroadcasts;
    else if constexpr (std::is_same_v<T, TTransmission>)
      return FTransmissions;
    else
      return FTransmissionClasses;
  }();
  // A transmission class is never brought back by undo.
  if constexpr (std::is_same_v<T, TTransmissionClass>)
    container.Add(obj);
  else if (!container.Holds(obj))
    container.Add(obj);
}

// Those the change tracker calls.
template void TMorvekSession::Route(TLKBaseEditable*, TStation*);
template void TMorvekSession::Route(TLKBaseEditable*, TBroadcast*);
template void TMorvekSession::Route(TLKBaseEditable*, TTransmission*);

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
  if (!FTracker.TrackingSuspended()) FHistory.Touched(station);
  return station;
}

TBroadcast* TMorvekSession::NewBroadcast(TStation* station) {
  auto* broadcast = new TBroadcast();
  broadcast->SetStation(station);
  broadcast->AssignLocalID();
  broadcast->SetContext(this);
  FBroadcasts.Add(broadcast);
  if (!FTracker.TrackingSuspended()) FHistory.Touched(broadcast);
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
  if (!FTracker.TrackingSuspended()) FHistory.Touched(transmission);
  return transmission;
}

void TMorvekSession::LoadBroadcasts(TStation* station, std::vector<TBroadcast*>& list) {
  FLoader.LoadBroadcasts(station, list);
}

void TMorvekSession::LoadTransmissions(TBroadcast* broadcast, std::vector<TTransmission*>& list) {
  FLoader.LoadTransmissions(broadcast, list);
}

void TMorvekSession::ClearAll() {
  OnClearing.Fire(this);
  // Nothing dropped here is an edit; tracking resumes afterwards, whatever
  // it was before.
  FTracker.PauseTracking(true);
  struct TResume {
    TChangeTracker& T;
    ~TResume() { T.PauseTracking(false); }
  } resume{FTracker};
  FModulations.clear();
  FTransaction.ForgetBases();
  FLoader.TakeMetConflicts(); // dropped
  FTracker.ForgetChangedWhilePaused();
  FHistory.Reset();
  FTransaction.Clear();
  FStations.Clear(true);
  FBroadcasts.Clear(true);
  FTransmissions.Clear(true);
  FTransmissionClasses.Clear(true);
}
