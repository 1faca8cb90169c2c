#include "store/ui/abs_frame.h"

namespace cenzurka {

TAbsFrame::TAbsFrame(MainWindowServices& services, QWidget* parent)
    : QWidget(parent), services_(services) {}

TAbsFrame::~TAbsFrame() {
  // QWidget's destructor still hides and deletes the children, which emit signals on the way
  // (a header's geometry, a selection): the work area's own part is gone by then, so nothing of
  // theirs may reach its slots any more.
  for (QObject* child : findChildren<QObject*>()) {
    child->disconnect(this);
  }
}

}  // namespace cenzurka
