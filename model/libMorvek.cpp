/*
 * Registers two broadcast type descriptions and the ten model classes with the framework in one
 * std::call_once block, so concurrent callers wait until the first has finished.
 */
#include "model/libMorvek.h"

#include <mutex>

void InitMorvekModel() {
  static std::once_flag once;
  // If a registration throws, the flag stays unset and the next call runs the whole block again.
  std::call_once(once, [] {
    RegisterEnumValueMetadata(TypeInfoOfBroadcastType(), btContinous, "Continous",
                              "The buzzing of S28 is continous.");
    RegisterEnumValueMetadata(
        TypeInfoOfBroadcastType(), btData, "Data",
        "An interruption in the buzzing of S28 for a message is a data broadcast.");
    for (const TLKClass* cls :
         {TMorvekObject::StaticClass(), TStation::StaticClass(), TBroadcast::StaticClass(),
          TFrequency::StaticClass(), TTransmissionClass::StaticClass(),
          TTransmissionClassTable::StaticClass(), TTransmissionClassTableField::StaticClass(),
          TTransmission::StaticClass(), TTransmissionGroup::StaticClass(),
          TTransmissionItem::StaticClass()})
      RegisterClass(cls);
  });
}
