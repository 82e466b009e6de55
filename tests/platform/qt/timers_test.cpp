// Time as the game gets it from the host: model timers drive QTimers
// (switched, restarted and ticking as the game says), and the day of the week.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include "platform/qt/qt_host.h"
#include "tests/platform/idle_form.h"

namespace kelvaro::qt {
namespace {

// Checks that each model timer's state reaches the QTimer behind it, and that Qt's ticks come back
// to the form. The fixture attaches an idle form, changes its model timers inside the session's
// Deliver, then reads the matching QTimer through the view. The tests that wait run Qt's event
// loop themselves and look at the names gathered in the form's ticks. The weekday and ignored-tick
// tests stand apart and build what they need.
struct Timers : ::testing::Test {
  QtHost host;
  testing::IdleForm form{host, "kesu"};
  FormView* view = nullptr;
  void SetUp() override { view = &host.Attach(form); }
  // Dereferences without a check, so use it only for timers whose ticks the form handles; for
  // others TimerFor gives null.
  const QTimer& Q(const char* name) { return *view->TimerFor(form.timer(name)); }
};

TEST_F(Timers, each_model_timer_runs_as_switched_with_its_interval) {
  struct Start {
    const char* name;
    bool active;
    int interval;
  } starts[] = {{"fallTimer", false, 0},
                {"countdownTimer", false, 0},
                {"bannerTimer", true, 2000},
                {"animationTimer", false, 0},
                {"flashTimer", true, 500}};
  for (const Start& s : starts) {
    EXPECT_EQ(Q(s.name).isActive(), s.active) << s.name;
    EXPECT_EQ(Q(s.name).timerType(), Qt::PreciseTimer) << s.name;
    // The interval of a stopped timer is not compared, so the zeros in the table are only fillers.
    if (s.active) {
      EXPECT_EQ(Q(s.name).interval(), s.interval) << s.name;
    }
  }

  view->session().Deliver([&] { form.timer("fallTimer").Enabled = true; });
  EXPECT_TRUE(Q("fallTimer").isActive());
  EXPECT_EQ(Q("fallTimer").interval(), 50);

  view->session().Deliver([&] { form.timer("animationTimer").Interval = 20; });
  EXPECT_FALSE(Q("animationTimer").isActive()) << "a new interval does not switch a timer on";

  view->session().Deliver([&] { form.timer("bannerTimer").Interval = 300; });
  EXPECT_TRUE(Q("bannerTimer").isActive());
  EXPECT_EQ(Q("bannerTimer").interval(), 300);

  view->session().Deliver([&] { form.timer("fallTimer").Enabled = false; });
  EXPECT_FALSE(Q("fallTimer").isActive());
}

TEST_F(Timers, a_restarted_timer_waits_a_full_interval_again) {
  // A full second keeps bannerTimer from ticking during the 60 ms wait, which would refill its
  // remaining time.
  view->session().Deliver([&] { form.timer("bannerTimer").Interval = 1000; });
  const int before = Q("bannerTimer").remainingTime();
  QElapsedTimer wait;
  wait.start();
  while (wait.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_LT(Q("bannerTimer").remainingTime(), before);
  // Off and on within one event: comparing Enabled only before and after would see no change and
  // leave about 940 ms, failing the check for more than 990.
  view->session().Deliver([&] {
    form.timer("bannerTimer").Enabled = false;
    form.timer("bannerTimer").Enabled = true;
  });
  EXPECT_GT(Q("bannerTimer").remainingTime(), 990);
}

TEST_F(Timers, ticks_reach_the_game_and_stop_when_the_timer_is_switched_off) {
  // The two timers running from the start are silenced, so the first tick recorded can only be
  // animationTimer's.
  view->session().Deliver([&] {
    form.timer("bannerTimer").Enabled = false;
    form.timer("flashTimer").Enabled = false;
    form.timer("animationTimer").Interval = 10;
    form.timer("animationTimer").Enabled = true;
  });
  QElapsedTimer wait;
  wait.start();
  // Three ticks at 10 ms need about 30 ms; the 2000 ms limit ends the loop if none come.
  while (form.ticks.size() < 3 && wait.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  ASSERT_GE(form.ticks.size(), 3u);
  EXPECT_EQ(form.ticks.front(), "animationTimer");

  view->session().Deliver([&] { form.timer("animationTimer").Enabled = false; });
  const auto seen = form.ticks.size();
  // Six intervals long, so a timer still running would add to the count.
  wait.restart();
  while (wait.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(form.ticks.size(), seen);
}

TEST(Weekday, sunday_is_one_and_saturday_seven) {
  struct Case {
    QDate date;
    int weekday;
  } cases[] = {{QDate(2024, 1, 7), 1},
               {QDate(2024, 1, 8), 2},
               {QDate(2024, 1, 10), 4},
               {QDate(2024, 1, 13), 7},
               {QDate(2000, 2, 29), 3}};
  // Qt numbers Monday 1 to Sunday 7, so the expected value is that day modulo 7, plus 1: Sunday 7
  // gives 1, Saturday 6 gives 7.
  for (const Case& c : cases) EXPECT_EQ(WeekdayOf(c.date), c.weekday) << c.date.toString().toStdString();
}

// A form that ignores flashTimer's ticks, as edition 1.33 does.
struct DeafToFlashTimer : testing::IdleForm {
  using IdleForm::IdleForm;
  bool HandlesTicksOf(const ui::Timer& t) const override { return t.Name() != "flashTimer"; }
};

TEST(IdleTimers, a_timer_nobody_listens_to_never_wakes_the_program) {
  QtHost host;
  DeafToFlashTimer form{host, "kesu"};
  FormView& view = host.Attach(form);
  // The model timer is on, so the missing QTimer below is due to the form's answer and not to a
  // switched-off timer.
  ASSERT_TRUE(form.timer("flashTimer").Enabled.get());
  EXPECT_EQ(view.TimerFor(form.timer("flashTimer")), nullptr);
  ASSERT_NE(view.TimerFor(form.timer("bannerTimer")), nullptr);
  EXPECT_TRUE(view.TimerFor(form.timer("bannerTimer"))->isActive());
}

}  // namespace
}  // namespace kelvaro::qt
