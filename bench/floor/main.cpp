// One stay-on-top window of the game's client size with a JPEG background and
// one label, logging its frames the way the game does. Anything the game costs
// beyond this is the game's own.
//   floor          the label stands still: the floor for start, memory and idle
//   floor --round  the label moves every 50 ms, as the falling letter does in a
//                  round: the floor for a round's CPU
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstring>

#include "platform/qt/log.h"

namespace {

// A frame is painted once the label, the last widget drawn, is.
class FloorLabel final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    ++frames_;
    qCDebug(kelvaro::qt::logPaint).noquote() << "frame" << frames_ << "t_us=" << kelvaro::qt::ProcessMicros();
  }

 private:
  int frames_ = 0;
};

class FloorWindow final : public QWidget {
 public:
  explicit FloorWindow(bool round) : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Kelvaro floor"));
    setFixedSize(474, 316);
    label_.setText(QStringLiteral("Begin"));
    label_.move(200, 150);
    if (round) {
      QObject::connect(&tick_, &QTimer::timeout, [this] { label_.move(200, 40 + (label_.y() - 40 + 6) % 240); });
      tick_.setTimerType(Qt::PreciseTimer);
      tick_.start(50);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawPixmap(0, 0, background_);
  }

 private:
  QPixmap background_{QStringLiteral(":/assets/kesu/idle-background.jpg")};
  FloorLabel label_{this};
  QTimer tick_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FloorWindow window(argc > 1 && std::strcmp(argv[1], "--round") == 0);
  window.show();
  return QApplication::exec();
}
