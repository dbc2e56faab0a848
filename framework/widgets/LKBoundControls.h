// LKBoundControls: controls that show one named property of one object and
// store what the user enters back into it through the property's setter:
// an edit (also for passwords, with echo mode Password), a text of several
// lines, a check box, a combo box whose items may carry objects, and a spin
// edit.
//
// A control shows the property's value when it is linked and when asked to
// reload; it stores when editing finishes (Return or focus leaving; a click
// for the check box; a choice for the combo box). A value that the property
// refuses (text that does not convert, a setter that throws) leaves the
// property as it was: the control goes back to the property's value and the
// message is shown to the user through the error reporter. After every store
// the control shows what the property then holds, so a setter that adjusts
// or ignores a value is seen at once.
#pragma once

#include "framework/LKBase.h"
#include "framework/widgets/LKPendingInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Shows a refused value's message to the user. The default is a modal error
// box; tests and hosts may put their own in place.
using TLKErrorReporter = std::function<void(QWidget* control, const std::string& message)>;
// Installs reporter (none: the default box) and returns the one it replaces.
TLKErrorReporter LKSetErrorReporter(TLKErrorReporter reporter);
void LKReportError(QWidget* control, const std::string& message);
// How many messages have been reported so far: whoever must tell the user
// something unless a control already did can compare.
uint64_t LKErrorReportCount();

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

class TLKBoundEdit : public QLineEdit, public TLKBoundControl {
  Q_OBJECT
public:
  explicit TLKBoundEdit(QWidget* parent = nullptr);
  TLKBoundEdit(const std::string& propertyName, QWidget* parent = nullptr);

  void LoadFromProperty() override;
  // Stores the text; false when the property refused it.
  bool SaveToProperty() override;

private:
  void EditingFinished();
};

// A text of several lines: shown whole (the control is as tall as its
// wrapped text) and wrapped at the control's width. Like the edit it stores
// when editing finishes: Return (which adds no line break), the focus
// leaving, or a command that stores typed input (ILKPendingInput).
class TLKBoundMemo : public QTextEdit, public TLKBoundControl, public ILKPendingInput {
  Q_OBJECT
public:
  explicit TLKBoundMemo(QWidget* parent = nullptr);
  TLKBoundMemo(const std::string& propertyName, QWidget* parent = nullptr);

  void LoadFromProperty() override;
  bool SaveToProperty() override;
  // Typed and not yet stored.
  bool IsModified() const;
  QString Text() const { return toPlainText(); }

  // ILKPendingInput: a text is never refused (a setter's refusal is told
  // and undone at once).
  bool HoldsRefusedInput() const override { return false; }
  std::string RefusedInputReason() const override { return {}; }
  void FinishPendingInput() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  // Framed like the one-line edits beside it.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // The height of the wrapped text at the current width.
  int FittingHeight() const;
  void FitHeight();
};

class TLKBoundCheckBox : public QCheckBox, public TLKBoundControl {
  Q_OBJECT
public:
  explicit TLKBoundCheckBox(QWidget* parent = nullptr);
  TLKBoundCheckBox(const std::string& propertyName, const QString& caption,
                   QWidget* parent = nullptr);

  void LoadFromProperty() override;
  bool SaveToProperty() override;
};

// Items have a display text and carry either an object (for a property that
// refers to an object) or a value text (for any other property; by default
// the display text). Items whose object is destroyed leave the list.
class TLKBoundComboBox : public QComboBox, public TLKBoundControl {
  Q_OBJECT
public:
  explicit TLKBoundComboBox(QWidget* parent = nullptr);
  explicit TLKBoundComboBox(const std::string& propertyName, QWidget* parent = nullptr);
  ~TLKBoundComboBox() override;

  void LoadFromProperty() override;
  bool SaveToProperty() override;

  void AddObjectItem(const std::string& text, TLKBaseObject* obj);
  void AddValueItem(const std::string& text, const std::string& value);
  void AddValueItem(const std::string& text) { AddValueItem(text, text); }
  void ClearItems();
  TLKBaseObject* ItemObject(int index) const;
  std::string ItemValue(int index) const;

private:
  struct TWatch {
    TLKBaseObject* Obj;
    TLKSubscription Gone;
  };
  void ItemObjectGone(TLKBaseEditable* sender);
  bool ObjectMode() const;
  std::vector<TWatch> FWatches;
  bool FLoading = false;
};

class TLKBoundSpinEdit : public QSpinBox, public TLKBoundControl {
  Q_OBJECT
public:
  explicit TLKBoundSpinEdit(QWidget* parent = nullptr);
  explicit TLKBoundSpinEdit(const std::string& propertyName, QWidget* parent = nullptr);

  void LoadFromProperty() override;
  bool SaveToProperty() override;

private:
  void EditingFinished();
};
