/*
 * Mirrors a libxml2 tree in wrappers, each owning the wrappers of its children and attributes but
 * not the libxml2 nodes themselves. Constructing one node wraps its whole subtree through
 * LoadChildren. Edits must keep both sides in step: DeleteTree frees libxml2 nodes as their
 * wrappers are dropped, and new nodes are wrapped once they are linked in. The typed accessors are
 * thin layers that turn numbers and booleans into attribute or content text and back, with the
 * child forms going through FindChild or FindOrAddChild.
 */
#include "framework/LKXMLNode.h"

#include "framework/LKNumberText.h"
#include "framework/LKXMLDetail.h"

#include <limits>

using namespace lk_xml;

// Parses in 64 bits and then checks the range, so 2147483648 is refused instead of wrapping to a
// negative number. out is left untouched on failure.
static bool TryInt32(std::string_view text, int32_t& out) {
  int64_t v;
  if (!LKTryParseInt64(text, v) || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// ---------------------------------------------------------------------------
// TxmlAttribute

std::string TxmlAttribute::GetName() const {
  return FromXml(FAttr->name);
}

std::string TxmlAttribute::GetValue() const {
  // The whole value: a parsed value can be split into several nodes (text
  // and references to internal entities).
  xmlChar* c = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(FAttr));
  std::string s = FromXml(c);
  xmlFree(c);
  return s;
}

void TxmlAttribute::SetValue(std::string_view value) {
  // Replace every value node by one raw text node: setting the content of an
  // entity reference node would free the entity's own text.
  xmlNodePtr old = FAttr->children;
  // Detached before the list is freed, so the attribute never points at freed nodes.
  FAttr->children = FAttr->last = nullptr;
  xmlFreeNodeList(old);
  std::string v(value);
  // An empty value gets a text node as well, because the TxmlNode constructor passes over
  // attributes without children.
  xmlNodePtr text = xmlNewDocTextLen(FAttr->doc, X(v), static_cast<int>(v.size()));
  xmlAddChild(reinterpret_cast<xmlNodePtr>(FAttr), text);
}

// ---------------------------------------------------------------------------
// TxmlNode

TxmlNode::TxmlNode(TxmlDocument* document, TxmlNode* parent, _xmlNode* node)
    : FDocument(document), FParent(parent), FNode(node) {
  // untranslated: a programming fault, never read in normal use
  if (!node) throw std::runtime_error("nil node!");
  FNodeType = KnownNodeType(node);
  // Only an element's properties field is a list of attributes, so other node types are not asked
  // for it.
  if (node->type == XML_ELEMENT_NODE) {
    for (xmlAttrPtr a = node->properties; a; a = a->next)
      if (a->children) FAttributes.push_back(std::make_unique<TxmlAttribute>(this, a));
  }
  LoadChildren();
}

TxmlNode::~TxmlNode() = default;

void TxmlNode::LoadChildren() {
  // Drops the wrappers only, not the libxml2 nodes, so SetContent and SetCDATA can call this again
  // to wrap what they have just linked in. Earlier child pointers die here.
  FChildren.clear();
  for (xmlNodePtr c = FNode->children; c; c = c->next) {
    // The mask lets one node in 16384 through: 16384 & 0x3FFF is 0, while 16385 gives 1. This
    // keeps the look at the flag cheap on large trees.
    if (tWrapStop && (++tWrapCount & 0x3FFF) == 0) StopPoint(tWrapStop);
    // The child's constructor wraps its own children before it returns, so the recursion goes as
    // deep as the elements nest.
    FChildren.push_back(std::make_unique<TxmlNode>(FDocument, this, c));
  }
}

void TxmlNode::DeleteTree() {
  // Children go first, each unlinking and freeing its own libxml2 node, so the xmlFreeNode below
  // finds no children left to free twice.
  for (auto& c : FChildren)
    c->DeleteTree();
  FChildren.clear();
  // xmlFreeNode does not detach a node: without the unlink its parent and siblings would keep
  // pointers to freed memory.
  xmlUnlinkNode(FNode);
  xmlFreeNode(FNode);
  FNode = nullptr;
}

// Frees the libxml2 children along with their wrappers, unlike FChildren.clear() alone, which
// would leave the nodes in the document.
void TxmlNode::ClearChildren() {
  for (auto& c : FChildren)
    c->DeleteTree();
  FChildren.clear();
}

void TxmlNode::Delete() {
  // untranslated: a programming fault, never read in normal use
  if (!FParent) throw std::logic_error("The root node cannot be deleted.");
  TxmlNode* parent = FParent;
  DeleteTree();
  auto& list = parent->FChildren;
  // This destroys the object itself, perhaps already while remove_if moves later siblings up. The
  // lambda therefore only compares the address, and no member may be touched from here on.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const std::unique_ptr<TxmlNode>& p) { return p.get() == this; }),
             list.end());
}

std::string TxmlNode::GetName() const {
  return FromXml(FNode->name);
}

void TxmlNode::SetName(std::string_view name) {
  xmlNodeSetName(FNode, X(std::string(name)));
}

bool TxmlNode::NameIs(std::string_view name) const {
  return SameName(FNode->name, name);
}

// Gathers the text of the whole subtree: <a>x<b>y</b></a> gives "xy".
std::string TxmlNode::GetContent() const {
  xmlChar* c = xmlNodeGetContent(FNode);
  std::string s = FromXml(c);
  xmlFree(c);
  return s;
}

// An empty CDATA section is kept as a flag without a node. Otherwise the section must be the only
// child, so text followed by a section does not count.
bool TxmlNode::IsCDATA() const {
  return FPendingCDATA || (FChildren.size() == 1 && FChildren[0]->FNodeType == ntCDATA);
}

void TxmlNode::SetContent(std::string_view text) {
  std::string t(text);
  // An element in CDATA mode stays in it: only plain content takes this branch, and
  // SetCDATA(false) is the way out.
  if (!IsCDATA()) {
    if (FNode->type != XML_ELEMENT_NODE) {
      xmlNodeSetContentLen(FNode, X(t), static_cast<int>(t.size()));
      return;
    }
    // One raw text node replaces all children; the writer escapes markup, so
    // the text always reads back unchanged.
    ClearChildren();
    if (!t.empty())
      xmlAddChild(FNode, xmlNewDocTextLen(FNode->doc, X(t), static_cast<int>(t.size())));
    LoadChildren();
    return;
  }
  if (!FPendingCDATA) {
    // The section is rewritten in place, so its wrapper stays valid.
    xmlNodeSetContentLen(FChildren[0]->FNode, X(t), static_cast<int>(t.size()));
  } else {
    xmlNodePtr cdata = xmlNewCDataBlock(FNode->doc, X(t), static_cast<int>(t.size()));
    xmlAddChild(FNode, cdata);
    FChildren.push_back(std::make_unique<TxmlNode>(FDocument, this, cdata));
  }
  // Empty text removes the section but remembers the mode. Setting "x", "" and then "y" goes from
  // a section to the flag alone and back to a new section holding "y".
  FPendingCDATA = t.empty();
  if (FPendingCDATA) ClearChildren();
}

void TxmlNode::SetCDATA(bool on) {
  // Taken before the children are cleared. Child elements are not restored afterwards: only their
  // text survives, in either direction.
  std::string saved = GetContent();
  if (!on) {
    // Must be reset before SetContent, which would otherwise see CDATA mode and write a section
    // again.
    FPendingCDATA = false;
    ClearChildren();
    SetContent(saved);
    return;
  }
  ClearChildren();
  if (saved.empty()) {
    FPendingCDATA = true;
    return;
  }
  xmlNodePtr cdata = xmlNewCDataBlock(FNode->doc, X(saved), static_cast<int>(saved.size()));
  xmlAddChild(FNode, cdata);
  LoadChildren();
}

TxmlAttribute* TxmlNode::FindAttribute(std::string_view name) const {
  for (auto& a : FAttributes)
    if (SameName(a->Handle()->name, name)) return a.get();
  return nullptr;
}

// A missing attribute and an empty one both give an empty string; FindAttribute tells them apart.
std::string TxmlNode::GetAttribute(std::string_view name) const {
  TxmlAttribute* a = FindAttribute(name);
  return a ? a->GetValue() : std::string();
}

void TxmlNode::SetAttribute(std::string_view name, std::string_view value) {
  // An existing attribute keeps its wrapper, so pointers to it remain valid.
  if (TxmlAttribute* a = FindAttribute(name)) {
    a->SetValue(value);
    return;
  }
  if (FNode->type != XML_ELEMENT_NODE)
    // untranslated: a programming fault, never read in normal use
    throw std::logic_error("Only element nodes carry attributes.");
  // xmlNewProp stores the value as raw text; the writer escapes it.
  xmlAttrPtr attr = xmlNewProp(FNode, X(std::string(name)), X(std::string(value)));
  if (!attr->children) {
    // An empty value has no text child: give it one so it can be wrapped.
    xmlNodePtr text = xmlNewDocText(FNode->doc, X(std::string()));
    attr->children = attr->last = text;
    // The text is linked by hand and not by xmlAddChild, so its parent has to be set here too.
    text->parent = reinterpret_cast<xmlNodePtr>(attr);
  }
  FAttributes.push_back(std::make_unique<TxmlAttribute>(this, attr));
}

void TxmlNode::RemoveAttribute(std::string_view name) {
  for (auto it = FAttributes.begin(); it != FAttributes.end(); ++it) {
    if (SameName((*it)->Handle()->name, name)) {
      // xmlRemoveProp frees the attribute, so its wrapper is erased at once; the return matters
      // because the erase invalidates the iterator.
      xmlRemoveProp((*it)->Handle());
      FAttributes.erase(it);
      return;
    }
  }
}

// Only elements are looked up: libxml2 names text and comment nodes "text"
// and "comment", which must not answer for elements of those names.
TxmlNode* TxmlNode::FindChild(std::string_view name) const {
  for (auto& c : FChildren)
    if (c->FNodeType == ntElement && SameName(c->FNode->name, name)) return c.get();
  return nullptr;
}

TxmlNodeArray TxmlNode::FindChildren(std::string_view name) const {
  TxmlNodeArray result;
  for (auto& c : FChildren)
    if (c->FNodeType == ntElement && SameName(c->FNode->name, name)) result.push_back(c.get());
  return result;
}

// Appends even when a child of that name exists; FindOrAddChild reuses the first one.
TxmlNode* TxmlNode::AddChild(std::string_view name) {
  xmlNodePtr n = xmlNewDocNode(FNode->doc, nullptr, X(std::string(name)), nullptr);
  xmlAddChild(FNode, n);
  FChildren.push_back(std::make_unique<TxmlNode>(FDocument, this, n));
  return FChildren.back().get();
}

TxmlNode* TxmlNode::FindOrAddChild(std::string_view name) {
  TxmlNode* c = FindChild(name);
  return c ? c : AddChild(name);
}

std::string TxmlNode::GetChildContent(std::string_view name) const {
  TxmlNode* c = FindChild(name);
  return c ? c->GetContent() : std::string();
}

void TxmlNode::SetChildContent(std::string_view name, std::string_view value) {
  FindOrAddChild(name)->SetContent(value);
}

// Text that TryInt32 refuses gives def, so a stored 3000000000 does too.
int32_t TxmlNode::GetAttributeInt(std::string_view name, int32_t def) const {
  int32_t v;
  return TryInt32(GetAttribute(name), v) ? v : def;
}

void TxmlNode::SetAttributeInt(std::string_view name, int64_t value) {
  SetAttribute(name, std::to_string(value));
}

double TxmlNode::GetAttributeFloat(std::string_view name, double def) const {
  double v;
  return LKTryParseFloat(GetAttribute(name), v) ? v : def;
}

void TxmlNode::SetAttributeFloat(std::string_view name, double value) {
  SetAttribute(name, LKFloatToString(value));
}

bool TxmlNode::GetAttributeBool(std::string_view name, bool def) const {
  return LKStrToBool(GetAttribute(name), def);
}

// True is written as "-1", not "1" or "true".
void TxmlNode::SetAttributeBool(std::string_view name, bool value) {
  SetAttribute(name, value ? "-1" : "0");
}

// Takes no default: unreadable or out-of-range content gives 0.
int32_t TxmlNode::GetContentInt() const {
  int32_t v;
  return TryInt32(GetContent(), v) ? v : 0;
}

void TxmlNode::SetContentInt(int64_t value) {
  SetContent(std::to_string(value));
}

double TxmlNode::GetContentFloat() const {
  double v;
  return LKTryParseFloat(GetContent(), v) ? v : std::numeric_limits<double>::quiet_NaN();
}

void TxmlNode::SetContentFloat(double value) {
  SetContent(LKFloatToString(value));
}

bool TxmlNode::GetContentBool(bool def) const {
  return LKStrToBool(GetContent(), def);
}

void TxmlNode::SetContentBool(bool value) {
  SetContent(value ? "-1" : "0");
}

// def stands in for a missing child only. With def 5, a child holding "abc" gives 0.
int32_t TxmlNode::GetChildInt(std::string_view name, int32_t def) const {
  TxmlNode* c = FindChild(name);
  return c ? c->GetContentInt() : def;
}

void TxmlNode::SetChildInt(std::string_view name, int64_t value) {
  FindOrAddChild(name)->SetContentInt(value);
}

// As with GetChildInt, def covers a missing child only; unreadable content gives NaN.
double TxmlNode::GetChildFloat(std::string_view name, double def) const {
  TxmlNode* c = FindChild(name);
  return c ? c->GetContentFloat() : def;
}

void TxmlNode::SetChildFloat(std::string_view name, double value) {
  FindOrAddChild(name)->SetContentFloat(value);
}

// Here def is passed on to the content as well, unlike in the number forms.
bool TxmlNode::GetChildBool(std::string_view name, bool def) const {
  TxmlNode* c = FindChild(name);
  return c ? c->GetContentBool(def) : def;
}

void TxmlNode::SetChildBool(std::string_view name, bool value) {
  FindOrAddChild(name)->SetContentBool(value);
}
