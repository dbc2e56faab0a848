/*
 * Passes requests to edit, inspect or select an object to the host's callbacks, and brackets a
 * loading process whose references can only be set at its end. The order is BeginLoading, the
 * registrations, ResolveFinalizations, then EndLoading. The two lists that BeginLoading creates
 * exist only inside that bracket, and their presence is what marks loading as open.
 */
#include "framework/LKSession.h"

const TLKClass* TLKSession::StaticClass() {
  static const TLKClass* cls =
      // untranslated: a class name
      TLKClassBuilder<TLKSession>("TLKSession", TLKBaseEditable::StaticClass()).NoFactory().Build();
  return cls;
}

TLKSession::TLKSession(void* owner) : FOwner(owner) {}

// Covers a session whose subclass has not announced the destruction already; after an earlier
// announcement the call does nothing.
TLKSession::~TLKSession() {
  AnnounceDestruction();
}

void TLKSession::AnnounceDestruction() {
  if (FDestructionAnnounced) return;
  // Set before firing, so a subscriber that leads back here cannot start a second announcement.
  FDestructionAnnounced = true;
  OnDestruction.Fire(this);
}

void TLKSession::EditObject(TLKBaseEditable* node, TLKBaseEditable* sender) {
  // The callbacks take the sender first, the reverse of this method's order; without a sender the
  // session stands in.
  if (OnEditObject) OnEditObject(sender ? sender : this, node);
}

void TLKSession::InspectObject(TLKBaseObject* node, TLKBaseEditable* sender) {
  if (OnInspectObject) OnInspectObject(sender ? sender : this, node);
}

void TLKSession::SelectObject(TLKBaseObject* node, TLKBaseEditable* sender) {
  if (OnSelectObject) OnSelectObject(sender ? sender : this, node);
}

void TLKSession::SuspendNodeEvents() {
  OnNodeAdded.Suspend();
  OnNodeChanged.Suspend();
  OnNodeRemoved.Suspend();
}

void TLKSession::ResumeNodeEvents() {
  OnNodeAdded.Resume();
  OnNodeChanged.Resume();
  OnNodeRemoved.Resume();
}

void TLKSession::BeginLoading() {
  // untranslated: a programming fault, never read in normal use
  if (FFinalizationHandlers) throw EInvalidOperation("You must not nest BeginLoading calls.");
  FFinalizationHandlers = std::make_unique<TLKEventList>();
  FFinalizations = std::make_unique<std::vector<TFinalization>>();
}

void TLKSession::RegisterFinalizationHandler(std::function<void(TLKBaseEditable*)> handler) {
  if (!FFinalizationHandlers)
    throw EInvalidOperation(
        // untranslated: a programming fault, never read in normal use
        "You may not call RegisterFinalizationHandler outside of a loading process.");
  FFinalizationSubscriptions.push_back(FFinalizationHandlers->Add(std::move(handler)));
}

void TLKSession::RegisterFinalization(TLKBaseObject* object, const PropInfo* prop, uint64_t id) {
  if (!FFinalizations)
    // untranslated: a programming fault, never read in normal use
    throw EInvalidOperation("You may not call RegisterFinalization outside of a loading process.");
  FFinalizations->push_back({object, prop, id});
}

void TLKSession::ResolveFinalizations() {
  if (!FFinalizationHandlers) return;
  // Handlers run before the lookups, so templates they register are found below and references
  // they add are still resolved.
  FFinalizationHandlers->Fire(this);
  for (auto& f : *FFinalizations) {
    if (!f.Prop) continue;
    // An unknown id gives null, which is then set as the property's value.
    SetObjectProp(*f.Instance, *f.Prop, TemplateManager.Find(f.ID));
  }
}

// Resolves nothing itself: references not yet resolved by ResolveFinalizations are dropped here.
// Afterwards BeginLoading may be called again.
void TLKSession::EndLoading() {
  FFinalizationSubscriptions.clear();
  FFinalizationHandlers.reset();
  FFinalizations.reset();
}
