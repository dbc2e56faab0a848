// What the tests of the views and editors share: a session logged in to the
// seeded sandbox, the messages controls report and the objects asked to be
// edited gathered, and editors opened on objects as a tab opens them.
#pragma once

#include "framework/widgets/LKBoundControls.h"
#include "framework/widgets/LKDialogs.h"
#include "framework/widgets/LKEditor.h"
#include "tests/SeededSandbox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

// Runs what was scheduled for later: rows that remove themselves, group
// rows that follow a reload.
inline void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Records each question asked while it lives and gives answer (an index;
// below 0 the safe one, as Escape gives) instead of showing it.
class TRecordedQuestions {
public:
  explicit TRecordedQuestions(int first) : answer(first) {
    FSaved = SetQuestionBox([this](QWidget*, const TLKQuestion& q) {
      questions.push_back(q);
      return answer < 0 ? q.Safe : answer;
    });
  }
  ~TRecordedQuestions() { SetQuestionBox(FSaved); }
  TRecordedQuestions(const TRecordedQuestions&) = delete;
  TRecordedQuestions& operator=(const TRecordedQuestions&) = delete;

  std::vector<TLKQuestion> questions;
  int answer;

private:
  TQuestionFn FSaved;
};

class TEditorHarness : public TLoggedInSessionTest {
protected:
  void SetUp() override {
    TLoggedInSessionTest::SetUp();
    previous = LKSetErrorReporter(
        [this](QWidget*, const std::string& message) { messages.push_back(message); });
    session->OnEditObject = [this](TLKBaseEditable*, TLKBaseEditable* node) {
      edited.push_back(node);
    };
  }
  void TearDown() override {
    editors.clear();
    Settle();
    LKSetErrorReporter(previous);
  }

  // As the main window does: a step ends with the event that made it.
  void EndStepsAsTheWindowDoes() {
    session->History().OnStepOpened = [this] {
      QTimer::singleShot(0, &context, [s = session.get()] { s->History().EndStep(); });
    };
  }

  // An editor bound to obj, enabled and shown in a window of its own (as
  // its tab would show it); the caller owns it.
  template <class E> std::unique_ptr<E> Make(TLKBaseEditable* obj, int height = 480) {
    std::unique_ptr<E> editor(LKCreateEditor<E>());
    editor->SetSession(session.get());
    editor->BeginEdit(obj);
    editor->EnableEditor();
    editor->resize(990, height);
    editor->show();
    Settle();
    return editor;
  }
  // The same, kept until the test ends.
  template <class E> E* Open(TLKBaseEditable* obj) {
    E* e = Make<E>(obj).release();
    editors.emplace_back(e);
    return e;
  }

  QObject context; // goes before the session: no step closes after it
  std::vector<std::unique_ptr<TLKEditor>> editors;
  std::vector<std::string> messages;
  std::vector<TLKBaseEditable*> edited;
  TLKErrorReporter previous;
};
