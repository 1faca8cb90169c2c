#pragma once

class QWidget;

namespace cenzurka {

// "O programie": the product name, the version and the date the program was built.
void showAboutBox(QWidget* parent);

}  // namespace cenzurka
