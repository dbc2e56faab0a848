#include "session/ObjectNameText.h"

#include "framework/LKTranslate.h"

std::string ObjectNameText(const std::string& kind, std::int64_t id) {
  const std::string number = std::to_string(id);
  //: an object named in a message; %1 is its id
  if (kind == "station") return LKArgs(LKTranslate("ObjectNameText", "station %1"), {number});
  //: an object named in a message; %1 is its id
  if (kind == "broadcast") return LKArgs(LKTranslate("ObjectNameText", "broadcast %1"), {number});
  if (kind == "transmission")
    //: an object named in a message; %1 is its id
    return LKArgs(LKTranslate("ObjectNameText", "transmission %1"), {number});
  if (kind == "transmission class") // untranslated: a class's display name, compared
    //: an object named in a message; %1 is its id
    return LKArgs(LKTranslate("ObjectNameText", "transmission class %1"), {number});
  // Another kind (a file's own element name) is shown as the file writes it.
  return kind + " " + number;
}
