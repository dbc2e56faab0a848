// ServerCopies: the server's current copies of a set of held server
// objects, fetched with as few requests as their count allows and kept
// until they are loaded, so that a command loads nothing unless every
// request went through.
#pragma once

#include "framework/LKXML.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class IRequestProgress;
class TMorvekObject;
class TSessionLoader;
class TStation;
struct TSessionContainers;

// A request costs about as much as reading this many elements of a list
// reply (measured against the sandbox: a "station/%d" round trip takes
// about as long as reading 20 elements of "call/listStations").
inline constexpr size_t RequestCostInElements = 20;

// Whether wanted objects are cheaper fetched one by one than by one list
// call that brings listed elements: wanted requests against one request
// and listed elements read.
inline bool FetchOneByOne(size_t wanted, size_t listed) {
  return wanted <= 1 || (wanted - 1) * RequestCostInElements < listed;
}

class TServerCopies {
public:
  TServerCopies(TSessionLoader& loader, TSessionContainers& containers);
  ~TServerCopies();
  TServerCopies(const TServerCopies&) = delete;
  TServerCopies& operator=(const TServerCopies&) = delete;

  // object's copy is to be fetched: a held station, broadcast,
  // transmission or transmission class the server knows. Raises for a
  // local object (ELocalReloadAttempted) before anything is fetched.
  void Want(TMorvekObject* object);
  // Fetches every wanted copy: stations by the list of all stations when
  // many (FetchOneByOne), broadcasts by their station's list and
  // transmissions by their broadcast's when a parent has several wanted,
  // the rest one by one. An object a list leaves out is asked for on its
  // own (the server tells whether it has it). progress is told before
  // each request; a Cancel there, or a failed request, raises
  // EAPICallFailed, and nothing fetched is kept.
  void Fetch(IRequestProgress* progress);
  // After Fetch: each wanted object with its copy's element and the call
  // it came with (an element of a list lives only during its own call).
  void ForEach(const std::function<void(TMorvekObject*, TxmlNode*, const std::string&)>& f) const;
  // Requests made by Fetch.
  int Requests() const { return FRequests; }

private:
  struct TReply;
  void Plan();
  void FetchReply(TReply& reply);
  void FetchStationList();

  TSessionLoader& FLoader;
  TSessionContainers& FContainers;
  std::vector<TMorvekObject*> FWanted;
  std::set<TMorvekObject*> FWantedSet;
  std::vector<std::unique_ptr<TReply>> FReplies; // single objects and lists of a parent
  std::vector<TStation*> FListed;                 // stations read from the list of all
  std::string FStationList;
  IRequestProgress* FProgress = nullptr;
  size_t FTotal = 0;
  int FRequests = 0;
};
