#include "model/Frequency.h"

#include "model/MorvekObject.h"

const TLKClass* TFrequency::StaticClass() {
  static const TLKClass* cls =
      // untranslated: a class name
      TLKClassBuilder<TFrequency>("TFrequency", TLKBaseObject::StaticClass())
          // untranslated: a property or element name
          .Integer("Frequency", &TFrequency::Frequency, LKInt32Setter(&TFrequency::SetFrequency))
          // untranslated: a property or element name
          .String("Modulation", &TFrequency::Modulation, &TFrequency::SetModulation)
          .Build();
  return cls;
}
