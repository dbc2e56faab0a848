// Station: numbers stations, their broadcasts and the frequencies a
// broadcast is heard on.
#pragma once

#include "framework/LKPropertyGrid.h"
#include "model/MorvekObject.h"

#include <cstdint>
#include <string>
#include <vector>

class TFrequency;

enum TBroadcastType : int32_t { btContinous = 0, btData = 1 };
const TLKEnumTypeInfo* TypeInfoOfBroadcastType();

class TStation : public TMorvekObject {
  LK_DECLARE_CLASS()
public:
  TStation() = default;

  const std::string& EnigmaIdentifier() const { return FEnigmaIdentifier; }
  void SetEnigmaIdentifier(const std::string& v);
  const std::string& MorvekIdentifier() const { return FMorvekIdentifier; }
  void SetMorvekIdentifier(const std::string& v);
  const std::string& Nickname() const { return FNickname; }
  void SetNickname(const std::string& v);
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& v);
  const std::string& Status() const { return FStatus; }
  void SetStatus(const std::string& v);
  const std::string& Location() const { return FLocation; }
  void SetLocation(const std::string& v);

  std::string ToString() const override;

  int BroadcastCount() const { return FBroadcasts.Count(); }
  TBroadcast* GetBroadcast(int index) const;
  // Refills the list from the context and watches every listed broadcast.
  void LoadBroadcasts();
  // A new local broadcast of this station, listed and watched.
  TBroadcast* NewBroadcast();
  // Stops watching and empties the list; the broadcasts stay alive.
  void ClearBroadcasts();
  // Lists a broadcast of this station that came back (undo).
  void RelistBroadcast(TBroadcast* b, int position = -1);

  void LoadFromXML(TxmlNode* node, ILKLoaderContext* context) override;
  // Deletes the station's broadcasts (and their transmissions), then the
  // station. Every request is made before anything is freed.
  void Delete() override;
  // The same with what is loaded, asking the context for nothing.
  void DeleteLoaded() override;
  void ExportToXML(TxmlNode* node) override;
  std::vector<std::string> ImportUploadForm(TxmlNode* form) override;

protected:
  ~TStation() override;

private:
  std::string FEnigmaIdentifier;
  std::string FMorvekIdentifier;
  std::string FNickname;
  std::string FDescription;
  std::string FStatus;
  std::string FLocation;
  TDependentList<TBroadcast> FBroadcasts{this};
};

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

// A frequency/modulation pair a broadcast is heard on. Not a database object:
// no id, no change flag; plain fields.
class TFrequency : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  int32_t Frequency() const { return FFrequency; }
  void SetFrequency(int32_t v) { FFrequency = v; }
  const std::string& Modulation() const { return FModulation; }
  void SetModulation(const std::string& v) { FModulation = v; }

protected:
  ~TFrequency() override = default;

private:
  int32_t FFrequency = 0;
  std::string FModulation;
};
