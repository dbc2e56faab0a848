// LKPropertyAccess: reading and writing any property of an object through
// its PropInfo.
#pragma once

#include "framework/LKProperties.h"

#include <cstdint>
#include <string>

// These accessors need a Getter in prop to read; every setter throws EPropertyError when prop has
// no Setter.
int64_t GetOrdProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetOrdProp(TLKBaseEditable& obj, const PropInfo& prop, int64_t value);
int64_t GetInt64Prop(const TLKBaseEditable& obj, const PropInfo& prop);
void SetInt64Prop(TLKBaseEditable& obj, const PropInfo& prop, int64_t value);
uint64_t GetQWordProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetQWordProp(TLKBaseEditable& obj, const PropInfo& prop, uint64_t value);
double GetFloatProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetFloatProp(TLKBaseEditable& obj, const PropInfo& prop, double value);
// An enumeration reads as its ordinal and a set as its mask here; GetEnumProp and GetSetProp give
// names.
std::string GetStrProp(const TLKBaseEditable& obj, const PropInfo& prop);
// Text for a number or flag is parsed, and for an enumeration or set it is looked up as names.
void SetStrProp(TLKBaseEditable& obj, const PropInfo& prop, const std::string& value);
std::string GetEnumProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetEnumProp(TLKBaseEditable& obj, const PropInfo& prop, const std::string& valueName);
std::string GetSetProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetSetProp(TLKBaseEditable& obj, const PropInfo& prop, const std::string& names);
// Null stands both for an empty property and for a value that is not an object.
TLKBaseObject* GetObjectProp(const TLKBaseEditable& obj, const PropInfo& prop);
void SetObjectProp(TLKBaseEditable& obj, const PropInfo& prop, TLKBaseObject* value);
TLKVariant GetVariantProp(const TLKBaseEditable& obj, const PropInfo& prop);
// Throws EPropertyError for kinds without a generic form, such as Method or Record.
void SetVariantProp(TLKBaseEditable& obj, const PropInfo& prop, const TLKVariant& value);
// Any value as display text (used by generic views).
std::string VariantToString(const TLKVariant& v);
