// MorvekRowDeletion: TMorvekRowDeletion, Delete in a table of stations,
// broadcasts or transmissions: the objects of the selected rows go, as one
// step of the history, after one question that says how many and what goes
// with them.
#pragma once

#include "session/ObjectBatch.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

class TLKClass;
class TMorvekObject;
class TMorvekRTTITable;

class TMorvekRowDeletion {
  Q_DECLARE_TR_FUNCTIONS(TMorvekRowDeletion)
public:
  // Gives the table's list the Delete key and context menu command.
  static void Offer(TMorvekRTTITable* table);
  // Asks, then deletes the selected rows' objects; false when nothing went
  // (nothing selected, or the question was declined).
  static bool DeleteSelected(TMorvekRTTITable* table);
  // The question: "Delete 240 stations? Their 512 broadcasts and 1,024
  // transmissions that are loaded go with them." only: the one object, when
  // one is deleted.
  static QString Question(const TLKClass* cls, const TObjectBatch::TDeletionCount& count,
                          const TMorvekObject* only);
};
