// ObjectPlace: where a station, broadcast or transmission sits, by ids only
// (its own and its parents'), so that it can be found again after every
// object was dropped: after an upload the window opens the tabs it had.
#pragma once

#include "session/SessionUploader.h"

#include <cstdint>
#include <set>
#include <string>

class TMorvekObject;
class TMorvekSession;
class TStation;
class TBroadcast;

struct TObjectPlace {
  std::string Type;      // "station", "broadcast" or "transmission"
  int32_t ID = 0;        // negative: created locally
  int32_t StationID = 0; // a broadcast's or transmission's station (0: not known)
  int32_t BroadcastID = 0;
  bool operator==(const TObjectPlace&) const = default;
};

// The place of a station, broadcast or transmission; Type is empty for any
// other object.
TObjectPlace PlaceOf(const TMorvekObject* object);

// The place after an upload that created the objects ids names: local ids
// become the server's. A local id the reply does not name stays.
TObjectPlace PlaceAfterUpload(TObjectPlace place, const TCreatedIDs& ids);

// Finds objects by place in a session, fetching their parents as needed
// (a station's broadcasts, a broadcast's transmissions), each parent's list
// at most once. A failed request raises (EAPICallFailed).
class TPlaceFinder {
public:
  explicit TPlaceFinder(TMorvekSession& session) : S(session) {}
  // The object, or none when the server does not have it (any more) or its
  // id is still a local one.
  TMorvekObject* Find(const TObjectPlace& place);

private:
  TBroadcast* FindBroadcast(int32_t stationID, int32_t id);
  TMorvekSession& S;
  std::set<int32_t> FStationsLoaded, FBroadcastsLoaded;
};
