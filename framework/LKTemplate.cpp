#include "framework/LKTemplate.h"

#include "framework/LKClassBuilder.h"

const TLKClass* TLKTemplate::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TLKTemplate>("TLKTemplate", TLKBaseObject::StaticClass())
          .String("Name", &TLKTemplate::GetName, &TLKTemplate::SetName)
          .Build();
  return cls;
}
