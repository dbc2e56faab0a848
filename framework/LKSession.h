// LKSession: TLKSession, the non-visual hub between views, editors and the
// host. Views ask it to have objects edited; objects' arrival, removal and
// change are announced on its node lists. Its template manager is in
// LKTemplateManager.h.
#pragma once

#include "framework/LKBase.h"
#include "framework/LKTemplateManager.h"

#include <functional>
#include <memory>
#include <vector>

using TLKEditObject = std::function<void(TLKBaseEditable* sender, TLKBaseEditable* node)>;
using TLKInspectObject = std::function<void(TLKBaseEditable* sender, TLKBaseObject* node)>;

class TLKSession : public TLKBaseEditable, public ILKLoaderContext {
  LK_DECLARE_CLASS()
public:
  // The owner is whoever frees the session (the main window); it is kept
  // only as a reference.
  explicit TLKSession(void* owner = nullptr);
  ~TLKSession() override;
  TLKSession(const TLKSession&) = delete;
  TLKSession& operator=(const TLKSession&) = delete;

  void* Owner() const { return FOwner; }

  TLKNodeEventList OnNodeAdded;
  TLKNodeEventList OnNodeRemoved;
  TLKEventList OnDestruction;
  TLKEditObject OnEditObject;
  TLKInspectObject OnInspectObject;
  TLKInspectObject OnSelectObject;
  TLKNodeEventList OnNodeChanged;
  TLKTemplateManager TemplateManager;

  void EditObject(TLKBaseEditable* node, TLKBaseEditable* sender = nullptr);
  void InspectObject(TLKBaseObject* node, TLKBaseEditable* sender = nullptr);
  void SelectObject(TLKBaseObject* node, TLKBaseEditable* sender = nullptr);

  virtual void SuspendNodeEvents();
  virtual void ResumeNodeEvents();

  // Loading process: a bracket around reading objects whose references can
  // only be resolved at its end.
  virtual void BeginLoading();
  void RegisterFinalizationHandler(std::function<void(TLKBaseEditable*)> handler) override;
  void RegisterFinalization(TLKBaseObject* object, const PropInfo* prop, uint64_t id) override;
  virtual void ResolveFinalizations();
  virtual void EndLoading();
  bool Loading() const { return FFinalizationHandlers != nullptr; }

protected:
  // Fires OnDestruction once. Subclasses call it first in their destructor so
  // subscribers see the session whole.
  void AnnounceDestruction();

private:
  struct TFinalization {
    TLKBaseObject* Instance;
    const PropInfo* Prop;
    uint64_t ID;
  };
  void* FOwner;
  bool FDestructionAnnounced = false;
  std::unique_ptr<TLKEventList> FFinalizationHandlers;
  std::vector<TLKSubscription> FFinalizationSubscriptions;
  std::unique_ptr<std::vector<TFinalization>> FFinalizations;
};
