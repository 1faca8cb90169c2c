#include "store/ui/abs_frame.h"

namespace cenzurka {

TAbsFrame::TAbsFrame(MainWindowServices& services, QWidget* parent)
    : QWidget(parent), services_(services) {}

}  // namespace cenzurka
