/*
 * Reduces an object to plain ids and turns such ids back into an object. PlaceOf records them,
 * PlaceAfterUpload swaps local ids for those an upload handed out, and TPlaceFinder goes down from
 * station to broadcast to transmission. Ids that are still local find nothing.
 */
#include "session/ObjectPlace.h"

#include "session/MorvekSession.h"

TObjectPlace PlaceOf(const TMorvekObject* object) {
  TObjectPlace place;
  if (auto* s = dynamic_cast<const TStation*>(object)) {
    place.Type = "station";
    place.ID = s->ID();
  } else if (auto* b = dynamic_cast<const TBroadcast*>(object)) {
    place.Type = "broadcast";
    place.ID = b->ID();
    place.StationID = b->Station() ? b->Station()->ID() : 0;
  } else if (auto* t = dynamic_cast<const TTransmission*>(object)) {
    place.Type = "transmission";
    place.ID = t->ID();
    if (TBroadcast* b = t->Broadcast()) {
      place.BroadcastID = b->ID();
      place.StationID = b->Station() ? b->Station()->ID() : 0;
    }
  }
  return place;
}

TObjectPlace PlaceAfterUpload(TObjectPlace place, const TCreatedIDs& ids) {
  auto map = [&](const char* type, int32_t& id) {
    // Only local ids are looked up: broadcast -3 of station 12, with ids giving 57 for it, becomes
    // broadcast 57 of station 12.
    if (id >= 0) return;
    auto it = ids.find({type, id});
    if (it != ids.end()) id = it->second;
  };
  map(place.Type.c_str(), place.ID);
  map("station", place.StationID);
  map("broadcast", place.BroadcastID);
  return place;
}

TBroadcast* TPlaceFinder::FindBroadcast(int32_t stationID, int32_t id) {
  if (id <= 0) return nullptr;
  // Through its station when it is known: the broadcast then has it.
  if (TStation* station = stationID > 0 ? S.GetStation(stationID) : nullptr) {
    // insert reports true only the first time, so later searches under this station use the list
    // already loaded.
    if (FStationsLoaded.insert(stationID).second) station->LoadBroadcasts();
    for (int i = 0; i < station->BroadcastCount(); ++i)
      if (station->GetBroadcast(i)->ID() == id) return station->GetBroadcast(i);
    return nullptr;
  }
  // The station is unknown, local or not found, so the broadcast is asked for by its own id.
  return S.Loader().LoadBroadcast(id);
}

TMorvekObject* TPlaceFinder::Find(const TObjectPlace& place) {
  if (place.ID <= 0) return nullptr;
  if (place.Type == "station") return S.GetStation(place.ID);
  if (place.Type == "broadcast") return FindBroadcast(place.StationID, place.ID);
  if (place.Type != "transmission") return nullptr;
  // A transmission is reached only through its broadcast: a BroadcastID of 0 or below finds
  // nothing.
  TBroadcast* broadcast = FindBroadcast(place.StationID, place.BroadcastID);
  if (!broadcast) return nullptr;
  if (FBroadcastsLoaded.insert(broadcast->ID()).second) broadcast->LoadTransmissions();
  for (int i = 0; i < broadcast->TransmissionCount(); ++i)
    if (broadcast->GetTransmission(i)->ID() == place.ID) return broadcast->GetTransmission(i);
  return nullptr;
}
