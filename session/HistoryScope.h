// HistoryScope: the helpers that shape the steps of the undo history, a
// scope that groups changes into one named step and the marker of typing.
#pragma once

#include <cstdint>
#include <string>

class TMorvekHistory;

// Groups every change made while it lives into one step with this name
// (the outermost scope names the step). Steps close when the last scope
// ends; changes outside any scope form a step that closes at EndStep.
class THistoryScope {
public:
  THistoryScope(TMorvekHistory& h, const std::string& label);
  ~THistoryScope();
  THistoryScope(const THistoryScope&) = delete;
  THistoryScope& operator=(const THistoryScope&) = delete;

private:
  TMorvekHistory& H;
};

// Changes made while one exists are typing in the control token: a step
// of them joins the step before it when that one was typing in the same
// control and nothing finished editing since (EndTyping). A control that
// stores every keystroke thus makes one step per field edited.
class THistoryTyping {
public:
  explicit THistoryTyping(const void* token) : Was(GToken) { GToken = token; }
  ~THistoryTyping() { GToken = Was; }
  THistoryTyping(const THistoryTyping&) = delete;
  THistoryTyping& operator=(const THistoryTyping&) = delete;

  // The control typed in now (none: no typing), and the round of editing.
  static const void* Token() { return GToken; }
  static uint64_t Round() { return GTypingRound; }
  // Editing of a field finished: the next typing starts a step of its own.
  static void EndRound() { ++GTypingRound; }

private:
  const void* Was;
  static inline const void* GToken = nullptr; // GUI thread only
  static inline uint64_t GTypingRound = 0;
};
