/*
 * Declares the school-to-unit dialog and QtEduPytania, the adapter that lets the import ask its
 * question through the EduPytania interface without handling the dialog itself.
 */
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "exchange/edu_import.h"

class QComboBox;

namespace cenzurka {

class Rozmowa;

// "Wybór jednostki do importu": which school of the EDU file goes into which unit.
class TFoImportEduPrzypisanie : public QDialog {
  Q_OBJECT

 public:
  TFoImportEduPrzypisanie(const std::vector<std::string>& szkoly,
                          const std::vector<std::string>& jednostki, Rozmowa& rozmowa,
                          QWidget* parent = nullptr);

  // Meaningful once the dialog was accepted; before that the school index can still be -1.
  EduPrzypisanie przypisanie() const;

 private:
  void zatwierdz();

  Rozmowa& rozmowa_;
  QComboBox* cbXMLJednostki_;
  QComboBox* cbJednostki_;
};

class QtEduPytania : public EduPytania {
 public:
  QtEduPytania(Rozmowa& rozmowa, QWidget* parent) : rozmowa_(rozmowa), parent_(parent) {}
  std::optional<EduPrzypisanie> przypisz(const std::vector<std::string>& szkoly,
                                         const std::vector<std::string>& jednostki) override;

 private:
  // Held by reference, so it must outlive this object.
  Rozmowa& rozmowa_;
  QWidget* parent_;
};

}  // namespace cenzurka
