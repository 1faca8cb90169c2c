#pragma once

#include <QIcon>
#include <QPixmap>

namespace cenzurka {

// The program's own pictures, drawn in code so that they scale and need no delivered files.

enum class NavigationPicture {
  Jednostki,
  Klasy,
  Uczniowie,
  Wypelnianie,
  Drukowanie,
  Odmiana,
  Zestawienia
};

// A square icon for the navigation toolbar, drawn at 32 and 64 pixels.
QIcon navigationIcon(NavigationPicture picture);

// The wait window's pictures: printing, and working on data.
QPixmap printerPicture(int size);
QPixmap dataPicture(int size);

}  // namespace cenzurka
