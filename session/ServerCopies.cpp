/*
 * Fetches the server's present elements for a chosen set of objects with few requests, and hands
 * each element out with its object. Want collects the objects, Fetch plans and sends the requests,
 * and ForEach then passes on what came, so they are called in that order. Objects are asked for
 * singly or through a list: all stations, or one parent's dependents. An object that its list does
 * not answer gets a request of its own, appended to the same queue while Fetch works through it.
 * The replies are kept here, because the elements handed out point into them.
 */
#include "session/ServerCopies.h"

#include "model/libMorvek.h"
#include "session/APIErrors.h"
#include "session/HTTPResult.h"
#include "session/ListCheck.h"
#include "session/ReplyVerdict.h"
#include "session/RequestProgress.h"
#include "session/SessionContainers.h"
#include "session/SessionLoader.h"

#include <unordered_map>

namespace {
const char* const StationListCall = "call/listStations";
}

// One request: an object on its own (Owner null, Item its element) or the
// list of a parent's dependents.
struct TServerCopies::TReply {
  // Path is what is requested; Call is the name that messages and ForEach give for it.
  std::string Path, Call;
  const char* Owner = nullptr;
  std::vector<const char*> Lists;
  const char* Item = nullptr;
  std::vector<TMorvekObject*> Objects;
  TxmlDocument Doc;
  // The element found for each object, pointing into Doc. An object without an entry was not
  // answered by this reply.
  std::unordered_map<TMorvekObject*, TxmlNode*> Nodes;
};

TServerCopies::TServerCopies(TSessionLoader& loader, TSessionContainers& containers)
    : FLoader(loader), FContainers(containers) {}

// Defined here because TReply is complete only in this file.
TServerCopies::~TServerCopies() = default;

void TServerCopies::Want(TMorvekObject* object) {
  TSessionLoader::SingleCall(object); // a local object is refused now
  // The set drops duplicates, the vector keeps the order in which objects were first wanted.
  if (FWantedSet.insert(object).second) FWanted.push_back(object);
}

// Sorts the wanted objects by the request that can answer them, then lets FetchOneByOne choose
// between single requests and a list, given how many are wanted and how many are held.
void TServerCopies::Plan() {
  std::vector<TStation*> stations;
  std::map<int32_t, std::vector<TMorvekObject*>> byStation, byBroadcast;
  std::vector<TMorvekObject*> alone;
  for (TMorvekObject* o : FWanted) {
    if (auto* st = dynamic_cast<TStation*>(o))
      stations.push_back(st);
    else if (auto* b = dynamic_cast<TBroadcast*>(o); b && b->Station() && b->Station()->ID() > 0)
      byStation[b->Station()->ID()].push_back(o);
    else if (auto* t = dynamic_cast<TTransmission*>(o); t && t->Broadcast() && t->Broadcast()->ID() > 0)
      byBroadcast[t->Broadcast()->ID()].push_back(o);
    else
      alone.push_back(o);
  }
  auto single = [this](TMorvekObject* o) {
    auto r = std::make_unique<TReply>();
    const TSessionLoader::TSingleCall call = TSessionLoader::SingleCall(o);
    r->Path = call.Path;
    r->Call = call.Path;
    r->Item = call.Element;
    r->Objects.push_back(o);
    FReplies.push_back(std::move(r));
  };
  // Moving stations into FListed empties it, so the loop below adds single requests only when the
  // list was not chosen.
  if (!stations.empty() && !FetchOneByOne(stations.size(), FContainers.Stations.Count()))
    FListed = std::move(stations);
  for (TStation* st : stations)
    single(st);
  // How many dependents a parent's list brings: as many as are held of it.
  auto held = [](const auto& items, auto parentOf, const auto& groups) {
    std::map<int32_t, size_t> count;
    bool several = false;
    for (auto& [parent, wanted] : groups)
      several = several || wanted.size() > 1;
    // Counting walks over every held object, so it is skipped when no parent has two or more
    // wanted dependents; FetchOneByOne is then given 0.
    if (several)
      for (auto* o : items)
        if (auto* p = parentOf(o)) ++count[p->ID()];
    return count;
  };
  const auto broadcastsOf =
      held(FContainers.Broadcasts.Items(), [](TBroadcast* b) { return b->Station(); }, byStation);
  const auto transmissionsOf = held(FContainers.Transmissions.Items(),
                                    [](TTransmission* t) { return t->Broadcast(); }, byBroadcast);
  auto lists = [&](const std::map<int32_t, std::vector<TMorvekObject*>>& groups,
                   const std::map<int32_t, size_t>& listed, const char* path, const char* owner,
                   std::vector<const char*> places, const char* item) {
    for (auto& [parent, wanted] : groups) {
      auto it = listed.find(parent);
      if (FetchOneByOne(wanted.size(), it == listed.end() ? 0 : it->second)) {
        for (TMorvekObject* o : wanted)
          single(o);
        continue;
      }
      auto r = std::make_unique<TReply>();
      r->Path = LKFormat(path, parent);
      // The call's name leaves out the query: "station/12?flags=broadcasts" is named "station/12".
      r->Call = r->Path.substr(0, r->Path.find('?'));
      r->Owner = owner;
      r->Lists = places;
      r->Item = item;
      r->Objects = wanted;
      FReplies.push_back(std::move(r));
    }
  };
  lists(byStation, broadcastsOf, "station/%d?flags=broadcasts", "station", {"broadcasts"},
        "broadcast");
  // Transmissions come as children of the broadcast, or wrapped in a
  // "transmissions" element: both are read, as a load reads them.
  lists(byBroadcast, transmissionsOf, "broadcast/%d?flags=broadcast-transmissions", "broadcast",
        {nullptr, "transmissions"}, "transmission");
  for (TMorvekObject* o : alone)
    single(o);
}

void TServerCopies::Fetch(IRequestProgress* progress) {
  FProgress = progress;
  Plan();
  // The station list counts as one request: 3 replies and the list make 4. The total grows later
  // when a list leaves objects out.
  FTotal = FReplies.size() + (FListed.empty() ? 0 : 1);
  TRequestSeries series(progress, FTotal);
  if (!FListed.empty()) FetchStationList();
  // Replies that a list could not answer are added as they are met.
  for (size_t i = 0; i < FReplies.size(); ++i)
    FetchReply(*FReplies[i]);
}

namespace {
// Before each request: the user may have cancelled meanwhile.
void GoOn(IRequestProgress* progress, int done, size_t total, const std::string& call) {
  // Without a progress object nothing can cancel. Otherwise a false Step ends the whole fetch by
  // an exception, before the request is sent.
  if (progress && !progress->Step(static_cast<size_t>(done), total))
    throw EAPICallFailed(CallFailedMessage(call, LKTranslate("HTTPResult", CancelledByUser)),
                         TAPIFailureKind::Cancelled);
}
} // namespace

// Keeps the list as text and notes only which wanted stations occur in it; ForEach reads the
// elements from that text again.
void TServerCopies::FetchStationList() {
  GoOn(FProgress, FRequests, FTotal, StationListCall);
  ++FRequests;
  std::unordered_map<int32_t, TStation*> wanted;
  for (TStation* st : FListed)
    wanted[st->ID()] = st;
  std::set<TStation*> listed;
  FStationList = FLoader.FetchList(StationListCall, [&](const TxmlElementReader::TListElement& e) {
    int64_t id = 0;
    if (e.IDs.size() != 1 || !LKTryParseInt64(e.IDs[0], id)) return;
    // Comparing the full id guards against the narrowing cast: 4294967308 would become 12 and pass
    // for station 12.
    if (auto it = wanted.find(static_cast<int32_t>(id)); it != wanted.end() && it->second->ID() == id)
      listed.insert(it->second);
  });
  // What the list leaves out is asked for on its own: the server says
  // whether it still has it, as a roll-back of that object alone would.
  std::vector<TStation*> kept;
  for (TStation* st : FListed)
    if (listed.count(st)) {
      kept.push_back(st);
    } else {
      auto r = std::make_unique<TReply>();
      const TSessionLoader::TSingleCall call = TSessionLoader::SingleCall(st);
      r->Path = r->Call = call.Path;
      r->Item = call.Element;
      r->Objects.push_back(st);
      FReplies.push_back(std::move(r));
      ++FTotal;
    }
  // From here on FListed holds only stations the list contains; the others have their own replies
  // queued.
  FListed = std::move(kept);
}

// Sends one planned request and fills Nodes. TryRead runs on each element before it is entered, so
// an element it throws on is not handed out.
void TServerCopies::FetchReply(TReply& reply) {
  GoOn(FProgress, FRequests, FTotal, reply.Call);
  ++FRequests;
  auto alone = [this](TMorvekObject* o) {
    auto r = std::make_unique<TReply>();
    const TSessionLoader::TSingleCall call = TSessionLoader::SingleCall(o);
    r->Path = r->Call = call.Path;
    r->Item = call.Element;
    r->Objects.push_back(o);
    FReplies.push_back(std::move(r));
    // Keeps the total in step with the queue, so that progress never reports more requests done
    // than there are.
    ++FTotal;
  };
  if (!reply.Owner) {
    TMorvekObject* o = reply.Objects.front();
    FLoader.FetchDocument(reply.Path, reply.Doc);
    TxmlNode* node = reply.Doc.Root()->FindChild(reply.Item);
    if (!node) throw EAPICallFailed(ReplyHoldsNoText(reply.Call, reply.Item));
    std::optional<int32_t> given = TSessionLoader::ReplyElementID(node, reply.Call);
    // An element without an id is accepted; one with another object's id fails the fetch.
    if (given && *given != o->ID())
      throw EAPICallFailed(
          ReplyAnswersOtherText(reply.Call, o->TypeDisplayName(), *given, o->ID()));
    FLoader.TryRead(o->ClassType(), node);
    reply.Nodes[o] = node;
    return;
  }
  try {
    FLoader.FetchDocument(reply.Path, reply.Doc);
  } catch (const EAPICallFailed&) {
    // Only a missing parent is worked around; every other failure ends the fetch.
    if (FLoader.LastResultCode() != 404) throw;
    // The parent is gone: each object is asked for on its own, as its
    // roll-back alone would.
    for (TMorvekObject* o : reply.Objects)
      alone(o);
    return;
  }
  TxmlNode* ownerNode = reply.Doc.Root()->FindChild(reply.Owner);
  if (!ownerNode) throw EAPICallFailed(ReplyHoldsNoText(reply.Call, reply.Owner));
  // Elements without an id are skipped, and of two with the same id the later one counts.
  std::unordered_map<int32_t, TxmlNode*> byID;
  for (TxmlNode* el : TListCheck(reply.Call).Items(ownerNode, reply.Lists, reply.Item))
    if (std::optional<int32_t> id = TSessionLoader::ReplyElementID(el, reply.Call))
      byID[*id] = el;
  for (TMorvekObject* o : reply.Objects) {
    auto it = byID.find(o->ID());
    if (it == byID.end()) {
      alone(o); // moved elsewhere, or gone
      continue;
    }
    FLoader.TryRead(o->ClassType(), it->second);
    reply.Nodes[o] = it->second;
  }
}

// Calls f first for the listed stations, in the order of the list's text, then for the queued
// replies in request order. Needs a finished Fetch.
void TServerCopies::ForEach(
    const std::function<void(TMorvekObject*, TxmlNode*, const std::string&)>& f) const {
  if (!FListed.empty()) {
    std::unordered_map<int32_t, TStation*> listed;
    for (TStation* st : FListed)
      listed[st->ID()] = st;
    TxmlElementReader reader(FStationList.data(), FStationList.size(),
                             TSessionLoader::FetchedListGuard());
    while (TxmlNode* el = reader.Next()) {
      std::optional<int32_t> id = TSessionLoader::ReplyElementID(el, StationListCall);
      if (!id) continue;
      if (auto it = listed.find(*id); it != listed.end()) f(it->second, el, StationListCall);
    }
  }
  // An object its parent's list left out has no node in that reply and is passed on from its own
  // later one.
  for (const auto& r : FReplies)
    for (TMorvekObject* o : r->Objects)
      if (auto it = r->Nodes.find(o); it != r->Nodes.end()) f(o, it->second, r->Call);
}
