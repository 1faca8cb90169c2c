#pragma once

#include <QList>

#include "store/ui/abs_frame.h"
#include "store/ui/frame_parts.h"

class QAction;
class QLabel;

namespace cenzurka {

// Object names of the five edit commands, by which the shortcuts and the tests find them.
struct EditCommandNames {
  const char* nowy;
  const char* popraw;
  const char* skasuj;
  const char* zatwierdz;
  const char* anuluj;
};
inline constexpr EditCommandNames kEnglishCommandNames{"ActNew", "ActEdit", "ActDelete", "ActPost",
                                                       "ActCancel"};
inline constexpr EditCommandNames kPolishCommandNames{"ActNowy", "ActPopraw", "ActSkasuj",
                                                      "ActZatwierdz", "ActAnuluj"};

// A work area that browses a grid and edits one entry of it in a panel: the browse, new and edit
// modes, the commands Nowy, Popraw, Skasuj, Zatwierdź, Anuluj and Ctrl+Enter with their states,
// the editors' colours and the red labels. A subclass builds its widgets, registers them here
// and supplies the steps of the commands.
class EditModeFrame : public TAbsFrame {
  Q_OBJECT

 public:
  FrameMode mode() const { return mode_; }

 protected:
  EditModeFrame(MainWindowServices& services, const EditCommandNames& names, QWidget* parent);

  // Puts the five commands on the title bar, after what it holds already.
  void addEditCommands(FrameTitleBar* titleBar) const;
  // Widgets usable only while browsing (grid, tabs).
  void setBrowseWidgets(const QList<QWidget*>& widgets);
  // Widgets usable only while editing, those of them whose background tells the mode, and the
  // one that takes the focus when editing starts.
  void setEditors(const QList<QWidget*>& editors, const QList<QWidget*>& coloured, QWidget* first);
  // Labels that turn red when their field stops a post.
  void setFieldLabels(const QList<QLabel*>& labels);

  // Enters `mode`: enables the widgets and commands that belong to it and colours the editors.
  void switchMode(FrameMode mode);
  // Only records the mode, for the steps that must not yet count as browsing.
  void setMode(FrameMode mode) { mode_ = mode; }
  void resetLabels();
  void updateCommands();

  // Whether Popraw and Skasuj have an entry to work on.
  virtual bool hasFocusedEntry() const = 0;
  virtual void newEntry() = 0;
  virtual void editEntry() = 0;
  virtual void postEntry() = 0;
  virtual void cancelEntry() = 0;
  virtual void deleteEntry() = 0;

 private:
  // A command's shortcut may fire while the command is disabled: nothing happens then.
  QAction* addCommand(const char* name, const QString& caption, QStyle::StandardPixmap icon,
                      void (EditModeFrame::*step)(), const QList<QKeySequence>& keys = {});
  void onEnter();

  FrameMode mode_ = FrameMode::Browse;
  QList<QWidget*> browseWidgets_;
  QList<QWidget*> editors_;
  QList<QWidget*> colouredEditors_;
  QWidget* firstEditor_ = nullptr;
  QList<QLabel*> labels_;

  QAction* actNowy_ = nullptr;
  QAction* actPopraw_ = nullptr;
  QAction* actSkasuj_ = nullptr;
  QAction* actZatwierdz_ = nullptr;
  QAction* actAnuluj_ = nullptr;
};

}  // namespace cenzurka
