// SessionContainers: the containers that own every loaded or new station,
// broadcast, transmission and transmission class of a session, with the
// modulations the server lists. The session owns them and hands them to its
// parts.
#pragma once

#include "framework/LKUtils.h"
#include "model/libMorvek.h"
#include "session/ManagedContainer.h"

#include <string>
#include <type_traits>
#include <vector>

struct TSessionContainers {
  using THandler = TManagedContainer<TStation>::THandler;

  // Every container announces a held object's destruction with onRemoved
  // and its change with onChanged.
  TSessionContainers(const THandler& onRemoved, const THandler& onChanged)
      : Stations(onRemoved, onChanged), Broadcasts(onRemoved, onChanged),
        Transmissions(onRemoved, onChanged), TransmissionClasses(onRemoved, onChanged) {}
  TSessionContainers(const TSessionContainers&) = delete;
  TSessionContainers& operator=(const TSessionContainers&) = delete;

  // The container of objects of T.
  template <class T> TManagedContainer<T>& Of() {
    if constexpr (std::is_same_v<T, TStation>)
      return Stations;
    else if constexpr (std::is_same_v<T, TBroadcast>)
      return Broadcasts;
    else if constexpr (std::is_same_v<T, TTransmission>)
      return Transmissions;
    else
      return TransmissionClasses;
  }

  // Calls f with the container holding objects of cls (the first whose
  // class cls equals or derives from, transmissions first).
  template <class F> decltype(auto) WithContainerOf(const TLKClass* cls, F f) {
    if (cls->InheritsFrom(TTransmission::StaticClass())) return f(Transmissions);
    if (cls->InheritsFrom(TBroadcast::StaticClass())) return f(Broadcasts);
    if (cls->InheritsFrom(TStation::StaticClass())) return f(Stations);
    if (cls->InheritsFrom(TTransmissionClass::StaticClass())) return f(TransmissionClasses);
    // untranslated: a programming fault
    throw ELKError(LKFormat("No managed container available for %s.", cls->TypeDisplayName()));
  }

  // Hands an announced object to its container. An object brought back by
  // undo is held before it is announced; a transmission class never is.
  template <class T> void Hold(T* obj) {
    TManagedContainer<T>& container = Of<T>();
    if constexpr (std::is_same_v<T, TTransmissionClass>)
      container.Add(obj);
    else if (!container.Holds(obj))
      container.Add(obj);
  }

  TManagedContainer<TStation> Stations;
  TManagedContainer<TBroadcast> Broadcasts;
  TManagedContainer<TTransmission> Transmissions;
  TManagedContainer<TTransmissionClass> TransmissionClasses;
  std::vector<std::string> Modulations;
};
