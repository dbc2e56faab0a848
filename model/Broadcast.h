// Broadcast: a span of time a station is heard in, its type, its
// transmissions and the frequencies it is heard on.
#pragma once

// The reference to the station needs TStation complete.
#include "model/Station.h"
#include "framework/LKPropertyGrid.h"
#include "model/Frequency.h"
#include "model/MorvekObject.h"

#include <cstdint>
#include <string>
#include <vector>

enum TBroadcastType : int32_t { btContinous = 0, btData = 1 };
const TLKEnumTypeInfo* TypeInfoOfBroadcastType();

class TBroadcast : public TMorvekObject {
  LK_DECLARE_CLASS()
public:
  TBroadcast();

  TBroadcastType BroadcastType() const { return FBroadcastType; }
  void SetBroadcastType(TBroadcastType v);
  int64_t BroadcastStart() const { return FBroadcastStart; }
  void SetBroadcastStart(int64_t v);
  int64_t BroadcastEnd() const { return FBroadcastEnd; }
  void SetBroadcastEnd(int64_t v);
  bool BroadcastEndUndefined() const { return FBroadcastEndUndefined; }
  void SetBroadcastEndUndefined(bool v);
  bool Confirmed() const { return FConfirmed; }
  void SetConfirmed(bool v);
  TStation* Station() const { return FStation; }
  // Stores the reference only.
  void SetStation(TStation* station) { FStation = station; }

  std::string ToString() const override;

  int TransmissionCount() const { return FTransmissions.Count(); }
  TTransmission* GetTransmission(int index) const;
  void LoadTransmissions();
  TTransmission* NewTransmission();
  void ClearTransmissions();
  // Lists a transmission of this broadcast that came back (undo).
  void RelistTransmission(TTransmission* t, int position = -1);

  int FrequencyCount() const { return FFrequencies.Count(); }
  TFrequency* GetFrequency(int index) const;
  TFrequency* NewFrequency();
  void FreeFrequencies();

  // The end (time and whether it is undefined) and the frequencies, each as
  // one value.
  std::string EndValue() const;
  void SetEndValue(const std::string& value);
  std::string FrequenciesValue() const;
  void SetFrequenciesValue(const std::string& value);

  void LoadFromXML(TxmlNode* node, ILKLoaderContext* context) override;
  void Delete() override;
  // Deletes the listed transmissions and frees the broadcast, without asking
  // the context again (the list was loaded before).
  void DeleteLoaded() override;
  void ExportToXML(TxmlNode* node) override;
  std::vector<std::string> ImportUploadForm(TxmlNode* form) override;

protected:
  ~TBroadcast() override;

private:
  friend class TStation;

  TBroadcastType FBroadcastType = btContinous;
  int64_t FBroadcastStart = 0;
  int64_t FBroadcastEnd = 0;
  bool FBroadcastEndUndefined = false;
  bool FConfirmed = false;
  TLKRef<TStation> FStation;
  TDependentList<TTransmission> FTransmissions{this};
  // A frequency freed by someone else (its editor's remove button) leaves
  // the list and marks the broadcast changed.
  TLKOwnedList<TFrequency> FFrequencies;
};

