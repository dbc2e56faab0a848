// Transmission: one heard message of a broadcast, with its call sign and its
// contents as groups of items that follow the tables of its class. Gives the
// group and item classes too (included below).
#pragma once

#include "model/Broadcast.h"
#include "model/MorvekObject.h"
#include "model/Station.h"
#include "model/TransmissionClass.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TTransmissionGroup;

class TTransmission : public TMorvekObject,
                      public IMorvekContext,
                      public IMorvekTransmissionContext,
                      public ILKLoaderContext {
  LK_DECLARE_CLASS()
public:
  TTransmission();

  TBroadcast* Broadcast() const { return FBroadcast; }
  // Stores the reference only.
  void SetBroadcast(TBroadcast* broadcast) { FBroadcast = broadcast; }
  TTransmissionClass* TransmissionClass() const { return FTransmissionClass; }
  // A given, different class is stored and ClassID follows its id.
  void SetTransmissionClass(TTransmissionClass* cls);
  int32_t ClassID() const { return FClassID; }
  void SetClassID(int32_t v);
  int64_t Timestamp() const { return FTimestamp; }
  void SetTimestamp(int64_t v);
  TExtendedString& Callsign() { return FCallsign; }
  const TExtendedString& Callsign() const { return FCallsign; }
  const std::string& SimpleCallsign() const { return FCallsign.SimpleValue(); }
  const std::string& ForeignCallsign() const { return FCallsign.ForeignValue(); }
  const std::string& RecordingURL() const { return FRecordingURL; }
  void SetRecordingURL(const std::string& v);
  const std::string& Remarks() const { return FRemarks; }
  void SetRemarks(const std::string& v);

  std::string ToString() const override;

  int GroupCount() const { return FGroups.Count(); }
  TTransmissionGroup* GetGroup(int index) const;
  // A new group following table, which must be a table of the class.
  TTransmissionGroup* AddGroup(TTransmissionClassTable* table);
  void MoveGroup(int fromIndex, int toIndex);
  // Clears the call sign and frees every group.
  void ClearContents();

  // The class (its id), the call sign and the groups, each as one value.
  int64_t ClassValue() const;
  void SetClassValue(int64_t id);
  std::string CallsignValue() const { return MorvekExtendedValue(FCallsign); }
  void SetCallsignValue(const std::string& value) { MorvekSetExtendedValue(FCallsign, value); }
  std::string GroupsValue() const;
  void SetGroupsValue(const std::string& value);
  // The groups of such a value as people read them, one pair per group.
  std::vector<std::pair<std::string, std::string>> DescribeGroups(const std::string& value) const;

  void LoadFromXML(TxmlNode* node, ILKLoaderContext* context) override;
  // The upload form. It leaves out the values the class's value table
  // marks as not uploaded: the server's import does not take them.
  void ExportToXML(TxmlNode* node) override;
  std::vector<std::string> ImportUploadForm(TxmlNode* form) override;

  // IMorvekTransmissionContext
  TTransmissionClassTable* FindTable(const std::string& name) override;

  // IMorvekContext, answered by the transmission's own context.
  TStation* GetStation(int32_t id) override;
  TTransmissionClass* GetTransmissionClass(int32_t id) override;
  void LoadBroadcasts(TStation* station, std::vector<TBroadcast*>& list) override;
  void LoadTransmissions(TBroadcast* broadcast, std::vector<TTransmission*>& list) override;
  TBroadcast* NewBroadcast(TStation* station) override;
  TTransmission* NewTransmission(TBroadcast* broadcast) override;

  // ILKLoaderContext, forwarded to the context of the last load.
  void RegisterFinalizationHandler(std::function<void(TLKBaseEditable*)> handler) override;
  void RegisterFinalization(TLKBaseObject* object, const PropInfo* prop, uint64_t id) override;

protected:
  ~TTransmission() override;

private:
  IMorvekContext& RequireContext() const;
  ILKLoaderContext& RequireLoadingContext() const;
  TTransmissionGroup* AppendGroup(TLKOwned<TTransmissionGroup> g);
  void FreeGroups();
  // Holds cls as the class; the class counts its users and refuses to be
  // deleted while it has any. Should it be freed all the same, the groups
  // let go of its tables.
  void SetClassRef(TTransmissionClass* cls);

  TLKRef<TBroadcast> FBroadcast;
  TTransmissionClass* FTransmissionClass = nullptr;
  TLKSubscription FClassGone;
  int32_t FClassID = 0;
  int64_t FTimestamp = 0;
  TExtendedString FCallsign;
  std::string FRecordingURL;
  std::string FRemarks;
  // A group freed by someone else leaves the list and marks the
  // transmission changed; so does a change the group announces.
  TLKOwnedList<TTransmissionGroup> FGroups;
  std::unordered_map<TTransmissionGroup*, TLKSubscription> FGroupChanges;
  ILKLoaderContext* FLoadingContext = nullptr;
};

// The transmission's list of groups needs only their declaration; the groups
// are given to every includer of this header.
#include "model/TransmissionGroup.h"
