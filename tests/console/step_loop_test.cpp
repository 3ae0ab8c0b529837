// The dispatch loop every program runs: steps follow each other until the
// finishing one, a device failure goes to the recovery hook with the step
// that failed and the one before it, a request to end to the stop hook.
#include "console/step_loop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// RunSteps gets kFinished as its finishing step throughout, and no expected run list contains it:
// reaching it ends the loop without calling the run hook for it.
enum class Step { kStart, kMenu, kWork, kEnd, kFinished };

// The hooks write here through reference captures, so a Recorded has to be declared before the
// RunSteps call and outlive it.
struct Recorded {
  std::vector<Step> run;
  std::vector<console::StepFailure<Step>> failures;
  std::vector<Step> stopped;
};

TEST(StepLoop, RunsEachStepItsPredecessorNamesUntilTheFinishingOne) {
  Recorded r;
  console::RunSteps<Step>(Step::kStart, Step::kFinished,
                          {.run =
                               [&](Step s) {
                                 r.run.push_back(s);
                                 // The chain is kStart to kMenu, kMenu to kEnd, kEnd to kFinished,
                                 // so three steps run and the fourth value only ends the loop.
                                 return s == Step::kStart ? Step::kMenu : s == Step::kMenu ? Step::kEnd : Step::kFinished;
                               },
                           .recover = [](const console::StepFailure<Step>&) { return Step::kFinished; },
                           .stop = [](Step) { return Step::kFinished; }});
  EXPECT_EQ(r.run, (std::vector<Step>{Step::kStart, Step::kMenu, Step::kEnd}));
}

TEST(StepLoop, AFailureGoesToTheRecoveryHookWithTheStepsAndItsCode) {
  Recorded r;
  int work_runs = 0;
  console::RunSteps<Step>(Step::kStart, Step::kFinished,
                          {.run =
                               [&](Step s) {
                                 r.run.push_back(s);
                                 if (s == Step::kStart) return Step::kMenu;
                                 if (s == Step::kMenu) return Step::kWork;
                                 // Only the first kWork fails. The recovery hook asks for the same
                                 // step again, so without the counter this step would fail and be
                                 // retried forever.
                                 if (s == Step::kWork && ++work_runs == 1) throw console::DeviceError(61);
                                 return Step::kFinished;
                               },
                           .recover =
                               [&](const console::StepFailure<Step>& failure) {
                                 r.failures.push_back(failure);
                                 // The step a recovery hook returns is the one the loop runs next.
                                 return failure.failed;  // the failed step again
                               },
                           .stop = [](Step) { return Step::kFinished; }});
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0].failed, Step::kWork);
  EXPECT_EQ(r.failures[0].previous, Step::kMenu);
  EXPECT_EQ(r.failures[0].code, 61);
  // kWork stands here twice because the run hook records a step before it can throw: once for the
  // failed attempt, once for the retry.
  EXPECT_EQ(r.run, (std::vector<Step>{Step::kStart, Step::kMenu, Step::kWork, Step::kWork}));
}

TEST(StepLoop, AStopRequestGoesToTheStopHookWhereverItComesFrom) {
  // From a step, and from the recovery hook while it waits for a key.
  struct Case {
    bool from_recovery;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    Recorded r;
    console::RunSteps<Step>(Step::kStart, Step::kFinished,
                            {.run =
                                 [&](Step s) {
                                   r.run.push_back(s);
                                   // This test has to come before the throws. The stop hook
                                   // answers with kEnd, and if kEnd threw as well, the loop would
                                   // keep going back to the hooks instead of finishing.
                                   if (s == Step::kEnd) return Step::kFinished;
                                   if (c.from_recovery) throw console::DeviceError(71);
                                   throw console::StopRequested();
                                 },
                             .recover =
                                 [&](const console::StepFailure<Step>& failure) -> Step {
                                   // Recorded before the throw, so the size check below can tell
                                   // that the request really came out of this hook.
                                   r.failures.push_back(failure);
                                   throw console::StopRequested();
                                 },
                             .stop =
                                 [&](Step s) {
                                   r.stopped.push_back(s);
                                   return Step::kEnd;  // the program's ending step runs next
                                 }});
    // Both cases give kStart: when the recovery hook ends the run, the stop hook still gets the
    // step whose failure was being handled.
    EXPECT_EQ(r.stopped, std::vector<Step>{Step::kStart}) << c.from_recovery;
    EXPECT_EQ(r.failures.size(), c.from_recovery ? 1u : 0u);
    EXPECT_EQ(r.run, (std::vector<Step>{Step::kStart, Step::kEnd})) << c.from_recovery;
  }
}

TEST(StepLoop, AFailureOfTheRecoveryHookItselfIsNotCaughtAgain) {
  int recoveries = 0;
  // Wrapped in a lambda so that the try block below holds nothing but the call whose exception is
  // examined.
  const auto run = [&] {
    console::RunSteps<Step>(Step::kStart, Step::kFinished,
                            {.run = [](Step) -> Step { throw console::DeviceError(25); },
                             .recover = [&](const console::StepFailure<Step>&) -> Step {
                               ++recoveries;
                               throw console::DeviceError(57);
                             },
                             .stop = [](Step) { return Step::kFinished; }});
  };
  try {
    run();
    // Reached only if RunSteps returns normally, which would mean it had handled the second
    // failure itself.
    ADD_FAILURE() << "the hook's failure was swallowed";
  } catch (const console::DeviceError& error) {
    // Code 57 is the hook's own failure; 25 here would mean the step's first failure had come out
    // in its place.
    EXPECT_EQ(error.code(), 57);
  }
  EXPECT_EQ(recoveries, 1);
}

}  // namespace
