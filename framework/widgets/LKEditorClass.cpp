/*
 * Answers whether one editor class descends from another, a class counting as its own descendant,
 * and creates editors through the class's factory, throwing where there is none.
 */
#include "framework/widgets/LKEditorClass.h"

#include "framework/LKUtils.h"
#include "framework/widgets/LKEditor.h"

bool TLKEditorClass::InheritsFrom(const TLKEditorClass* base) const {
  for (const TLKEditorClass* c = this; c; c = c->Parent)
    if (c == base) return true;
  return false;
}

TLKEditor* TLKEditorClass::Create(QWidget* owner) const {
  // untranslated: a programming fault, never shown in normal use
  if (!Factory) throw ELKEditorError(LKFormat("Cannot create an instance of %s.", Name));
  return Factory(owner);
}
