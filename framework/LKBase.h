// LKBase: the in-house library's object model as one header. It gathers the
// property tables and class handles, the event lists and their
// subscriptions, the base objects and templates, the ownership helpers, the
// class registry and the values of objects; each lives in a header of its
// own, which new code includes directly.
#pragma once

#include "framework/LKBaseEditable.h"
#include "framework/LKBaseObject.h"
#include "framework/LKClass.h"
#include "framework/LKClassBuilder.h"
#include "framework/LKClassRegistry.h"
#include "framework/LKEventCore.h"
#include "framework/LKEventList.h"
#include "framework/LKLoaderContext.h"
#include "framework/LKNodeEventList.h"
#include "framework/LKOwnedList.h"
#include "framework/LKOwnership.h"
#include "framework/LKProperties.h"
#include "framework/LKPropertyAccess.h"
#include "framework/LKRef.h"
#include "framework/LKSubscription.h"
#include "framework/LKTemplate.h"
#include "framework/LKUtils.h"
#include "framework/LKValues.h"
#include "framework/LKXML.h"
