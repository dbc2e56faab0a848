// Station: a numbers station, with the broadcasts it is heard in. Gives the
// broadcast and frequency classes too (included below).
#pragma once

#include "model/MorvekObject.h"

#include <string>
#include <vector>

class TBroadcast;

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

// TBroadcast holds a reference to its station and needs the class above
// complete; the station's list needs only the declaration.
#include "model/Broadcast.h"
