#pragma once

#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Building blocks the small dialogs of the shell share, so they look alike.

// A single-line field that masks what is typed with "*".
QLineEdit* makeMaskedEdit(QWidget* parent);

// A push button with a fixed minimum width, as the dialogs' OK and Cancel buttons.
QPushButton* makeDialogButton(const QString& caption, QWidget* parent);

// A dialog border with a title but without any title-bar buttons.
void removeTitleBarButtons(QDialog* dialog);
// Keeps a password question or the lock above every window of the program, the winner
// credits (which stay on top) included, so the keys reach a field the operator sees.
void keepAboveTheProgram(QDialog* dialog);
// On showing: to the front and the keyboard focus.
void bringToFront(QDialog* dialog);

// A label showing a picture of the system pictures folder, or nothing (hidden) when the
// file is missing.
QLabel* makeSystemPicture(const QString& fileName, QWidget* parent);
