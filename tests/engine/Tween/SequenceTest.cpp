#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/Math/Math.h"
#include "engine/Tween/Sequence.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenManager.h"

using Engine::Ease;
using Engine::LogType;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;
using TweenTesting::TweenFixture;

namespace {

class SequenceTest : public TweenFixture {
 protected:
  // Frames of 0.25 s, noting the time (after the frame) at which things happen.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      now += 0.25f;
      tweens.Update(0.25f, 0.25f);
    }
  }
  std::function<void()> Note(const std::string& what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(now).substr(0, 4)); };
  }
  Tween Linear(float& value, float end, float duration) {
    return FloatTo(value, end, duration).SetEase(Ease::Linear);
  }

  float now = 0;
  std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackRunInTimelineOrder) {
  float a = 0, b = 0, c = 0;
  Sequence s = tweens.NewSequence()
                   .Append(Linear(a, 1, 1.0f).OnComplete(Note("a")))
                   .Join(Linear(b, 1, 0.5f).OnComplete(Note("b")))
                   .AppendInterval(0.5f)
                   .AppendCallback(Note("callback"))
                   .Append(Linear(c, 1, 1.0f).OnStart(Note("c-start")).OnComplete(Note("c")))
                   .OnComplete(Note("sequence"));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Step(2);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 1);
  Step(4);  // 1.5 s: in the interval's end
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 0);
  Step(2);
  EXPECT_FLOAT_EQ(c, 0.5f);
  Step(2);
  EXPECT_EQ(c, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"b@0.50", "a@1.00", "callback@1.50", "c-start@1.50",
                                              "c@2.50", "sequence@2.50"}));
}

TEST_F(SequenceTest, InsertPlacesAtAnAbsoluteTime) {
  float a = 0, b = 0;
  Sequence s = tweens.NewSequence()
                   .Append(Linear(a, 1, 0.5f))
                   .Insert(1.0f, Linear(b, 1, 1.0f).OnStart(Note("b-start")))
                   .InsertCallback(0.25f, Note("early"))
                   .InsertCallback(3.0f, Note("late"))
                   .OnComplete(Note("sequence"));
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
  Step(12);
  EXPECT_EQ(events,
            (std::vector<std::string>{"early@0.25", "b-start@1.00", "late@3.00", "sequence@3.00"}));
}

TEST_F(SequenceTest, JoinStartsWithTheLastAdded) {
  float a = 0, b = 0, c = 0;
  tweens.NewSequence()
      .Append(Linear(a, 1, 1.0f))
      .Append(Linear(b, 1, 1.0f).OnStart(Note("b")))
      .Join(Linear(c, 1, 0.5f).OnStart(Note("c")));
  Step(6);
  EXPECT_EQ(events, (std::vector<std::string>{"b@1.00", "c@1.00"}));
}

TEST_F(SequenceTest, PrependIntervalShiftsEverything) {
  float a = 0;
  Sequence s = tweens.NewSequence()
                   .Append(Linear(a, 1, 1.0f).OnStart(Note("a")))
                   .InsertCallback(0.5f, Note("callback"))
                   .PrependInterval(1.0f);
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Step(4);
  EXPECT_EQ(a, 0);
  Step(2);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"a@1.00", "callback@1.50"}));
}

TEST_F(SequenceTest, NestedTweenReadsItsStartWhenTheTimelineGetsThere) {
  float value = 0;
  tweens.NewSequence()
      .Append(Linear(value, 5, 1.0f))
      .Append(Linear(value, 1, 1.0f).SetRelative());  // from 5, read at 1 s
  value = 2;  // before the first frame: the first tween starts here
  Step(2);
  EXPECT_FLOAT_EQ(value, 3.5f);
  Step(4);
  EXPECT_FLOAT_EQ(value, 5.5f);
  Step(2);
  EXPECT_EQ(value, 6);
}

TEST_F(SequenceTest, LabelRiseHoldAndFall) {
  // A value label: up and in together, hold, down and out together.
  float height = 0, alpha = 0;
  tweens.NewSequence()
      .Append(FloatTo(height, 2, 0.5f))
      .Join(FloatTo(alpha, 1, 0.5f))
      .AppendInterval(1.0f)
      .Append(FloatTo(height, 0, 0.5f))
      .Join(FloatTo(alpha, 0, 0.5f))
      .OnComplete(Note("done"));
  Step(2);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(alpha, 1);
  Step(4);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(alpha, 1);
  Step(1);
  EXPECT_GT(height, 0);
  EXPECT_LT(height, 2);
  Step(1);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(alpha, 0);
  EXPECT_EQ(events, std::vector<std::string>{"done@2.00"});
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
  float a = 0, b = 0;
  Sequence inner = tweens.NewSequence()
                       .Append(Linear(a, 1, 0.5f).OnComplete(Note("a")))
                       .AppendCallback(Note("inner-callback"))
                       .Append(Linear(b, 1, 0.5f))
                       .OnComplete(Note("inner"));
  Sequence outer =
      tweens.NewSequence().AppendInterval(1.0f).Append(inner).OnComplete(Note("outer"));
  EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
  Step(4);
  EXPECT_EQ(a, 0);
  Step(3);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Step(1);
  EXPECT_EQ(events, (std::vector<std::string>{"a@1.50", "inner-callback@1.50", "inner@2.00",
                                              "outer@2.00"}));
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, RestartingLoopReplaysTheWaypointsForEver) {
  // A looping patrol 0 -> 10 -> 0, one second per leg, on unscaled time.
  float x = 0;
  int steps = 0, callbacks = 0;
  Sequence s = tweens.NewSequence()
                   .Append(Linear(x, 10, 1.0f))
                   .AppendCallback([&] { ++callbacks; })
                   .Append(Linear(x, 0, 1.0f))
                   .SetLoops(-1, LoopType::Restart)
                   .SetUpdate(true)
                   .OnStepComplete([&] { ++steps; });
  for (int cycle = 0; cycle < 3; ++cycle) {
    tweens.Update(0, 0.5f);
    EXPECT_FLOAT_EQ(x, 5);
    tweens.Update(0, 1.0f);
    EXPECT_FLOAT_EQ(x, 5);
    tweens.Update(0, 0.5f);
    EXPECT_EQ(x, 0);
  }
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(callbacks, 3);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, RestartPutsLaterChildrenBackToTheirStart) {
  float a = 0, b = 0;
  tweens.NewSequence()
      .Append(Linear(a, 1, 1.0f))
      .Append(Linear(b, 1, 1.0f))
      .SetLoops(2, LoopType::Restart);
  Step(8);          // end of the first cycle
  EXPECT_EQ(a, 0);  // the new cycle has begun: both back at their start
  EXPECT_EQ(b, 0);
  Step(2);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0);
  Step(6);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST_F(SequenceTest, YoyoPlaysBackSilently) {
  float a = 0, b = 0;
  int callbacks = 0;
  Sequence s = tweens.NewSequence()
                   .Append(Linear(a, 1, 1.0f))
                   .AppendCallback([&] { ++callbacks; })
                   .Append(Linear(b, 1, 1.0f))
                   .SetLoops(3, LoopType::Yoyo);
  Step(8);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  Step(2);  // 2.5 s: half way back through b
  EXPECT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Step(4);  // 3.5 s: half way back through a
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(callbacks, 1);
  Step(10);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(callbacks, 2);  // forward passes only
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoParentWindsALoopingChildBackAlongTheSamePath) {
  float a = 0;
  Sequence inner = tweens.NewSequence().Append(Linear(a, 1, 1.0f)).SetLoops(2, LoopType::Restart);
  tweens.NewSequence().Append(inner).SetLoops(2, LoopType::Yoyo);
  // Timeline position tau of the inner sequence: a = tau mod 1, and 1 at its end.
  auto expected = [](float tau) { return tau >= 2.0f ? 1.0f : std::fmod(tau, 1.0f); };
  for (int frame = 1; frame <= 16; ++frame) {
    Step();
    const float tau = now <= 2.0f ? now : 4.0f - now;
    EXPECT_FLOAT_EQ(a, expected(tau)) << "at " << now;
  }
}

TEST_F(SequenceTest, FlashPassesAlternateColoursAndRestoreOnKill) {
  // flashCount 2.5 gives three passes of (flash, back) of 0.1 s each.
  Engine::Color colour = Engine::Color::White();
  const Engine::Color original = colour;
  const Engine::Color flash{1, 0, 0, 1};
  auto get = [&] { return colour; };
  auto set = [&](Engine::Color c) { colour = c; };
  Sequence s = tweens.NewSequence();
  for (int pass = 0; pass < 2.5f; ++pass) {
    s.Append(tweens.To(get, set, flash, 0.1f)).Append(tweens.To(get, set, original, 0.1f));
  }
  s.OnComplete(Note("complete")).OnKill([&] {
    events.push_back("kill");
    colour = original;
  });
  EXPECT_NEAR(s.Duration(), 0.6f, 1e-6f);
  tweens.Update(0.1f, 0.1f);
  EXPECT_EQ(colour, flash);
  tweens.Update(0.25f, 0.25f);
  EXPECT_NE(colour, original);
  tweens.Update(0.3f, 0.3f);
  EXPECT_EQ(colour, original);
  EXPECT_EQ(events, (std::vector<std::string>{"complete@0.00", "kill"}));
}

TEST_F(SequenceTest, StoppingARunningFlashRestoresThroughOnKill) {
  Engine::Color colour = Engine::Color::White();
  Sequence s = tweens.NewSequence()
                   .Append(tweens.To([&] { return colour; }, [&](Engine::Color c) { colour = c; },
                                     Engine::Color(1, 0, 0, 1), 1.0f))
                   .OnComplete(Note("complete"))
                   .OnKill([&] { colour = Engine::Color::White(); });
  Step();
  EXPECT_NE(colour, Engine::Color::White());
  s.Kill();
  EXPECT_EQ(colour, Engine::Color::White());
  Step(8);
  EXPECT_EQ(colour, Engine::Color::White());
  EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, WaitOnlySequenceFollowsScaledTime) {
  int done = 0;
  tweens.NewSequence().AppendInterval(2.7f).OnComplete([&] { ++done; });
  Tween call = tweens.DelayedCall(
      1.0f, [&] { done += 10; }, true);
  tweens.Update(2.0f, 2.0f);
  EXPECT_EQ(done, 10);
  EXPECT_FALSE(call.IsActive());
  for (int i = 0; i < 10; ++i) tweens.Update(0, 1);  // paused game: no progress
  EXPECT_EQ(done, 10);
  tweens.Update(0.69f, 0.69f);
  EXPECT_EQ(done, 10);
  tweens.Update(0.02f, 0.02f);
  EXPECT_EQ(done, 11);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstFrame) {
  int done = 0;
  tweens.NewSequence().AppendCallback([&] { ++done; }).OnComplete([&] { done += 10; });
  Step();
  EXPECT_EQ(done, 11);
}

TEST_F(SequenceTest, CompleteRunsTheRestOfTheTimelineInOrder) {
  float a = 0, b = 0;
  Sequence s = tweens.NewSequence()
                   .Append(Linear(a, 1, 1.0f).OnComplete(Note("a")))
                   .AppendCallback(Note("callback"))
                   .Append(Linear(b, 1, 1.0f).OnComplete(Note("b")))
                   .OnComplete(Note("sequence"))
                   .OnKill(Note("kill"));
  Step();
  s.Complete();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"a@0.25", "callback@0.25", "b@0.25", "sequence@0.25",
                                              "kill@0.25"}));
}

TEST_F(SequenceTest, KillingTheSequenceFromANestedCallbackStopsEverything) {
  float a = 0, b = 0;
  int killed = 0;
  Sequence s;
  s = tweens.NewSequence()
          .Append(Linear(a, 1, 0.5f).OnComplete([&] { s.Kill(); }))
          .Append(Linear(b, 1, 0.5f).OnKill([&] { ++killed; }))
          .OnKill([&] { ++killed; });
  Step(1);
  Tween second = s;  // same slot as the sequence; the nested one cannot be reached
  Step(4);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(killed, 2);
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(second.IsActive());
}

TEST_F(SequenceTest, NestedTweenCannotBeKilledOnItsOwn) {
  float a = 0;
  Tween child = Linear(a, 1, 1.0f);
  tweens.NewSequence().Append(child);
  child.Kill();
  child.Complete();
  EXPECT_TRUE(child.IsActive());
  EXPECT_EQ(CountLog(LogType::Warning), 2);
  Step(4);
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(child.IsActive());  // died with its sequence
}

TEST_F(SequenceTest, KillTweensOfANestedTargetKillsItsSequence) {
  int label = 0;
  float height = 0;
  Sequence s =
      tweens.NewSequence().AppendInterval(0.5f).Append(FloatTo(height, 2, 1.0f).SetTarget(&label));
  EXPECT_TRUE(tweens.IsTweening(&label));
  Step();
  EXPECT_EQ(tweens.KillTweensOf(&label), 1);
  EXPECT_FALSE(s.IsActive());
  Step(8);
  EXPECT_EQ(height, 0);
}

// A target is tweening exactly while a live tween has it: after it is given
// another target, after the tween ends, and after a nested tween forgets it.
TEST_F(SequenceTest, ATargetIsTweeningWhileALiveTweenHasIt) {
  int a = 0, b = 0, label = 0;
  float x = 0, height = 0;
  Tween t = FloatTo(x, 1, 0.5f).SetTarget(&a);
  t.SetTarget(&b);
  EXPECT_FALSE(tweens.IsTweening(&a));
  EXPECT_EQ(tweens.KillTweensOf(&a), 0);
  EXPECT_TRUE(tweens.IsTweening(&b));
  Step(3);  // ended
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(tweens.IsTweening(&b));
  EXPECT_EQ(tweens.ForgetTarget(&b), 0);

  Sequence s = tweens.NewSequence().Append(FloatTo(height, 2, 1.0f).SetTarget(&label));
  Sequence other = tweens.NewSequence().Append(FloatTo(x, 0, 1.0f).SetTarget(&label));
  EXPECT_EQ(tweens.ForgetTarget(&label), 2);  // both nested: detached, the sequences go on
  EXPECT_FALSE(tweens.IsTweening(&label));
  EXPECT_EQ(tweens.KillTweensOf(&label), 0);
  EXPECT_TRUE(s.IsActive());
  EXPECT_TRUE(other.IsActive());
  // A slot used again for a new tween of the same target counts it anew.
  Step(5);
  Tween again = FloatTo(x, 3, 1.0f).SetTarget(&label);
  EXPECT_TRUE(tweens.IsTweening(&label));
  EXPECT_EQ(tweens.KillTweensOf(&label), 1);
  EXPECT_FALSE(again.IsActive());
  EXPECT_FALSE(tweens.IsTweening(&label));
}

TEST_F(SequenceTest, ForgettingADestroyedTargetLetsItsSequencePlayOn) {
  // A music change whose callback destroys the old source half way.
  struct Source {
    float volume = 1;
  };
  auto* oldSource = new Source;
  Source newSource;
  newSource.volume = 0;
  int ended = 0;
  Sequence s = tweens.NewSequence()
                   .Append(tweens
                               .To([oldSource] { return oldSource->volume; },
                                   [oldSource](float v) { oldSource->volume = v; }, 0.0f, 0.5f)
                               .SetTarget(oldSource))
                   .AppendCallback([&] {
                     tweens.ForgetTarget(oldSource);  // the engine does this on destruction
                     delete oldSource;
                     oldSource = nullptr;
                   })
                   .Append(tweens.To([&] { return newSource.volume; },
                                     [&](float v) { newSource.volume = v; }, 0.8f, 0.5f))
                   .SetLoops(2, LoopType::Restart)  // the rewind must not touch the old source
                   .OnComplete([&] { ++ended; });
  Step(8);
  EXPECT_EQ(oldSource, nullptr);
  EXPECT_EQ(newSource.volume, 0.8f);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(s.IsActive());

  // A top-level tween of a forgotten target is killed.
  int target = 0;
  float x = 0;
  int killed = 0;
  Tween t = FloatTo(x, 1, 1).SetTarget(&target).OnKill([&] { ++killed; });
  EXPECT_EQ(tweens.ForgetTarget(&target), 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(tweens.ForgetTarget(nullptr), 0);
}

TEST_F(SequenceTest, ForeverLoopingTweenPlaysOnceInASequence) {
  float a = 0;
  Sequence s = tweens.NewSequence().Append(Linear(a, 1, 1.0f).SetLoops(-1));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  EXPECT_EQ(CountLog(LogType::Warning), 1);
  Step(4);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, MisuseIsRejected) {
  float a = 0, b = 0;
  Sequence s = tweens.NewSequence();
  EXPECT_THROW(s.Append(s), std::invalid_argument);
  Tween nested = Linear(a, 1, 1.0f);
  s.Append(nested);
  EXPECT_THROW(tweens.NewSequence().Append(nested), std::invalid_argument);
  Tween playing = Linear(b, 1, 1.0f);
  Step();
  Sequence other = tweens.NewSequence();  // made after the frame, so not started
  EXPECT_THROW(other.Append(playing), std::invalid_argument);
  EXPECT_THROW(s.Append(tweens.NewSequence()), std::logic_error);  // s has started
  EXPECT_THROW(s.AppendInterval(1), std::logic_error);
  EXPECT_THROW(other.AppendInterval(-1), std::invalid_argument);
  EXPECT_THROW(other.Insert(-1, Linear(b, 1, 1)), std::invalid_argument);
  Engine::TweenManager elsewhere;
  float c = 0;
  Tween foreign = elsewhere.To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f);
  EXPECT_THROW(other.Append(foreign), std::invalid_argument);
  // A dead tween or a dead sequence is ignored.
  Tween finished = Linear(b, 1, 0.0f);
  Step();
  Sequence late = tweens.NewSequence();
  const int warnings = CountLog(LogType::Warning);
  late.Append(finished);
  EXPECT_FLOAT_EQ(late.Duration(), 0.0f);
  EXPECT_EQ(CountLog(LogType::Warning), warnings + 1);
  Sequence gone = tweens.NewSequence();
  gone.Kill();
  Tween orphan = Linear(b, 1, 1);
  gone.Append(orphan).AppendInterval(1);
  EXPECT_FALSE(gone.IsActive());
  EXPECT_TRUE(orphan.IsActive());  // still plays on its own
}

TEST_F(SequenceTest, SequenceAndTweenCallbacksMaySpawnSequences) {
  // A music change: fade out, then swap and fade the new one in.
  float oldVolume = 1, newVolume = 0;
  bool swapped = false;
  tweens.NewSequence()
      .Append(FloatTo(oldVolume, 0, 0.5f))
      .AppendCallback([&] {
        swapped = true;
        newVolume = 0;
      })
      .Append(FloatTo(newVolume, 0.8f, 0.5f));
  Step(2);
  EXPECT_EQ(oldVolume, 0);
  EXPECT_TRUE(swapped);
  EXPECT_EQ(newVolume, 0);
  Step(2);
  EXPECT_EQ(newVolume, 0.8f);
}

}  // namespace
