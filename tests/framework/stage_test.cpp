/*
 * Tests the stage's actor lists, a screen's frame period, TimeValue arithmetic, timed events and
 * field actors. NamedActor writes its name to a shared log on each step and "~name" when it is
 * destroyed, so Names turns a list's iteration order into that log. The WithScreen fixture
 * installs a headless host whose clock moves only through SleepMicros. It registers a staging
 * screen under id 2 and enters it, so events and field actors have a current screen to join. The
 * application deletes the actors on its screen, which is why the log lives in the fixture and
 * outlives them.
 */
#include "framework/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/field_actor.h"
#include "framework/screen_factory.h"
#include "host/headless/headless_host.h"

namespace hm {
namespace {

// An actor that records its steps and its destruction.
class NamedActor : public Actor {
 public:
  // log_ is a reference, so the vector must outlive the actor: the destructor still writes to it.
  NamedActor(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  ~NamedActor() override { log_.push_back("~" + name_); }
  void Step() override {
    log_.push_back(name_);
    // The hook runs after the name is logged, so an actor that deletes itself here has already
    // recorded its step.
    if (on_step) on_step(this);
  }
  std::function<void(NamedActor*)> on_step;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// Clears the log, then steps every actor in iteration order, so the result is the list's order
// plus any destruction that happens during the steps.
std::vector<std::string> Names(ActorList& list, std::vector<std::string>& log) {
  log.clear();
  ActorList::Iterator it(list);
  while (Actor* a = it.Next()) a->Step();
  return log;
}

// New actors a, b and c added to the stage in that order.
struct ThreeActors {
  // The actors are created on the heap and handed to the stage; once one is removed, deleting it
  // is up to the caller.
  ThreeActors(Stage& stage, std::vector<std::string>& log)
      : a(new NamedActor("a", log)), b(new NamedActor("b", log)), c(new NamedActor("c", log)) {
    stage.AddActor(a);
    stage.AddActor(b);
    stage.AddActor(c);
  }
  NamedActor* a;
  NamedActor* b;
  NamedActor* c;
};

TEST(StageTest, ParkWakeAndRemoveMoveActorsBetweenLists) {
  std::vector<std::string> log;
  Stage stage;
  // Structured binding copies the three pointers out of a temporary; the actors themselves stay on
  // the stage.
  auto [a, b, c] = ThreeActors(stage, log);
  stage.AddActor(nullptr);

  stage.ParkActor(a);
  EXPECT_EQ(a->state, Actor::kParked);
  // With a parked, b is the first active actor that matches kind 0 and id 0.
  EXPECT_EQ(stage.FindActor(0, 0), b);  // the parked actor is not searched

  stage.WakeActor(a, 0x04);  // back at the end of the active list
  EXPECT_EQ(a->state, Actor::kActive);
  EXPECT_EQ(a->event_flags, 0x04);
  EXPECT_EQ(Names(stage.ActiveActors(), log), (std::vector<std::string>{"b", "c", "a"}));

  stage.WakeActor(b, 0x01);  // already active: only the flags
  EXPECT_EQ(b->event_flags, 0x01);

  stage.RemoveActor(c);
  EXPECT_EQ(c->state, Actor::kRemoved);
  stage.WakeActor(c, 0x08);  // a removed actor is never woken
  EXPECT_EQ(c->state, Actor::kRemoved);
  EXPECT_EQ(c->event_flags, 0);
  stage.RemoveActor(c);  // a second removal changes nothing
  EXPECT_EQ(Names(stage.ActiveActors(), log), (std::vector<std::string>{"b", "a"}));

  a->kind = 7;
  a->id = 3;
  EXPECT_EQ(stage.FindActor(7, 3), a);
  EXPECT_EQ(stage.FindActor(7, 4), nullptr);

  stage.ParkActor(b);
  log.clear();
  stage.DeleteAllActors();  // active, then parked; the removed actor is not the stage's
  EXPECT_EQ(log, (std::vector<std::string>{"~a", "~b"}));
  // c was removed, so DeleteAllActors left it alone and the test has to delete it.
  delete c;
}

TEST(StageTest, AnActorMayRemoveItselfWhileStepping) {
  std::vector<std::string> log;
  Stage stage;
  NamedActor* b = ThreeActors(stage, log).b;
  // The hook removes b and deletes it in the middle of iteration; the expected log shows that
  // stepping goes on to c.
  b->on_step = [&](NamedActor* self) {
    stage.RemoveActor(self);
    delete self;
  };
  stage.StepActors();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "~b", "c"}));
  log.clear();
  stage.StepActors();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST(ScreenTest, FrameRateGivesThePeriod) {
  Screen screen;
  // The period is 1000000 divided by the rate, truncated: 60 gives 16666 and 30 gives 33333, and a
  // rate of 0 gives the same period as 60.
  EXPECT_EQ(screen.FramePeriod(), 16666u);
  for (auto [rate, period] : {std::pair{0u, 16666u}, {60u, 16666u}, {30u, 33333u}, {1u, 1000000u}}) {
    screen.SetFrameRate(rate);
    EXPECT_EQ(screen.FramePeriod(), period) << rate;
  }
}

TEST(TimeValueTest, CarryAndCompare) {
  // Microseconds carry into seconds: 1 s 999999 us plus 2 us is 2 s 1 us.
  TimeValue a{1, 999999};
  a.Add({0, 2});
  EXPECT_TRUE(a.Equal({2, 1}));
  a.Subtract({0, 2});
  EXPECT_TRUE(a.Equal({1, 999999}));
  // Seconds may be negative while microseconds stay positive: -1 s 500000 us minus 700000 us
  // borrows a second and gives -2 s 800000 us.
  TimeValue b{-1, 500000};
  b.Subtract({0, 700000});
  EXPECT_TRUE(b.Equal({-2, 800000}));

  struct Case {
    TimeValue x, y;
    bool greater, less;
  };
  // Each case gives only the expected Greater and Less; the other three results follow from those
  // two, and equal values are neither.
  for (const Case& c : {Case{{2, 0}, {1, 999999}, true, false}, Case{{1, 5}, {1, 6}, false, true},
                        Case{{-1, 0}, {0, 0}, false, true}, Case{{3, 3}, {3, 3}, false, false}}) {
    EXPECT_EQ(c.x.Greater(c.y), c.greater);
    EXPECT_EQ(c.x.Less(c.y), c.less);
    EXPECT_EQ(c.x.GreaterOrEqual(c.y), !c.less);
    EXPECT_EQ(c.x.LessOrEqual(c.y), !c.greater);
    EXPECT_EQ(c.x.NotEqual(c.y), c.greater || c.less);
  }
}

// A screen whose stage takes actors, as the match screens do.
class StagingScreen : public Screen {
 public:
  // Both overrides forward to Stage, so actors added through this screen actually join its lists.
  void AddActor(Actor* actor) override { Stage::AddActor(actor); }
  void RemoveActor(Actor* actor) override { Stage::RemoveActor(actor); }
};

// The application with a staging screen current, on a headless clock.
class WithScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SetCurrent(&host_);
    // The maker for id 2 is registered before the application is built, so that EnterFirstScreen
    // can make the screen.
    RegisterScreen(2, [] { return std::make_unique<StagingScreen>(); });
    app_ = std::make_unique<Application>();
    app_->EnterFirstScreen();
    ASSERT_NE(app_->CurrentScreen(), nullptr);
  }
  void TearDown() override {
    // The application goes first because it deletes its screen and actors; only after that are the
    // registry and the host cleared.
    app_.reset();
    ClearScreenRegistry();
    host::SetCurrent(nullptr);
  }
  Screen& screen() { return *app_->CurrentScreen(); }

  host::HeadlessHost host_;
  std::vector<std::string> log_;  // outlives the actors the application deletes
  std::unique_ptr<Application> app_;
};

TEST_F(WithScreen, TimedEventsWakeTheirTargetsWhenDue) {
  std::vector<std::string>& log = log_;
  auto* older = new NamedActor("older", log);
  auto* newer = new NamedActor("newer", log);
  auto* later = new NamedActor("later", log);
  // Each actor is added and then parked, so only a delivered event can put it back on the active
  // list.
  for (Actor* a : {static_cast<Actor*>(older), static_cast<Actor*>(newer),
                   static_cast<Actor*>(later)}) {
    screen().AddActor(a);
    screen().ParkActor(a);
  }
  host_.SleepMicros(5900000);  // now = 5 s 900,000 us
  // The delay is seconds then microseconds after now: 5.9 s plus 0.2 s makes older and newer due
  // at 6 s 100000 us, and later one microsecond after that.
  ASSERT_NE(ApplicationBase::ScheduleEvent(older, 1, 0, 200000), nullptr);
  ApplicationBase::ScheduleEvent(later, 2, 0, 200001);
  ApplicationBase::ScheduleEvent(newer, 4, 0, 200000);

  host_.SleepMicros(100000);  // 6 s 0 us: nothing due yet
  ApplicationBase::DeliverDueEvents();
  EXPECT_TRUE(screen().ActiveActors().IsEmpty());

  host_.SleepMicros(100000);  // exactly the due time of two events
  ApplicationBase::DeliverDueEvents();
  // newer comes before older although it was scheduled after it, so of two events due at the same
  // moment the later-scheduled one is delivered first.
  EXPECT_EQ(Names(screen().ActiveActors(), log), (std::vector<std::string>{"newer", "older"}));
  EXPECT_EQ(newer->event_flags, 4);
  EXPECT_EQ(later->state, Actor::kParked);

  // One more microsecond reaches the due time of later, so an event is delivered at its due time
  // and not before.
  host_.SleepMicros(1);
  ApplicationBase::DeliverDueEvents();
  EXPECT_EQ(later->state, Actor::kActive);
  EXPECT_EQ(later->event_flags, 2);
}

TEST_F(WithScreen, PendingEventsAreFreedWithTheApplication) {
  std::vector<std::string>& log = log_;
  auto* a = new NamedActor("a", log);
  screen().AddActor(a);
  // The event is ten seconds away, so it is still pending when the application is destroyed.
  ApplicationBase::ScheduleEvent(a, 1, 10, 0);
  app_.reset();  // the leak checker of the sanitizer build watches this
  EXPECT_EQ(log, (std::vector<std::string>{"~a"}));
}

TEST_F(WithScreen, FieldActorsTakeIdsArtAndJoinTheScreen) {
  // counter is shared by every FieldActor, so ids are checked against its value when the test
  // starts.
  const uint16_t first = FieldActor::counter;
  // Each new FieldActor takes the next id from counter and joins the current screen, so these four
  // take first to first + 3.
  auto* ball = new FieldActor(1.5f, -2.0f, 0x4000, FieldActor::kBall);
  auto* cursor1 = new FieldActor(0, 0, 0, 24);
  auto* cursor2 = new FieldActor(0, 0, 0, 25);
  auto* marker = new FieldActor(0, 0, 0, 28);
  EXPECT_EQ(ball->id, first);
  EXPECT_EQ(marker->id, first + 3);
  EXPECT_EQ(ball->kind, FieldActor::kKind);
  EXPECT_EQ(ball->pose.position.x, 1.5f);
  EXPECT_EQ(ball->pose.position.z, -2.0f);
  EXPECT_EQ(ball->pose.angles[1], 0x4000);
  EXPECT_NE(ball->step, nullptr);
  EXPECT_EQ(ball->event_flags, 0);
  // Types 24 and 25 get no step function, start with event flag 1, and share one art descriptor.
  EXPECT_EQ(cursor1->step, nullptr);
  EXPECT_EQ(cursor1->event_flags, 1);
  EXPECT_EQ(cursor1->art, cursor2->art);
  EXPECT_EQ(FieldActor::receiver_markers[2], marker);
  EXPECT_EQ(screen().FindActor(FieldActor::kKind, first + 2), cursor2);
  screen().StepActors();

  delete marker;  // leaves the stage and its marker slot
  EXPECT_EQ(FieldActor::receiver_markers[2], nullptr);
  EXPECT_EQ(screen().FindActor(FieldActor::kKind, first + 3), nullptr);
  delete cursor2;
  // With cursor2 deleted, the new actor takes first + 2, the id cursor2 had.
  auto* again = new FieldActor(0, 0, 0, 7);
  EXPECT_EQ(again->id, first + 2);
  // The rest are deleted with the screen.
  app_.reset();
  // Once the screen has deleted the remaining actors, counter is back at its starting value.
  EXPECT_EQ(FieldActor::counter, first);
}

TEST(FieldActorTest, ArtByType) {
  struct Case {
    int type;
    const char* file;
    uint16_t chunk;
  };
  // Types 1 and 14 use chunk 699 of different files, 26 and 30 use different chunks of the same
  // file, and an unlisted type such as 99 gets the same art as type 1.
  for (const Case& c : {Case{0, "game/win95/art/ball.out", 0}, {1, "game/win95/art/anims.out", 699},
                        {14, "game/win95/art/xanims.out", 699},
                        {23, "game/win95/art/ballshad.out", 1}, {25, "game/win95/art/pcurs.out", 1},
                        {26, "game/win95/art/reccurs.out", 2}, {30, "game/win95/art/reccurs.out", 14},
                        {32, "game/win95/art/goal.out", 0}, {99, "game/win95/art/anims.out", 699}}) {
    const ResourceRef* art = FieldActor::ArtForType(c.type);
    EXPECT_STREQ(art->FileName(), c.file) << c.type;
    EXPECT_EQ(art->chunk_index, c.chunk) << c.type;
    EXPECT_EQ(art->medium, ResourceRef::kWholeFile) << c.type;
  }
}

}  // namespace
}  // namespace hm
