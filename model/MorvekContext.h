// MorvekContext: the interfaces through which database objects reach the
// session that owns them (IMorvekContext) and a transmission's groups reach
// their transmission (IMorvekTransmissionContext).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TStation;
class TBroadcast;
class TTransmission;
class TTransmissionClass;
class TTransmissionClassTable;

// What a database object asks of the session that owns it.
class IMorvekContext {
public:
  virtual ~IMorvekContext() = default;
  // The loaded station / transmission class with that id, or none.
  virtual TStation* GetStation(int32_t id) = 0;
  virtual TTransmissionClass* GetTransmissionClass(int32_t id) = 0;
  // Fetches the dependents of an object, makes or reuses one object per id
  // and appends to list every loaded dependent of the object.
  virtual void LoadBroadcasts(TStation* station, std::vector<TBroadcast*>& list) = 0;
  virtual void LoadTransmissions(TBroadcast* broadcast, std::vector<TTransmission*>& list) = 0;
  // Creates a local object (negative id) registered with the session.
  virtual TBroadcast* NewBroadcast(TStation* station) = 0;
  virtual TTransmission* NewTransmission(TBroadcast* broadcast) = 0;
};

// What a group asks of the transmission that loads it.
class IMorvekTransmissionContext {
public:
  virtual ~IMorvekTransmissionContext() = default;
  // The table of the transmission's class with exactly that TableName, or none.
  virtual TTransmissionClassTable* FindTable(const std::string& name) = 0;
};
