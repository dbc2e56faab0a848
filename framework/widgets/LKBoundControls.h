// LKBoundControls: the controls bound to a property, as one header for the
// editors, which use the whole family. They show one named property of one
// object and store what the user enters back into it through the property's
// setter: an edit (also for passwords, with echo mode Password), a text of
// several lines, a check box, a combo box whose items may carry objects, and
// a spin edit. Each has a header of its own.
//
// A control shows the property's value when it is linked and when asked to
// reload; it stores when editing finishes (Return or focus leaving; a click
// for the check box; a choice for the combo box). A value that the property
// refuses (text that does not convert, a setter that throws) leaves the
// property as it was: the control goes back to the property's value and the
// message is shown to the user through the error reporter. After every store
// the control shows what the property then holds, so a setter that adjusts
// or ignores a value is seen at once.
#pragma once

#include "framework/widgets/LKBoundCheckBox.h"
#include "framework/widgets/LKBoundComboBox.h"
#include "framework/widgets/LKBoundControl.h"
#include "framework/widgets/LKBoundEdit.h"
#include "framework/widgets/LKBoundMemo.h"
#include "framework/widgets/LKBoundSpinEdit.h"
#include "framework/widgets/LKErrorReporter.h"
#include "framework/widgets/LKPropertyLink.h"
