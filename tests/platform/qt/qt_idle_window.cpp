// Shows the idle window of one edition in the real host, for screenshots:
//   qt_idle_window kesu|kesu130 [--slide]
// --slide: a click on the window slides the ranking label across it in a
// loop that repaints and pauses without returning to the event loop.
#include <QApplication>
#include <cstring>

#include "platform/qt/qt_host.h"
#include "tests/platform/idle_form.h"

namespace {

class SlideForm : public kelvaro::testing::IdleForm {
 public:
  SlideForm(kelvaro::Platform& p, const std::string& edition) : IdleForm(p, edition), platform_(p) {}

 protected:
  void OnWindowClick() override {
    kelvaro::ui::Element& label = element("rankingOrCancel");
    const int home = label.Left;
    for (int i = 0; i < 20; ++i) {
      label.Left = home - 200 * i;
      platform_.RepaintNow();
      platform_.Pause(50);
    }
    label.Left = home;
  }

 private:
  kelvaro::Platform& platform_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string edition = argc > 1 ? argv[1] : "kesu";
  const bool slide = argc > 2 && std::strcmp(argv[2], "--slide") == 0;
  kelvaro::qt::QtHost host;
  if (slide) {
    SlideForm form(host, edition);
    return host.Run(form);
  }
  kelvaro::testing::IdleForm form(host, edition);
  return host.Run(form);
}
