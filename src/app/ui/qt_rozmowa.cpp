/*
 * Turns conversation requests into modal Qt dialogs and turns the button the user pressed back
 * into an answer. Plain messages and questions share one path that builds the box, picks its
 * default and Escape buttons and maps the click; the replace question has a dialog of its own.
 * Both paths put an arrow over a busy cursor for as long as the dialog lives and choose the parent
 * window at the moment of asking.
 */
#include "app/ui/qt_rozmowa.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "app/ui/replace_question_dialog.h"

namespace cenzurka {

namespace {

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

QMessageBox::Icon boxIcon(Icon icon) {
  switch (icon) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Error:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// An open modal dialog comes first, so that a question raised from inside it lies above it and not
// behind. With no active window the result is null and the box has no parent.
QWidget* dialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    return modal;
  }
  return QApplication::activeWindow();
}

// A question asked during a long operation shows the normal cursor, not the hourglass.
class NormalCursorWhileAsking {
 public:
  // Qt keeps override cursors on a stack. The arrow is pushed only over an existing override, and
  // busy_ remembers that push so that the destructor pops exactly one entry.
  NormalCursorWhileAsking() : busy_(QApplication::overrideCursor() != nullptr) {
    if (busy_) {
      QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
  }
  ~NormalCursorWhileAsking() {
    if (busy_) {
      QApplication::restoreOverrideCursor();
    }
  }
  // A copy would pop the cursor stack a second time and take away the caller's hourglass.
  NormalCursorWhileAsking(const NormalCursorWhileAsking&) = delete;
  NormalCursorWhileAsking& operator=(const NormalCursorWhileAsking&) = delete;

 private:
  bool busy_;
};

// Texts keep the CR LF line breaks of the original messages; the box wants plain LF.
QString boxText(const std::string& text) {
  return qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

// With a single OK button there is nothing to decide, so the answer is dropped.
void QtRozmowa::message(const std::string& text, const std::string& caption, Icon icon) {
  ask(text, caption, icon, Buttons::Ok);
}

Answer QtRozmowa::ask(const std::string& text, const std::string& caption, Icon icon,
                      Buttons buttons) {
  NormalCursorWhileAsking cursor;
  QMessageBox box(boxIcon(icon), qs(caption), boxText(text), QMessageBox::NoButton, dialogParent());
  // Without this Qt guesses the format, and a text that looks like HTML would be shown as markup.
  box.setTextFormat(Qt::PlainText);

  // Buttons that the chosen set lacks stay null; the choices below rely on that.
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  switch (buttons) {
    case Buttons::Ok:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      break;
    case Buttons::OkCancel:
      ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      cancel = box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
      break;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
      yes = box.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
      break;
    case Buttons::YesNoCancel:
      yes = box.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
      cancel = box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
      break;
  }
  // Enter presses Tak, or OK in sets without Tak; only YesNoDefaultNo moves the default to Nie.
  box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? no : (yes != nullptr ? yes : ok));
  // Escape takes the most cautious button present: Anuluj, then Nie, then OK. For YesNo it is
  // therefore Nie, and for a plain OK box it is OK itself.
  QPushButton* escape = cancel != nullptr ? cancel : (no != nullptr ? no : ok);
  box.setEscapeButton(escape);
  box.exec();

  const QAbstractButton* chosen = box.clickedButton();
  // A box closed without a click counts as Escape. From here on chosen is not null, so it cannot
  // match a button that was left null.
  if (chosen == nullptr) {
    chosen = escape;
  }
  if (chosen == yes) {
    return Answer::Yes;
  }
  if (chosen == no) {
    return Answer::No;
  }
  if (chosen == ok) {
    return Answer::Ok;
  }
  return Answer::Cancel;
}

ReplaceAnswer QtRozmowa::askReplace(const std::string& caption,
                                    const std::array<std::string, 3>& lines) {
  NormalCursorWhileAsking cursor;
  TFoKomunikatZastap dialog(qs(caption), {qs(lines[0]), qs(lines[1]), qs(lines[2])},
                            dialogParent());
  // The tick is read after either answer, so a refusal can be repeated as well as a consent.
  const bool replace = dialog.exec() == QDialog::Accepted;
  return {replace, dialog.repeat()};
}

}  // namespace cenzurka
