#include "model/Frequency.h"

#include "model/MorvekObject.h"

const TLKClass* TFrequency::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TFrequency>("TFrequency", TLKBaseObject::StaticClass())
          .Integer("Frequency", &TFrequency::Frequency, LKInt32Setter(&TFrequency::SetFrequency))
          .String("Modulation", &TFrequency::Modulation, &TFrequency::SetModulation)
          .Build();
  return cls;
}
