// A screenshot tour of one program: the real game in the real window, with its
// own timers and boxes, played by a scripted player, and the whole X screen
// saved as PNG at every sight worth judging by eye.
//   kelvaro_tour kesu|kesu130 OUTDIR PREFIX [--weekday N] [--idle]
// Without --idle a whole game: four rounds passed with 35, 45, 55 and 65
// hits, every box answered, a name typed, the ending clicked through.
// With --idle only the idle window and its ranking.
// --weekday N (1 to 7, Sunday = 1) is the day the game is told it is.
#include <unistd.h>
#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "editions/kesu/kesu_form.h"
#include "editions/kesu130/kesu130_form.h"
#include "platform/qt/qt_host.h"
#include "store/registry.h"

namespace {

using kelvaro::game::GameForm;
using kelvaro::qt::QtHost;
using kelvaro::ui::Element;

// The real host in everything but the day of the week. QtHost is final, so
// the game gets this stand-in and the host keeps running the window.
class TourPlatform final : public kelvaro::Platform {
 public:
  TourPlatform(QtHost& host, int weekday) : host_(host), weekday_(weekday) {}

  void MsgBox(const std::string& text, const std::string& title, int style) override {
    host_.MsgBox(text, title, style);
  }
  std::string InputBox(const std::string& prompt, const std::string& title) override {
    return host_.InputBox(prompt, title);
  }
  void Beep() override { host_.Beep(); }
  void Randomize() override { host_.Randomize(); }
  double Rnd() override { return host_.Rnd(); }
  int Weekday() override { return weekday_ > 0 ? weekday_ : host_.Weekday(); }
  int ScreenWidthTwips() override { return host_.ScreenWidthTwips(); }
  int TwipsPerPixelX() override { return host_.TwipsPerPixelX(); }
  void SetTopmost() override { host_.SetTopmost(); }
  void RepaintNow() override { host_.RepaintNow(); }
  void Pause(int ms) override { host_.Pause(ms); }

 private:
  QtHost& host_;
  int weekday_;
};

double Seconds() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return double(clock.elapsed()) / 1000.0;
}

void Say(const QString& line) {
  std::fprintf(stderr, "[%7.2f] %s\n", Seconds(), line.toUtf8().constData());
  std::fflush(stderr);
}

template <class Box>
Box* OpenBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<Box*>(w); box && box->isVisible()) return box;
  return nullptr;
}

bool AnyBoxOpen() { return OpenBox<QMessageBox>() || OpenBox<QInputDialog>(); }

// One step after the other, each polled until it says it is done. The poll
// keeps running inside the boxes' own event loops, which is how the boxes
// that a timer tick opens get answered.
class Script {
 public:
  Script(QtHost& host, GameForm& form, QString dir, QString prefix)
      : host_(host), form_(form), dir_(std::move(dir)), prefix_(std::move(prefix)) {
    poll_.setInterval(15);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
  }

  void Start() {
    Say("tour starts");
    poll_.start();
  }

  void Then(QString what, std::function<bool()> done) { steps_.push_back({std::move(what), std::move(done)}); }
  void Do(QString what, std::function<void()> action) {
    Then(std::move(what), [action = std::move(action)] {
      action();
      return true;
    });
  }
  void Wait(int ms) {
    Then(QStringLiteral("wait %1 ms").arg(ms), [this, ms] { return since_.elapsed() >= ms; });
  }

  void Shot(const QString& name) {
    Do("shot " + name, [this, name] { Save(name); });
  }

  // The whole X screen, with the game window's latest state painted.
  void Save(const QString& name) {
    host_.RepaintNow();
    const QString file =
        QStringLiteral("%1/%2-%3-%4.png").arg(dir_, prefix_).arg(++shots_, 2, 10, QLatin1Char('0')).arg(name);
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    Say((saved ? "saved " : "COULD NOT SAVE ") + file);
    if (!saved) failed_ = true;
  }

  void WaitForWindow() {
    Then("window painted", [this] { return host_.view() && host_.view()->FramesPainted() > 0; });
  }

  Element& E(const char* name) const { return form_.element(name); }

  // A left click at a point of the client area, in twips, as the pointer gives it.
  void ClickAt(int x, int y) {
    QWidget* view = host_.view();
    const QPointF at(x / double(kelvaro::ui::kTwipsPerPixel), y / double(kelvaro::ui::kTwipsPerPixel));
    QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(view, &release);
  }

  // In the middle of the element, checking first that a click there reaches it.
  void ClickOn(const char* name) {
    Do(QStringLiteral("click %1").arg(name), [this, name] {
      Element& e = E(name);
      const int x = e.Left + e.Width / 2, y = e.Top + e.Height / 2;
      if (form_.HitTest(x, y) != &e) {
        Say(QStringLiteral("FAIL: a click at %1,%2 would not reach %3").arg(x).arg(y).arg(name));
        failed_ = true;
      }
      ClickAt(x, y);
    });
  }

  // Somewhere in the client area that no element takes the click from.
  void ClickWindow() {
    Do("click the window", [this] {
      for (int y = form_.ClientHeight() / 2; y < form_.ClientHeight(); y += 150)
        for (int x = form_.ClientWidth() / 2; x < form_.ClientWidth(); x += 150)
          if (!form_.HitTest(x, y)) {
            ClickAt(x, y);
            return;
          }
      Say("FAIL: no free point to click the window at");
      failed_ = true;
    });
  }

  // Types the falling letter `count` times, one every quarter second.
  void TypeLetters(int count) {
    auto typed = std::make_shared<int>(0);
    auto last = std::make_shared<qint64>(-1000);
    Then(QStringLiteral("type %1 letters").arg(count), [this, count, typed, last] {
      const std::string letter = E("letter").Caption;
      if (letter.size() == 1 && !AnyBoxOpen() && since_.elapsed() - *last >= 250) {
        *last = since_.elapsed();
        host_.view()->session().Character(static_cast<unsigned char>(letter[0]));
        ++*typed;
      }
      return *typed >= count;
    });
  }

  // The next message box: shot, logged, then OK clicked as a player does.
  void AnswerMessage(const QString& shot) {
    Then("wait for a message box", [] { return OpenBox<QMessageBox>() != nullptr; });
    Wait(500);
    Shot(shot);
    Do("OK the message box", [] {
      QMessageBox* box = OpenBox<QMessageBox>();
      Say(QStringLiteral("box \"%1\": %2").arg(box->windowTitle(), box->text().simplified()));
      box->button(QMessageBox::Ok)->click();
    });
    Then("message box gone", [] { return !OpenBox<QMessageBox>(); });
  }

  void AnswerName(const QString& name) {
    Then("wait for the name prompt", [] { return OpenBox<QInputDialog>() != nullptr; });
    Wait(500);
    Shot("name-prompt");
    Do("type the name", [name] {
      QInputDialog* box = OpenBox<QInputDialog>();
      Say(QStringLiteral("prompt \"%1\": %2").arg(box->windowTitle(), box->labelText().simplified()));
      box->setTextValue(name);
    });
    Wait(300);
    Shot("name-typed");
    Do("OK the name prompt",
       [] { OpenBox<QInputDialog>()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); });
    Then("name prompt gone", [] { return !OpenBox<QInputDialog>(); });
  }

  // The banner lasts until bannerTimer's next tick: start the round just after one,
  // so that a shot a moment later finds it up.
  void WaitForFreshBannerTimer() {
    Then("bannerTimer just ticked", [this] {
      const QTimer* t = host_.view()->TimerFor(form_.timer("bannerTimer"));
      return !t || !t->isActive() || t->remainingTime() > 1500;
    });
  }

  void Quit() {
    Do("quit", [this] {
      Say(failed_ ? "tour done, with failures" : "tour done");
      QCoreApplication::exit(failed_ ? 1 : 0);
    });
  }

 private:
  void Poll() {
    if (busy_) return;
    busy_ = true;
    while (!steps_.empty()) {
      Step& step = steps_.front();
      if (!started_) {
        Say(step.what);
        since_.start();
        started_ = true;
      }
      if (!step.done()) break;
      steps_.pop_front();
      started_ = false;
    }
    busy_ = false;
  }

  struct Step {
    QString what;
    std::function<bool()> done;
  };
  QtHost& host_;
  GameForm& form_;
  QString dir_, prefix_;
  QTimer poll_;
  std::deque<Step> steps_;
  QElapsedTimer since_;
  bool started_ = false;
  bool busy_ = false;
  bool failed_ = false;
  int shots_ = 0;
};

struct Tour {
  Script& s;
  GameForm& form;
  bool kesu;

  bool TimerOn(const char* name) const { return form.timer(name).Enabled; }

  // kesu alternates two looks from one start to the next; kesu130 themes by weekday.
  void Idle(int weekday) {
    s.WaitForWindow();
    s.Wait(800);
    s.Do("idle shot", [this, weekday] {
      if (!kesu) return s.Save(QStringLiteral("idle-weekday%1").arg(weekday));
      const std::string& toggle = static_cast<kelvaro::editions::KesuForm&>(form).LookToggle();
      s.Save(toggle.empty() || toggle == "0" ? "idle-lookA" : "idle-lookB");
    });
  }

  void IdleRanking() {
    s.ClickOn("rankingOrCancel");
    s.Wait(300);
    s.Shot("idle-ranking");
  }

  // Half-way through the picture that uncovers itself after round `stage`.
  bool HalfWay(int stage) const {
    switch (stage) {
      case 0:
        return form.element("journey1").Width >= 3600;
      case 1:
        return form.element("journey2").Left <= 3600;
      default:
        return form.element("journey3").Height >= (kesu ? 2900 : 2400);
    }
  }

  void Round(int stage, int hits) {
    const QString n = QString::number(stage + 1);
    s.WaitForFreshBannerTimer();
    s.ClickOn("begin");
    s.Wait(200);
    s.Shot("stage" + n + "-banner");
    s.Do("banner check", [this] {
      if (!form.element("stageBanner").Visible) Say("note: the banner was already gone at the shot");
    });
    s.TypeLetters(hits / 2);
    s.Shot("stage" + n + "-play");
    s.TypeLetters(hits - hits / 2);
    s.AnswerMessage("stage" + n + "-verdict");
  }

  void Transition(int stage) {
    const QString n = QString::number(stage + 1);
    s.Then("transition half-way", [this, stage] { return HalfWay(stage); });
    s.Shot("transition" + n + "-half");
    s.Then("transition done", [this] { return !TimerOn("animationTimer") && form.element("begin").Visible; });
    s.Wait(300);
    s.Shot("transition" + n + "-end");
  }

  void Game() {
    const int hits[] = {35, 45, 55, 65};
    for (int stage = 0; stage < 4; ++stage) {
      Round(stage, hits[stage]);
      if (stage < 3) Transition(stage);
    }
    s.AnswerName(QStringLiteral("Kelvaro 玩家"));
    if (kesu)
      KesuEnding();
    else
      Kesu130Ending();
    s.Wait(300);
    s.Shot("ranking-after-game");
  }

  void KesuEnding() {
    Element& endingClickArea = form.element("endingClickArea");
    s.Then("first ending page", [&endingClickArea] { return endingClickArea.Enabled && endingClickArea.Top == 0; });
    s.Wait(500);
    s.Shot("ending1-first-page");
    s.ClickOn("endingClickArea");
    s.Then("second page", [this] { return form.EndingStep() == 1; });
    s.Wait(300);
    s.Shot("ending2-second-page");
    s.ClickOn("endingClickArea");
    s.Then("third page", [this] { return form.EndingStep() == 2; });
    s.Wait(300);
    s.Shot("ending3-third-page");
    s.ClickOn("endingClickArea");
    s.Then("text page", [this] { return form.EndingStep() == 3; });
    s.Wait(3000);
    s.Shot("ending4-text-revealing");
    s.Then("all strips revealed", [this] { return form.Stage() == 11 && !TimerOn("animationTimer"); });
    s.Wait(300);
    s.Shot("ending4-text-page");
    s.ClickWindow();
    s.Then("reward page", [this] { return form.EndingStep() == 4; });
    s.Wait(300);
    s.Shot("ending5-reward-page");
    s.ClickOn("endingClickArea");
    s.Then("back to idle", [this] { return form.EndingStep() == 0 && form.Stage() == -1; });
  }

  void Kesu130Ending() {
    auto& k = static_cast<kelvaro::editions::Kesu130Form&>(form);
    s.Then("first ending page", [&k] { return k.EndingActive() == 1; });
    s.Wait(500);
    s.Shot("ending1-first-page");
    s.ClickWindow();
    s.Then("second page", [&k] { return k.EndingStep() == 1; });
    s.Wait(300);
    s.Shot("ending2-second-page");
    s.ClickWindow();
    s.Then("third page, the flash on journey3Lit", [this] {
      return form.EndingStep() == 2 && form.Picture.get() == form.element("journey3Lit").Picture.get();
    });
    s.Shot("ending3-flash-journey3Lit");
    s.Then("flash over", [this] { return !TimerOn("flashTimer"); });
    s.Wait(300);
    s.Shot("ending3-third-page");
    s.ClickWindow();
    s.Then("reward page", [&k] { return k.EndingStep() == 3; });
    s.Wait(300);
    s.Shot("ending4-reward-page");
    s.ClickWindow();
    s.Then("back to idle", [&k] { return k.EndingActive() == 0; });
  }
};

int Usage() {
  std::fprintf(stderr, "usage: kelvaro_tour kesu|kesu130 OUTDIR PREFIX [--weekday N] [--idle]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) return Usage();
  const std::string edition = argv[1];
  if (edition != "kesu" && edition != "kesu130") return Usage();
  const QString dir = QString::fromLocal8Bit(argv[2]);
  const QString prefix = QString::fromLocal8Bit(argv[3]);
  int weekday = 0;
  bool idleOnly = false;
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--idle") {
      idleOnly = true;
    } else if (arg == "--weekday" && i + 1 < argc) {
      weekday = std::atoi(argv[++i]);
      if (weekday < 1 || weekday > 7) return Usage();
    } else {
      return Usage();
    }
  }
  QDir().mkpath(dir);

  QtHost host;
  TourPlatform platform(host, weekday);
  kelvaro::store::Registry registry(kelvaro::store::Registry::DefaultPath());
  std::unique_ptr<GameForm> form;
  if (edition == "kesu")
    form = std::make_unique<kelvaro::editions::KesuForm>(platform, registry);
  else
    form = std::make_unique<kelvaro::editions::Kesu130Form>(platform, registry);

  Script script(host, *form, dir, prefix);
  Tour tour{script, *form, edition == "kesu"};
  tour.Idle(weekday > 0 ? weekday : kelvaro::qt::WeekdayOf(QDate::currentDate()));
  if (idleOnly)
    tour.IdleRanking();
  else
    tour.Game();
  script.Quit();

  // A tour that hangs says where, and leaves the screen as it was then.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + prefix + "-timeout.png");
    Say("FAIL: the tour did not finish in time");
    _exit(3);
  });
  watchdog.start(idleOnly ? 60'000 : 480'000);

  QTimer::singleShot(0, [&] { script.Start(); });
  return host.Run(*form);
}
