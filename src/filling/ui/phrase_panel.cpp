/*
 * Shows the phrases of all groups as a tree and lets the user add, correct, delete or insert one.
 * reload reads the groups, sorts the phrases and builds the tree, storing each phrase's raw values
 * in item data roles; focusedPhrase reads them back for the commands. Changes go to the stored
 * groups first and the tree is then rebuilt from them, so the tree is never edited directly.
 * Insertion needs both a focused phrase and the permission given by setInsertEnabled.
 */
#include "filling/ui/phrase_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "store/rozmowa.h"
#include "store/polish_collation.h"

namespace cenzurka {

namespace {

// The roles are set only on phrase items. Level and group items have no kTextRole, and that is how
// focusedPhrase tells them from phrases.
enum Role { kGroupRole = Qt::UserRole, kToneRole, kClassRole, kTextRole };

QColor toneColour(const std::string& tone) {
  if (tone == kToneAverage) {
    return {255, 255, 202};
  }
  if (tone == kToneGood) {
    return {230, 255, 230};
  }
  // Any tone other than the two above, an unknown one included, gets this colour.
  return {255, 207, 202};
}

// A phrase together with the name of the group it was loaded from, which the sort and the tree
// need.
struct Row {
  std::string group;
  TFraza fraza;
};

// Orders by class levels, then group, tone and text. The first two keys must stay in this order,
// because reload opens a new branch whenever one of them changes from row to row. The tone is
// compared as a plain string, which is enough to keep equal tones together.
bool rowLess(const Row& a, const Row& b) {
  if (a.fraza.classLevels != b.fraza.classLevels) {
    return lessPolish(a.fraza.classLevels, b.fraza.classLevels);
  }
  if (a.group != b.group) {
    return lessPolish(a.group, b.group);
  }
  if (a.fraza.tone != b.fraza.tone) {
    return a.fraza.tone < b.fraza.tone;
  }
  return lessPolish(a.fraza.text, b.fraza.text);
}

}  // namespace

PhrasePanel::PhrasePanel(Rozmowa& rozmowa, QWidget* parent) : QWidget(parent), rozmowa_(rozmowa) {
  setObjectName(QStringLiteral("PhrasePanel"));
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("gridFrazy"));
  tree_->setColumnCount(1);
  tree_->setHeaderLabels({QStringLiteral("Frazy")});
  tree_->setWordWrap(true);
  tree_->header()->setStretchLastSection(true);

  btnNowy_ = new QPushButton(QStringLiteral("&Nowy"), this);
  btnNowy_->setObjectName(QStringLiteral("btnNowy"));
  btnPopraw_ = new QPushButton(QStringLiteral("&Popraw"), this);
  btnPopraw_->setObjectName(QStringLiteral("btnPopraw"));
  btnSkasuj_ = new QPushButton(QStringLiteral("&Skasuj"), this);
  btnSkasuj_->setObjectName(QStringLiteral("btnSkasuj"));
  btnZastosuj_ = new QPushButton(QStringLiteral("Zastosuj &frazę"), this);
  btnZastosuj_->setObjectName(QStringLiteral("btnZastosuj"));
  cbUsunUczen_ = new QCheckBox(QStringLiteral("Usuwaj słowo \"uczeń\" ze wstawianych fraz"), this);
  cbUsunUczen_->setObjectName(QStringLiteral("cbUsunUczen"));

  connect(btnNowy_, &QPushButton::clicked, this, &PhrasePanel::onNew);
  connect(btnPopraw_, &QPushButton::clicked, this, &PhrasePanel::onCorrect);
  connect(btnSkasuj_, &QPushButton::clicked, this, &PhrasePanel::onDelete);
  connect(btnZastosuj_, &QPushButton::clicked, this, &PhrasePanel::onInsert);
  connect(tree_, &QTreeWidget::currentItemChanged, this, &PhrasePanel::updateButtons);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // A double click on a level or group item is left to the tree, which folds or unfolds it.
    if (item != nullptr && item->childCount() == 0 && item->data(0, kTextRole).isValid()) {
      onInsert();
    }
  });

  auto* buttons = new QGridLayout;
  buttons->addWidget(btnNowy_, 0, 0);
  buttons->addWidget(btnPopraw_, 0, 1);
  buttons->addWidget(btnSkasuj_, 0, 2);
  buttons->addWidget(btnZastosuj_, 1, 0, 1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(tree_, 1);
  layout->addLayout(buttons);
  layout->addWidget(cbUsunUczen_);
  // Must come last: it fills tree_ and ends in updateButtons, which uses the buttons created
  // above.
  reload();
}

void PhrasePanel::reload() {
  std::vector<Row> rows;
  for (const std::string& group : listGroups()) {
    for (TFraza& fraza : loadGroup(group).records) {
      rows.push_back({group, std::move(fraza)});
    }
  }
  // Phrases that compare equal stay in the order in which they were loaded.
  std::stable_sort(rows.begin(), rows.end(), rowLess);

  // Deletes all items, so the selection is lost and no item pointer may be kept across a reload.
  tree_->clear();
  QTreeWidgetItem* levelItem = nullptr;
  QTreeWidgetItem* groupItem = nullptr;
  // One pass is enough because the rows are sorted. Rows with levels and group 1/A, 1/B, 2/B give
  // two level items: the first holds A and B, the second its own B.
  for (const Row& row : rows) {
    const QString levels = QString::fromStdString(row.fraza.classLevels);
    if (levelItem == nullptr || levelItem->text(0) != "Dla klasy: " + levels) {
      levelItem = new QTreeWidgetItem(tree_, {"Dla klasy: " + levels});
      // Without this reset, the phrase 2/B after 1/B would find the heading "Grupa: B" unchanged
      // and land under level 1.
      groupItem = nullptr;
    }
    const QString group = QString::fromStdString(row.group);
    if (groupItem == nullptr || groupItem->text(0) != "Grupa: " + group) {
      groupItem = new QTreeWidgetItem(levelItem, {"Grupa: " + group});
    }
    auto* item = new QTreeWidgetItem(groupItem, {QString::fromStdString(row.fraza.text)});
    item->setData(0, kGroupRole, group);
    item->setData(0, kToneRole, QString::fromStdString(row.fraza.tone));
    item->setData(0, kClassRole, levels);
    item->setData(0, kTextRole, QString::fromStdString(row.fraza.text));
    item->setBackground(0, toneColour(row.fraza.tone));
  }
  tree_->expandAll();
  updateButtons();
}

void PhrasePanel::setInsertEnabled(bool enabled) {
  insertEnabled_ = enabled;
  updateButtons();
}

// Gives the current phrase as a copy, so it stays valid after a reload deletes the item; nothing
// when no item or only a heading is current.
std::optional<PhraseInput> PhrasePanel::focusedPhrase() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  if (item == nullptr || !item->data(0, kTextRole).isValid()) {
    return std::nullopt;
  }
  // The fields are filled by position and are all strings, so a swapped pair would compile without
  // a warning.
  return PhraseInput{item->data(0, kGroupRole).toString().toStdString(),
                     item->data(0, kClassRole).toString().toStdString(),
                     item->data(0, kToneRole).toString().toStdString(),
                     item->data(0, kTextRole).toString().toStdString()};
}

void PhrasePanel::updateButtons() {
  const bool onPhrase = focusedPhrase().has_value();
  btnPopraw_->setEnabled(onPhrase);
  btnSkasuj_->setEnabled(onPhrase);
  btnZastosuj_->setEnabled(onPhrase && insertEnabled_);
}

std::optional<PhraseInput> PhrasePanel::askPhrase(const PhraseInput& initial) {
  TFoDodajFraze dialog(rozmowa_, initial, this);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.input();
}

// Silent on success, which lets the commands pass in the result of an operation directly.
void PhrasePanel::showFailure(const Status& status) {
  if (!status) {
    rozmowa_.message(status.error(), "Frazy", Icon::Warning);
  }
}

void PhrasePanel::onNew() {
  const std::optional<PhraseInput> input = askPhrase({});
  if (!input) {
    return;
  }
  showFailure(addPhrase(input->group, input->text, input->classLevels, input->tone));
  // Reloads after a failure as well, so the tree shows what is stored and not what was typed.
  reload();
}

void PhrasePanel::onCorrect() {
  const std::optional<PhraseInput> old = focusedPhrase();
  if (!old) {
    return;
  }
  const std::optional<PhraseInput> input = askPhrase(*old);
  if (!input) {
    return;
  }
  // The old group and text identify the phrase, the rest are its new values; the new group comes
  // last, so a phrase can move to another group.
  showFailure(editPhrase(old->group, old->text, input->classLevels, input->tone, input->text,
                         input->group));
  reload();
}

void PhrasePanel::onDelete() {
  const std::optional<PhraseInput> old = focusedPhrase();
  if (!old) {
    return;
  }
  if (rozmowa_.ask("Czy na pewno chcesz usunąć zaznaczoną frazę?", "Czy usunąć frazę?",
                   Icon::Question, Buttons::YesNo) == Answer::Yes) {
    showFailure(deletePhrase(old->group, old->text));
  }
  // Runs after either answer, as does the reload; only the deletion depends on Yes.
  showFailure(tidyGroups());
  reload();
}

void PhrasePanel::onInsert() {
  const std::optional<PhraseInput> phrase = focusedPhrase();
  // A double click gets here without the button, so the disabled button alone would not stop an
  // insertion. The permission is checked again for that reason.
  if (!phrase || !insertEnabled_) {
    return;
  }
  const QString text =
      QString::fromStdString(phraseForInsertion(phrase->text, cbUsunUczen_->isChecked()));
  // The clipboard is filled before the signal, because a directly connected receiver pastes during
  // the emit.
  QApplication::clipboard()->setText(text);
  emit insertPhrase(text);
}

}  // namespace cenzurka
