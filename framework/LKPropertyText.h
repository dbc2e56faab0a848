#pragma once
// A property's value as text and text as a property's value: the one place
// that knows how each kind of property reads, for each place text goes.

#include "framework/LKProperties.h"

#include <optional>
#include <string>

enum class TLKTextUse {
  Stored, // documents: Booleans as True/False, floats in full
  Shown,  // list cells: characters and Booleans as numbers, floats to four places
  Edited, // edit controls: the property's own text
};

// The value of prop in obj as text for use; none where that kind has no text
// there (objects and variants in documents, kinds a list cannot show). Errors
// of the getter pass on.
std::optional<std::string> LKPropertyText(const TLKBaseEditable& obj, const PropInfo& prop,
                                          TLKTextUse use);

// Whether a document holds a property of this kind as its element's text
// (objects are elements of their own; other kinds are refused).
bool LKHasStoredText(PropKind kind);

// text as a value of prop's kind (numbers, Booleans); other kinds take the
// text as it is. Text that does not convert is refused (EPropertyError),
// never turned into some other value.
TLKVariant LKPropertyValue(const std::string& text, const PropInfo& prop);
