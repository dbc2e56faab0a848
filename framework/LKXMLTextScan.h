// The check that every XML text passes before libxml2 reads it. libxml2
// spends more than linear time on some shapes of text (many attributes or
// namespace declarations on one element, an intricate internal DTD subset);
// one linear pass over the text refuses them first.
#pragma once

#include "framework/LKXMLCommon.h"

#include <cstddef>

// Throws ExmlParserError for a text libxml2 would read in more than linear
// time (or, with the guard's RefuseDocType, for one with a document type
// declaration), ExmlCancelled once the guard's Stop is set. A text the
// guard says is Checked already is not scanned again.
void LKCheckXMLText(const char* data, size_t size, const TxmlReadGuard& guard);
