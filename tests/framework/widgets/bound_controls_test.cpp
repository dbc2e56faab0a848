// Property-bound controls: showing a property, storing what the user enters,
// refusing a value without losing the old one.
#include "framework/widgets/LKBoundControls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The order must match the name list given to Enumeration in StaticClass: the setter casts the
// number it receives straight to TMode, so "mdFast" has to be 0 and "mdSlow" 1.
enum TMode : int32_t { mdFast, mdSlow };

// The fields are public so that a test can change a value behind a control's back. The setters
// that throw give the controls a refusal to handle.
class TSettings : public TLKBaseObject {
  LK_DECLARE_CLASS()
public:
  std::string UserName = "demo";
  int32_t Port = 8080;
  bool Remember = false;
  TMode Mode = mdFast;
  // A plain pointer: this class neither owns the object nor clears the field when that object
  // dies.
  TLKBaseObject* Choice = nullptr;
  std::string URL = "http://a/";
  int32_t Level = 1;
  int32_t MaxLevel = 1000; // above it this object refuses a level

  void SetURL(const std::string& v) {
    if (v.rfind("http", 0) != 0) throw std::runtime_error("Not an http URL: " + v);
    URL = v;
  }
  // Accepts false without storing anything, and the getter registered below returns false every
  // time. Only an attempt to switch it on is refused.
  void SetLocked(bool v) {
    if (v) throw std::runtime_error("Locked cannot be set here.");
  }
  // Both checks run before the assignment, so a refused level leaves the old one in place. With
  // MaxLevel at 100, -5 fails the first check and 500 the second, each with its own message.
  void SetLevel(int32_t v) {
    if (v < 0) throw std::runtime_error("Level must not be negative.");
    if (v > MaxLevel) throw std::runtime_error("Level too high for this one.");
    Level = v;
  }

protected:
  // Being protected, it keeps outside code from putting a TSettings on the stack or deleting one
  // directly. The tests therefore hold their objects through LKMake and TLKOwned.
  ~TSettings() override = default;
};

const TLKClass* TSettings::StaticClass() {
  using S = TSettings;
  // The static local runs the builder on the first call only; later calls return the same pointer.
  // The integer setters take int64_t and narrow it to the field's int32_t, so a number outside
  // that range has to be refused before it gets here.
  static const TLKClass* cls =
      TLKClassBuilder<S>("TSettings", TLKBaseObject::StaticClass())
          .String(
              "UserName", [](const S& s) { return s.UserName; },
              [](S& s, const std::string& v) { s.UserName = v; })
          .Integer(
              "Port", [](const S& s) { return s.Port; },
              [](S& s, int64_t v) { s.Port = static_cast<int32_t>(v); })
          .Boolean(
              "Remember", [](const S& s) { return s.Remember; },
              [](S& s, bool v) { s.Remember = v; })
          .Enumeration(
              "Mode", {"mdFast", "mdSlow"}, [](const S& s) { return s.Mode; },
              [](S& s, int64_t v) { s.Mode = static_cast<TMode>(v); })
          .Object(
              "Choice", &TLKBaseObject::StaticClass, [](const S& s) { return s.Choice; },
              [](S& s, TLKBaseObject* v) { s.Choice = v; })
          .String(
              "URL", [](const S& s) { return s.URL; }, &S::SetURL)
          .Boolean(
              "Locked", [](const S&) { return false; }, &S::SetLocked)
          .Integer(
              "Level", [](const S& s) { return s.Level; },
              [](S& s, int64_t v) { s.SetLevel(static_cast<int32_t>(v)); })
          .Build();
  return cls;
}

// Messages go here instead of into a modal box.
class BoundControls : public ::testing::Test {
protected:
  // The reporter captures this, so it must not outlive the fixture; TearDown puts the earlier one
  // back before the members are destroyed. Each report adds one entry to both vectors, so equal
  // indexes belong together.
  void SetUp() override {
    previous = LKSetErrorReporter([this](QWidget* control, const std::string& message) {
      shown.push_back(message);
      reportedBy.push_back(control);
    });
  }
  void TearDown() override { LKSetErrorReporter(previous); }

  static void Type(QLineEdit* edit, const std::string& text) {
    // As typing does (QTest types ASCII only): replaces the text and marks it
    // modified.
    edit->selectAll();
    // insert deletes the selection first, so an empty text simply empties the edit, as the Port
    // case with "" needs. setText would not do here, because it clears the modified flag.
    edit->insert(QString::fromStdString(text));
  }
  // The widgets are never shown and so hold no real focus; the event is sent to them directly.
  // sendEvent returns after delivery, so the result can be checked on the next line and the event
  // can live on the stack.
  static void LeaveFocus(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
  }

  // GoogleTest builds a new fixture for each test, so each one starts from the default values
  // above.
  TLKOwned<TSettings> settings = LKMake<TSettings>();
  std::vector<std::string> shown;
  std::vector<QWidget*> reportedBy;
  TLKErrorReporter previous;
};

TEST_F(BoundControls, EditShowsAndStoresItsPropertyOnReturn) {
  struct Case {
    const char* prop;
    // shownAfter differs from typed where the stored value has its own text form: " 9090 " comes
    // back as "9090", "mdslow" as "mdSlow" and "true" as "True". The edit must therefore show the
    // property again after storing.
    std::string shownFirst, typed, shownAfter;
    std::function<bool(const TSettings&)> stored;
  };
  const std::vector<Case> cases = {
      {"UserName", "demo", "agent ä", "agent ä", [](auto& s) { return s.UserName == "agent ä"; }},
      {"Port", "8080", " 9090 ", "9090", [](auto& s) { return s.Port == 9090; }},
      {"Mode", "mdFast", "mdslow", "mdSlow", [](auto& s) { return s.Mode == mdSlow; }},
      {"Remember", "False", "true", "True", [](auto& s) { return s.Remember; }},
  };
  // The cases share one settings object but each uses a different property, so no case disturbs
  // the first text expected by another.
  for (auto& c : cases) {
    SCOPED_TRACE(c.prop);
    TLKBoundEdit edit(c.prop);
    edit.SetLinkedObject(settings.get());
    EXPECT_EQ(edit.text().toStdString(), c.shownFirst);
    Type(&edit, c.typed);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_TRUE(c.stored(*settings));
    EXPECT_EQ(edit.text().toStdString(), c.shownAfter);
  }
  EXPECT_TRUE(shown.empty());
}

TEST_F(BoundControls, ARefusedValueLeavesThePropertyResetsTheEditAndTellsTheUser) {
  struct Case {
    const char* prop;
    std::string typed, message, shown;
  };
  // 99999999999 fits the setter's int64_t but not the int32_t field. Refusing it as text keeps the
  // setter's cast from storing a cut-down number.
  const std::vector<Case> cases = {
      {"Port", "80x", "\"80x\" is not a valid integer for Port.", "8080"},
      {"Port", "99999999999", "\"99999999999\" is not a valid integer for Port.", "8080"},
      {"Port", "", "\"\" is not a valid integer for Port.", "8080"},
      {"Mode", "mdNone", "Unknown enumeration value \"mdNone\" for property Mode", "mdFast"},
      {"URL", "ftp://x", "Not an http URL: ftp://x", "http://a/"},
      {"Remember", "perhaps", "\"perhaps\" is not a valid Boolean for Remember.", "False"},
  };
  for (auto& c : cases) {
    // The parentheses make the first addition involve a std::string; without them two char
    // pointers would be added, which does not compile.
    SCOPED_TRACE(c.prop + (" <- " + c.typed));
    // Both vectors last for the whole test, so without clearing them the exact comparisons below
    // would also see the messages of earlier cases.
    shown.clear();
    reportedBy.clear();
    TLKBoundEdit edit(c.prop);
    edit.SetLinkedObject(settings.get());
    Type(&edit, c.typed);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(shown, std::vector<std::string>{c.message});
    EXPECT_EQ(reportedBy, std::vector<QWidget*>{&edit});
    EXPECT_EQ(edit.text().toStdString(), c.shown);
    // The modified flag has to drop along with the reset text, since a later loss of focus stores
    // what counts as changed.
    EXPECT_FALSE(edit.isModified());
    LeaveFocus(&edit); // nothing more to store, nothing more to report
    EXPECT_EQ(shown.size(), 1u);
  }
  // Checked once after the loop: the six cases share this object, so any refused value that
  // slipped through would still be visible here.
  EXPECT_EQ(settings->Port, 8080);
  EXPECT_EQ(settings->Mode, mdFast);
  EXPECT_EQ(settings->URL, "http://a/");
  EXPECT_FALSE(settings->Remember);
}

TEST_F(BoundControls, LeavingTheEditStoresOnlyWhatTheUserChanged) {
  TLKBoundEdit edit("UserName");
  edit.SetLinkedObject(settings.get());
  // Writes the field directly, which does not tell the edit. It keeps showing "demo" until
  // LoadFromProperty is called.
  settings->UserName = "changed elsewhere";
  LeaveFocus(&edit); // untouched: the stale text is not written back
  EXPECT_EQ(settings->UserName, "changed elsewhere");
  edit.LoadFromProperty();
  EXPECT_EQ(edit.text().toStdString(), "changed elsewhere");
  Type(&edit, "typed");
  LeaveFocus(&edit);
  EXPECT_EQ(settings->UserName, "typed");
}

TEST_F(BoundControls, APasswordEditMasksButStoresTheText) {
  TLKBoundEdit edit("UserName");
  edit.setEchoMode(QLineEdit::Password);
  edit.SetLinkedObject(settings.get());
  Type(&edit, "s3cret");
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(settings->UserName, "s3cret");
  // In Password mode displayText returns the mask characters, so the value stored above must have
  // come from text() instead.
  EXPECT_NE(edit.displayText().toStdString(), "s3cret");
}

TEST_F(BoundControls, AControlLetsGoOfADestroyedObject) {
  TLKBoundEdit edit("UserName");
  TLKBoundCheckBox check("Remember", QStringLiteral("Remember"));
  TLKBoundSpinEdit spin("Port");
  TLKBoundComboBox combo("Mode");
  combo.AddValueItem("Fast", "mdFast");
  // Set before linking so that the box starts out checked. With the default false, the unchecked
  // state expected after the reset would prove nothing.
  settings->Remember = true;
  edit.SetLinkedObject(settings.get());
  check.SetLinkedObject(settings.get());
  spin.SetLinkedObject(settings.get());
  combo.SetLinkedObject(settings.get());
  // Destroys the object while four controls are still linked to it. Each must drop its pointer and
  // go to its empty state, so the spin box falls from 8080 to 0 and the combo box to no selection,
  // though its item remains.
  settings.reset();
  EXPECT_EQ(edit.LinkedObject(), nullptr);
  EXPECT_TRUE(edit.text().isEmpty());
  EXPECT_FALSE(check.isChecked());
  EXPECT_EQ(spin.value(), 0);
  EXPECT_EQ(combo.currentIndex(), -1);
  // Editing afterwards touches nothing (the sanitizer build checks).
  Type(&edit, "x");
  QTest::keyClick(&edit, Qt::Key_Return);
  check.click();
  // With no linked object there is nothing to save to: the call returns false and reports nothing.
  EXPECT_FALSE(edit.SaveToProperty());
  EXPECT_TRUE(shown.empty());
}

TEST_F(BoundControls, CheckBoxStoresOnClickAndShowsARefusal) {
  TLKBoundCheckBox remember("Remember", QStringLiteral("Remember"));
  remember.SetLinkedObject(settings.get());
  EXPECT_FALSE(remember.isChecked());
  // click() toggles the box and emits clicked, as the user's mouse would; setChecked would not
  // emit that signal.
  remember.click();
  EXPECT_TRUE(settings->Remember);
  settings->Remember = false;
  remember.LoadFromProperty();
  EXPECT_FALSE(remember.isChecked());

  TLKBoundCheckBox locked("Locked", QStringLiteral("Locked"));
  locked.SetLinkedObject(settings.get());
  // The click first checks the box, then SetLocked(true) throws, so the box has to be set back to
  // the property's false.
  locked.click();
  EXPECT_FALSE(locked.isChecked());
  EXPECT_EQ(shown, std::vector<std::string>{"Locked cannot be set here."});
}

TEST_F(BoundControls, ComboBoxItemsCarryObjectsOrValues) {
  TLKOwned<TSettings> a = LKMake<TSettings>(), b = LKMake<TSettings>();
  TLKBoundComboBox choice("Choice");
  choice.AddObjectItem("A", a.get());
  choice.AddObjectItem("B", b.get());
  // Set before linking, because linking loads the property and selects the item that carries this
  // object.
  settings->Choice = a.get();
  choice.SetLinkedObject(settings.get());
  EXPECT_EQ(choice.currentText(), "A");
  QTest::keyClick(&choice, Qt::Key_Down); // the user picks the next item
  EXPECT_EQ(settings->Choice, b.get());
  // Choice already points to b by now, so destroying a leaves no stale pointer in settings. Item B
  // moves up to index 0.
  a.reset(); // its item leaves the list
  ASSERT_EQ(choice.count(), 1);
  EXPECT_EQ(choice.ItemObject(0), b.get());

  TLKBoundComboBox mode("Mode");
  mode.AddValueItem("Fast", "mdFast");
  mode.AddValueItem("Slow", "mdSlow");
  mode.SetLinkedObject(settings.get());
  EXPECT_EQ(mode.currentText(), "Fast");
  QTest::keyClick(&mode, Qt::Key_Down);
  EXPECT_EQ(settings->Mode, mdSlow);
  settings->Mode = mdFast;
  mode.LoadFromProperty();
  EXPECT_EQ(mode.currentText(), "Fast");
  EXPECT_TRUE(shown.empty());
}

TEST_F(BoundControls, SpinEditStoresWhenEditingFinishesAndShowsARefusal) {
  TLKBoundSpinEdit level("Level");
  level.SetLinkedObject(settings.get());
  EXPECT_EQ(level.value(), 1);
  // setValue alone does not finish the editing; the Return key does, and that is what triggers the
  // store.
  level.setValue(42);
  QTest::keyClick(&level, Qt::Key_Return);
  EXPECT_EQ(settings->Level, 42);
  // A plain QSpinBox ranges from 0 to 99 and would clamp -3 to 0, which SetLevel accepts. The
  // refusal expected below thus also shows that the bound control lets negative numbers through.
  level.setValue(-3);
  QTest::keyClick(&level, Qt::Key_Return);
  EXPECT_EQ(settings->Level, 42);
  EXPECT_EQ(level.value(), 42);
  EXPECT_EQ(shown, std::vector<std::string>{"Level must not be negative."});
}

// Three objects of one class behind each kind of control.
class SeveralObjects : public BoundControls {
protected:
  // The order a, b, c matters to the tests that speak of the first or the last object. Call it
  // while all three are alive.
  std::vector<TLKBaseObject*> All() const { return {a.get(), b.get(), c.get()}; }
  TLKOwned<TSettings> a = LKMake<TSettings>(), b = LKMake<TSettings>(), c = LKMake<TSettings>();
};

TEST_F(SeveralObjects, EachControlShowsTheCommonValueOrThatTheyDiffer) {
  const QString several = TLKBoundControl::SeveralValuesText();
  struct Case {
    const char* kind;
    std::function<TLKBoundControl*(QWidget*)> make;
    // i runs 0, 1, 2 for a, b, c. Not all three values need to differ: the check box gets false,
    // true, false and the combo box fast, slow, fast, which is enough to have no common value.
    std::function<void(TSettings&, int)> setOwn; // a value of its own per object
    std::function<bool(QWidget*)> showsCommon, showsSeveral;
  };
  const std::vector<Case> cases = {
      {"edit", [](QWidget* p) { return new TLKBoundEdit("UserName", p); },
       [](TSettings& s, int i) { s.UserName = "user" + std::to_string(i); },
       [](QWidget* w) { return static_cast<QLineEdit*>(w)->text() == "demo"; },
       [several](QWidget* w) {
         auto* e = static_cast<QLineEdit*>(w);
         // The marker is the placeholder and the text stays empty, so the marker cannot be
         // mistaken for something the user entered.
         return e->text().isEmpty() && e->placeholderText() == several;
       }},
      {"memo", [](QWidget* p) { return new TLKBoundMemo("UserName", p); },
       [](TSettings& s, int i) { s.UserName = "line\nof " + std::to_string(i); },
       [](QWidget* w) { return static_cast<QTextEdit*>(w)->toPlainText() == "demo"; },
       [several](QWidget* w) {
         auto* e = static_cast<QTextEdit*>(w);
         return e->toPlainText().isEmpty() && e->placeholderText() == several;
       }},
      {"check box", [](QWidget* p) { return new TLKBoundCheckBox("Remember", "Remember", p); },
       [](TSettings& s, int i) { s.Remember = i % 2 == 1; },
       [](QWidget* w) { return static_cast<QCheckBox*>(w)->checkState() == Qt::Unchecked; },
       [](QWidget* w) { return static_cast<QCheckBox*>(w)->checkState() == Qt::PartiallyChecked; }},
      {"combo box",
       [](QWidget* p) {
         auto* box = new TLKBoundComboBox("Mode", p);
         box->AddValueItem("fast", "mdFast");
         box->AddValueItem("slow", "mdSlow");
         return box;
       },
       [](TSettings& s, int i) { s.Mode = i == 1 ? mdSlow : mdFast; },
       [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText() == "fast"; },
       [several](QWidget* w) {
         auto* box = static_cast<QComboBox*>(w);
         return box->currentIndex() == -1 && box->placeholderText() == several;
       }},
      {"spin box", [](QWidget* p) { return new TLKBoundSpinEdit("Level", p); },
       [](TSettings& s, int i) { s.Level = 10 * i; },
       [](QWidget* w) { return static_cast<QSpinBox*>(w)->text() == "1"; },
       [several](QWidget* w) { return static_cast<QSpinBox*>(w)->text() == several; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    // Fresh objects bring back the defaults that showsCommon expects, since the previous kind left
    // its own values behind.
    a = LKMake<TSettings>(), b = LKMake<TSettings>(), c = LKMake<TSettings>();
    // Owns the control made below and destroys it at the end of each pass, before the next pass
    // replaces the linked objects.
    QWidget parent;
    TLKBoundControl* control = k.make(&parent);
    // make returns a TLKBoundControl pointer, while the checks need the widget. findChildren lists
    // a child before that child's own children, so the front is the control and not, say, the line
    // edit inside a spin box.
    auto* widget = parent.findChildren<QWidget*>().front();
    control->SetLinkedObjects(All());
    EXPECT_TRUE(k.showsCommon(widget));
    EXPECT_FALSE(control->ShowsSeveralValues());
    int i = 0;
    for (TSettings* s : {a.get(), b.get(), c.get()})
      k.setOwn(*s, i++);
    control->LoadFromProperty();
    EXPECT_TRUE(control->ShowsSeveralValues());
    EXPECT_TRUE(k.showsSeveral(widget));
    // One of them again: its own value, not the marker.
    control->SetLinkedObjects({b.get()});
    // b was given i = 1, so the box is now fully checked, the combo box shows "slow" and the spin
    // box 10.
    EXPECT_FALSE(k.showsSeveral(widget));
  }
}

TEST_F(SeveralObjects, AStoreSetsAllAndLeavingAnUntouchedControlSetsNone) {
  a->UserName = "ann", b->UserName = "bob", c->UserName = "cy";
  TLKBoundEdit edit("UserName");
  edit.SetLinkedObjects(All());
  LeaveFocus(&edit);
  QTest::keyClick(&edit, Qt::Key_Return);
  // Joining the three names checks all of them, and their order, in one comparison.
  EXPECT_EQ(a->UserName + b->UserName + c->UserName, "annbobcy");
  Type(&edit, "all");
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(a->UserName + b->UserName + c->UserName, "allallall");
  EXPECT_EQ(edit.text(), "all");
  EXPECT_FALSE(edit.ShowsSeveralValues());

  a->Level = 1, b->Level = 2, c->Level = 3;
  TLKBoundSpinEdit spin("Level");
  spin.SetLinkedObjects(All());
  QTest::keyClick(&spin, Qt::Key_Return);
  // One decimal digit per object: 1, 2 and 3 give 123, and a 7 stored in all three gives 777.
  EXPECT_EQ(a->Level * 100 + b->Level * 10 + c->Level, 123);
  spin.setValue(7);
  QTest::keyClick(&spin, Qt::Key_Return);
  EXPECT_EQ(a->Level * 100 + b->Level * 10 + c->Level, 777);

  a->Remember = true, b->Remember = false, c->Remember = true;
  TLKBoundCheckBox box("Remember", "Remember");
  box.SetLinkedObjects(All());
  box.click(); // a partly checked box becomes checked, for all
  EXPECT_TRUE(a->Remember && b->Remember && c->Remember);
  EXPECT_EQ(box.checkState(), Qt::Checked);
  EXPECT_EQ(shown, std::vector<std::string>{});
}

TEST_F(SeveralObjects, ARefusalByAnyLeavesEveryOneAsItWasAndIsToldOnce) {
  struct Case {
    const char* what;
    int64_t value;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"the first refuses", -5, "Level must not be negative."},
      {"the last refuses", 500, "Level too high for this one."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    shown.clear();
    a->Level = 1, b->Level = 2, c->Level = 3;
    // Only c gets the lower limit; a and b would take 500 under their default of 1000. In that
    // case the refusal comes from the last object, yet the first two must still end with their old
    // levels.
    c->MaxLevel = 100;
    TLKBoundSpinEdit spin("Level");
    // Wide enough for both -5 and 500, so the spin box does not clamp them and the object itself
    // has to refuse.
    spin.setRange(-1000, 1000);
    spin.SetLinkedObjects(All());
    spin.setValue(static_cast<int>(k.value));
    QTest::keyClick(&spin, Qt::Key_Return);
    EXPECT_EQ(a->Level * 100 + b->Level * 10 + c->Level, 123);
    EXPECT_EQ(shown, std::vector<std::string>{k.message});
    // The levels are still 1, 2 and 3, so after the refusal the control goes back to the marker
    // instead of keeping the refused number.
    EXPECT_TRUE(spin.ShowsSeveralValues());
  }
}

TEST_F(SeveralObjects, ADestroyedObjectLeavesTheLink) {
  a->UserName = "same", b->UserName = "other", c->UserName = "same";
  TLKBoundEdit edit("UserName");
  edit.SetLinkedObjects(All());
  EXPECT_TRUE(edit.ShowsSeveralValues());
  // b held the only different name. Without it the other two agree, and the edit must show "same"
  // with no call to LoadFromProperty.
  b.reset();
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(edit.LinkedObjects(), (std::vector<TLKBaseObject*>{a.get(), c.get()}));
  EXPECT_EQ(edit.text(), "same");
  Type(&edit, "both");
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(a->UserName + c->UserName, "bothboth");
  a.reset();
  c.reset();
  EXPECT_TRUE(edit.LinkedObjects().empty());
  EXPECT_TRUE(edit.text().isEmpty());
}

} // namespace
