// MorvekControls: the table views of the application (the transaction
// overview, the station and transmission class lists, the broadcasts of a
// station and the transmissions of a broadcast) and the two value controls
// the object editors place among their fields (an extended string, a point
// in time).
#pragma once

#include "framework/widgets/LKBoundControls.h"
#include "framework/widgets/LKPendingInput.h"
#include "framework/widgets/LKRTTITable.h"
#include "session/MorvekSession.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;

// The reverse of MorvekFormatUnixTime: text in that form (surrounding blanks allowed) as seconds.
// False for any other text, for a date or time that does not exist, and for
// a point in time outside the signed 64-bit range.
bool MorvekParseUnixTime(const std::string& text, int64_t& seconds);

// A view tied to the application's session: its rows come from the session
// or from an owner object, and a double click asks the session to edit the
// row's object.
class TMorvekRTTITable : public TLKRTTITable {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  // --- added hooks, in this order of declaration
  virtual void Populate() = 0;
  virtual void RequestEdit(TLKBaseEditable* obj);
  virtual void RequestInspect(TLKBaseObject* obj);
  virtual void RequestSelect(TLKBaseObject* obj);
  virtual void SessionObjectAdded(TLKBaseEditable* sender, TLKBaseObject* node);
  // Refills the object's rows and tells ObjectChanged.
  virtual void SessionObjectChanged(TLKBaseEditable* sender, TLKBaseObject* node);
  // Binds the view to its source; the base subscribes to the session.
  virtual void AttachObject(TLKBaseEditable* obj);
  // Rejects an object the view cannot be bound to; the base accepts all.
  virtual void CheckObject(TLKBaseEditable* obj);

  void SetSession(TLKSession* session) override;
  void EndEdit() override;
  void BeginEdit(TLKBaseEditable* obj) override;
  void RefreshEditor() override;
  void ItemActivated(TLKListItem* row) override;

  TMorvekSession* RequireMorvekSession() const;

protected:
  TMorvekRTTITable(QWidget* owner, const TLKClass* objectClass);
  // A row for obj among the rows of listed (its owner's list, which holds
  // it): before the row of the first object after it that has one.
  void AddInListOrder(TLKBaseEditable* obj, const std::vector<TLKBaseEditable*>& listed);
  // Adds one row per object inside one begin/end update bracket, which is
  // closed also when adding fails.
  template <class Range> void AddObjects(const Range& objects);

private:
  void SessionObjectRemoved(TLKBaseEditable* sender, TLKBaseObject* node);
  // Rows announced while the session merges a reply reach the view together,
  // when the merge pauses (at most every BatchMs) and when it ends.
  void OpenBatch();
  void MergePaused();
  void CloseBatch();
  static constexpr qint64 BatchMs = 100;

  TLKSubscription FNodeAdded, FNodeChanged, FNodeRemoved, FMergePause, FClearing;
  bool FBatchOpen = false;
  QElapsedTimer FBatchClock;
};

class TMorvekTransactionTable : public TMorvekRTTITable {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  const TLKClass* GetObjectClass() const override;
  void CreateColumns() override;
  void Populate() override;
  // An entry made in its place (undo puts entries back where they were)
  // gets its row there; a new one at the end.
  void SessionObjectAdded(TLKBaseEditable* sender, TLKBaseObject* node) override;

protected:
  explicit TMorvekTransactionTable(QWidget* owner);
};

class TMorvekStationTable : public TMorvekRTTITable {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  const TLKClass* GetObjectClass() const override;
  void CreateColumns() override;
  void Populate() override;

protected:
  explicit TMorvekStationTable(QWidget* owner);
};

class TMorvekBroadcastTable : public TMorvekRTTITable {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  const TLKClass* GetObjectClass() const override;
  void CreateColumns() override;
  void Populate() override;
  std::string FormatCellText(int32_t column, std::string text) override;
  void AttachObject(TLKBaseEditable* obj) override;
  void CheckObject(TLKBaseEditable* obj) override;

  TStation* OwnerStation() const { return FStation; }
  void EndEdit() override;

protected:
  explicit TMorvekBroadcastTable(QWidget* owner);

private:
  TLKRef<TStation> FStation;
  TLKSubscription FCameBack; // a broadcast of the station brought back by undo
};

class TMorvekTransmissionClassTable : public TMorvekRTTITable {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  const TLKClass* GetObjectClass() const override;
  void CreateColumns() override;
  void Populate() override;

protected:
  explicit TMorvekTransmissionClassTable(QWidget* owner);
};

class TMorvekTransmissionTable : public TMorvekRTTITable {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  const TLKClass* GetObjectClass() const override;
  void CreateColumns() override;
  void Populate() override;
  std::string FormatCellText(int32_t column, std::string text) override;
  void AttachObject(TLKBaseEditable* obj) override;
  void CheckObject(TLKBaseEditable* obj) override;

  TBroadcast* OwnerBroadcast() const { return FBroadcast; }
  void EndEdit() override;

protected:
  explicit TMorvekTransmissionTable(QWidget* owner);

private:
  TLKRef<TBroadcast> FBroadcast;
  TLKSubscription FCameBack; // a transmission of the broadcast brought back by undo
};

template <class Range> void TMorvekRTTITable::AddObjects(const Range& objects) {
  ListView()->BeginUpdate();
  struct TClose {
    TLKListView* View;
    ~TClose() { View->EndUpdate(); }
  } close{ListView()};
  ReserveRows(std::size(objects));
  for (auto* obj : objects)
    AddObject(obj);
}

// Edits one TExtendedString: its plain value on the first row, beside the
// caption; below it a check box that says whether there is a foreign
// rendering, the rendering's language tag and the rendering itself. Every
// change of an input is written into the string at once. The control never
// owns the string; its host assigns another one (or none) before the string
// goes.
class TMorvekExtendedStringEditor : public QWidget {
  Q_OBJECT
public:
  explicit TMorvekExtendedStringEditor(QWidget* owner = nullptr);

  QString Caption() const;
  void SetCaption(const QString& caption);
  // The name assistive technology gives the inputs when there is no
  // caption (the host shows its own label).
  void SetAccessibleBaseName(const QString& name);
  TExtendedString* ExtendedString() const { return FExtendedString; }
  // Writes the inputs into the string held so far, then shows value.
  void SetExtendedString(TExtendedString* value);
  // Lets go of the string without writing to it (it is being destroyed).
  void ForgetExtendedString();
  // Shows the string's values again; writes nothing.
  void ReloadControls();
  // Writes the inputs into the string.
  void StoreControls();
  // True while the inputs are being written into the string.
  bool Storing() const { return FStoring; }

  // Called after an input has changed a part of the string.
  std::function<void()> OnStringChanged;

  QLabel* CaptionLabel() const { return FCaptionLabel; }
  QLineEdit* TextEdit() const { return FTextEdit; }
  QCheckBox* ForeignCheckBox() const { return FForeignCheckBox; }
  QLineEdit* LanguageEdit() const { return FLanguageEdit; }
  QLineEdit* ForeignEdit() const { return FForeignEdit; }

private:
  void UpdateAccessibleNames();
  QLabel* FCaptionLabel;
  QLineEdit* FTextEdit;
  QCheckBox* FForeignCheckBox;
  QLineEdit* FLanguageEdit;
  QLineEdit* FForeignEdit;
  TExtendedString* FExtendedString = nullptr;
  bool FLoading = false;
  bool FStoring = false;
};

// An edit bound to a 64-bit integer property holding a point in time as Unix
// seconds, shown and typed as "YYYY-MM-DDThh:mm:ss" (UTC). Text that is not
// such a time is refused when editing is done: the message is shown through
// the error reporter, and the field keeps the typed text, framed in red with
// the message as its tool tip, until a valid time is stored or Escape brings
// back the stored one. The property keeps its value meanwhile, and no
// command goes ahead (ILKPendingInput).
class TMorvekDateTimeEditor : public QLineEdit,
                              public TLKBoundControl,
                              public ILKPendingInput {
  Q_OBJECT
public:
  explicit TMorvekDateTimeEditor(QWidget* parent = nullptr);
  explicit TMorvekDateTimeEditor(const std::string& propertyName, QWidget* parent = nullptr);

  // Shows the property's value (also over refused or typed text).
  void LoadFromProperty() override;
  // What hosts call when their object may have changed: the property's
  // value is shown, unless keepTyped and the user is typing, or the field
  // holds text it refused (that stays until Escape or a valid time).
  void Reload(bool keepTyped);
  // Writes a valid text into the property (when it holds another value);
  // false when the text is not valid or the property refused it.
  bool SaveToProperty() override;
  // Refuses invalid text (see above), else saves.
  void EditingDone();

  bool IsValidText() const;
  // The text as Unix seconds; 0 when it is not valid.
  int64_t ParseText() const;
  // Typed text that is no time (ILKPendingInput).
  bool HoldsRefusedInput() const override { return isModified() && !IsValidText(); }
  std::string RefusedInputReason() const override;
  // The field shows refused text (framed in red).
  bool MarkedRefused() const { return !FRefusedText.isNull(); }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void MarkRefused(const QString& text, const std::string& message);
  QString FRefusedText; // the text refused last; null while none is shown
};
