/*
 * Drives single tweens with frames of chosen length and checks the values they write, the
 * callbacks they fire and when their handles die. A tween reads its start through a getter when it
 * begins, writes through a setter as frames pass, and ends in completion and then kill. The
 * fixture's manager advances the tweens in all but the last test, which goes through the static
 * entry points instead. Several tests act on tweens from inside callbacks, so changes to the
 * update loop must allow for tweens being killed, completed or created while it runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/Core/Callback.h"
#include "engine/Math/Math.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenManager.h"
#include "engine/Tween/Tweens.h"

using Engine::Color;
using Engine::Ease;
using Engine::LogType;
using Engine::LoopType;
using Engine::Quaternion;
using Engine::Tween;
using Engine::Vector2;
using Engine::Vector3;
using TweenTesting::TweenFixture;

namespace {

class TweenTest : public TweenFixture {};

// Neither 0.1 nor 0.7 is exact in float, so adding the scaled difference to the start can miss the
// end by a rounding step. EXPECT_EQ therefore asks for the end value itself, whatever the ease.
TEST_F(TweenTest, ReachesExactlyItsEndValueOnTheLastFrame) {
  // 60 frames of 1/60 s add up to the duration only approximately in float; the
  // tween must still land on the end value, exactly, on frame 60.
  for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::InOutElastic}) {
    float value = 0.1f;
    int completed = 0;
    Tween t = FloatTo(value, 0.7f, 1.0f).SetEase(ease).OnComplete([&] { ++completed; });
    Frames(59, 1.0f / 60.0f);
    EXPECT_TRUE(t.IsActive()) << Engine::EaseName(ease);
    EXPECT_NE(value, 0.7f) << Engine::EaseName(ease);
    Frames(1, 1.0f / 60.0f);
    EXPECT_EQ(value, 0.7f) << Engine::EaseName(ease);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    // Frames after the end must neither write the value nor complete the tween a second time.
    Frames(5, 1.0f / 60.0f);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(completed, 1);
  }
}

// The first frame stops half way, where the values must still differ from their ends; the second
// lands on 0.5 s. The comparison is exact for vectors, colours and rotations too, even with an
// ease that overshoots.
TEST_F(TweenTest, EveryValueTypeLandsOnItsEndValue) {
  Vector2 v2{1, 2};
  Vector3 v3{1, 2, 3};
  Color c{1, 1, 1, 1};
  Quaternion q = Quaternion::Identity();
  const Vector2 e2{-3.3f, 7.1f};
  const Vector3 e3{0.3f, -8.25f, 2.2f};
  const Color ec{0.2f, 0.4f, 0.6f, 0.0f};
  const Quaternion eq = Quaternion::Euler(0, 0, 90);
  tweens.To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, e2, 0.5f).SetEase(Ease::OutBack);
  tweens.To([&] { return v3; }, [&](const Vector3& v) { v3 = v; }, e3, 0.5f).SetEase(Ease::InSine);
  tweens.To([&] { return c; }, [&](Color v) { c = v; }, ec, 0.5f);
  tweens.To([&] { return q; }, [&](Quaternion v) { q = v; }, eq, 0.5f).SetEase(Ease::OutBack);
  Frames(1, 0.25f);
  EXPECT_NE(v2, e2);
  EXPECT_NE(v3, e3);
  EXPECT_NE(c, ec);
  EXPECT_NE(q, eq);
  Frames(1, 0.25f);
  EXPECT_EQ(v2, e2);
  EXPECT_EQ(v3, e3);
  EXPECT_EQ(c, ec);
  EXPECT_EQ(q, eq);
}

// From 2 to 6 is a distance of 4, so a quarter of the time gives 2 + 1 = 3 and half gives 4.
TEST_F(TweenTest, LinearTweenPassesThroughTheMiddle) {
  float value = 2;
  FloatTo(value, 6, 1.0f).SetEase(Ease::Linear);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(value, 3);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(value, 4);
}

TEST_F(TweenTest, OutBackRotationOvershootsTheTargetAngle) {
  // A door bar turning to 90 degrees swings past it before settling.
  Quaternion q = Quaternion::Identity();
  tweens.To([&] { return q; }, [&](Quaternion v) { q = v; }, Quaternion::Euler(0, 0, 90), 0.175f)
      .SetEase(Ease::OutBack);
  float maxAngle = 0;
  // The overshoot lasts for part of the turn only, so the largest angle is collected frame by
  // frame. Twenty frames make 0.2 s, enough to pass the end at 0.175 s and settle on 90 degrees.
  for (int i = 0; i < 20; ++i) {
    tweens.Update(0.01f, 0.01f);
    maxAngle = std::max(maxAngle, q.EulerAngles().z);
  }
  EXPECT_GT(maxAngle, 95.0f);
  EXPECT_NEAR(q.EulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStarts) {
  float value = 0;
  Tween t = FloatTo(value, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  value = 4;  // changed after creation...
  Frames(1, 0.25f);
  value = 6;  // ...and during the delay: the tween starts from here
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(value, 6);
  // The delay used up the first 0.5 s, so this frame is the first half of the tween: from 6
  // towards 10 gives 8. A start read at creation would have given 5 instead.
  Frames(1, 0.5f);
  EXPECT_FLOAT_EQ(value, 8);
  EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, DelayHoldsTheValueAndPostponesStartAndEnd) {
  float value = 1;
  std::vector<std::string> events;
  Tween t = FloatTo(value, 3, 1.0f)
                .SetEase(Ease::Linear)
                .SetDelay(0.5f)
                .OnStart([&] { events.push_back("start"); })
                .OnComplete([&] { events.push_back("complete"); });
  Frames(1, 0.25f);
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(events.empty());
  // Waiting out a delay counts as playing, although OnStart has not fired yet.
  EXPECT_TRUE(t.IsPlaying());
  // The frame that ends the delay carries its remaining 0.25 s into the tween.
  Frames(1, 0.5f);
  EXPECT_FLOAT_EQ(value, 1.5f);
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  Frames(1, 0.5f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  Frames(1, 0.25f);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
}

// One row of the loop table: how to loop a 1 s tween from 0 to 10, and what to expect from it part
// way and after the end.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  float at125;  // value 1.25 s in (0 -> 10 over 1 s, linear)
  // Value left behind once the last cycle is over. A yoyo with an even count ends back at the
  // start, 0; with an odd count it ends at 10. Incremental adds 10 per cycle, so three cycles end
  // at 30.
  float final;
  // Expected number of OnStepComplete calls. The last cycle counts as well, so this equals the
  // number of loops.
  int steps;
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, CyclesAndEndsWhereTheLoopTypeSays) {
  const LoopCase& c = GetParam();
  float value = 0;
  int steps = 0, completed = 0, killed = 0;
  Tween t = FloatTo(value, 10, 1.0f)
                .SetEase(Ease::Linear)
                .SetLoops(c.loops, c.type)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { ++completed; })
                .OnKill([&] { ++killed; });
  // Duration covers all cycles, so with cycles of 1 s it equals the loop count.
  EXPECT_FLOAT_EQ(t.Duration(), static_cast<float>(c.loops));
  Frames(5, 0.25f);
  EXPECT_FLOAT_EQ(value, c.at125);
  EXPECT_EQ(steps, 1);
  // Four frames per loop are as long as the whole tween, and 1.25 s have already passed. With two
  // loops the clock reaches 3.25 s against an end at 2 s, so a repeated completion or kill would
  // show up in the counters.
  Frames(4 * c.loops, 0.25f);  // well past the end
  EXPECT_FLOAT_EQ(value, c.final);
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(t.IsActive());
}

// At 1.25 s each tween is a quarter into its second cycle: Restart is at 2.5 again, Yoyo has come
// back from 10 to 7.5, and Incremental has gone on from 10 to 12.5. The names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(All, TweenLoops,
                         ::testing::Values(LoopCase{"Restart2", LoopType::Restart, 2, 2.5f, 10, 2},
                                           LoopCase{"Restart3", LoopType::Restart, 3, 2.5f, 10, 3},
                                           LoopCase{"Yoyo2", LoopType::Yoyo, 2, 7.5f, 0, 2},
                                           LoopCase{"Yoyo3", LoopType::Yoyo, 3, 7.5f, 10, 3},
                                           LoopCase{"Incremental3", LoopType::Incremental, 3, 12.5f,
                                                    30, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The way back runs the same curve in reverse and does not ease afresh from the end. With OutQuad
// the value at 0.25 s is 1 - 0.75 * 0.75 = 0.4375, and it must return at 1.75 s; a fresh ease from
// 1 to 0 would be at 0.0625 by then.
TEST_F(TweenTest, YoyoRetracesTheEasedPath) {
  float value = 0;
  FloatTo(value, 1, 1.0f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
  Frames(1, 0.25f);
  const float forward = value;
  Frames(5, 0.25f);  // 1.5 s: 0.5 s back from the end, i.e. at 0.5 of the curve
  Frames(1, 0.25f);  // 1.75 s: the mirror of 0.25 s
  EXPECT_FLOAT_EQ(value, forward);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
  float value = 0;
  int steps = 0, completed = 0;
  Tween t = FloatTo(value, 1, 0.5f)
                .SetLoops(-1, LoopType::Yoyo)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { ++completed; });
  // An endless tween reports a negative duration, so callers must not use it as a length.
  EXPECT_LT(t.Duration(), 0.0f);
  Frames(400, 0.25f);
  // 400 frames of 0.25 s are 100 s, or 200 cycles of 0.5 s.
  EXPECT_EQ(steps, 200);
  EXPECT_TRUE(t.IsActive());
  t.Complete();  // no end to jump to
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completed, 0);
  // Asking for completion does not help an endless tween: it is killed, but OnComplete stays
  // silent.
  t.Kill(true);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completed, 0);
}

// A frame of 0.35 s covers three cycles of 0.1 s and half of the fourth, so OnStepComplete fires
// three times and the value is near 5. The leftover is a float remainder, hence the tolerance. The
// 10 s frame adds just the two cycles that are left.
TEST_F(TweenTest, OneLongFrameCrossesSeveralCycles) {
  float value = 0;
  int steps = 0;
  FloatTo(value, 10, 0.1f).SetEase(Ease::Linear).SetLoops(5).OnStepComplete([&] { ++steps; });
  Frames(1, 0.35f);
  EXPECT_EQ(steps, 3);
  EXPECT_NEAR(value, 5, 1e-4f);
  Frames(1, 10.0f);
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(value, 10);
}

// The offset is added to the value found on the first frame, not at creation: 6 + 2 = 8 rather
// than 7.
TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  float value = 5;
  FloatTo(value, 2, 1.0f).SetRelative();
  value = 6;
  Frames(4, 0.25f);
  EXPECT_EQ(value, 8);
}

// From swaps the roles: the given value becomes the start and is written at once, and the value
// held until then becomes the end. With true the argument is an offset, so 5 - 2 = 3 is the start
// and 5 again the end.
TEST_F(TweenTest, FromTweenJumpsToTheGivenValueAndReturns) {
  float value = 5;
  FloatTo(value, 1, 1.0f).SetEase(Ease::Linear).From();
  EXPECT_EQ(value, 1);  // at once, before any frame
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(value, 3);
  Frames(2, 0.25f);
  EXPECT_EQ(value, 5);

  float other = 5;
  FloatTo(other, -2, 1.0f).From(true);
  EXPECT_EQ(other, 3);
  Frames(4, 0.25f);
  EXPECT_EQ(other, 5);
}

TEST_F(TweenTest, ScaledTweenFreezesWhileUnscaledOneRuns) {
  float scaled = 0, unscaled = 0;
  FloatTo(scaled, 1, 1.0f).SetEase(Ease::Linear);
  FloatTo(unscaled, 1, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  tweens.Update(0.25f, 0.25f);
  // Time scale 0: the frame loop passes a scaled time of 0.
  for (int i = 0; i < 2; ++i) tweens.Update(0.0f, 0.25f);
  EXPECT_FLOAT_EQ(scaled, 0.25f);
  EXPECT_FLOAT_EQ(unscaled, 0.75f);
  // The scaled tween has received 0.25 + 0.5 = 0.75 s. The unscaled one has had 1.25 s, more than
  // its duration, and stops at 1.
  tweens.Update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(scaled, 0.75f);
  EXPECT_EQ(unscaled, 1);
}

// Time spent paused is not made up later. Six frames pass but four of them fall in the pause, so
// value and elapsed time both stand at 0.5. A paused tween is still active, so its handle keeps
// working.
TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
  float value = 0;
  Tween t = FloatTo(value, 1, 1.0f).SetEase(Ease::Linear);
  Frames(1, 0.25f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.Play();
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

// A plain kill fires OnKill without OnComplete and does not move the value, which stays at the
// quarter reached in the first frame.
TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueWhereItIs) {
  float value = 0;
  std::vector<std::string> events;
  Tween t = FloatTo(value, 1, 1.0f)
                .SetEase(Ease::Linear)
                .OnComplete([&] { events.push_back("complete"); })
                .OnKill([&] { events.push_back("kill"); });
  Frames(1, 0.25f);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_EQ(events, std::vector<std::string>{"kill"});
  t.Kill();  // dead handle: nothing happens
  EXPECT_EQ(events.size(), 1u);
}

// Both ways of jumping to the end must produce the same events. The remaining 1.75 s of delay are
// skipped, yet nothing is left out: the start, one step for each of the three loops, the
// completion and last the kill.
TEST_F(TweenTest, KillWithCompleteAndCompleteJumpToTheEnd) {
  for (bool viaKill : {false, true}) {
    float value = 0;
    std::vector<std::string> events;
    Tween t = FloatTo(value, 1, 1.0f)
                  .SetLoops(3)
                  .SetDelay(2.0f)
                  .OnStart([&] { events.push_back("start"); })
                  .OnStepComplete([&] { events.push_back("step"); })
                  .OnComplete([&] { events.push_back("complete"); })
                  .OnKill([&] { events.push_back("kill"); });
    Frames(1, 0.25f);  // still in its delay
    if (viaKill) {
      t.Kill(true);
    } else {
      t.Complete();
    }
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(events,
              (std::vector<std::string>{"start", "step", "step", "step", "complete", "kill"}));
  }
}

// Even without a duration nothing is written at creation; the first frame both sets the end and
// completes.
TEST_F(TweenTest, ZeroDurationTweenSetsTheEndOnItsFirstFrame) {
  float value = 0;
  int completed = 0;
  FloatTo(value, 4, 0.0f).OnComplete([&] { ++completed; });
  EXPECT_EQ(value, 0);
  Frames(1, 0.016f);
  EXPECT_EQ(value, 4);
  EXPECT_EQ(completed, 1);
}

// Endless cycles of no length would never let a frame finish, so the tween ends on its first frame
// and logs a warning.
TEST_F(TweenTest, ZeroDurationTweenCannotLoopForEver) {
  float value = 0;
  Tween t = FloatTo(value, 4, 0.0f).SetLoops(-1);
  Frames(1, 0.016f);
  EXPECT_EQ(value, 4);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(CountLog(LogType::Warning), 1);
}

// The first tween completes on the second frame and creates another in its callback. That one gets
// no share of the running frame, so b is still 0, and the next frame brings it to 0.5.
TEST_F(TweenTest, TweensMadeInsideACallbackStartOnTheNextFrame) {
  float a = 0, b = 0;
  FloatTo(a, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    FloatTo(b, 1, 0.5f).SetEase(Ease::Linear);
  });
  Frames(2, 0.25f);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenTest, KillingItselfFromItsOwnCallbackStopsAtOnce) {
  float value = 0;
  int updates = 0, killed = 0, completed = 0;
  // Declared first because the callbacks capture the handle by reference; it is assigned before
  // any frame runs.
  Tween t;
  t = FloatTo(value, 1, 1.0f)
          .SetEase(Ease::Linear)
          .OnUpdate([&] {
            if (++updates == 2) t.Kill();
          })
          .OnComplete([&] { ++completed; })
          .OnKill([&] { ++killed; });
  Frames(6, 0.25f);
  EXPECT_EQ(updates, 2);
  // The value was written before OnUpdate ran, so the kill on the second frame leaves it at 0.5.
  // The four frames that follow add neither updates nor a completion.
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(completed, 0);
}

// The kill comes from the tween updated first, in the same frame and before the second has had its
// turn. The second must be passed over at that point, so b is never written.
TEST_F(TweenTest, KillingAnotherTweenFromACallbackStopsItThisFrame) {
  float a = 0, b = 0;
  Tween second;
  FloatTo(a, 1, 1.0f).OnUpdate([&] { second.Kill(); });
  second = FloatTo(b, 1, 1.0f);  // updated after the first one
  Frames(3, 0.25f);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(second.IsActive());
}

// Complete is called while the tween is in the middle of its own update. The jump to the end must
// not be followed by a second completion or kill when that update resumes.
TEST_F(TweenTest, CompletingItselfFromItsOwnCallbackFinishesOnce) {
  float value = 0;
  int completed = 0, killed = 0;
  Tween t;
  t = FloatTo(value, 1, 1.0f)
          .OnUpdate([&] { t.Complete(); })
          .OnComplete([&] { ++completed; })
          .OnKill([&] { ++killed; });
  Frames(1, 0.25f);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(t.IsActive());
}

// The callback is replaced while it is running. The new one takes over from the next frame and is
// not called in the current one, which gives 1, 2, 2 over three frames.
TEST_F(TweenTest, ACallbackMayReplaceItself) {
  float value = 0;
  std::vector<int> calls;
  Tween t;
  t = FloatTo(value, 1, 1.0f).OnUpdate([&] {
    calls.push_back(1);
    t.OnUpdate([&] { calls.push_back(2); });
  });
  Frames(3, 0.25f);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

// The returned number is how many tweens were killed, so a second call for the same target gives
// 0, as does a null target. Passing true finishes the tween on its end value instead of leaving it
// part way.
TEST_F(TweenTest, KillTweensOfKillsOnlyThatTargetsTweens) {
  int targetA = 0, targetB = 0;
  float x = 0, y = 0, z = 0;
  int completed = 0;
  FloatTo(x, 1, 1.0f).SetTarget(&targetA).OnComplete([&] { ++completed; });
  FloatTo(y, 1, 1.0f).SetTarget(&targetA).OnComplete([&] { ++completed; });
  Tween other = FloatTo(z, 1, 1.0f).SetTarget(&targetB);
  Frames(1, 0.25f);
  EXPECT_TRUE(tweens.IsTweening(&targetA));
  EXPECT_EQ(tweens.KillTweensOf(&targetA), 2);
  EXPECT_FALSE(tweens.IsTweening(&targetA));
  EXPECT_TRUE(other.IsActive());
  Frames(1, 0.25f);
  EXPECT_LT(x, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens.KillTweensOf(&targetA), 0);
  EXPECT_EQ(tweens.KillTweensOf(nullptr), 0);

  EXPECT_EQ(tweens.KillTweensOf(&targetB, true), 1);
  EXPECT_EQ(z, 1);
}

// The tween without an id is not matched by the search for 7. After that kill, b and c remain, and
// KillAll counts both.
TEST_F(TweenTest, KillTweensByIdAndKillAll) {
  float a = 0, b = 0, c = 0;
  FloatTo(a, 1, 1.0f).SetId(7);
  FloatTo(b, 1, 1.0f).SetId(8);
  FloatTo(c, 1, 1.0f);
  EXPECT_EQ(tweens.ActiveCount(), 3);
  EXPECT_EQ(tweens.KillTweensById(7, true), 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(tweens.ActiveCount(), 2);
  EXPECT_EQ(tweens.KillAll(), 2);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// The replacement has the same target as the tween being killed and appears while the kill is
// under way. It must be neither counted nor killed, or a callback could not restart an animation
// on its own target.
TEST_F(TweenTest, KillTweensOfFromInsideACallbackSparesTweensItCreates) {
  int target = 0;
  float a = 0, b = 0;
  Tween replacement;
  FloatTo(a, 1, 1.0f).SetTarget(&target).OnKill([&] {
    replacement = FloatTo(b, 1, 1.0f).SetTarget(&target);
  });
  EXPECT_EQ(tweens.KillTweensOf(&target), 1);
  EXPECT_TRUE(replacement.IsActive());
}

TEST_F(TweenTest, DeadHandleNeverReachesTheTweenThatReusesItsSlot) {
  float a = 0, b = 0;
  Tween old = FloatTo(a, 1, 0.25f);
  Frames(1, 0.25f);  // finishes
  EXPECT_FALSE(old.IsActive());
  Frames(1, 0.25f);  // its slot is recycled
  Tween fresh = FloatTo(b, 1, 1.0f).SetEase(Ease::Linear);
  old.Kill();
  old.Complete();
  old.Pause();
  old.SetDelay(3).SetLoops(4).SetEase(Ease::InBack).OnComplete([] { FAIL(); });
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(old.IsPlaying());
  EXPECT_EQ(old.Duration(), 0.0f);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_NE(old, fresh);
  // After 0.5 s of a 1 s tween b is half way, which shows that the delay, loops and ease set
  // through the dead handle did not end up on the new tween.
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);

  Tween none;  // never attached to anything
  none.Kill(true);
  none.OnKill([] { FAIL(); });
  EXPECT_FALSE(none.IsActive());
}

// A failing listener does not stop the tween: the exception is logged on both frames, and the
// value and completion still arrive.
TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  float value = 0;
  int completed = 0;
  FloatTo(value, 1, 0.5f)
      .OnUpdate([] { throw std::runtime_error("listener failed"); })
      .OnComplete([&] { ++completed; });
  Frames(2, 0.25f);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(completed, 1);
  // ASSERT stops the test here if the count is wrong, because the next line reads the first log
  // entry.
  ASSERT_EQ(CountLog(LogType::Exception), 2);
  EXPECT_EQ(log[0].message, "listener failed");
}

// A setter that throws ends the tween, unlike a listener that throws. The first frame logs the
// exception and kills it with OnKill, so the other two frames add nothing to the log.
TEST_F(TweenTest, ThrowingSetterKillsTheTween) {
  int killed = 0;
  Tween t = tweens
                .To([] { return 0.0f; }, [](float) { throw std::runtime_error("target gone"); },
                    1.0f, 1.0f)
                .OnKill([&] { ++killed; });
  Frames(3, 0.25f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(CountLog(LogType::Exception), 1);
}

TEST_F(TweenTest, BadArgumentsAreRejected) {
  float value = 0;
  EXPECT_THROW(FloatTo(value, 1, -1.0f), std::invalid_argument);
  EXPECT_THROW(FloatTo(value, 1, std::nanf("")), std::invalid_argument);
  EXPECT_THROW(FloatTo(value, 1, INFINITY), std::invalid_argument);
  std::function<float()> noGetter;
  EXPECT_THROW(tweens.To(
                   noGetter, [](float) {}, 1.0f, 1.0f),
               std::invalid_argument);
  Engine::Callback<void(float)> noSetter;
  EXPECT_THROW(tweens.To([] { return 0.0f; }, noSetter, 1.0f, 1.0f), std::invalid_argument);
  Tween t = FloatTo(value, 1, 1.0f);
  EXPECT_THROW(t.SetDelay(-0.5f), std::invalid_argument);
  // The one tween counted is t, which outlives its rejected delay. The five creations refused
  // above added none.
  EXPECT_EQ(tweens.ActiveCount(), 1);  // nothing half-made was left behind
}

// Gives the bound getter and setter real member functions to call.
struct Panel {
  float fill = 0;
  float Fill() const { return fill; }
  void SetFill(float f) { fill = f; }
};

TEST_F(TweenTest, GetterAndSetterMayBeComparableCallbacks) {
  Panel panel;
  tweens.To(Engine::Bind(&panel, &Panel::Fill), Engine::Bind(&panel, &Panel::SetFill), 1.0f, 0.5f)
      .SetEase(Ease::OutQuint);
  Frames(2, 0.25f);
  EXPECT_EQ(panel.fill, 1);
}

// Without the guard the nested call would add another 0.5 s to this tween in the middle of its own
// update. The value shows only the outer 0.25 s, and the single OnUpdate call leaves one warning.
TEST_F(TweenTest, UpdateFromInsideACallbackIsIgnored) {
  float value = 0;
  FloatTo(value, 1, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { tweens.Update(0.5f, 0.5f); });
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_EQ(CountLog(LogType::Warning), 1);
}

// The default manager is not part of a fixture, so nothing tidies up after this test. Its tween
// refers to local variables and must be dead before they go out of scope. Killing with true also
// moves the value from part way to 2.
TEST(Tweens, DefaultManagerServesTheStaticEntryPoints) {
  float value = 0;
  int target = 0;
  Tween t = Engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 2.0f, 0.5f)
                .SetTarget(&target);
  Engine::Tweens::Update(0.25f, 0.25f);
  EXPECT_GT(value, 0);
  EXPECT_TRUE(Engine::Tweens::IsTweening(&target));
  EXPECT_EQ(Engine::Tweens::KillTweensOf(&target, true), 1);
  EXPECT_EQ(value, 2);
  EXPECT_FALSE(t.IsActive());
  Engine::Tweens::Update(0.25f, 0.25f);  // recycles the slot; nothing refers to `value` any more
}

}  // namespace
