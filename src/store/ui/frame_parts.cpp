/*
 * Supplies the pieces that work areas are built from: colours that tell the mode, labels, editors,
 * panels, a title bar and its commands. makeCommand() creates an action with its icon and
 * shortcuts on an owner widget, and FrameTitleBar::addCommand() then gives such an action a
 * button. The colour helpers change a copy of the widget's palette and set it back, so its other
 * colours stay as they were.
 */
#include "store/ui/frame_parts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

namespace cenzurka {

namespace {

constexpr int kCommandIconSize = 32;
constexpr int kCommandButtonWidth = 70;

// Some icon sources (the style's own drawings among them) give a disabled button the same
// picture as an enabled one; a grey, faded copy makes the difference plain.
QIcon withDisabledLook(const QIcon& icon) {
  QIcon result;
  // Each size gets its own pair of pictures; a size for which the source gives no pixmap is left
  // out.
  for (const int side : {16, 24, 32, 48}) {
    const QPixmap normal = icon.pixmap(QSize(side, side));
    if (normal.isNull()) {
      continue;
    }
    // Four bytes a pixel with colour not premultiplied by alpha, which the QRgb access and the
    // separate change of alpha below rely on.
    QImage faded = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
      for (int x = 0; x < faded.width(); ++x) {
        // Halves the contrast and moves it to the light end: black (0) becomes 128, white (255)
        // becomes 255. Opacity falls to two fifths, so 255 becomes 102.
        const int grey = 128 + qGray(line[x]) / 2;
        line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
      }
    }
    result.addPixmap(normal, QIcon::Normal);
    result.addPixmap(QPixmap::fromImage(faded), QIcon::Disabled);
  }
  return result;
}

}  // namespace

QColor editorColour(FrameMode mode) {
  switch (mode) {
    case FrameMode::New:
      return kNewEntryColour;
    case FrameMode::Edit:
      return kChangeColour;
    case FrameMode::Browse:
      break;
  }
  // Reached by Browse and by a value outside the enumeration.
  return kBrowseColour;
}

void setEditorColour(QWidget* editor, const QColor& colour) {
  QPalette palette = editor->palette();
  // The Disabled group counts too: EditModeFrame disables its editors while browsing, and they
  // must still show that mode's colour.
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Base, colour);
    // A drop-down list without free text paints its face with the button colour.
    palette.setColor(group, QPalette::Button, colour);
  }
  editor->setPalette(palette);
}

void setLabelRed(QLabel* label, bool red) {
  QPalette palette = label->palette();
  const QColor colour = red ? QColor(Qt::red) : QColor(Qt::black);
  // The Disabled group is left alone, so a disabled label keeps its usual look even when marked
  // red.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::WindowText, colour);
  }
  label->setPalette(palette);
}

void keepSelectionVisible(QAbstractItemView* view) {
  QPalette palette = view->palette();
  // An inactive view paints its selection with the Inactive colours; giving it the Active ones
  // keeps the selected row as clear as before. They are copied once, so a later palette change
  // needs another call.
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  view->setPalette(palette);
}

void useCompactRows(QTableView* view) {
  view->verticalHeader()->hide();
  // Taken from the font at the time of the call: a font 15 pixels high gives rows of 21.
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->setShowGrid(true);
}

QLineEdit* makeLineEditor(QWidget* parent, const QString& name, int maxLength) {
  auto* editor = new QLineEdit(parent);
  editor->setObjectName(name);
  editor->setMaxLength(maxLength);
  return editor;
}

QLabel* makeFieldLabel(const QString& caption, const QString& name, QWidget* buddy) {
  // The label becomes a sibling of its field, so `buddy` must exist and already have its parent.
  // As buddy it takes the focus when the caption's "&" shortcut is pressed.
  auto* label = new QLabel(caption, buddy->parentWidget());
  label->setObjectName(name);
  label->setBuddy(buddy);
  return label;
}

QFrame* makeEditPanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setFrameShape(QFrame::StyledPanel);
  return panel;
}

FrameTitleBar::FrameTitleBar(const QString& title, QWidget* parent)
    : QFrame(parent), layout_(new QHBoxLayout(this)) {
  setFrameShape(QFrame::StyledPanel);
  // Without this a child widget shows its parent's background, and the darker colour set below
  // would not appear.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  // A factor of 108 divides the brightness by 1.08, so 216 becomes 200.
  palette.setColor(QPalette::Window, palette.color(QPalette::Window).darker(108));
  setPalette(palette);

  auto* caption = new QLabel(title, this);
  caption->setObjectName(QStringLiteral("lTytul"));
  QFont font = caption->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.6);
  caption->setFont(font);
  layout_->setContentsMargins(8, 2, 4, 2);
  layout_->setSpacing(2);
  layout_->addWidget(caption);
  // Takes up the free width, so that the caption stays at the left and buttons added later line up
  // at the right in the order of their adding.
  layout_->addStretch(1);
}

QToolButton* FrameTitleBar::addCommand(QAction* action) {
  auto* button = new QToolButton(this);
  // The button follows the action's text, icon and enabled state from here on, so enabling or
  // disabling the action is enough.
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setIconSize(QSize(kCommandIconSize, kCommandIconSize));
  button->setMinimumWidth(kCommandButtonWidth);
  button->setAutoRaise(true);
  layout_->addWidget(button);
  return button;
}

QAction* makeCommand(QWidget* owner, const char* name, const QString& caption,
                     QStyle::StandardPixmap icon, const QList<QKeySequence>& keys) {
  auto* action = new QAction(withDisabledLook(owner->style()->standardIcon(icon)), caption, owner);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  // The keys work only while the focus is in the owner or its children, so other widgets can use
  // the same keys. This needs the action added to the owner, as below.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  owner->addAction(action);
  return action;
}

QList<QKeySequence> ctrlEnterKeys() {
  // Qt tells the main Enter key (Key_Return) from the one on the numeric keypad (Key_Enter), so
  // both are listed.
  return {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)};
}

}  // namespace cenzurka
