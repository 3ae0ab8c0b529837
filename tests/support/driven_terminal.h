// A program driven by keys as a person drives it: the program runs on a
// thread of its own and blocks in its key read as on a real terminal; the
// test presses keys, and each press returns once the program has used them
// all and waits for the next key again (or has ended or handed over). Only
// one side runs at a time: the turn passes under a mutex, so whatever the
// program wrote before it blocked (the screen, the files) is there for the
// test to look at.
//
// The keys follow the script notation of console::ScriptedTerminal, "~"
// marking keys typed ahead, which polls see while the program is busy;
// every other key waits for the program's next blocking read, so a busy
// program that discards a waiting key finds nothing to discard.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "console/hand_over.h"
#include "console/scripted_terminal.h"

namespace testing_support {

// How a program's run stands after a press.
enum class RunState { kNotStarted, kWaitingForKey, kEnded, kHandedOver };

class DrivenTerminal : public console::ScriptedTerminal {
 public:
  // Long enough for a sanitizer build on a loaded machine; a program that
  // has not blocked again by then is lost in a loop.
  static constexpr std::chrono::seconds kTurnLimit{120};

  explicit DrivenTerminal(int page_count = 4) : ScriptedTerminal(page_count) {}
  DrivenTerminal(const DrivenTerminal&) = delete;
  DrivenTerminal& operator=(const DrivenTerminal&) = delete;
  ~DrivenTerminal() override { Stop(); }

  // Starts `run` (the program's whole run) on its own thread and returns
  // once it waits for a key with every key typed so far used, or has left.
  // A running program is stopped first, as if its terminal were closed.
  void Start(std::function<void()> run) {
    Stop();
    {
      std::lock_guard lock(mutex_);
      state_ = RunState::kWaitingForKey;
      failure_ = nullptr;
      program_turn_ = true;
      stopping_ = false;
    }
    thread_ = std::thread([this, run = std::move(run)] { RunProgram(run); });
    AwaitTestTurn("the program's start");
  }

  // Presses the keys of `script` and returns once the program has used
  // them all and blocks in its key read again, or has left.
  RunState Press(std::string_view script) {
    {
      std::lock_guard lock(mutex_);
      ScriptedTerminal::Type(script);
    }
    return Release(script);
  }
  // Presses one key given as its byte (any byte, blanks included).
  RunState PressChar(std::uint8_t ch, bool typed_ahead = false) {
    TypeChar(ch, typed_ahead);
    return Release(std::string(1, static_cast<char>(ch)));
  }

  // Keys typed for the next press (or the next start), without letting
  // the program have them yet.
  void Type(std::string_view script) {
    std::lock_guard lock(mutex_);
    ScriptedTerminal::Type(script);
  }
  void TypeChar(std::uint8_t ch, bool typed_ahead = false) {
    std::lock_guard lock(mutex_);
    ScriptedTerminal::TypeChar(ch, typed_ahead);
  }

  // Ends a program still waiting for a key: its key read throws
  // ScriptEnded, as when a script is used up, and its thread is joined.
  void Stop() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      program_turn_ = true;
    }
    turn_.notify_all();
    thread_.join();
  }

  RunState state() const {
    std::lock_guard lock(mutex_);
    return state_;
  }
  // How many blocking reads the program made (an idle program blocks).
  int waits() const {
    std::lock_guard lock(mutex_);
    return waits_;
  }

  // Whether the terminal is due to show the screen at every look, as one
  // that draws at once; by default never, as a screen nobody draws. Set
  // before the program starts.
  void ShowAtEveryLook(bool every) { show_at_every_look_ = every; }

  // The program's side.
  bool RefreshDue() override { return show_at_every_look_; }
  std::optional<console::KeyEvent> Poll(const console::Screen& screen) override {
    std::lock_guard lock(mutex_);
    return ScriptedTerminal::Poll(screen);
  }
  console::KeyEvent Wait(const console::Screen& screen) override {
    std::unique_lock lock(mutex_);
    ++waits_;
    while (keys_left() == 0) {
      if (stopping_) throw console::ScriptEnded();
      program_turn_ = false;
      turn_.notify_all();
      turn_.wait(lock, [this] { return program_turn_; });
    }
    return ScriptedTerminal::Wait(screen);
  }

 private:
  void RunProgram(const std::function<void()>& run) {
    RunState end = RunState::kEnded;
    std::exception_ptr failure;
    try {
      run();
    } catch (const console::ScriptEnded&) {
      end = RunState::kWaitingForKey;  // stopped in its key read
    } catch (const console::RecordingHandOver::Started&) {
      end = RunState::kHandedOver;
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard lock(mutex_);
      state_ = end;
      failure_ = failure;
      program_turn_ = false;
    }
    turn_.notify_all();
  }

  RunState Release(std::string_view what) {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable() || state_ != RunState::kWaitingForKey) return state_;
      program_turn_ = true;
    }
    turn_.notify_all();
    return AwaitTestTurn(what);
  }

  // A program that never gets back to its key read would hang the whole
  // test binary, and its thread cannot be taken back: the binary ends.
  RunState AwaitTestTurn(std::string_view what) {
    std::unique_lock lock(mutex_);
    if (!turn_.wait_for(lock, kTurnLimit, [this] { return !program_turn_; })) {
      ADD_FAILURE() << "the program did not come back to its key read within " << kTurnLimit.count()
                    << " s after \"" << what << "\"";
      std::fflush(stdout);
      std::fprintf(stderr, "program lost after keys \"%.*s\": ending the test binary\n",
                   static_cast<int>(what.size()), what.data());
      std::_Exit(1);
    }
    if (failure_) {
      std::exception_ptr failure = failure_;
      failure_ = nullptr;
      std::rethrow_exception(failure);
    }
    return state_;
  }

  mutable std::mutex mutex_;
  std::condition_variable turn_;
  std::thread thread_;
  RunState state_ = RunState::kNotStarted;
  std::exception_ptr failure_;
  bool program_turn_ = false;
  bool stopping_ = false;
  int waits_ = 0;
  bool show_at_every_look_ = false;
};

}  // namespace testing_support
