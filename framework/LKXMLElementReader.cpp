#include "framework/LKXMLElementReader.h"

#include "framework/LKUtils.h"
#include "framework/LKXMLDetail.h"
#include "framework/LKXMLDocument.h"
#include "framework/LKXMLTextScan.h"

#include <libxml/xmlreader.h>

#include <optional>

using namespace lk_xml;

// ---------------------------------------------------------------------------
// TxmlElementReader

struct TxmlElementReader::TError {
  bool Set = false;
  std::string Message;
  int Code = 0;
  int Line = 0;
};

struct TxmlElementReader::TSource {
  TSlicedText Text;
};

TxmlElementReader::TxmlElementReader(const char* data, size_t size)
    : TxmlElementReader(data, size, TxmlReadGuard{}) {}

TxmlElementReader::TxmlElementReader(const char* data, size_t size, const TxmlReadGuard& guard)
    : FError(std::make_unique<TError>()), FStop(guard.Stop) {
  RequireReadableSize(size);
  LKCheckXMLText(data, size, guard);
  if (guard.Stop) {
    FSource = std::make_unique<TSource>(TSource{{size ? data : "", size, 0, guard.Stop}});
    FReader = xmlReaderForIO(ReadSlice, nullptr, &FSource->Text, nullptr, nullptr, ReadOptions);
  } else {
    FReader =
        xmlReaderForMemory(size ? data : "", static_cast<int>(size), nullptr, nullptr, ReadOptions);
  }
  // untranslated: a programming fault, never read in normal use
  if (!FReader) throw ExmlParserError("out of memory", XML_ERR_NO_MEMORY, 0);
  // The first error is the one reported, as the tree's parser reports it;
  // a warning is no error.
  xmlTextReaderSetStructuredErrorHandler(
      FReader,
      [](void* arg, xmlErrorPtr error) {
        auto* e = static_cast<TError*>(arg);
        if (e->Set || !error || error->level < XML_ERR_ERROR) return;
        e->Set = true;
        // untranslated: a programming fault, never read in normal use
        e->Message = error->message ? LKTrimControls(error->message) : std::string("no document");
        e->Code = error->code;
        e->Line = error->line;
      },
      FError.get());
}

TxmlElementReader::~TxmlElementReader() {
  FCurrent.reset(); // its nodes belong to the reader
  xmlFreeTextReader(FReader);
}

// The reader's error: the first one it reported, else that it read nothing.
void TxmlElementReader::Fail() {
  FDone = true;
  // untranslated: a programming fault, never read in normal use
  if (!FError->Set) throw ExmlParserError("no document", XML_ERR_DOCUMENT_EMPTY, 0);
  throw ExmlParserError(FError->Message, FError->Code ? FError->Code : XML_ERR_INTERNAL_ERROR,
                        FError->Line);
}

// One step of the reader; false at the end. Throws on an error met on the way.
bool TxmlElementReader::Read(int (*move)(_xmlTextReader*)) {
  const int ret = move(FReader);
  if (FStop && FStop->load(std::memory_order_relaxed)) {
    FDone = true;
    throw ExmlCancelled();
  }
  if (ret < 0 || FError->Set) Fail();
  return ret == 1;
}

// To the next node inside the root (past the current node's subtree when
// skip); false once the root has ended. A text without a root is refused.
bool TxmlElementReader::NextInRoot(bool skip) {
  while (!FDone) {
    if (!Read(skip ? xmlTextReaderNext : xmlTextReaderRead)) {
      FDone = true;
      // untranslated: a programming fault, never read in normal use
      if (!FInRoot) throw ExmlParserError("no document", XML_ERR_DOCUMENT_EMPTY, 0);
      return false;
    }
    skip = false;
    const int depth = xmlTextReaderDepth(FReader);
    if (FInRoot) {
      if (depth > 0) return true;
      FDone = true; // the root's end
    } else if (depth == 0 && xmlTextReaderNodeType(FReader) == XML_READER_TYPE_ELEMENT) {
      FInRoot = true;
      FDone = xmlTextReaderIsEmptyElement(FReader) != 0;
    }
  }
  return false;
}

TxmlNode* TxmlElementReader::Next() {
  // Past the element handed out last, without reading into it again.
  bool skip = FCurrent != nullptr;
  FCurrent.reset();
  while (NextInRoot(skip)) {
    skip = false;
    if (xmlTextReaderDepth(FReader) != 1 ||
        xmlTextReaderNodeType(FReader) != XML_READER_TYPE_ELEMENT)
      continue; // text, comments between
    xmlNodePtr node = xmlTextReaderExpand(FReader);
    if (FStop && FStop->load(std::memory_order_relaxed)) {
      FDone = true;
      throw ExmlCancelled();
    }
    if (!node) Fail();
    TWrapStop stop(FStop);
    FCurrent = std::make_unique<TxmlNode>(nullptr, nullptr, node);
    return FCurrent.get();
  }
  return nullptr;
}

void TxmlElementReader::Check(const char* data, size_t size,
                              const std::function<void(const TListElement&)>& each) {
  Check(data, size, each, TxmlReadGuard{});
}

void TxmlElementReader::Check(const char* data, size_t size,
                              const std::function<void(const TListElement&)>& each,
                              const TxmlReadGuard& guard) {
  bool broken = true;
  try {
    TxmlElementReader reader(data, size, guard);
    std::optional<TListElement> element;
    auto tell = [&] {
      if (element && each) {
        broken = false; // the text reads: what each refuses is its own
        each(*element);
        broken = true;
      }
      element.reset();
    };
    bool inID = false; // the text of an "ID" child is being gathered
    // Every node inside the root must be one a tree holds.
    while (reader.NextInRoot(false)) {
      xmlNodePtr node = xmlTextReaderCurrentNode(reader.FReader);
      if (!node) continue;
      KnownNodeType(node);
      if (!each) continue;
      const int type = xmlTextReaderNodeType(reader.FReader);
      const int depth = xmlTextReaderDepth(reader.FReader);
      if (inID && depth == 3 &&
          (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
           type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE || type == XML_READER_TYPE_WHITESPACE)) {
        if (const xmlChar* text = xmlTextReaderConstValue(reader.FReader))
          element->IDs.back() += reinterpret_cast<const char*>(text);
        continue;
      }
      if (depth <= 2) inID = false;
      if (type != XML_READER_TYPE_ELEMENT) continue;
      if (depth == 1) {
        tell();
        element = TListElement{reinterpret_cast<const char*>(node->name), {}};
      } else if (depth == 2 && element && SameName(node->name, "ID")) {
        if (xmlTextReaderHasAttributes(reader.FReader) == 1) {
          xmlChar* noprop = xmlTextReaderGetAttribute(reader.FReader, BAD_CAST "noprop");
          const bool skipped = noprop && xmlStrEqual(noprop, BAD_CAST "noprop");
          xmlFree(noprop);
          if (skipped) continue;
        }
        element->IDs.emplace_back();
        inID = xmlTextReaderIsEmptyElement(reader.FReader) == 0;
      }
    }
    tell();
    while (reader.Read(xmlTextReaderRead)) {
    } // what follows the root must read too
  } catch (const ExmlCancelled&) {
    throw;
  } catch (const std::exception&) {
    if (!broken) throw;
    // The tree's parser names the fault of a broken text more plainly (the
    // reader's says "Extra content" of a text cut short), and a caller sees
    // the error a whole document gives. Only a broken text pays for it.
    TxmlDocument doc;
    doc.LoadFromMemory(data, size, 0, guard);
    throw; // refused by the reader alone
  }
}
