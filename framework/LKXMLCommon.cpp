#include "framework/LKXMLCommon.h"

#include "framework/LKTranslate.h"

#include "framework/LKXMLDetail.h"

using namespace lk_xml;

ExmlParserError::ExmlParserError(const std::string& message, int errorNumber, int line)
    : std::runtime_error(
          LKArgs(LKTranslate("ExmlParserError", "XML parser error %1: %2 at line %3."),
                 {std::to_string(errorNumber), message, std::to_string(line)})),
      ErrorNumber(errorNumber), Line(line) {}

std::string NodeTypeToString(int type) {
  switch (type) {
  case ntElement:
    return "Element";  // untranslated: a node type's name in diagnostics
  case ntText:
    return "Text";  // untranslated: a node type's name in diagnostics
  case ntComment:
    return "Comment";  // untranslated: a node type's name in diagnostics
  case ntCDATA:
    return "CDATA";
  case ntOther:
    return "Other";  // untranslated: a node type's name in diagnostics
  default:
    return "unknown";
  }
}
