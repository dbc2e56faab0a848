// libMorvek: the domain model.
#pragma once

#include "model/MorvekObject.h"
#include "model/Station.h"
#include "model/Transmission.h"
#include "model/TransmissionClass.h"

// Registers the enumeration value descriptions and the model classes. Safe to
// call any number of times; the work is done once per process.
void InitMorvekModel();
