// LKXMLElementReader: the element children of a document's root, read one
// at a time.
#pragma once

#include "framework/LKXMLCommon.h"
#include "framework/LKXMLNode.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct _xmlTextReader;

// Reads the element children of a document's root one at a time, each as a
// small tree that is freed when the next one is read: a long list never
// stands in memory as one tree. Reads what TxmlDocument::LoadFromMemory
// reads, and refuses what it refuses (Check, with the same errors).
class TxmlElementReader {
public:
  // The text must stay alive and unchanged while the reader is used.
  TxmlElementReader(const char* data, size_t size);
  // The guard's Stop flag, if any, must outlive the reader.
  TxmlElementReader(const char* data, size_t size, const TxmlReadGuard& guard);
  ~TxmlElementReader();
  TxmlElementReader(const TxmlElementReader&) = delete;
  TxmlElementReader& operator=(const TxmlElementReader&) = delete;

  // The next element child of the root, or nullptr after the last one. It
  // lives until the next call. Throws ExmlParserError on a broken text,
  // ExmlCancelled once the guard's Stop is set.
  TxmlNode* Next();

  // What Check tells of each element child of the root: its name, and the
  // texts of its own "ID" children (the name's case aside; those marked
  // noprop, which a reader skips, left out), in their order.
  struct TListElement {
    std::string Name;
    std::vector<std::string> IDs;
  };
  // Reads the whole text once, keeping nothing: throws as LoadFromMemory
  // would on the same text, so that a later reading cannot fail halfway.
  // Tells each element child of the root to each, which may refuse it by
  // throwing.
  static void Check(const char* data, size_t size,
                    const std::function<void(const TListElement&)>& each = nullptr);
  static void Check(const char* data, size_t size,
                    const std::function<void(const TListElement&)>& each,
                    const TxmlReadGuard& guard);

private:
  [[noreturn]] void Fail();
  bool Read(int (*move)(_xmlTextReader*));
  bool NextInRoot(bool skip);
  _xmlTextReader* FReader = nullptr;
  std::unique_ptr<TxmlNode> FCurrent;
  struct TError;
  std::unique_ptr<TError> FError;
  struct TSource;
  std::unique_ptr<TSource> FSource; // the text handed to libxml2 in slices, with a Stop
  const std::atomic<bool>* FStop = nullptr;
  bool FInRoot = false;
  bool FDone = false;
};
