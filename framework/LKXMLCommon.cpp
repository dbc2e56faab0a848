#include "framework/LKXMLCommon.h"

#include "framework/LKXMLDetail.h"

using namespace lk_xml;

ExmlParserError::ExmlParserError(const std::string& message, int errorNumber, int line)
    : std::runtime_error(
          Format("XML parser error %d: %s at line %d.", errorNumber, message.c_str(), line)),
      ErrorNumber(errorNumber), Line(line) {}

std::string NodeTypeToString(int type) {
  switch (type) {
  case ntElement:
    return "Element";
  case ntText:
    return "Text";
  case ntComment:
    return "Comment";
  case ntCDATA:
    return "CDATA";
  case ntOther:
    return "Other";
  default:
    return "unknown";
  }
}
