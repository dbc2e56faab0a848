#include "session/ObjectNameText.h"

#include "framework/LKTranslate.h"
#include "model/ObjectKey.h"

std::string ObjectNameText(const std::string& kind, std::int64_t id) {
  // The same phrases as the model's, so that a translator meets each once.
  const auto named = [id](TObjectKind k) {
    return ObjectKeyText(TObjectKey{k, static_cast<int32_t>(id)});
  };
  // untranslated: display names of the classes, compared
  if (kind == "station") return named(TObjectKind::Station);
  if (kind == "broadcast") return named(TObjectKind::Broadcast);       // untranslated: compared
  if (kind == "transmission") return named(TObjectKind::Transmission); // untranslated: compared
  if (kind == "transmission class") // untranslated: a class's display name, compared
    return LKArgs(LKTranslate("TObjectKey", "transmission class %1"), {std::to_string(id)});
  // Another kind (a file's own element name) is shown as the file writes it.
  return kind + " " + std::to_string(id);
}
