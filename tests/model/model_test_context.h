// A stand-in for the API session in the model's tests: it owns every object it
// loads or creates, answers dependents' requests from canned XML replies and
// records what it was asked, and it is the loading context of its objects.
#pragma once

#include "framework/LKXML.h"
#include "model/libMorvek.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

inline std::string ReadModelFixture(const std::string& name) {
  std::ifstream in(std::string(MORVEK_FIXTURES_DIR) + "/model/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("missing fixture " + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A saved document without its declaration and without the writer's
// indentation (whitespace between tags), for comparing with expected text.
inline std::string FlatXML(const TxmlDocument& doc) {
  std::string in = doc.SaveToString();
  if (size_t p = in.find("?>"); p != std::string::npos) in = in.substr(p + 2);
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\n' || in[i] == ' ') {
      size_t j = i;
      while (j < in.size() && (in[j] == ' ' || in[j] == '\n'))
        ++j;
      const bool betweenTags = (i == 0 || in[i - 1] == '>') && (j == in.size() || in[j] == '<');
      if (betweenTags) {
        i = j - 1;
        continue;
      }
    }
    out += in[i];
  }
  return out;
}

class ETestRequestFailed : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A loading context that offers nothing of the model's interfaces.
class TBareLoaderContext : public ILKLoaderContext {
public:
  void RegisterFinalizationHandler(std::function<void(TLKBaseEditable*)>) override {}
  void RegisterFinalization(TLKBaseObject*, const PropInfo*, uint64_t) override {}
};

class TModelTestContext : public ILKLoaderContext, public IMorvekContext {
public:
  std::map<std::string, std::string> Replies; // request path -> reply text
  std::vector<std::string> Requests;          // every request, in order
  std::string FailPath;                       // a request of this path throws
  std::vector<std::tuple<TLKBaseObject*, const PropInfo*, uint64_t>> Finalizations;
  bool RefuseFinalizations = false; // RegisterFinalization throws

  std::vector<TStation*> Stations;
  std::vector<TBroadcast*> Broadcasts;
  std::vector<TTransmission*> Transmissions;
  std::vector<TTransmissionClass*> Classes;
  std::vector<std::string> Destroyed; // ToString of every owned object at its destruction

  TModelTestContext() { InitMorvekModel(); }
  ~TModelTestContext() override { Clear(); }
  TModelTestContext(const TModelTestContext&) = delete;
  TModelTestContext& operator=(const TModelTestContext&) = delete;

  // Frees every owned object, stations first as the session does.
  void Clear() {
    FreeAll(Stations);
    FreeAll(Broadcasts);
    FreeAll(Transmissions);
    FreeAll(Classes);
  }

  // Reads every <station> under the root of a list reply.
  void LoadStationList(const std::string& xml) {
    TxmlDocument doc;
    doc.LoadFromString(xml);
    for (TxmlNode* el : ChildElements(doc.Root(), "station"))
      LoadInto(Stations, el);
  }
  void LoadClassList(const std::string& xml) {
    TxmlDocument doc;
    doc.LoadFromString(xml);
    for (TxmlNode* el : ChildElements(doc.Root(), "transmission-class"))
      LoadInto(Classes, el);
  }

  template <class T> T* Adopt(T* obj, std::vector<T*>& list) {
    list.push_back(obj);
    Watches[obj] = obj->OnDestruction.Add(this, &TModelTestContext::OnObjectGone);
    return obj;
  }

  int RequestCount(const std::string& path) const {
    return static_cast<int>(std::count(Requests.begin(), Requests.end(), path));
  }

  // IMorvekContext
  TStation* GetStation(int32_t id) override { return FindByID(Stations, id); }
  TTransmissionClass* GetTransmissionClass(int32_t id) override { return FindByID(Classes, id); }

  void LoadBroadcasts(TStation* station, std::vector<TBroadcast*>& list) override {
    if (station->ID() >= 0) {
      TxmlDocument doc;
      doc.LoadFromString(Request(LKFormat("station/%d?flags=broadcasts", station->ID())));
      TxmlNode* holder = ChildElement(ChildElement(doc.Root(), "station"), "broadcasts");
      for (TxmlNode* el : ChildElements(holder, "broadcast"))
        if (TBroadcast* b = LoadInto(Broadcasts, el)) b->SetStation(station);
    }
    for (TBroadcast* b : Broadcasts)
      if (b->Station() == station) list.push_back(b);
  }

  void LoadTransmissions(TBroadcast* broadcast, std::vector<TTransmission*>& list) override {
    if (broadcast->ID() >= 0) {
      TxmlDocument doc;
      doc.LoadFromString(
          Request(LKFormat("broadcast/%d?flags=broadcast-transmissions", broadcast->ID())));
      for (TxmlNode* el : ChildElements(ChildElement(doc.Root(), "broadcast"), "transmission"))
        if (TTransmission* t = LoadInto(Transmissions, el)) t->SetBroadcast(broadcast);
    }
    for (TTransmission* t : Transmissions)
      if (t->Broadcast() == broadcast) list.push_back(t);
  }

  TBroadcast* NewBroadcast(TStation* station) override {
    auto* b = new TBroadcast;
    b->SetStation(station);
    b->AssignLocalID();
    b->SetContext(this);
    return Adopt(b, Broadcasts);
  }

  TTransmission* NewTransmission(TBroadcast* broadcast) override {
    if (Classes.empty()) LKListIndexError(0);
    auto* t = new TTransmission;
    t->SetBroadcast(broadcast);
    t->AssignLocalID();
    t->SetTransmissionClass(Classes.front());
    t->SetContext(this);
    return Adopt(t, Transmissions);
  }

  // ILKLoaderContext
  void RegisterFinalizationHandler(std::function<void(TLKBaseEditable*)>) override {}
  void RegisterFinalization(TLKBaseObject* object, const PropInfo* prop, uint64_t id) override {
    if (RefuseFinalizations)
      throw ELKReferenceError(LKFormat("No template %llu.", (unsigned long long)id));
    Finalizations.emplace_back(object, prop, id);
  }

private:
  std::map<const TLKBaseEditable*, TLKSubscription> Watches;

  std::string Request(const std::string& path) {
    Requests.push_back(path);
    if (path == FailPath) throw ETestRequestFailed("request failed: " + path);
    auto it = Replies.find(path);
    if (it == Replies.end()) throw ETestRequestFailed("no reply for " + path);
    return it->second;
  }

  template <class T> static T* FindByID(const std::vector<T*>& list, int32_t id) {
    if (id < 0) return nullptr; // local objects are never found by id
    for (T* o : list)
      if (o->ID() == id) return o;
    return nullptr;
  }

  // Finds or makes the object of the element's id and reads it, unless it was
  // changed locally. Returns the object read, or none when skipped.
  template <class T> T* LoadInto(std::vector<T*>& list, TxmlNode* el) {
    int64_t id = 0;
    if (TxmlNode* idNode = ChildElement(el, "ID")) LKTryParseInt64(idNode->GetContent(), id);
    T* obj = FindByID(list, static_cast<int32_t>(id));
    const bool isNew = !obj;
    if (isNew) obj = new T;
    if (obj->Changed()) return nullptr;
    try {
      obj->LoadFromXML(el, this);
    } catch (...) {
      if (isNew) obj->Free();
      throw;
    }
    if (isNew) Adopt(obj, list);
    return obj;
  }

  void OnObjectGone(TLKBaseEditable* sender) {
    Destroyed.push_back(sender->ToString());
    Watches.erase(sender);
    auto erase = [sender](auto& list) {
      list.erase(
          std::remove_if(list.begin(), list.end(),
                         [sender](auto* o) { return static_cast<TLKBaseEditable*>(o) == sender; }),
          list.end());
    };
    erase(Stations);
    erase(Broadcasts);
    erase(Transmissions);
    erase(Classes);
  }

  template <class T> void FreeAll(std::vector<T*>& list) {
    std::vector<T*> items;
    items.swap(list);
    for (T* o : items) {
      Watches.erase(o);
      o->Free();
    }
  }
};
