#pragma once

#include <QDialog>
#include <string>

#include "filling/phrases.h"

class QComboBox;
class QPlainTextEdit;

namespace cenzurka {

class Rozmowa;

// What the phrase dialog collects.
struct PhraseInput {
  std::string group;
  std::string classLevels;
  std::string tone;
  std::string text;  // as typed; line breaks are made spaces when it is stored
};

// "Dodawanie frazy": group (existing ones offered, a new name makes a new group), class levels,
// tone colour and the phrase. "&Dalej" refuses an empty phrase.
class TFoDodajFraze : public QDialog {
  Q_OBJECT

 public:
  // Empty `initial` fields take the defaults ("wspólne", "wszystkie", "2").
  TFoDodajFraze(Rozmowa& rozmowa, const PhraseInput& initial, QWidget* parent = nullptr);

  PhraseInput input() const;

 private:
  void onDalej();

  Rozmowa& rozmowa_;
  QComboBox* cbGrupa_ = nullptr;
  QComboBox* cbKlasy_ = nullptr;
  QComboBox* cbKolor_ = nullptr;
  QPlainTextEdit* mFraza_ = nullptr;
};

}  // namespace cenzurka
