// LKXMLCommon: what every part of the XML layer shares: its errors, the
// kinds of node, the parser's flags and limits, and the read guard.
#pragma once

#include <atomic>
#include <stdexcept>
#include <string>

class ExmlParserError : public std::runtime_error {
public:
  ExmlParserError(const std::string& message, int errorNumber, int line);
  int ErrorNumber = 0;
  int Line = 0;
};

// A read stopped through its guard's Stop flag; never a verdict on the text.
class ExmlCancelled : public std::runtime_error {
public:
  // untranslated: a programming fault, never read in normal use
  ExmlCancelled() : std::runtime_error("reading was cancelled") {}
};

class ExmlValidityError : public std::runtime_error {
public:
  // untranslated: a programming fault, never read in normal use
  ExmlValidityError() : std::runtime_error("XML not valid.") {}
};

enum TxmlNodeType { ntElement, ntText, ntComment, ntCDATA, ntOther };

enum TxmlParserFlag : unsigned { pfValidateDTD = 1u };
using TxmlParserFlags = unsigned;

// The most attributes one element may carry, namespace declarations
// included; also the most namespace declarations in force on one element.
// libxml2's cost per element grows with the square of its attributes, so a
// text beyond this is refused before libxml2 sees it.
constexpr int xmlMaxAttributes = 256;

// How a reader of outside text may be held in check.
struct TxmlReadGuard {
  // Set from another thread: reading ends soon after with ExmlCancelled.
  const std::atomic<bool>* Stop = nullptr;
  // Text from a server: a document type declaration refuses it.
  bool RefuseDocType = false;
  // The same bytes passed this guard's check before (a second reading of
  // a reply): they are not scanned again.
  bool Checked = false;
};

std::string NodeTypeToString(int type);
