/*
 * Keeps the commands, widgets and colours of a browse-and-edit work area in step with one stored
 * mode. A command or Ctrl+Enter leads to a virtual step of the subclass, which can move the mode
 * on through switchMode(); that call sets what is enabled for the next command. Registering
 * widgets only remembers them, so they must be registered before the switchMode() that is to reach
 * them.
 */
#include "store/ui/edit_mode_frame.h"

#include <QAction>
#include <QLabel>

namespace cenzurka {

EditModeFrame::EditModeFrame(MainWindowServices& services, const EditCommandNames& names,
                             QWidget* parent)
    : TAbsFrame(services, parent) {
  // The steps are pure virtual, so they are only stored here, not called; the command states,
  // which need hasFocusedEntry(), first come with a later switchMode() or updateCommands().
  actNowy_ = addCommand(names.nowy, QStringLiteral("&Nowy"), QStyle::SP_FileIcon,
                        &EditModeFrame::newEntry, {QKeySequence(Qt::CTRL | Qt::Key_Insert)});
  actPopraw_ = addCommand(names.popraw, QStringLiteral("&Popraw"),
                          QStyle::SP_FileDialogDetailedView, &EditModeFrame::editEntry);
  actSkasuj_ = addCommand(names.skasuj, QStringLiteral("&Skasuj"), QStyle::SP_TrashIcon,
                          &EditModeFrame::deleteEntry, {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
  actZatwierdz_ = addCommand(names.zatwierdz, QStringLiteral("&Zatwierdź"),
                             QStyle::SP_DialogApplyButton, &EditModeFrame::postEntry);
  actAnuluj_ = addCommand(names.anuluj, QStringLiteral("&Anuluj"), QStyle::SP_DialogCancelButton,
                          &EditModeFrame::cancelEntry, {QKeySequence(Qt::Key_Escape)});
  // Has no button and is left out of updateCommands(), so it stays enabled and onEnter() decides
  // what a press does.
  QAction* enter = makeCommand(this, "ActEnter", QString(), QStyle::SP_ArrowRight, ctrlEnterKeys());
  connect(enter, &QAction::triggered, this, &EditModeFrame::onEnter);
}

QAction* EditModeFrame::addCommand(const char* name, const QString& caption,
                                   QStyle::StandardPixmap icon, void (EditModeFrame::*step)(),
                                   const QList<QKeySequence>& keys) {
  QAction* action = makeCommand(this, name, caption, icon, keys);
  connect(action, &QAction::triggered, this, [this, action, step] {
    if (action->isEnabled()) {
      (this->*step)();
    }
  });
  return action;
}

void EditModeFrame::addEditCommands(FrameTitleBar* titleBar) const {
  for (QAction* action : {actNowy_, actPopraw_, actSkasuj_, actZatwierdz_, actAnuluj_}) {
    titleBar->addCommand(action);
  }
}

void EditModeFrame::setBrowseWidgets(const QList<QWidget*>& widgets) {
  browseWidgets_ = widgets;
}

void EditModeFrame::setEditors(const QList<QWidget*>& editors, const QList<QWidget*>& coloured,
                               QWidget* first) {
  editors_ = editors;
  colouredEditors_ = coloured;
  firstEditor_ = first;
}

void EditModeFrame::setFieldLabels(const QList<QLabel*>& labels) {
  labels_ = labels;
}

void EditModeFrame::switchMode(FrameMode mode) {
  mode_ = mode;
  const bool browsing = mode == FrameMode::Browse;
  for (QWidget* widget : browseWidgets_) {
    widget->setEnabled(browsing);
  }
  for (QWidget* editor : editors_) {
    editor->setEnabled(!browsing);
  }
  for (QWidget* editor : colouredEditors_) {
    setEditorColour(editor, editorColour(mode));
  }
  // Reads mode_, so it must follow the assignment above.
  updateCommands();
  // Comes after the editors are enabled, since a disabled widget cannot take the keyboard focus.
  if (!browsing && firstEditor_ != nullptr) {
    firstEditor_->setFocus();
  }
}

void EditModeFrame::resetLabels() {
  for (QLabel* label : labels_) {
    setLabelRed(label, false);
  }
}

void EditModeFrame::updateCommands() {
  const bool browsing = mode_ == FrameMode::Browse;
  // Depends on the focused entry as well as the mode, so a change of entry while browsing needs
  // another call.
  const bool entryFocused = browsing && hasFocusedEntry();
  actNowy_->setEnabled(browsing);
  actPopraw_->setEnabled(entryFocused);
  actSkasuj_->setEnabled(entryFocused);
  actZatwierdz_->setEnabled(!browsing);
  actAnuluj_->setEnabled(!browsing);
}

void EditModeFrame::onEnter() {
  // Goes by the command states, not by mode_, which setMode() can change without them. Browsing
  // with no focused entry leaves both disabled, and the keys do nothing.
  if (actZatwierdz_->isEnabled()) {
    postEntry();
  } else if (actPopraw_->isEnabled()) {
    editEntry();
  }
}

}  // namespace cenzurka
