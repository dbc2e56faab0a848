// ObjectState: the state of one object as the undo history keeps it.
#pragma once

#include "framework/LKBase.h"
#include "model/ObjectKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMorvekObject;

// The state of one object as the history keeps it: its values, its change
// flag and its parent.
struct TObjectState {
  TObjectKey Key;
  int32_t Parent = 0; // a broadcast's station, a transmission's broadcast
  // Its place in its parent's list (-1: none), where undo puts it back. Not
  // a value: a place that moved is no change of the object.
  int Position = -1;
  bool Changed = false;
  // Its values (shared: a state captured at a load is the base record).
  std::shared_ptr<const TLKValues> Values;
  // The server's values of the object's last load (the review compares with
  // them).
  std::shared_ptr<const TLKValues> Base;

  // The captions of the values that differ (the change flag aside).
  std::vector<std::string> Differences(const TObjectState& other) const;
};
using TStatePtr = std::shared_ptr<const TObjectState>;

// The state of obj as the history keeps it (exposed for tests); values:
// its values when they were just captured.
TObjectState CaptureState(const TMorvekObject* obj,
                          std::shared_ptr<const TLKValues> values = nullptr);

// The place of a broadcast or transmission in its parent's list; -1 for
// anything else.
int ListPositionOf(const TMorvekObject* obj);
