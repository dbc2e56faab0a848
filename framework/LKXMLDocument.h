// LKXMLDocument: a whole XML document, read and written at once.
#pragma once

#include "framework/LKXMLCommon.h"
#include "framework/LKXMLNode.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

struct _xmlDoc;

class TxmlDocument {
public:
  TxmlDocument();
  ~TxmlDocument();
  TxmlDocument(const TxmlDocument&) = delete;
  TxmlDocument& operator=(const TxmlDocument&) = delete;

  // Null after a load that failed once the old tree was dropped. Each load that gets so far frees
  // the earlier nodes, so a pointer must not be kept across one.
  TxmlNode* Root() const { return FRoot.get(); }

  void LoadFromStream(std::istream* stream, TxmlParserFlags flags = 0);
  void LoadFromMemory(const char* data, size_t size, TxmlParserFlags flags = 0);
  // Throws ExmlCancelled once the guard's Stop is set, leaving no document.
  void LoadFromMemory(const char* data, size_t size, TxmlParserFlags flags,
                      const TxmlReadGuard& guard);
  void LoadFromString(std::string_view text);
  void LoadFromFile(const std::string& fileName, TxmlParserFlags flags = 0);
  void SaveToStream(std::ostream& stream) const;
  void SaveToFile(const std::string& fileName) const;
  std::string SaveToString() const;

private:
  void FreeAll();
  // Owned; null when no document is held.
  _xmlDoc* FDoc = nullptr;
  // Points into FDoc, so it is reset before FDoc is freed.
  std::unique_ptr<TxmlNode> FRoot;
};
