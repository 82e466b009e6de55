#pragma once
// The box of a kind that is up now, for tests that answer the real boxes.
#include <QApplication>
#include <QWidget>

namespace kelvaro::qt {

template <class Box>
Box* OpenBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<Box*>(w); box && box->isVisible()) return box;
  return nullptr;
}

}  // namespace kelvaro::qt
