// LKValues: an object's values (see TLKValueInfo) captured, restored,
// compared, described and written as text.
#pragma once

#include "framework/LKClass.h"
#include "framework/LKProperties.h"

#include <string>
#include <string_view>
#include <vector>

// An object's values, in the order of its class's value table.
using TLKValues = std::vector<TLKVariant>;
TLKValues LKCaptureValues(const TLKBaseEditable& obj);
// Gives obj the values (captured from an object of its class); only those
// that differ are set.
void LKRestoreValues(TLKBaseEditable& obj, const TLKValues& values);
// The values of cls that differ between a and b, in table order.
std::vector<const TLKValueInfo*> LKDifferentValues(const TLKClass* cls, const TLKValues& a,
                                                   const TLKValues& b);
// The values (of obj, or captured from it) as people read them: (caption,
// text) pairs in table order.
TLKValueInfo::TPairs LKDescribeValues(const TLKBaseEditable& obj, const TLKValues& values);
// A value as text, and back (for the journal): what a text property holds,
// a number in decimal, a flag as "True"/"False".
std::string LKValueText(const TLKVariant& value);
// A value's caption in the user's words, for a text composed for people.
// Captions are marked where the classes declare them (context "TProperty")
// and stay English in values that code compares or looks up.
std::string LKValueCaption(const std::string& caption);
TLKVariant LKValueFromText(const TLKVariant& like, const std::string& text);
// The value of cls named name; none when it has none.
const TLKValueInfo* LKFindValue(const TLKClass* cls, std::string_view name);
// The value table's idea of a value other than v (see TLKValueInfo::Other).
TLKVariant LKOtherValue(const TLKValueInfo& info, const TLKBaseEditable& obj, const TLKVariant& v);
