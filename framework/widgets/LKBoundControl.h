// LKBoundControl: what every control bound to a property shares.
#pragma once

#include "framework/widgets/LKPropertyLink.h"

#include <QString>

#include <string>
#include <vector>

class QWidget;

// What every bound control shares: the link to its property, the property
// shown again whenever the link changes (and when the object goes), and a
// store that shows what the property then holds and tells a refusal to the
// user with the control named. A control adds how it shows and reads its
// value, and when it stores.
class TLKBoundControl {
public:
  const std::string& PropertyName() const { return FLink.PropertyName(); }
  void SetPropertyName(const std::string& name);
  TLKBaseObject* LinkedObject() const { return FLink.Object(); }
  // Links the control and shows the property.
  void SetLinkedObject(TLKBaseObject* obj);
  // Links the control to several objects of one class: it shows their
  // value where all agree, SeveralValuesText where they differ, and a store
  // sets the value on all of them.
  void SetLinkedObjects(const std::vector<TLKBaseObject*>& objects);
  const std::vector<TLKBaseObject*>& LinkedObjects() const { return FLink.Objects(); }
  // Linked to several objects whose values differ.
  bool ShowsSeveralValues() const { return FLink.Mixed(); }
  // What a control shows in place of a value where the objects differ.
  static QString SeveralValuesText();
  // Shows what the property holds.
  virtual void LoadFromProperty() = 0;
  // Stores what the control shows; false when the property refused it.
  virtual bool SaveToProperty() = 0;

protected:
  // control: the widget this is part of, named in a refusal's message.
  explicit TLKBoundControl(QWidget* control);
  virtual ~TLKBoundControl() = default;
  TLKBoundControl(const TLKBoundControl&) = delete;
  TLKBoundControl& operator=(const TLKBoundControl&) = delete;

  TLKPropertyLink& Link() { return FLink; }
  const TLKPropertyLink& Link() const { return FLink; }
  // Stores value through the link, then shows the property again.
  bool StoreValue(const TLKVariant& value);

private:
  QWidget* FControl;
  TLKPropertyLink FLink;
};
