// LKXMLNode: a node of a document's tree (TxmlNode) and its attributes.
#pragma once

#include "framework/LKXMLCommon.h"

#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;
struct _xmlAttr;

class TxmlDocument;
class TxmlNode;

class TxmlAttribute {
public:
  TxmlAttribute(TxmlNode* owner, _xmlAttr* attr) : FOwner(owner), FAttr(attr) {}
  std::string GetName() const;
  std::string GetValue() const;
  void SetValue(std::string_view value);
  TxmlNode* Owner() const { return FOwner; }
  _xmlAttr* Handle() const { return FAttr; }

private:
  TxmlNode* FOwner;
  _xmlAttr* FAttr;
};

class TxmlNode;
using TxmlNodeArray = std::vector<TxmlNode*>;

class TxmlNode {
public:
  TxmlNode(TxmlDocument* document, TxmlNode* parent, _xmlNode* node);
  ~TxmlNode();
  TxmlNode(const TxmlNode&) = delete;
  TxmlNode& operator=(const TxmlNode&) = delete;

  TxmlDocument* Document() const { return FDocument; }
  TxmlNode* Parent() const { return FParent; }
  TxmlNodeType NodeType() const { return FNodeType; }
  _xmlNode* Handle() const { return FNode; }
  const std::vector<std::unique_ptr<TxmlNode>>& Children() const { return FChildren; }
  const std::vector<std::unique_ptr<TxmlAttribute>>& Attributes() const { return FAttributes; }

  std::string GetName() const;
  void SetName(std::string_view name);
  bool NameIs(std::string_view name) const; // ASCII case ignored

  std::string GetContent() const;
  void SetContent(std::string_view text);
  bool IsCDATA() const;
  void SetCDATA(bool on);

  std::string GetAttribute(std::string_view name) const;
  // Throws std::logic_error on a node that is not an element.
  void SetAttribute(std::string_view name, std::string_view value);
  void RemoveAttribute(std::string_view name);
  TxmlAttribute* FindAttribute(std::string_view name) const;

  // The first / every child element with that name.
  TxmlNode* FindChild(std::string_view name) const;
  TxmlNodeArray FindChildren(std::string_view name) const;
  TxmlNode* AddChild(std::string_view name);
  TxmlNode* FindOrAddChild(std::string_view name);
  std::string GetChildContent(std::string_view name) const;
  void SetChildContent(std::string_view name, std::string_view value);

  // Typed accessors; see the table of defaults in the header comment of each.
  int32_t GetAttributeInt(std::string_view name, int32_t def = 0) const;
  void SetAttributeInt(std::string_view name, int64_t value);
  double GetAttributeFloat(std::string_view name,
                           double def = std::numeric_limits<double>::quiet_NaN()) const;
  void SetAttributeFloat(std::string_view name, double value);
  bool GetAttributeBool(std::string_view name, bool def = false) const;
  void SetAttributeBool(std::string_view name, bool value);

  int32_t GetContentInt() const;
  void SetContentInt(int64_t value);
  double GetContentFloat() const;
  void SetContentFloat(double value);
  bool GetContentBool(bool def = false) const;
  void SetContentBool(bool value);

  int32_t GetChildInt(std::string_view name, int32_t def = 0) const;
  void SetChildInt(std::string_view name, int64_t value);
  double GetChildFloat(std::string_view name,
                       double def = std::numeric_limits<double>::quiet_NaN()) const;
  void SetChildFloat(std::string_view name, double value);
  bool GetChildBool(std::string_view name, bool def = false) const;
  void SetChildBool(std::string_view name, bool value);

  // Deletes the libxml2 node with its subtree and drops this wrapper from its
  // parent, which frees it: the node must not be used afterwards. The root
  // cannot be deleted.
  void Delete();

private:
  void LoadChildren();
  void ClearChildren();
  void DeleteTree(); // frees the libxml2 subtree (not the wrapper)

  TxmlDocument* FDocument;
  TxmlNode* FParent;
  _xmlNode* FNode;
  TxmlNodeType FNodeType = ntOther;
  bool FPendingCDATA = false;
  std::vector<std::unique_ptr<TxmlNode>> FChildren;
  std::vector<std::unique_ptr<TxmlAttribute>> FAttributes;
};
