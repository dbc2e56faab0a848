// MorvekControls: the table views of the application: the transaction
// overview, the station and transmission class lists, the broadcasts of a
// station and the transmissions of a broadcast.
#pragma once

#include "framework/widgets/LKRTTITable.h"
#include "session/MorvekSession.h"

#include <cstdint>
#include <iterator>
#include <string>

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
  // Adds one row per object inside one begin/end update bracket, which is
  // closed also when adding fails.
  template <class Range> void AddObjects(const Range& objects);

private:
  TLKSubscription FNodeAdded, FNodeChanged;
};

class TMorvekTransactionTable : public TMorvekRTTITable {
  Q_OBJECT
  LK_DECLARE_EDITOR()
public:
  const TLKClass* GetObjectClass() const override;
  void CreateColumns() override;
  void Populate() override;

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

protected:
  explicit TMorvekBroadcastTable(QWidget* owner);

private:
  TLKRef<TStation> FStation;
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

protected:
  explicit TMorvekTransmissionTable(QWidget* owner);

private:
  TLKRef<TBroadcast> FBroadcast;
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
