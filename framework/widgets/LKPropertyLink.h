// LKPropertyLink: the link of a bound control to one property of one object.
#pragma once

#include "framework/LKBase.h"

#include <functional>
#include <string>

class QWidget;

// The link of a control to one named property of one object. The object is
// watched: once it is destroyed the link is empty and the control is told.
class TLKPropertyLink {
public:
  explicit TLKPropertyLink(std::function<void()> onLost) : FOnLost(std::move(onLost)) {}
  TLKPropertyLink(const TLKPropertyLink&) = delete;
  TLKPropertyLink& operator=(const TLKPropertyLink&) = delete;

  const std::string& PropertyName() const { return FName; }
  void SetPropertyName(const std::string& name);
  TLKBaseObject* Object() const { return FObject; }
  void SetObject(TLKBaseObject* obj);
  // The property's record; none while unlinked or when the object's class
  // has no property of that name.
  const PropInfo* Prop() const { return FProp; }
  bool Linked() const { return FObject && FProp; }

  // The value as text that reads back into the property: identifiers for
  // enumerations and sets, decimal numbers, the string itself.
  std::string Text() const;
  TLKVariant Value() const;
  // Stores value through the setter. On refusal the message goes to the
  // error reporter (after reload has run) and the result is false.
  bool Store(const TLKVariant& value, QWidget* control, const std::function<void()>& reload);

private:
  void Resolve();
  std::string FName;
  TLKBaseObject* FObject = nullptr;
  const PropInfo* FProp = nullptr;
  TLKSubscription FGone;
  std::function<void()> FOnLost;
};
