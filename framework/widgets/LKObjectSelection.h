// LKObjectSelection: several objects of one class edited as one.
#pragma once

#include "framework/LKBase.h"

#include <functional>
#include <string>
#include <vector>

// A selection of objects of one class, as one thing to edit: a list asks
// its session to edit one (on its stack), and the tab that edits it keeps a
// copy. Objects destroyed leave it; OnChanged tells that one did.
class TLKObjectSelection : public TLKBaseEditable {
public:
  // objects: of one class (the first one's); none and copies are left out.
  explicit TLKObjectSelection(const std::vector<TLKBaseObject*>& objects);
  TLKObjectSelection(const TLKObjectSelection&) = delete;
  TLKObjectSelection& operator=(const TLKObjectSelection&) = delete;

  const std::vector<TLKBaseObject*>& Objects() const { return FObjects; }
  size_t Count() const { return FObjects.size(); }
  bool Empty() const { return FObjects.empty(); }
  // The class of the objects; none for an empty selection.
  const TLKClass* ObjectClass() const { return FClass; }
  // Whether every one of its objects is of cls or a class derived from it.
  bool Of(const TLKClass* cls) const;
  // "240 stations".
  std::string ToString() const override;

  // An object of the selection was destroyed and has left it.
  std::function<void()> OnChanged;

private:
  void Gone(TLKBaseEditable* sender);
  std::vector<TLKBaseObject*> FObjects;
  std::vector<TLKSubscription> FGone;
  const TLKClass* FClass = nullptr;
};
