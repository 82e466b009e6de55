// The desktop host's picture of a program's window at start, for the browser's
// pixel checks: the real edition on a fresh store (XDG_DATA_HOME), painted by
// the Qt host at a device pixel ratio, saved as PNG.
//   qt_window_dump kesu|kesu130 RATIO OUT.png
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "editions/kesu/kesu_form.h"
#include "editions/kesu130/kesu130_form.h"
#include "platform/qt/painter.h"
#include "platform/qt/qt_host.h"
#include "store/registry.h"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: qt_window_dump kesu|kesu130 RATIO OUT.png [ranking]\n");
    return 2;
  }
  QApplication app(argc, argv);
  const std::string edition = argv[1];
  const double ratio = std::atof(argv[2]);
  kelvaro::qt::QtHost host;
  kelvaro::store::Registry registry(kelvaro::store::Registry::DefaultPath());
  std::unique_ptr<kelvaro::game::GameForm> form;
  if (edition == "kesu130")
    form = std::make_unique<kelvaro::editions::Kesu130Form>(host, registry);
  else
    form = std::make_unique<kelvaro::editions::KesuForm>(host, registry);
  host.Attach(*form);
  host.Load();
  if (argc == 5 && std::string(argv[4]) == "ranking") form->Click(form->element("rankingOrCancel"));

  const QSize client(kelvaro::qt::Px(form->ClientWidth()), kelvaro::qt::Px(form->ClientHeight()));
  QImage shown(client * ratio, QImage::Format_RGB32);
  shown.setDevicePixelRatio(ratio);
  kelvaro::qt::PictureCache pictures;
  pictures.SetPixelRatio(ratio);
  {
    QPainter p(&shown);
    kelvaro::qt::PaintWindow(p, *form, pictures, *host.view());
  }
  shown.setDevicePixelRatio(1);
  return shown.save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
