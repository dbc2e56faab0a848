#include "model/libMorvek.h"

#include "framework/LKTranslate.h"

#include <mutex>

void InitMorvekModel() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The identifier and the wire value keep the server's spelling; what
    // people read is spelt right.
    // (Translated where shown, in the context of the type's name.)
    RegisterEnumValueMetadata(
        TypeInfoOfBroadcastType(), btContinous, LK_TRANSLATE_NOOP("TBroadcastType", "Continuous"),
        LK_TRANSLATE_NOOP("TBroadcastType", "The buzzing of S28 is continuous."));
    RegisterEnumValueMetadata(
        TypeInfoOfBroadcastType(), btData, LK_TRANSLATE_NOOP("TBroadcastType", "Data"),
        LK_TRANSLATE_NOOP("TBroadcastType",
                          "An interruption in the buzzing of S28 for a message is a data broadcast."));
    for (const TLKClass* cls :
         {TMorvekObject::StaticClass(), TStation::StaticClass(), TBroadcast::StaticClass(),
          TFrequency::StaticClass(), TTransmissionClass::StaticClass(),
          TTransmissionClassTable::StaticClass(), TTransmissionClassTableField::StaticClass(),
          TTransmission::StaticClass(), TTransmissionGroup::StaticClass(),
          TTransmissionItem::StaticClass()})
      RegisterClass(cls);
  });
}
