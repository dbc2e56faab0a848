// MorvekControls: an umbrella header over the application's table views
// (the transaction overview, the station and transmission class lists, the
// broadcasts of a station and the transmissions of a broadcast) and the two
// value controls the object editors place among their fields (an extended
// string, a point in time). Each has a header of its own; new code includes
// that one.
#pragma once

#include "editors/MorvekBroadcastTable.h"
#include "editors/MorvekChildTable.h"
#include "editors/MorvekDateTimeEditor.h"
#include "editors/MorvekExtendedStringEditor.h"
#include "editors/MorvekRTTITable.h"
#include "editors/MorvekStationTable.h"
#include "editors/MorvekTransactionTable.h"
#include "editors/MorvekTransmissionClassTable.h"
#include "editors/MorvekTransmissionTable.h"
#include "editors/MorvekUnixTime.h"
