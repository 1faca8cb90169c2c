#pragma once

#include <QColor>
#include <QFrame>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStyle>

class QAbstractItemView;
class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class QWidget;

namespace cenzurka {

// The editing pattern the registry work areas share: browse, new and edit modes.
enum class FrameMode { Browse, New, Edit };

// Editor backgrounds: a new entry is light green, a change light yellow, browsing white.
inline constexpr QColor kNewEntryColour{202, 254, 150};
inline constexpr QColor kChangeColour{255, 255, 232};
inline constexpr QColor kBrowseColour{255, 255, 255};

QColor editorColour(FrameMode mode);
// Paints the editor's background in every state, disabled included, so that a browse-mode
// editor stays white.
void setEditorColour(QWidget* editor, const QColor& colour);
// Field labels turn red when their field stops a post; black again before the next try.
void setLabelRed(QLabel* label, bool red);
// The focused row stays marked while the grid has no focus.
void keepSelectionVisible(QAbstractItemView* view);
// A list of one-line rows: row per line of text, no row header.
void useCompactRows(QTableView* view);

// A one-line editor of at most `maxLength` characters, named `name`.
QLineEdit* makeLineEditor(QWidget* parent, const QString& name, int maxLength);
// The label of an editor, beside it in the same parent; its Alt key moves into the editor.
QLabel* makeFieldLabel(const QString& caption, const QString& name, QWidget* buddy);
// The framed panel under a grid that holds the editors.
QFrame* makeEditPanel(QWidget* parent);

// The title bar of a work area: its title at the left and the large command buttons at the
// right, in the order they are added.
class FrameTitleBar : public QFrame {
  Q_OBJECT

 public:
  explicit FrameTitleBar(const QString& title, QWidget* parent = nullptr);

  QToolButton* addCommand(QAction* action);

 private:
  QHBoxLayout* layout_;
};

// A command of the work area `owner`: its shortcut works wherever the focus is inside it.
QAction* makeCommand(QWidget* owner, const char* name, const QString& caption,
                     QStyle::StandardPixmap icon, const QList<QKeySequence>& keys = {});

// Ctrl+Enter on both Enter keys.
QList<QKeySequence> ctrlEnterKeys();

}  // namespace cenzurka
