/*
 * Pairs three model classes with their editor classes in the registry.
 */
#include "editors/MorvekEditors.h"

#include "editors/BroadcastEditor.h"
#include "editors/StationEditor.h"
#include "editors/TransmissionEditor.h"

#include <mutex>

void RegisterMorvekEditors() {
  static std::once_flag once;
  // If a step throws, the flag stays unset and the next call starts over from InitMorvekModel.
  std::call_once(once, [] {
    InitMorvekModel();
    RegisterEditor(TTransmissionEditor::StaticEditorClass(), TTransmission::StaticClass());
    RegisterEditor(TStationEditor::StaticEditorClass(), TStation::StaticClass());
    RegisterEditor(TBroadcastEditor::StaticEditorClass(), TBroadcast::StaticClass());
  });
}
