#include "session/ObjectNameText.h"

#include "model/ObjectKey.h"
#include "model/libMorvek.h"

std::string ObjectNameText(const std::string& kind, std::int64_t id) {
  // The model's phrases, so that a translator meets each once; a kind is
  // the display name its class declares.
  for (const TLKClass* cls : {TStation::StaticClass(), TBroadcast::StaticClass(),
                              TTransmission::StaticClass(), TTransmissionClass::StaticClass()})
    if (cls->DisplayName == kind) return ObjectText(cls, id);
  // Another kind (a file's own element name) is shown as the file writes it.
  return kind + " " + std::to_string(id);
}
