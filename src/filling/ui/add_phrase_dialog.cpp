/*
 * Asks for one phrase to add: its group, class levels, tone and text. The constructor fills the
 * controls from an initial PhraseInput and input() reads them back into a new one, so the controls
 * alone hold the values in between. The default button leads to onDalej, which accepts the dialog
 * when both the phrase and the group still hold something after phraseForStorage; otherwise a
 * warning goes out through rozmowa_ and the dialog stays open.
 */
#include "filling/ui/add_phrase_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/ui/screen_fit.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

struct ToneItem {
  const char* caption;
  std::string_view tone;
};

// The order matters: the constructor falls back to index 2, the "Dobra ocena" entry, when the
// initial tone matches none of these.
constexpr ToneItem kTones[] = {
    {"Słaba ocena", kToneWeak}, {"Przeciętna ocena", kToneAverage}, {"Dobra ocena", kToneGood}};

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TFoDodajFraze::TFoDodajFraze(Rozmowa& rozmowa, const PhraseInput& initial, QWidget* parent)
    : QDialog(parent), rozmowa_(rozmowa) {
  setObjectName(QStringLiteral("TFoDodajFraze"));
  setWindowTitle(QStringLiteral("Dodawanie frazy"));

  cbGrupa_ = new QComboBox(this);
  cbGrupa_->setObjectName(QStringLiteral("cbGrupa"));
  cbGrupa_->setEditable(true);
  // A new group can be typed here; NoInsert keeps Enter from adding the typed text to the offered
  // list.
  cbGrupa_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& group : listGroups()) {
    cbGrupa_->addItem(qt(group));
  }
  cbGrupa_->setEditText(qt(initial.group.empty() ? kDefaultGroup : initial.group));

  cbKlasy_ = new QComboBox(this);
  cbKlasy_->setObjectName(QStringLiteral("cbKlasy"));
  for (const std::string_view levels : kClassLevels) {
    cbKlasy_->addItem(qt(levels));
  }
  // findText gives -1 for a text that is not in the list, and then the first entry of kClassLevels
  // is chosen.
  const int levelsIndex = cbKlasy_->findText(qt(initial.classLevels));
  cbKlasy_->setCurrentIndex(levelsIndex < 0 ? 0 : levelsIndex);

  cbKolor_ = new QComboBox(this);
  cbKolor_->setObjectName(QStringLiteral("cbKolor"));
  for (const ToneItem& item : kTones) {
    // The caption is only for display; the tone travels as item data, which findData searches and
    // input() returns.
    cbKolor_->addItem(QString::fromUtf8(item.caption), qt(item.tone));
  }
  const int toneIndex = cbKolor_->findData(qt(initial.tone));
  cbKolor_->setCurrentIndex(toneIndex < 0 ? 2 : toneIndex);

  mFraza_ = new QPlainTextEdit(this);
  mFraza_->setObjectName(QStringLiteral("mFraza"));
  mFraza_->setPlainText(qt(initial.text));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Grupa frazy"), cbGrupa_);
  form->addRow(QStringLiteral("Fraza dla klas"), cbKlasy_);
  form->addRow(QStringLiteral("Kolor frazy"), cbKolor_);

  auto* btnDalej = new QPushButton(QStringLiteral("&Dalej"), this);
  btnDalej->setObjectName(QStringLiteral("btnDalej"));
  btnDalej->setDefault(true);
  auto* btnAnuluj = new QPushButton(QStringLiteral("&Analuj"), this);
  btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
  connect(btnDalej, &QPushButton::clicked, this, &TFoDodajFraze::onDalej);
  connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnDalej);
  buttons->addWidget(btnAnuluj);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("  Nowa fraza"), this));
  layout->addWidget(mFraza_, 1);
  layout->addLayout(buttons);
  resizeWithinScreen(*this, QSize(460, 300));
}

PhraseInput TFoDodajFraze::input() const {
  // The text edit breaks lines with LF; the stored form wants CR LF made a space.
  QString text = mFraza_->toPlainText();
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return {cbGrupa_->currentText().toStdString(), cbKlasy_->currentText().toStdString(),
          cbKolor_->currentData().toString().toStdString(), text.toStdString()};
}

void TFoDodajFraze::onDalej() {
  // Both checks look at the value as it would be stored, not as typed, so text that
  // phraseForStorage reduces to nothing is refused even if the box is not blank.
  if (phraseForStorage(input().text).empty()) {
    rozmowa_.message("Nowa fraza nie może być pusta.", "Pusta fraza", Icon::Warning);
    return;
  }
  if (phraseForStorage(input().group).empty()) {
    rozmowa_.message("Nazwa grupy frazy nie może być pusta.", "Pusta grupa", Icon::Warning);
    return;
  }
  accept();
}

}  // namespace cenzurka
