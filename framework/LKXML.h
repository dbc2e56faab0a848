// LKXML: a thin object layer over libxml2. Every XML document of the editor
// (API replies, the uploaded transaction, config.xml) is read and written
// through these wrappers. This header gathers the layer: its shared errors
// and types (LKXMLCommon.h), the tree's nodes (LKXMLNode.h), whole
// documents (LKXMLDocument.h), the element-by-element reader
// (LKXMLElementReader.h), number text (LKNumberText.h) and the safe file
// replacement (LKReplaceFile.h).
#pragma once

#include "framework/LKNumberText.h"
#include "framework/LKReplaceFile.h"
#include "framework/LKXMLCommon.h"
#include "framework/LKXMLDocument.h"
#include "framework/LKXMLElementReader.h"
#include "framework/LKXMLNode.h"
