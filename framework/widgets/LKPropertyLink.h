// LKPropertyLink: the link of a bound control to one property of one object,
// or of several objects of one class at once.
#pragma once

#include "framework/LKBase.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

// The link of a control to one named property of one object, or of several
// objects of one class (a selection). Objects are watched: one destroyed
// leaves the link, and the control is told.
//
// Over several objects the link shows a value only where all agree (Mixed
// tells that they do not), and a store sets the value on all of them as one
// action: a refusal by any leaves every one as it was.
class TLKPropertyLink {
public:
  explicit TLKPropertyLink(std::function<void()> onLost) : FOnLost(std::move(onLost)) {}
  TLKPropertyLink(const TLKPropertyLink&) = delete;
  TLKPropertyLink& operator=(const TLKPropertyLink&) = delete;

  const std::string& PropertyName() const { return FName; }
  void SetPropertyName(const std::string& name);
  // The first linked object (none: unlinked).
  TLKBaseObject* Object() const { return FObjects.empty() ? nullptr : FObjects.front(); }
  void SetObject(TLKBaseObject* obj);
  // Links every object of objects (of one class; the first one's class
  // names the property); none leaves the link empty.
  void SetObjects(const std::vector<TLKBaseObject*>& objects);
  const std::vector<TLKBaseObject*>& Objects() const { return FObjects; }
  // The property's record; none while unlinked or when the object's class
  // has no property of that name.
  const PropInfo* Prop() const { return FProp; }
  bool Linked() const { return !FObjects.empty() && FProp; }
  // Linked to several objects whose values differ.
  bool Mixed() const;

  // The value as text that reads back into the property: identifiers for
  // enumerations and sets, decimal numbers, the string itself. Empty when
  // the values are mixed.
  std::string Text() const;
  // The first object's value.
  TLKVariant Value() const;
  // Stores value through the setter, on every linked object as one action.
  // On refusal the message goes to the error reporter (after reload has
  // run) and the result is false; over several objects none keeps the value.
  bool Store(const TLKVariant& value, QWidget* control, const std::function<void()>& reload);

private:
  void Resolve();
  void Watch();
  void Lost(TLKBaseEditable* sender);
  std::string FName;
  std::vector<TLKBaseObject*> FObjects;
  const PropInfo* FProp = nullptr;
  std::vector<TLKSubscription> FGone;
  std::function<void()> FOnLost;
};

// Sets prop to value on each of objects in turn; when one refuses, those
// already set get their old values back and the refusal passes on.
void LKStoreOnAll(const std::vector<TLKBaseObject*>& objects, const PropInfo& prop,
                  const TLKVariant& value);
