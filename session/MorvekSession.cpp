#include "session/MorvekSession.h"

#include "session/JournalWriter.h"
#include "session/UnsentWork.h"

#include "framework/LKTranslate.h"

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
      FContainers(RemovedHandler(this), ChangedHandler(this)) {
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

// ---------------------------------------------------------------------------
// Objects

TStation* TMorvekSession::GetStation(int32_t id) {
  return FContainers.Stations.Find(id);
}

TTransmissionClass* TMorvekSession::GetTransmissionClass(int32_t id) {
  return FContainers.TransmissionClasses.Find(id);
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
  FContainers.Broadcasts.Add(broadcast);
  if (!FTracker.TrackingSuspended()) FHistory.Touched(broadcast);
  return broadcast;
}

TTransmission* TMorvekSession::NewTransmission(TBroadcast* broadcast) {
  TTransmissionClass* cls = FContainers.TransmissionClasses.First();
  if (!cls)
    throw ELKError(
        LKTranslate("TMorvekSession", "Refresh first: no transmission classes are loaded"));
  auto* transmission = new TTransmission();
  transmission->SetBroadcast(broadcast);
  transmission->AssignLocalID();
  transmission->SetTransmissionClass(cls);
  transmission->SetContext(this);
  FContainers.Transmissions.Add(transmission);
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
  FContainers.Modulations.clear();
  FTransaction.ForgetBases();
  FLoader.TakeMetConflicts(); // dropped
  FTracker.ForgetChangedWhilePaused();
  FHistory.Reset();
  FTransaction.Clear();
  FContainers.Stations.Clear(true);
  FContainers.Broadcasts.Clear(true);
  FContainers.Transmissions.Clear(true);
  FContainers.TransmissionClasses.Clear(true);
}

// ---------------------------------------------------------------------------
// What the uploader asks for

std::string TMorvekSession::WriteJournalOf(const std::vector<TTransactionNode*>& entries,
                                           const std::string& server, const std::string& user,
                                           int64_t savedUnix) {
  TJournalWriter writer;
  return writer.WriteOnly(*this, entries, server, user, savedUnix);
}

void TMorvekSession::PlaceUnsentWork(const std::string& journal) {
  TUnsentWork::FromJournal(journal).ApplyTo(*this, {true, true});
}
