#include "framework/LKTemplate.h"

#include "framework/LKClassBuilder.h"

const TLKClass* TLKTemplate::StaticClass() {
  static const TLKClass* cls =
      TLKClassBuilder<TLKTemplate>("TLKTemplate", TLKBaseObject::StaticClass())  // untranslated: a class name
          .String("Name", &TLKTemplate::GetName, &TLKTemplate::SetName)  // untranslated: a property or element name
          .Build();
  return cls;
}
