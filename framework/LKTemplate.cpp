#include "framework/LKTemplate.h"

#include "framework/LKClassBuilder.h"

const TLKClass* TLKTemplate::StaticClass() {
  static const TLKClass* cls =
      // untranslated: a class name
      TLKClassBuilder<TLKTemplate>("TLKTemplate", TLKBaseObject::StaticClass())
          // untranslated: a property or element name
          .String("Name", &TLKTemplate::GetName, &TLKTemplate::SetName)
          .Build();
  return cls;
}
