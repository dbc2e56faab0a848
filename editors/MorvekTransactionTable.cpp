#include "editors/MorvekTransactionTable.h"

#include <QCoreApplication>

LK_IMPLEMENT_EDITOR(TMorvekTransactionTable, TMorvekRTTITable)

TMorvekTransactionTable::TMorvekTransactionTable(QWidget* owner)
    : TMorvekRTTITable(owner, TTransactionNode::StaticClass()) {
  // An entry's row keeps the texts of when it was written (the entry's
  // description follows its object, the row does not), and entries are few:
  // rows that hold their texts.
  SetLiveRows(false);
}

const TLKClass* TMorvekTransactionTable::GetObjectClass() const {
  return TTransactionNode::StaticClass();
}

void TMorvekTransactionTable::CreateColumns() {
  // The captions are translated where the columns are made.
  SetColumns("TMorvekTransactionTable",
              //: the column that shows the entry's kind (new, update, deletion)
              // untranslated: the property name
             {{QT_TRANSLATE_NOOP("TMorvekTransactionTable", "Kind"), "Kind"},
              {QT_TRANSLATE_NOOP("TMorvekTransactionTable", "Target class"), "TargetClassName"},
              {QT_TRANSLATE_NOOP("TMorvekTransactionTable", "Target ID"), "TargetID"},
              // untranslated: the property name
              {QT_TRANSLATE_NOOP("TMorvekTransactionTable", "Description"), "Description"}});
}

void TMorvekTransactionTable::Populate() {
  AddObjects(RequireMorvekSession()->Transaction());
}

void TMorvekTransactionTable::SessionObjectAdded(TLKBaseEditable*, TLKBaseObject* node) {
  TMorvekSession* session = RequireMorvekSession();
  // Before the row of the first entry after it that has one.
  for (TTransactionNode* next = session->Transaction().NextEntry(static_cast<TTransactionNode*>(node)); next;
       next = session->Transaction().NextEntry(next))
    if (TLKListItem* row = ListView()->FindData(next)) {
      InsertObject(ListView()->IndexOf(row), node);
      return;
    }
  AddObject(node);
}
