// MorvekChildTable: the table view of the children of one owner object (the
// broadcasts of a station, the transmissions of a broadcast).
#pragma once

#include "editors/MorvekRTTITable.h"

#include <cstddef>
#include <vector>

// TLink says how an owner and its children reach each other:
//   using Owner = ...; using Child = ...;
//   static Owner* OwnerOf(const Child&);
//   static int Count(const Owner&);
//   static Child* At(const Owner&, int index);
//   static void Load(Owner&); // reads the children in; may throw
// The view is bound to an owner (none shows an empty list) and lists its
// children in the owner's order.
template <class TLink> class TMorvekChildTable : public TMorvekRTTITable {
public:
  using TOwner = typename TLink::Owner;
  using TChild = typename TLink::Child;

  const TLKClass* GetObjectClass() const override { return TChild::StaticClass(); }
  void Populate() override;
  void AttachObject(TLKBaseEditable* obj) override;
  void CheckObject(TLKBaseEditable* obj) override;
  void EndEdit() override;

  TOwner* OwnerObject() const { return FOwner; }

protected:
  explicit TMorvekChildTable(QWidget* owner) : TMorvekRTTITable(owner, TChild::StaticClass()) {}

private:
  TLKRef<TOwner> FOwner;
  TLKSubscription FCameBack; // a child of the owner brought back by undo
};

template <class TLink> void TMorvekChildTable<TLink>::CheckObject(TLKBaseEditable* obj) {
  // None shows an empty list.
  if (obj && !obj->InheritsFrom(TOwner::StaticClass())) RaiseCannotEdit(obj->ClassType());
}

template <class TLink> void TMorvekChildTable<TLink>::AttachObject(TLKBaseEditable* obj) {
  FOwner = static_cast<TOwner*>(obj);
  // Undo brings deleted children back by announcing them; new and fetched
  // ones come through Populate.
  FCameBack = RequireSession()->OnNodeAdded.Add(
      [this](TLKBaseEditable*, TLKBaseObject* node) {
        auto* child = static_cast<TChild*>(node);
        TOwner* owner = FOwner;
        if (!owner || TLink::OwnerOf(*child) != owner || ListView()->FindData(child)) return;
        std::vector<TLKBaseEditable*> listed;
        for (int i = 0; i < TLink::Count(*owner); ++i)
          listed.push_back(TLink::At(*owner, i));
        AddInListOrder(child, listed);
      },
      TChild::StaticClass());
}

template <class TLink> void TMorvekChildTable<TLink>::EndEdit() {
  FCameBack.Reset();
  TMorvekRTTITable::EndEdit();
}

template <class TLink> void TMorvekChildTable<TLink>::Populate() {
  TOwner* owner = FOwner;
  if (!owner) return;
  TLink::Load(*owner); // before the first row: a failed load leaves no rows
  std::vector<TChild*> children;
  children.reserve(static_cast<size_t>(TLink::Count(*owner)));
  for (int i = 0; i < TLink::Count(*owner); ++i)
    children.push_back(TLink::At(*owner, i));
  AddObjects(children);
}
