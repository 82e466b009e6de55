// One stay-on-top window of the game's client size with a JPEG background and
// one label, logging its frames the way the game does. Anything the game costs
// beyond this is the game's own.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "platform/qt/log.h"

namespace {

class FloorWindow final : public QWidget {
 public:
  FloorWindow() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Kelvaro floor"));
    setFixedSize(474, 316);
    label_.setText(QStringLiteral("Begin"));
    label_.move(200, 150);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawPixmap(0, 0, background_);
    ++frames_;
    qCDebug(kelvaro::qt::logPaint).noquote() << "frame" << frames_ << "t_us=" << kelvaro::qt::ProcessMicros();
  }

 private:
  QPixmap background_{QStringLiteral(":/assets/kesu/idle-background.jpg")};
  QLabel label_{this};
  int frames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  FloorWindow window;
  window.show();
  return QApplication::exec();
}
