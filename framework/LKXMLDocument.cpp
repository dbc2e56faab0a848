/*
 * Holds one libxml2 document together with the tree of TxmlNode wrappers built over it. The
 * loading calls end in the guarded LoadFromMemory, which drops the old tree, pre-scans the text
 * with LKCheckXMLText, parses it, validates it if asked and then wraps the root. Saving goes
 * through SaveToString, whose result the stream and file forms pass on. A load that fails after
 * the old tree is dropped leaves no document and no root, and saving then gives an empty string.
 */
#include "framework/LKXMLDocument.h"

#include "framework/LKTranslate.h"

#include "framework/LKReplaceFile.h"
#include "framework/LKUtils.h"
#include "framework/LKXMLDetail.h"
#include "framework/LKXMLTextScan.h"

#include <libxml/valid.h>

#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>

using namespace lk_xml;

// ---------------------------------------------------------------------------
// TxmlDocument

TxmlDocument::TxmlDocument() {
  // A new document starts as an empty root element, so Root() is not null before the first load.
  FDoc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNodePtr root = xmlNewDocNode(FDoc, nullptr, reinterpret_cast<const xmlChar*>("root"), nullptr);
  xmlDocSetRootElement(FDoc, root);
  FRoot = std::make_unique<TxmlNode>(this, nullptr, root);
}

TxmlDocument::~TxmlDocument() {
  FreeAll();
}

void TxmlDocument::FreeAll() {
  // The wrappers hold raw pointers into FDoc, so they go first.
  FRoot.reset();
  if (FDoc) xmlFreeDoc(FDoc);
  FDoc = nullptr;
}

void TxmlDocument::LoadFromStream(std::istream* stream, TxmlParserFlags flags) {
  // A null stream leaves the current document in place; an empty one does not, since it still
  // reaches LoadFromMemory.
  if (!stream) return;
  std::string buffer((std::istreambuf_iterator<char>(*stream)), std::istreambuf_iterator<char>());
  LoadFromMemory(buffer.data(), buffer.size(), flags);
}

void TxmlDocument::LoadFromString(std::string_view text) {
  LoadFromMemory(text.data(), text.size(), 0);
}

void TxmlDocument::LoadFromMemory(const char* data, size_t size, TxmlParserFlags flags) {
  LoadFromMemory(data, size, flags, TxmlReadGuard{});
}

void TxmlDocument::LoadFromMemory(const char* data, size_t size, TxmlParserFlags flags,
                                  const TxmlReadGuard& guard) {
  FreeAll();
  RequireReadableSize(size);
  LKCheckXMLText(data, size, guard);
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  // untranslated: a programming fault, never read in normal use
  if (!ctxt) throw ExmlParserError("out of memory", XML_ERR_NO_MEMORY, 0);
  xmlDocPtr doc;
  if (guard.Stop) {
    TSlicedText text{size ? data : "", size, 0, guard.Stop};
    doc = xmlCtxtReadIO(ctxt, ReadSlice, nullptr, &text, nullptr, nullptr, ReadOptions);
    // Looked at before the parser's result, so that a read cut short is reported as cancelled and
    // not as a broken text.
    if (guard.Stop->load(std::memory_order_relaxed)) {
      xmlFreeParserCtxt(ctxt);
      FreeDocAside(doc);
      throw ExmlCancelled();
    }
  } else {
    // Without a Stop the text is read as it always was.
    doc = xmlCtxtReadMemory(ctxt, size ? data : "", static_cast<int>(size), nullptr, nullptr,
                            ReadOptions);
  }
  int errNo = ctxt->errNo;
  if (errNo != 0 || !doc) {
    const xmlError* err = xmlCtxtGetLastError(ctxt);
    // err belongs to ctxt, so its message is copied before the context is freed.
    std::string message =
        // untranslated: a programming fault, never read in normal use
        err && err->message ? LKTrimControls(err->message) : std::string("no document");
    int line = err ? err->line : 0;
    if (errNo == 0) errNo = err && err->code ? err->code : XML_ERR_DOCUMENT_EMPTY;
    if (doc) xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
    throw ExmlParserError(message, errNo, line);
  }
  xmlFreeParserCtxt(ctxt);

  if (flags & pfValidateDTD) {
    // An external subset would be fetched by the validator: refuse it.
    bool external = doc->intSubset && (doc->intSubset->ExternalID || doc->intSubset->SystemID);
    bool valid = false;
    if (!external) {
      xmlValidCtxtPtr vctxt = xmlNewValidCtxt();
      if (!vctxt) {
        xmlFreeDoc(doc);
        throw ExmlValidityError();
      }
      vctxt->error = IgnoreValidityMessage;
      vctxt->warning = IgnoreValidityMessage;
      // A document without a DTD is refused too: xmlValidateDocument returns 0 for it.
      valid = xmlValidateDocument(vctxt, doc) != 0;
      xmlFreeValidCtxt(vctxt);
    }
    if (!valid) {
      xmlFreeDoc(doc);
      throw ExmlValidityError();
    }
  }
  // From here FDoc owns the document and the handlers below release it through the member; the
  // throws above had to free doc by hand.
  FDoc = doc;
  try {
    TWrapStop stop(guard.Stop);
    FRoot = std::make_unique<TxmlNode>(this, nullptr, xmlDocGetRootElement(doc));
  } catch (const ExmlCancelled&) {
    FRoot.reset();
    FreeDocAside(FDoc);
    // Cleared, or the destructor would free the document a second time.
    FDoc = nullptr;
    throw;
  } catch (...) {
    FreeAll();
    throw;
  }
}

void TxmlDocument::LoadFromFile(const std::string& fileName, TxmlParserFlags flags) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw std::runtime_error(
        LKArgs(LKTranslate("TxmlDocument", "Unable to open file \"%1\""), {fileName}));
  LoadFromStream(&in, flags);
}

std::string TxmlDocument::SaveToString() const {
  if (!FDoc) return std::string();
  xmlChar* mem = nullptr;
  int len = 0;
  // Format 1 lets libxml2 add line breaks and indentation, and the output is UTF-8 whatever
  // encoding was loaded, so a saved text need not match its source byte for byte.
  xmlDocDumpFormatMemoryEnc(FDoc, &mem, &len, "UTF-8", 1);  // untranslated: an encoding name
  std::string s(reinterpret_cast<const char*>(mem), static_cast<size_t>(len));
  xmlFree(mem);
  return s;
}

void TxmlDocument::SaveToStream(std::ostream& stream) const {
  std::string s = SaveToString();
  stream.write(s.data(), static_cast<std::streamsize>(s.size()));
}

void TxmlDocument::SaveToFile(const std::string& fileName) const {
  LKReplaceFile(fileName, SaveToString());
}
