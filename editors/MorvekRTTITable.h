// MorvekRTTITable: the base of the application's table views, tied to its
// session.
#pragma once

#include "framework/widgets/LKRTTITable.h"
#include "session/MorvekSession.h"

#include <QElapsedTimer>

#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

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
  // The view's columns, in display order: caption and property name. Each
  // caption is marked with QT_TRANSLATE_NOOP(context, ...) and shown in the
  // user's language.
  void SetColumns(const char* context,
                  std::initializer_list<std::pair<const char*, const char*>> columns);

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
