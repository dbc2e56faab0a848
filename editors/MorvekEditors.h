// MorvekEditors: the editor registry's entries for the object editors.
#pragma once

// Registers, once per process, the editor of each object class the session
// can be asked to edit: transmissions, stations, broadcasts (in this order).
void RegisterMorvekEditors();
