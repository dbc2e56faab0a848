/*
 * Builds display names that place an object among its owners, and counts of objects in words.
 * ObjectOwners climbs from transmission to broadcast to station, and ObjectNameWithOwner joins the
 * texts it finds.
 */
#include "editors/ObjectNames.h"

#include "model/Broadcast.h"
#include "model/Transmission.h"
#include "model/TransmissionClass.h"

#include <QCoreApplication>

// A null or any other kind of object fails both casts and gives an empty list. A transmission
// without a broadcast gives one too, and a broadcast without a station adds nothing.
std::vector<TLKBaseObject*> ObjectOwners(const TLKBaseEditable* obj) {
  std::vector<TLKBaseObject*> owners;
  const TBroadcast* broadcast = dynamic_cast<const TBroadcast*>(obj);
  if (auto* t = dynamic_cast<const TTransmission*>(obj)) {
    broadcast = t->Broadcast();
    if (broadcast) owners.push_back(t->Broadcast());
  }
  if (broadcast && broadcast->Station()) owners.push_back(broadcast->Station());
  return owners;
}

std::string ObjectNameWithOwner(const TLKBaseEditable* obj) {
  if (!obj) return std::string();
  std::string name = obj->ToString();
  const std::vector<TLKBaseObject*> owners = ObjectOwners(obj);
  // The dash sets off the first owner and commas the rest: "TX #1", then " — BCast #2", then ",
  // Povarovo".
  for (size_t i = 0; i < owners.size(); ++i)
    name += (i == 0 ? " \u2014 " : ", ") + owners[i]->ToString();
  return name;
}

QString CountedObjects(const TLKClass* cls, int n) {
  // Most derived first: each kind has its own plural.
  if (cls && cls->InheritsFrom(TStation::StaticClass()))
    return QCoreApplication::translate("ObjectNames", "%Ln station(s)", nullptr, n);
  if (cls && cls->InheritsFrom(TBroadcast::StaticClass()))
    return QCoreApplication::translate("ObjectNames", "%Ln broadcast(s)", nullptr, n);
  if (cls && cls->InheritsFrom(TTransmission::StaticClass()))
    return QCoreApplication::translate("ObjectNames", "%Ln transmission(s)", nullptr, n);
  if (cls && cls->InheritsFrom(TTransmissionClass::StaticClass()))
    return QCoreApplication::translate("ObjectNames", "%Ln transmission class(es)", nullptr, n);
  // Reached for a null class too.
  return QCoreApplication::translate("ObjectNames", "%Ln object(s)", nullptr, n);
}
